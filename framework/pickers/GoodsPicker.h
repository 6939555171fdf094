#pragma once
// What the two goods pickers share: the category tree, the seven search modes with their order
// and F6 columns, the one remembered mode (ModuleTable row "FrmFindGoods"), the list query with
// the account's row limit and the stock view of the current row. Each picker says what it lists
// (with or without the stock column and the service goods) and how its typed search and its
// mode box behave.

#include "framework/bases/uFindCode.h"
#include "framework/pickers/GoodsPickerQuery.h"

class QTreeWidget;

namespace framework
{

class GoodsPicker : public TFrmFindCode
{
    Q_OBJECT
public:
    // In: the calling window's component name ("FrmBillIn" ...).
    QString CallerModule;

    void SetupForm() override;
    // The typed search, on every change of the filter text.
    void Edit1Change() override;
    // F6 (and Down/Enter to the list).
    bool Edit1KeyDown(int key) override;
    // The mode box: the shown rows are sorted by the mode's column at once, which orders the
    // later queries too; the new condition applies from the next change of the text.
    virtual void Cbx1Change();
    // The category tree: the whole category, without the typed text.
    void TvtempClick();
    // F6: the shown rows sorted by the mode's F6 column; the mode is remembered.
    virtual void SortByF6();

    QTreeWidget* Tvtemp;

    // The column the list is ordered by.
    const QString& OrderColumn() const { return m_orderColumn; }
    // The category key of the last tree click (empty: none).
    const QString& CategoryKey() const { return m_categoryKey; }

protected:
    GoodsPicker(const QString& layoutCode, QWidget* parent);

    // The list without conditions on the text and the category: what the picker lists at all.
    virtual GoodsPickerQuery ListHead() const = 0;
    // Whether a typed search keeps the category of the last tree click.
    virtual bool TypedSearchKeepsCategory() const = 0;

    void RunList(const db::Condition& where);
    void SetOrderColumn(const QString& column) { m_orderColumn = column; }
    // "查看库存" of the current row: its stock per storage; nothing on an empty list.
    void ShowStockOfCurrentRow();

private:
    QString m_orderColumn = QStringLiteral("Id");
    QString m_categoryKey;
};

} // namespace framework
