/*
 * Runs the goods list of a picker dialog, narrowed by typed text or by a click in the category
 * tree. Text changes and tree clicks each build a condition and pass it to RunList, which
 * completes the derived picker's ListHead and reopens ADOQuery1. Changing the mode or pressing F6
 * only re-sorts the rows already loaded. The search mode, order column and category key carry over
 * from one action to the next.
 */
#include "framework/pickers/GoodsPicker.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/basedata/BaseDataSearch.h"
#include "framework/basedata/uShowStock.h"
#include "framework/categories/CategoryTreeView.h"
#include "framework/pickers/PickerCategories.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

namespace framework
{

using core::DMData;

GoodsPicker::GoodsPicker(const QString& layoutCode, QWidget* parent) : TFrmFindCode(parent)
{
    LayoutTableCode = layoutCode;
    Cbx1->clear();
    Cbx1->addItems(GoodsSearchModeCaptions());
    Tvtemp = AddPickerCategoryTree(*this);
    resize(1100, 520);
    // Only the user's choice is a change of mode; the set-up puts the box on the remembered one.
    ui::onEvent(Cbx1, &QComboBox::activated, this, [this] { Cbx1Change(); });
    ui::onEvent(Tvtemp, &QTreeWidget::itemClicked, this, &GoodsPicker::TvtempClick);
}

void GoodsPicker::SetupForm()
{
    TFrmFindCode::SetupForm();
    setWindowTitle(QStringLiteral("选择商品"));
    const int mode = ReadSearchMode(QString::fromLatin1(GoodsPickerModeRow));
    // A remembered mode outside the known range, such as -1, becomes mode 0.
    SearchMode = mode >= 0 && mode < GoodsSearchModeCount ? mode : 0;
    Cbx1->setCurrentIndex(SearchMode);
    m_orderColumn = GoodsModeOrderColumn(SearchMode);
    Tvtemp->setEnabled(false);
    FillCategoryTree(*Tvtemp, DMData()->ADOConnection1, CategoryKind::Goods);
    Tvtemp->setEnabled(true);
    // Cleared so that the first typed search is not held to a category clicked at an earlier
    // showing.
    m_categoryKey.clear();
    RunList(db::Condition());
    TakeCallerText();
}

void GoodsPicker::RunList(const db::Condition& where)
{
    GoodsPickerQuery query = ListHead();
    // A limit of 0 or less lists all matching goods, since the query then gets no LIMIT.
    query.limit = core::Session().AcctSettings.GoodsQty;
    query.orderColumn = m_orderColumn;
    query.where = where;
    ADOQuery1.close();
    // Rows re-sorted in memory (F6, a title click) give way to the order of the new query.
    ADOQuery1.setSort(QString());
    query.applyTo(ADOQuery1);
    ADOQuery1.open();
}

void GoodsPicker::Edit1Change()
{
    db::Condition where;
    if (TypedSearchKeepsCategory()) where = CategoryCondition(m_categoryKey);
    // Emptied text adds no condition, which leaves just the category, where the picker keeps it.
    RunList(where && GoodsModeCondition(SearchMode, Edit1->text()));
}

void GoodsPicker::TvtempClick()
{
    m_categoryKey = PickedCategoryKey(*Tvtemp);
    RunList(CategoryCondition(m_categoryKey));
}

void GoodsPicker::Cbx1Change()
{
    // An empty selection has index -1 and is taken as mode 0.
    SearchMode = std::max(0, Cbx1->currentIndex());
    m_orderColumn = GoodsModeOrderColumn(SearchMode);
    SortShownRows(m_orderColumn);
}

void GoodsPicker::SortByF6()
{
    // m_orderColumn stays as it is, so the next query returns to the mode's own order. The mode is
    // stored here and not in Cbx1Change: choosing a mode without F6 does not store it.
    SortShownRows(GoodsF6Column(SearchMode));
    StoreSearchMode(QString::fromLatin1(GoodsPickerModeRow), SearchMode);
}

bool GoodsPicker::Edit1KeyDown(int key)
{
    if (key == Qt::Key_F6) {
        SortByF6();
        return true;
    }
    return TFrmFindCode::Edit1KeyDown(key);
}

void GoodsPicker::ShowStockOfCurrentRow()
{
    // The current row's Id is read below, so there must be an open list with a row in it.
    if (!ADOQuery1.isActive() || ADOQuery1.isEmpty()) return;
    TFrmShowStock view(this);
    // Grouping by name puts storages of the same name into one line. Stock whose storage number
    // has no Storage row is left out by the inner join.
    view.ADOQuery1.setSql(
        QStringLiteral("SELECT s.GoodsId, t.Name AS StorageName, SUM(s.Quantity) AS Quantity "
                       "FROM GoodsStock s JOIN Storage t ON t.Id = s.StorageNo WHERE s.GoodsId = :id "
                       "GROUP BY s.GoodsId, t.Name ORDER BY t.Name"),
        {{QStringLiteral(":id"), ADOQuery1.fieldByName(QStringLiteral("Id")).asString()}});
    view.ADOQuery1.open();
    ui::DialogService::exec(&view);
}

} // namespace framework
