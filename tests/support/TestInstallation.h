#pragma once
// A temporary program folder laid out like an installation (settings, template, index
// database, dictionary) in which tests create real account sets from the template.

#include "platform/db/Connection.h"

#include <QDate>
#include <QTemporaryDir>
#include <memory>

namespace test {

class TestInstallation {
public:
    TestInstallation();
    // Drops the databases of the sets it made on the server.
    ~TestInstallation();

    // The program folder, ending with '/'; it is also the data root.
    QString folder() const;
    QString stageFile(const QString& name) const;

    // Creates a set from the template as the new-set dialog does; returns its data folder.
    QString createAccountSet(const QString& code = QStringLiteral("001"),
                             const QString& name = QStringLiteral("测试帐套"),
                             const QDate& startDate = QDate(2024, 1, 1));
    // What opens the set: its file, or its database on the server (tests/support/TestServer.h).
    QString businessFile(const QString& code = QStringLiteral("001")) const;
    std::unique_ptr<db::Connection> openBusiness(const QString& code = QStringLiteral("001")) const;
    std::unique_ptr<db::Connection> openIndex() const;

private:
    QTemporaryDir m_dir;
};

// A fresh installation with one account set "001" and the business connection open on it.
class AccountSetFixture {
public:
    AccountSetFixture();
    TestInstallation installation;
    std::unique_ptr<db::Connection> db;
};

} // namespace test
