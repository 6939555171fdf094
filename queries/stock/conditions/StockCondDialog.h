#pragma once
// The base of the condition dialogs of the stock-movement, production and material queries: a
// dialog adds its fields from the kinds of StockCondFields in its own order, each as a row of the
// form with its edit (or the type list) and, where it has one, the picker button of its kind;
// the confirm builds the condition (the period in the range form, then each filled field's
// piece) and the summary (each summarised field's label, its text and two blanks) in that order.
//
// Picking: a storage or a member of staff shows the name and keeps the code with the edit (any
// typing drops it); a department goes into the edit as its name, the list starting at what is
// typed; the goods picker puts the code
// ("按编码") or the name ("按名称") into the edit itself, the category tree ("按类别") its name with
// the key kept. "按编码" and "按名称" empty the goods edit, "按类别" keeps its text.

#include "framework/bases/uBaseCond.h"
#include "queries/stock/conditions/StockCondFields.h"

#include <QList>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QToolButton;

namespace queries {

class StockCondDialog : public framework::TFrmBaseCond {
    Q_OBJECT
public:
    explicit StockCondDialog(QWidget* parent = nullptr);

    void BtConfirmClick() override;

    // The goods field's switches, edit and picker button (every dialog has one).
    QRadioButton* Radio1 = nullptr; // "按编码"
    QRadioButton* Radio3 = nullptr; // "按名称"
    QRadioButton* Radio2 = nullptr; // "按类别"
    QLineEdit* EditGoods = nullptr;
    QToolButton* BtGoods = nullptr;

    void Radio1Click();
    void Radio3Click();
    void Radio2Click();
    // The goods picker of the chosen mode: the code or the name, or a category.
    void BtGoodsClick();

protected:
    // A field's row with its edit; `button` receives the picker button where the field has one.
    QLineEdit* AddField(const stocklines::CondField& field, QToolButton** button = nullptr);
    // The goods field: its three switches in a row above its edit.
    void AddGoods(const stocklines::CondField& field);
    // The type field: an editable list offering `types`; a text typed by hand counts as typed.
    QComboBox* AddType(const stocklines::CondField& field, const QStringList& types);

private:
    struct Field {
        stocklines::CondField def;
        QLineEdit* edit = nullptr;
        QComboBox* list = nullptr;
    };
    QString textOf(const Field& f) const;
    stocklines::GoodsMode goodsMode() const;
    void pick(const Field& f);

    QList<Field> m_fields;
};

} // namespace queries
