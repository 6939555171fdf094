/*
 * Runs the journal window of one account. The find button checks that an account is given, writes
 * the captions and rebuilds the rows; ShowJournalOf fills in the period and account itself and
 * then takes the same build. BuildCashJournal reads the edits, so they must be set before it is
 * called.
 */
#include "ledgers/accounts/journals/uBankDlt.h"

#include "core/uFunction.h"
#include "framework/pickers/uFindAccount.h"
#include "ledgers/browsers/BillOpenings.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QLineEdit>
#include <QToolButton>

namespace ledgers {

const framework::QueryDescription& TFrmBankDlt::Description()
{
    static const framework::QueryDescription d = [] {
        framework::QueryDescription q;
        q.module = QStringLiteral("FrmBankDlt");
        q.handOver = core::QueryVariant::N;
        q.moreSums = {QStringLiteral("GetSum"), QStringLiteral("PaySum")};
        return q;
    }();
    return d;
}

TFrmBankDlt::TFrmBankDlt(QWidget* parent)
    : TJournalWindow(Description(), QStringLiteral("从："), QStringLiteral("帐户："), QStringLiteral("查看单据"),
                     OpeningOf(OpeningWindow::BankDlt), parent)
{
    EditAccount = PartyEdit;
    SpeedButton3 = PickerButton;
    ui::onEvent(SpeedButton3, &QToolButton::clicked, this, &TFrmBankDlt::SpeedButton3Click);
}

void TFrmBankDlt::SetupForm()
{
    TJournalWindow::SetupForm();
    ResetPeriod();
}

void TFrmBankDlt::FormShow()
{
    TJournalWindow::FormShow();
    EditAccount->setFocus();
}

void TFrmBankDlt::BtFindClick()
{
    TMDIBaseQuery::BtFindClick();
    // The old condition and caption are dropped before the account check, so a find without an
    // account leaves neither behind and starts no build.
    WhereText = db::WhereText();
    CaptionText.clear();
    if (EditAccount->text().isEmpty()) {
        core::ShowInfo(QStringLiteral("请先选择现金银行帐户!"));
        return;
    }
    DateCaption = PeriodCaption();
    CaptionText = QStringLiteral("帐户：") + EditAccount->text();
    BuildCashJournal();
}

void TFrmBankDlt::BuildCashJournal()
{
    Build([this] { Journal.BuildCashJournal(EditAccount->text(), DateFrom->date(), DateTo->date()); });
}

void TFrmBankDlt::ShowJournalOf(const QString& account)
{
    // The period is reset first because the caption and the build both depend on it.
    ResetPeriod();
    DateCaption = PeriodCaption();
    EditAccount->setText(account);
    BuildCashJournal();
}

bool TFrmBankDlt::RowOpensBill()
{
    // Both tests must hold to refuse a row: number "sk0012" with a Brief containing "退货" gives
    // false, the same number with another Brief gives true. An empty number also gives true, so
    // this test does not stop it.
    const QString prefix = ADOQueryBill.fieldByName(QStringLiteral("FundBillNo")).asString().left(2).toUpper();
    return !((prefix == QLatin1String("SK") || prefix == QLatin1String("FK")) &&
             ADOQueryBill.fieldByName(QStringLiteral("Brief")).asString().contains(QStringLiteral("退货")));
}

void TFrmBankDlt::SpeedButton3Click()
{
    framework::TFrmFindAccount picker(this);
    picker.SelectedId = EditAccount->text();
    ui::DialogService::exec(&picker);
    // The picker starts from the edit's text and its dialog result is not looked at; an empty
    // SelectedId leaves the edit as it was.
    if (!picker.SelectedId.isEmpty()) EditAccount->setText(picker.SelectedId);
    EditAccount->setFocus();
}

} // namespace ledgers
