#pragma once
// "请输入数量": after an item was picked into a data grid's row, asks for the quantity and the
// other editable values of that row, one labelled edit per field the grid shows. F2 (or Enter
// in the last edit) posts the row and closes; any other way out cancels the row's changes.

#include "library/dialogs/FrmDlgBase.h"
#include "platform/db/DataLink.h"

#include <QList>

namespace qv {

class TQvButton;
class TQvDBGrid;
class tQvDBLabelEdit;

class TFrmAddItemRct : public TFrmDlgBase {
    Q_OBJECT
public:
    explicit TFrmAddItemRct(QWidget* parent = nullptr);

    TQvDBGrid* Grid = nullptr;
    db::DataSource dsItem;
    // The field of the grid's current column.
    QString FieldName;
    QList<tQvDBLabelEdit*> Edits;
    tQvDBLabelEdit* LastEdit = nullptr;
    TQvButton* BtnOk;

    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void BtnOkClick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    tQvDBLabelEdit* placeEdit(const QString& field, int top);
    bool m_posted = false;
};

// Shows the dialog for the grid's current row; its modal result.
int ShowQuantityDialog(TQvDBGrid* grid);

} // namespace qv
