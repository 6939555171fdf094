/*
 * Turns a QueryDescription into a working window. The constructor makes toolbar buttons from its
 * drills or, failing those, its bills. A condition arrives from the window's dialog or from
 * another window's drill, is kept in WhereText with its two captions, and RunFirstStatement turns
 * it into SQL and loads ADOQueryBill. WhereText must therefore be set before the statement runs.
 * The window keeps a reference to the description, which has to outlive it.
 */
#include "framework/bases/DescribedQuery.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/bases/uBaseCond.h"
#include "library/grids/DBGridEh.h"
#include "platform/sys/Format.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QToolButton>

namespace framework {

using core::QueryVariant;

TDescribedQuery::TDescribedQuery(const QueryDescription& description, QWidget* parent)
    : TMDIBaseQuery(parent), m_description(description)
{
    setObjectName(description.module);
    // The window's own buttons stand before the print button.
    QAction* before = ToolBar1->actions().value(2);
    // Inserting each button before the same action keeps the drills in their listed order. With
    // fewer than three actions on the bar, `before` is null and Qt appends the button at the end.
    for (const QueryDrill& drill : description.drills) {
        QAction* button = new QAction(drill.caption, ToolBar1);
        ToolBar1->insertAction(before, button);
        // The lambda keeps a pointer to the element inside the description, not to a copy, so the
        // list of drills must not change while the window lives.
        const QueryDrill* d = &drill;
        ui::onEvent(button, &QAction::triggered, this, [this, d] { Drill(*d); });
        DrillButtons.append(button);
    }
    if (!DrillButtons.isEmpty()) {
        BtLook = DrillButtons.first();
        DBGridEh1->setToolTip(QStringLiteral("双击查看明细"));
    } else if (!description.bills.isEmpty()) {
        BtLook = new QAction(description.billButton, ToolBar1);
        ToolBar1->insertAction(before, BtLook);
        ui::onEvent(BtLook, &QAction::triggered, this, &TDescribedQuery::BtLookClick);
        DBGridEh1->setToolTip(QStringLiteral("双击查看单据"));
    }
    DBGridEh1->OnDblClick = [this](QObject*) { ui::runHandler([this] { DBGridEh1DblClick(); }); };
    MoreSummedColumns = description.moreSums;
}

void TDescribedQuery::SetupForm()
{
    TMDIBaseQuery::SetupForm();
    if (!m_description.ownCaption.isEmpty()) {
        setWindowTitle(m_description.ownCaption);
        QueryTitle = m_description.ownCaption;
    }
    if (m_description.hideLayoutButton) {
        // A widget placed on a QToolBar is shown and hidden through its action, so the action
        // belonging to the layout button is looked up and hidden instead of the button.
        for (QAction* a : ToolBar1->actions())
            if (ToolBar1->widgetForAction(a) == BtInterface) a->setVisible(false);
    }
    if (m_description.buttonBarBottom) Paint(Panel2, ui::colors::ButtonBar);
}

void TDescribedQuery::TakeCondition(const TFrmBaseCond& dialog, QueryVariant variant)
{
    WhereText = dialog.WhereText;
    // The variant decides which captions are replaced; one that is not assigned keeps its earlier
    // value. B takes just the date caption, E just the caption text, and C and CF use the caption
    // text for both.
    switch (variant) {
    case QueryVariant::B:
        DateCaption = dialog.DateCaption();
        break;
    case QueryVariant::C:
    case QueryVariant::CF:
        DateCaption = dialog.CaptionText;
        CaptionText = dialog.CaptionText;
        break;
    case QueryVariant::D:
        // A dialog without an end-date box leaves the date part empty, so the fixed words stand
        // alone.
        DateCaption = QStringLiteral("结束日期到 ") + (dialog.DateTo ? sys::dateToStr(dialog.DateTo->date()) : QString());
        CaptionText = dialog.CaptionText;
        break;
    case QueryVariant::E:
        CaptionText = dialog.CaptionText;
        break;
    default:
        DateCaption = dialog.DateCaption();
        CaptionText = dialog.CaptionText;
        break;
    }
    if (variant != QueryVariant::E && variant != QueryVariant::M) LbCaption->setText(DateCaption);
}

QString QueryStatement(const QueryDescription& d, const db::Condition& where, db::Params* params)
{
    QString sql = d.select;
    // The clauses are appended in the order SQL demands. With groupBy "A" and orderBy "B", the
    // text after the condition reads " GROUP BY A ORDER BY B".
    db::Condition::appendWhere(&sql, params, d.fixed && where);
    if (!d.groupBy.isEmpty()) sql += QStringLiteral(" GROUP BY ") + d.groupBy;
    if (!d.orderBy.isEmpty()) sql += QStringLiteral(" ORDER BY ") + d.orderBy;
    return sql;
}

void TDescribedQuery::RunFirstStatement()
{
    db::Params params;
    const QString sql = QueryStatement(StatementDescription(), OwnCondition() && WhereText, &params);
    ADOQueryBill.close();
    // The remembered sort belongs to the old rows; the new ones arrive in the statement's own
    // order.
    SortField.clear();
    ADOQueryBill.setSql(sql, params);
    ADOQueryBill.open();
}

void TDescribedQuery::BtFindClick()
{
    TMDIBaseQuery::BtFindClick();
    if (!m_description.dialog) return;
    std::unique_ptr<TFrmBaseCond> dialog = m_description.dialog(this);
    // Anything but an accepted dialog leaves here, before TakeCondition has touched the condition
    // or captions.
    if (ui::DialogService::exec(dialog.get()) != QDialog::Accepted) return;
    TakeCondition(*dialog, m_description.handOver);
    // The dialog is destroyed before the statement runs; TakeCondition has already copied what is
    // needed from it.
    dialog.reset();
    RunFirstStatement();
}

void TDescribedQuery::N1Click()
{
    TMDIBaseQuery::N1Click();
    // The printed order is the window's own; a sort chosen by a title click is given up (its
    // title mark stays).
    if (!m_description.sortAfterPrint.isEmpty() && ADOQueryBill.isActive())
        ADOQueryBill.setSort(m_description.sortAfterPrint + QStringLiteral(" ASC"));
}

void TDescribedQuery::Drill(const QueryDrill& drill)
{
    if (!ADOQueryBill.isActive() || ADOQueryBill.isEmpty()) return;
    // The right checked is that of the detail window's module, not of this one.
    if (!core::CheckRight(drill.module, QStringLiteral("RBrow"), true)) return;
    // The current row's value and the captions are copied before drill.open() runs, so nothing
    // that opening a window does can change what is handed over.
    const db::Condition where = WhereText && db::Condition::equals(drill.column, ADOQueryBill.fieldByName(drill.column).value());
    const QString dateCaption = DateCaption;
    const QString captionText = CaptionText;
    TDescribedQuery* detail = drill.open();
    detail->WhereText = where;
    detail->DateCaption = dateCaption;
    detail->CaptionText = captionText;
    detail->LbCaption->setText(dateCaption);
    // Runs last, because it reads the WhereText just set on the detail window.
    detail->RunFirstStatement();
}

void TDescribedQuery::BtLookClick()
{
    if (m_description.bills.isEmpty() || !ADOQueryBill.isActive() || ADOQueryBill.isEmpty()) return;
    ViewBill(ADOQueryBill.fieldByName(m_description.billColumn).asString(), m_description.bills);
}

void TDescribedQuery::DBGridEh1DblClick()
{
    // The first drill marked for the double click wins. If none is marked, the click falls through
    // to the bill view, which does nothing when the description has no bills.
    for (const QueryDrill& drill : m_description.drills)
        if (drill.onDoubleClick) return Drill(drill);
    BtLookClick();
}

} // namespace framework
