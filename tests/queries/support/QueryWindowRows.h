#pragma once
// The template rows every query window of the pattern needs, checked the same way for each:
// its caption, one layout whose columns its statement selects, and the rights of the template
// users (browse, print and the layout; no adding) under "查帐" and the window's group.

#include "framework/bases/DescribedQuery.h"
#include "tests/support/TemplateRowsFixture.h"

namespace test {

class QueryWindowRowsFixture : public TemplateRowsFixture {
protected:
    void expectWindowRows(const framework::QueryDescription& description, const QString& caption, const QString& group)
    {
        const db::Params m{{":m", description.module}};
        EXPECT_EQ(rows("SELECT ModuleName FROM SystemModule WHERE ModuleCode = :m", m), QStringList{caption});
        const QStringList tables = rows("SELECT TableCode FROM ModuleTable WHERE ModuleCode = :m", m);
        ASSERT_EQ(tables.size(), 1);

        db::Params none;
        const QSet<QString> selected =
            columnsOf(framework::QueryStatement(description, db::Condition(QStringLiteral("0 = 1")), &none));
        const QStringList layout = rows("SELECT ColumnsCode FROM TableStructure WHERE TableCode = :t ORDER BY TableOrder",
                                        {{":t", tables.first()}});
        EXPECT_GE(layout.size(), 4);
        for (const QString& column : layout) EXPECT_TRUE(selected.contains(column.toLower())) << column.toStdString();

        EXPECT_EQ(rows("SELECT UseCode || ':' || RBrow || RPrint || RFace || RAdd || ':' || Sortmst || '/' || Sortdlt "
                       "FROM UserModule WHERE ModuleId = :m ORDER BY UseCode",
                       m),
                  (QStringList{"000000:√√√⊙:查帐/" + group, "Admin:√√√⊙:查帐/" + group}));
    }
};

} // namespace test
