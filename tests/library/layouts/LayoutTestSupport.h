#pragma once
// What the layout-table tests share: sections added by field name, a table defined and opened,
// the values of one field down a data set, and a library module holding the item table, the
// lines of a bill and the stored layouts.

#include "library/layouts/QvRctStr.h"
#include "platform/db/DataSet.h"
#include "tests/support/FakeLibraryModule.h"

#include <QStringList>
#include <initializer_list>
#include <utility>

namespace layouttest
{

using namespace qv;

inline TMstSection& addSection(TQvRctStr& t, const QString& fieldName)
{
    TMstSection& s = t.MstSections().Add();
    s.FieldName = fieldName;
    s.Visible = true;
    return s;
}

inline void defineTable(TQvRctStr& t,
                        std::initializer_list<std::pair<const char*, db::FieldType>> fields)
{
    for (const auto& [name, type] : fields)
        t.addFieldDef(QString::fromLatin1(name), type, type == db::FieldType::String ? 30 : 0);
    t.CreateTable();
    t.open();
}

inline QStringList values(db::DataSet& t, const QString& field)
{
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.fieldByName(field).asString();
    return out;
}

// A library module with the item table, a client table and one stored layout.
struct LayoutModule : test::FakeLibraryModule {
    LayoutModule()
    {
        db::Connection& b = BusinessConnection();
        b.execute(QStringLiteral("CREATE TABLE tMaterial (ItemCode VARCHAR(20), ItemName "
                                 "VARCHAR(40), Model VARCHAR(20), "
                                 "Unit VARCHAR(10), Price MONEY, Stop BIT)"));
        b.execute(
            QStringLiteral("INSERT INTO tMaterial VALUES ('A1', '螺丝', 'M4', '个', 1.5, 0), "
                           "('ab', 'ab件', 'X', '只', 2, 1), ('abc', 'abc件', 'X', '只', 3, 0), "
                           "('cab', 'cab件', 'X', '只', 4, 0)"));
        b.execute(QStringLiteral("CREATE TABLE tBillDlt (ItemCode VARCHAR(20), ItemName "
                                 "VARCHAR(40), Unit VARCHAR(10), Qty FLOAT)"));
        SysDBConnection().execute(QStringLiteral(
            "CREATE TABLE tRctStr (RctCode VARCHAR(20), RctName VARCHAR(40), RctData BLOB)"));
    }

    void storeLayout(const QString& code, TQvRctStr& layout)
    {
        SysDBConnection().execute(QStringLiteral("INSERT INTO tRctStr (RctCode) VALUES (:c)"),
                                  {{QStringLiteral(":c"), code}});
        layout.SaveLayout(code);
    }
};

} // namespace layouttest
