#pragma once
// A fresh account set with two readers for tests of template rows: the columns a query really
// returns (lower case) and the first column of each row it gives.

#include "platform/db/Statement.h"
#include "tests/support/SessionFixture.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace test {

class TemplateRowsFixture : public ::testing::Test, public SessionFixture {
protected:
    QSet<QString> columnsOf(const QString& sql)
    {
        db::Statement st(db(), sql);
        QSet<QString> out;
        for (int i = 0; i < st.columnCount(); ++i) out.insert(st.columnName(i).toLower());
        return out;
    }
    QStringList rows(const QString& sql, const db::Params& p = {})
    {
        db::Statement st(db(), sql);
        st.bindAll(p);
        QStringList out;
        while (st.step()) out << st.value(0).toString();
        return out;
    }
};

} // namespace test
