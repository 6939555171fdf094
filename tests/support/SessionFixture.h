#pragma once
// A logged-in session on a fresh account set: the installation, the business data module open
// on set "001", the user "Admin" and a business date, as after start-up and login.

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "tests/support/TestInstallation.h"

namespace test {

class SessionFixture {
public:
    explicit SessionFixture(const QDate& businessDate = QDate(2024, 3, 15));
    ~SessionFixture();

    db::Connection& db() { return dm->ADOConnection1; }
    // Logs in another user (the row must exist in SystemUser).
    void loginAs(const QString& userCode);

    TestInstallation installation;
    std::unique_ptr<core::TDMData> dm;
};

} // namespace test
