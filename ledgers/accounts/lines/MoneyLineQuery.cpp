#include "ledgers/accounts/lines/MoneyLineQuery.h"

#include "framework/bases/uBaseCond.h"
#include "platform/ui/DialogService.h"

#include <QLabel>

namespace ledgers {

framework::QueryDescription MoneyLineWindow(const char* module, framework::ConditionDialogMaker dialog,
                                            core::QueryVariant handOver, const char* view, QStringList sums)
{
    framework::QueryDescription d;
    d.module = QString::fromLatin1(module);
    d.dialog = dialog;
    d.handOver = handOver;
    d.select = QStringLiteral("SELECT * FROM ") + QString::fromLatin1(view);
    // A union of income and expenditure lines repeats line ids: the number tells them apart.
    d.orderBy = QStringLiteral("Dates, FundBillNo, Id");
    d.moreSums = std::move(sums);
    return d;
}

TModalLineQuery::TModalLineQuery(const framework::QueryDescription& description, QWidget* parent)
    : TDescribedQuery(description, parent)
{
}

void TModalLineQuery::SetupForm()
{
    TDescribedQuery::SetupForm();
    if (m_ran) return;
    m_ran = true;
    LbCaption->setText(DateCaption);
    RunFirstStatement();
}

void TModalLineQuery::BtFindClick()
{
    framework::TMDIBaseQuery::BtFindClick();
    std::unique_ptr<framework::TFrmBaseCond> dialog = description().dialog(this);
    if (ui::DialogService::exec(dialog.get()) != QDialog::Accepted) return;
    WhereText = dialog->WhereText;
    CaptionText = dialog->CaptionText;
    // The rows follow the new dates; the date line is no longer said.
    DateCaption.clear();
    LbCaption->clear();
    dialog.reset();
    RunFirstStatement();
}

} // namespace ledgers
