#pragma once
// A throw-away program folder made from the staging folder the demo runs in, with the account
// set "001" ("演示帐套") open and the user Admin logged in on today's business date. Everything
// goes when the demo ends.

#include "core/uDMData.h"

#include <QTemporaryDir>
#include <memory>

namespace demo {

class DemoSession {
public:
    // `fill` puts the demo's rows into the set before the settings are read.
    explicit DemoSession(const std::function<void(db::Connection&)>& fill = {});
    ~DemoSession();
    QString folder() const { return m_dir.path() + u'/'; }
    db::Connection& db() { return m_dm->ADOConnection1; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<core::TDMData> m_dm;
};

} // namespace demo
