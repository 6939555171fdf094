/*
 * Shows one balance row per partner for a period and leads from a row to that partner's statement.
 * OpenFromMenu and BtFindClick set the captions and pass a partner condition to runSummary, which
 * runs the SQL of PartnerSummarySql and then applies the filter chosen by the radio buttons.
 * Changing a radio button only refilters the loaded rows. BtLookClick fills a statement window
 * from the current row, and FormClose takes the window held in m_statement down with the summary.
 */
#include "ledgers/accounts/partners/SummaryWindow.h"

#include "bills/base/HeaderEdits.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "core/uMain.h"
#include "framework/bases/PickedEdits.h"
#include "ledgers/accounts/partners/PartnerEdits.h"
#include "ledgers/accounts/partners/StatementWindow.h"
#include "library/grids/DBGridEh.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

namespace ledgers {

// Builds the condition box inside the base's Panel1 and connects its controls. The base
// constructor must have created the panel, toolbar and grid by then.
TPartnerSummary::TPartnerSummary(const framework::QueryDescription& description, DebtSide side, QWidget* parent)
    : TDescribedQuery(description, parent), Side(side)
{
    auto* box = new QGroupBox(QStringLiteral("查询条件"), Panel1);
    DateFrom = new ui::DateEdit(box);
    DateTo = new ui::DateEdit(box);
    EditPartner = framework::NewPickedEdit(box);
    SpeedButton1 = bills::PickerButton(box);
    EditSort = framework::NewPickedEdit(box);
    SpeedButton2 = bills::PickerButton(box);
    Rb1 = new QRadioButton(isClient(side) ? QStringLiteral("仅欠收") : QStringLiteral("仅欠付"), box);
    Rb2 = new QRadioButton(QStringLiteral("全  部"), box);
    // Checked before the handlers are connected, so the first summary lists every partner with
    // some movement or balance.
    Rb2->setChecked(true);
    BitBtn1 = new QPushButton(QStringLiteral("查询确定"), box);
    BtClear = new QPushButton(QStringLiteral("清理数据"), box);
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("日期从："), box), 0, 0);
    grid->addWidget(DateFrom, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("到"), box), 0, 2);
    grid->addWidget(DateTo, 0, 3);
    grid->addWidget(Rb1, 0, 4);
    grid->addWidget(Rb2, 0, 5);
    grid->addWidget(new QLabel(isClient(side) ? QStringLiteral("客  户：") : QStringLiteral("供应商："), box), 1, 0);
    grid->addLayout(bills::WithPickerButton(EditPartner, SpeedButton1), 1, 1, 1, 3);
    grid->addWidget(new QLabel(isClient(side) ? QStringLiteral("客户类别：") : QStringLiteral("供应商类别："), box), 1, 4);
    grid->addLayout(bills::WithPickerButton(EditSort, SpeedButton2), 1, 5);
    grid->addWidget(BitBtn1, 0, 6);
    grid->addWidget(BtClear, 1, 6);
    // Relies on Panel1 having a QHBoxLayout, as the cast does not check it; the box goes in front
    // of the existing items.
    static_cast<QHBoxLayout*>(Panel1->layout())->insertWidget(0, box);
    LbCaption->hide();
    BtFind->setVisible(false);
    BtLook = new QAction(QStringLiteral("查看明细"), ToolBar1);
    ToolBar1->insertAction(ToolBar1->actions().value(2), BtLook);
    DBGridEh1->setToolTip(QStringLiteral("双击查看明细"));
    DBGridEh1->OnDblClick = [this](QObject*) { ui::runHandler([this] { BtLookClick(); }); };
    ui::onEvent(BtLook, &QAction::triggered, this, &TPartnerSummary::BtLookClick);
    ui::onEvent(BitBtn1, &QPushButton::clicked, this, [this] { BtFindClick(); });
    ui::onEvent(BtClear, &QPushButton::clicked, this, &TPartnerSummary::BtClearClick);
    // Both buttons share one handler, because applyFilter looks only at whether Rb1 is checked.
    ui::onEvent(Rb1, &QRadioButton::clicked, this, &TPartnerSummary::Rb1Click);
    ui::onEvent(Rb2, &QRadioButton::clicked, this, &TPartnerSummary::Rb1Click);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TPartnerSummary::SpeedButton1Click);
    ui::onEvent(SpeedButton2, &QToolButton::clicked, this, &TPartnerSummary::SpeedButton2Click);
    // A partner or a category, not both: entering one edit empties the other.
    MakeExclusive(EditPartner, EditSort);
    resize(900, 520);
}

// Runs no query of its own; the period and the first summary come from OpenFromMenu.
void TPartnerSummary::SetupForm()
{
    TDescribedQuery::SetupForm();
    EditPartner->setFocus();
}

QString TPartnerSummary::periodCaption() const
{
    return QStringLiteral("日期: 从") + sys::dateToStr(DateFrom->date()) + QStringLiteral(" 到 ") +
           sys::dateToStr(DateTo->date());
}

// Starts with the year to date: from 1 January of the business date's year up to that date. The
// empty condition leaves only the client or supplier test of PartnerSummarySql, so all partners of
// the side are read.
void TPartnerSummary::OpenFromMenu()
{
    const QDate today = core::Session().BusinessDate;
    DateFrom->setDate(QDate(today.year(), 1, 1));
    DateTo->setDate(today);
    DateCaption = periodCaption();
    runSummary(db::Condition());
}

// Unlike the radio buttons, this goes back to the database, with the condition and both captions
// made anew from the edits.
void TPartnerSummary::BtFindClick()
{
    TMDIBaseQuery::BtFindClick();
    WhereText = db::WhereText();
    CaptionText.clear();
    db::Condition partners;
    const QString partnerText = EditPartner->text();
    const QString sortText = EditSort->text();
    // Typed text may be an Id or a name, while the picked Id covers a partner chosen by name; the
    // three values match the three question marks in order. The columns are those of the Client
    // table, since the condition goes into the inner select there. The category is considered only
    // when no partner text is given.
    if (!partnerText.isEmpty()) {
        partners = db::Condition(QStringLiteral("(Id = ? OR Id = ? OR Name = ?)"),
                                 {partnerText, framework::PickedId(EditPartner), partnerText});
    } else if (!sortText.isEmpty()) {
        // A category typed without a pick matches every partner that has a category.
        partners = db::Condition::startsWith(QStringLiteral("SortCode"), framework::PickedId(EditSort));
    }
    DateCaption = periodCaption();
    if (isClient(Side)) {
        if (!partnerText.isEmpty()) CaptionText = QStringLiteral("客户:") + partnerText;
        if (!sortText.isEmpty()) CaptionText += QStringLiteral(" 客户类别:") + sortText;
    } else {
        if (!partnerText.isEmpty()) CaptionText = QStringLiteral("供应商:") + partnerText + QStringLiteral("  ");
        if (!sortText.isEmpty()) CaptionText += QStringLiteral("供应商类别:") + sortText;
    }
    runSummary(partners);
}

// Common end of OpenFromMenu and BtFindClick. The result is closed before its SQL changes, and the
// filter is set after opening so that the new rows follow the current radio choice.
void TPartnerSummary::runSummary(const db::Condition& partners)
{
    db::Params params;
    const QString sql = PartnerSummarySql(Side, partners, DateFrom->date(), DateTo->date(), &params);
    ADOQueryBill.close();
    SortField.clear();
    ADOQueryBill.setSql(sql, params);
    ADOQueryBill.open();
    applyFilter();
}

// Works on result columns, so no SQL is run again. Example: opening 0, 100 added and 100 settled
// close at 0. Rb1 hides that partner, while Rb2 keeps it because TotalSum is not 0. A partner with
// all four figures at 0 is hidden either way, and a negative closing balance passes both.
void TPartnerSummary::applyFilter()
{
    ADOQueryBill.setFilter(Rb1->isChecked()
                               ? QStringLiteral("Thisnotpay <> 0")
                               : QStringLiteral("(TotalSum <> 0) or (BePay <> 0) or (Thisnotpay <> 0) or (LastNotpay <> 0)"));
    ADOQueryBill.setFiltered(true);
}

// With no open result there is nothing to filter; the choice takes effect when runSummary next
// calls applyFilter.
void TPartnerSummary::Rb1Click()
{
    if (ADOQueryBill.isActive()) applyFilter();
}

void TPartnerSummary::BtClearClick()
{
    TMDIBaseQuery::BtClearClick();
    // The period goes back to the accounts' start, which can lie earlier than the 1 January used
    // by OpenFromMenu.
    DateFrom->setDate(core::Session().AcctSettings.StartDate);
    DateTo->setDate(core::Session().BusinessDate);
    framework::ClearPicked(EditPartner);
}

// PickPartner also returns the focus to EditPartner, which empties the category through the
// MakeExclusive filter.
void TPartnerSummary::SpeedButton1Click()
{
    PickPartner(this, Side, EditPartner);
}

void TPartnerSummary::SpeedButton2Click()
{
    PickPartnerCategory(this, EditSort);
}

// Opens the statement behind the current row. A double click can arrive while the query is closed
// or empty, so that is ruled out before any field is read.
void TPartnerSummary::BtLookClick()
{
    if (!ADOQueryBill.isActive() || ADOQueryBill.isEmpty()) return;
    const QString module = isClient(Side) ? QStringLiteral("FrmGetClientDlt") : QStringLiteral("FrmPaySupplierDlt");
    // The right checked is that of the statement's module, not of this summary: a user may see the
    // totals without being allowed the details.
    if (!core::CheckRight(module, QStringLiteral("RBrow"), true)) return;
    // PartnerSummarySql names the Id column after the side, so the field name must follow it.
    const QString partner = ADOQueryBill.fieldByName(isClient(Side) ? QStringLiteral("Client") : QStringLiteral("Supplier"))
                                .asString();
    const QString name = ADOQueryBill.fieldByName(QStringLiteral("Name")).asString();
    TStatementWindow* statement = StatementWindow();
    // The period passed on is what the date edits hold at this moment. The statement is built
    // before its window is moved and brought to the front.
    statement->ShowStatementOf(partner, name, DateFrom->date(), DateTo->date());
    QMdiArea* area = core::FrmMain()->MdiArea;
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (sub->widget() != statement) continue;
        // Centred across, and a quarter of the spare height from the top: a window 800 by 600 in
        // an area of 1200 by 1000 goes to 200, 100.
        sub->move((area->viewport()->width() - sub->width()) / 2, (area->viewport()->height() - sub->height()) / 4);
        sub->show();
        area->setActiveSubWindow(sub);
        sub->raise();
    }
}

// The statement is closed before the base does its own closing. subWindowList returns a list of
// its own, so closing a window inside the loop does not disturb the iteration.
void TPartnerSummary::FormClose()
{
    // A statement this summary opened goes with it; one opened from the menu stays.
    if (m_statement) {
        for (QMdiSubWindow* sub : core::FrmMain()->MdiArea->subWindowList())
            if (sub->widget() == m_statement) sub->close();
    }
    TDescribedQuery::FormClose();
}

} // namespace ledgers
