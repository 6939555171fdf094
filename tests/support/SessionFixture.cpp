/*
 * Puts the shared session into the state after a login and clears it again at the end. The
 * constructor creates the account set first, because the session's data path and the data module
 * both need its folder. `loginAs` then reads through that open module.
 */
#include "tests/support/SessionFixture.h"

#include "core/AccountSets.h"

namespace test {

SessionFixture::SessionFixture(const QDate& businessDate)
{
    const QString dataFolder = installation.createAccountSet();
    core::ResetSession();
    core::TSession& s = core::Session();
    s.ProgramPath = installation.folder();
    s.ServerPath = installation.folder();
    s.DataPath = dataFolder;
    s.CurAcctCode = QStringLiteral("001");
    s.CurAcctName = QStringLiteral("测试帐套");
    s.BusinessDate = businessDate;
    dm = std::make_unique<core::TDMData>();
    dm->OpenFolder(dataFolder);
    loginAs(QStringLiteral("Admin"));
    core::LoadAcctSettings();
    s.BusinessMonthOpen = core::IsMonthOpen(businessDate);
}

SessionFixture::~SessionFixture()
{
    // Closes the set before the session is cleared, and before `installation`, destroyed after
    // this body, removes the folder.
    dm.reset();
    core::ResetSession();
}

void SessionFixture::loginAs(const QString& userCode)
{
    core::TSession& s = core::Session();
    s.CurUserCode = userCode;
    s.CurUserName = db().scalar(QStringLiteral("SELECT UseName FROM SystemUser WHERE UseCode=:c"),
                                {{QStringLiteral(":c"), userCode}}).toString();
    s.CurUserDuty = db().scalar(QStringLiteral("SELECT Duty FROM SystemUser WHERE UseCode=:c"),
                                {{QStringLiteral(":c"), userCode}}).toString();
}

} // namespace test
