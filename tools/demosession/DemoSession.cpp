/*
 * Lays out a temporary program folder from the staging files, creates account set 001 there, opens
 * its data and fills in the process-wide core::Session as a login would. The order counts: the set
 * must exist before its data folder is opened, and the caller's rows go in before LoadAcctSettings
 * runs.
 */
#include "tools/demosession/DemoSession.h"

#include "core/AccountSets.h"
#include "core/uFunction.h"

#include <QCoreApplication>
#include <QFile>

namespace demo {

DemoSession::DemoSession(const std::function<void(db::Connection&)>& fill)
{
    const QString folder = this->folder();
    const QString stage = QCoreApplication::applicationDirPath() + u'/';
    for (const QString& f : {core::BusinessFileName, core::IndexFileName, QStringLiteral("ConSQL.ini")}) {
        QFile::copy(stage + f, folder + f);
        QFile::setPermissions(folder + f, QFile::ReadOwner | QFile::WriteOwner);
    }
    core::TSession& s = core::Session();
    s.ProgramPath = folder;
    s.ServerPath = folder;
    {
        db::Connection index;
        index.open(folder + core::IndexFileName);
        core::createAccountSet(index, folder, {QStringLiteral("001"), QStringLiteral("演示帐套"),
                                               QStringLiteral("上海维尔摩商贸有限公司"), {}, {}, QDate(2024, 1, 1)});
    }
    s.DataPath = core::setDataFolder(folder, QStringLiteral("001"));
    s.CurAcctCode = QStringLiteral("001");
    s.CurAcctName = QStringLiteral("演示帐套");
    s.BusinessDate = QDate::currentDate();
    s.BusinessMonthOpen = true;
    m_dm = std::make_unique<core::TDMData>();
    m_dm->OpenFolder(s.DataPath);
    if (fill) fill(m_dm->ADOConnection1);
    s.CurUserCode = QStringLiteral("Admin");
    s.CurUserName = QStringLiteral("系统管理员");
    core::LoadAcctSettings();
}

DemoSession::~DemoSession()
{
    // The session outlives this object, so the user is cleared here, before the members go. m_dm
    // is then destroyed before m_dir, closing the data before its folder is removed.
    core::Session().CurUserCode.clear();
}

} // namespace demo
