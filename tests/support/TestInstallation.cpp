/*
 * Builds a temporary program folder from the staged files, and creates and opens account sets
 * inside it. The constructor copies the files, `createAccountSet` registers a set through the
 * index database, and `openBusiness` connects to whatever target the set's data folder leads to.
 * On a server run the destructor also drops the databases behind those folders, which deleting the
 * folder would leave behind.
 */
#include "tests/support/TestInstallation.h"

#include "core/AccountSets.h"
#include "platform/db/Server.h"
#include "platform/sys/IniFile.h"
#include "tests/support/TestServer.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace test {

TestInstallation::TestInstallation()
{
    if (!m_dir.isValid()) throw std::runtime_error("cannot create a temporary folder");
    for (const QString& f : {QStringLiteral("RaruzAzivad.mdb"), QStringLiteral("AcctSet.mdb"),
                            QStringLiteral("ConSQL.ini"), QStringLiteral("Ime.DCT"), core::ServerTemplateScript})
        if (!QFile::copy(stageFile(f), folder() + f))
            throw std::runtime_error(("cannot copy " + f).toStdString());
    // QFile::copy carries over the permissions of the source, so copies from a read-only stage
    // could not be written without this.
    QFile::setPermissions(folder() + QStringLiteral("RaruzAzivad.mdb"),
                          QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(folder() + QStringLiteral("AcctSet.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    sys::IniFile ini(folder() + QStringLiteral("ConSQL.ini"));
    ini.writeString(QStringLiteral("Server"), QStringLiteral("Path"), folder());
}

TestInstallation::~TestInstallation()
{
    const QDir data(folder() + QStringLiteral("Data"));
    // The data folders still exist here, since `m_dir` is destroyed only after this body. A set
    // without a server database gives an empty name and is passed over. An exception is swallowed
    // for each set, as a destructor must not throw and the remaining sets still have their turn.
    for (const QString& set : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString database = core::serverDatabaseOf(data.filePath(set));
        if (database.isEmpty()) continue;
        try {
            db::dropServerDatabase(database, true);
        } catch (const std::exception&) {
        }
    }
}

QString TestInstallation::folder() const
{
    return m_dir.path() + u'/';
}

QString TestInstallation::stageFile(const QString& name) const
{
    return QStringLiteral(VELMO_STAGE_DIR "/") + name;
}

QString TestInstallation::createAccountSet(const QString& code, const QString& name,
                                           const QDate& startDate)
{
    auto index = openIndex();
    core::NewAccountSet set{code, name, QStringLiteral("测试商贸有限公司"), QStringLiteral("010-1234567"),
                            QStringLiteral("北京"), startDate};
    if (onServer()) set.serverTemplate = serverTemplate();
    QString error;
    if (core::createAccountSet(*index, folder(), set, &error) != core::CreateResult::Created)
        throw std::runtime_error(("cannot create account set: " + error).toStdString());
    return core::setDataFolder(folder(), code);
}

QString TestInstallation::businessFile(const QString& code) const
{
    return core::businessTarget(core::setDataFolder(folder(), code));
}

std::unique_ptr<db::Connection> TestInstallation::openBusiness(const QString& code) const
{
    auto c = std::make_unique<db::Connection>();
    c->open(businessFile(code));
    return c;
}

std::unique_ptr<db::Connection> TestInstallation::openIndex() const
{
    auto c = std::make_unique<db::Connection>();
    c->open(folder() + core::IndexFileName);
    return c;
}

AccountSetFixture::AccountSetFixture()
{
    // The set must exist before `openBusiness` can find its target; both calls use the default
    // code "001".
    installation.createAccountSet();
    db = installation.openBusiness();
}

} // namespace test
