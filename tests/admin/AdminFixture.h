#pragma once
// A logged-in session on a fresh account set with every box scripted, and the small helpers
// the administration tests share.

#include "platform/db/Statement.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

namespace admintest {

class AdminTest : public ::testing::Test, public test::SessionFixture {
protected:
    QVariant value(const QString& sql, const db::Params& params = {}) { return db().scalar(sql, params); }
    int count(const QString& sql, const db::Params& params = {}) { return value(sql, params).toInt(); }
    // One table's rows as text, sorted, for "nothing changed" checks.
    QString dump(const QString& table)
    {
        QStringList rows;
        db::Statement st(db(), QStringLiteral("SELECT * FROM ") + table);
        while (st.step()) {
            QStringList cells;
            for (int i = 0; i < st.columnCount(); ++i) cells << (st.isNull(i) ? QStringLiteral("<null>") : st.value(i).toString());
            rows << cells.join(u',');
        }
        rows.sort();
        return rows.join(u'\n');
    }
    void setRole(const QString& code, const QString& duty)
    {
        db().execute(QStringLiteral("DELETE FROM SystemUser WHERE UseCode=:c"), {{QStringLiteral(":c"), code}});
        db().execute(QStringLiteral("INSERT INTO SystemUser (UseCode, UseName, Duty, Passwords) VALUES (:c, :c, :d, '')"),
                     {{QStringLiteral(":c"), code}, {QStringLiteral(":d"), duty}});
    }

    test::DialogScript script;
};

} // namespace admintest
