#include "bench/support/BenchSession.h"

#include "core/AccountSets.h"
#include "core/uFunction.h"

namespace bench {

BenchSession::BenchSession(BenchInstallation& inst, const QDate& businessDate, bool fullSync)
{
    core::ResetSession();
    core::TSession& s = core::Session();
    s.ProgramPath = inst.folder();
    s.ServerPath = inst.folder();
    s.DataPath = core::setDataFolder(inst.folder(), QStringLiteral("B01"));
    s.CurAcctCode = QStringLiteral("B01");
    s.BusinessDate = businessDate;
    dm = std::make_unique<core::TDMData>();
    dm->OpenFolder(s.DataPath);
    s.CurUserCode = QStringLiteral("Admin");
    s.CurUserName =
        dm->ADOConnection1.scalar(QStringLiteral("SELECT UseName FROM SystemUser WHERE UseCode = 'Admin'")).toString();
    core::LoadAcctSettings();
    s.AcctSettings.SumDeci = s.AcctSettings.PriceDeci = s.AcctSettings.QuantDeci = 2;
    s.AcctSettings.Ischeck = false;
    s.AcctSettings.IfExcess = false;
    s.BusinessMonthOpen = core::IsMonthOpen(businessDate);
    if (!fullSync) dm->ADOConnection1.execute(QStringLiteral("PRAGMA synchronous = OFF"));
}

BenchSession::~BenchSession()
{
    dm.reset();
    core::ResetSession();
}

} // namespace bench
