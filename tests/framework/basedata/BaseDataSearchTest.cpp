/*
 * Runs the search conditions for goods, partners and staff against real rows and compares the
 * codes they select. A condition is turned into SQL text and bound values by select(), so the
 * tests judge the rows found and not the wording of the SQL. The rows are chosen so that a wrong
 * comparison, such as a wildcard taken literally or the reverse, changes the result.
 */
#include "framework/basedata/BaseDataSearch.h"
#include "platform/db/Statement.h"
#include "tests/support/TestInstallation.h"

#include <gtest/gtest.h>

using namespace framework;

namespace
{

class BaseDataSearchTest : public ::testing::Test, public test::AccountSetFixture
{
protected:
    // appendWhere extends both the SQL and the parameters, so ORDER BY can be added only
    // afterwards. The codes come back sorted as text, which is the order the expected lists use:
    // K330 follows G04. The table name goes into the SQL as it is and must be a plain identifier.
    QStringList select(const QString& table, const db::Condition& where)
    {
        QString sql = "SELECT Id FROM " + table;
        db::Params params;
        db::Condition::appendWhere(&sql, &params, where);
        db::Statement st(*db, sql + QStringLiteral(" ORDER BY Id"));
        st.bindAll(params);
        QStringList ids;
        while (st.step())
            ids << st.value(0).toString();
        return ids;
    }
};

} // namespace

TEST_F(BaseDataSearchTest, GoodsSearchAndTreeSelectExactlyTheExpectedItems)
{
    // G04 has no category and its bar code is "330", which is also part of G01's model and K330's
    // code. A search for "330" must therefore pass over G04. G03 holds a quote, a percent sign and
    // an underscore to show that they are matched as ordinary characters.
    db->execute(
        "INSERT INTO Goods (Id, Id1, Name, PY, WB, Model, Standard, Barcode, SortCode) VALUES "
        "('G01', 'KL', '可口可乐', 'KKKL', 'SKSK', '330ml', '罐', '6901', '0001'), "
        "('G02', 'XB', '雪碧', 'XB', 'FG', '500ml', '瓶', '6902', '000101'), "
        "('G03', 'MS', 'O''Brien 50%_off', 'OB', 'OB', 'A_1', '箱', '6903', '0002'), "
        "('G04', 'QT', '其他', 'QT', 'AW', '', '', '330', NULL), "
        "('K330', 'KB', '空白', 'KB', 'PR', NULL, NULL, NULL, '0001')");
    const QStringList all = {"G01", "G02", "G03", "G04", "K330"};
    // The root "00" must behave like no node at all. Treated as a prefix, it would lose G04, whose
    // SortCode is null. "A%1" finds nothing, whereas a working wildcard would match the model A_1.
    struct Case {
        const char* text;
        const char* node; // "" no node, "00" the root
        QStringList ids;
    } cases[] = {
        {"", "", all},
        {"", "00", all},
        {"", "0001", {"G01", "G02", "K330"}}, // the category and the one below it
        {"", "000101", {"G02"}},
        {"330", "", {"G01", "K330"}}, // code or model contains it
        {"330", "00", {"G01", "K330"}},
        {"330", "0001", {"G01", "K330"}},
        {"6902", "0001", {"G02"}}, // a bar code counts within a category
        {"6902", "", {}},
        {"690", "0001", {}},   // equal, not contains
        {"kkkl", "", {"G01"}}, // pinyin without regard to case
        {"可乐", "", {"G01"}},
        {"罐", "", {"G01"}}, // the standard (规格)
        {"'", "", {"G03"}},
        {"50%", "", {"G03"}},
        {"%", "", {"G03"}},
        {"_", "", {"G03"}},
        {"A_1", "0002", {"G03"}},
        {"A%1", "", {}},
        {"可乐", "0002", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(select("Goods", GoodsSearchCondition(QString::fromUtf8(c.text),
                                                       QString::fromUtf8(c.node))),
                  c.ids)
            << "'" << c.text << "' in '" << c.node << "'";

    // A category alone selects the same goods as the search with an empty text.
    EXPECT_EQ(select("Goods", CategoryCondition("0001")), QStringList({"G01", "G02", "K330"}));
    EXPECT_EQ(select("Goods", CategoryCondition("00")), all);
    EXPECT_EQ(select("Goods", CategoryCondition("")), all);
}

TEST_F(BaseDataSearchTest, PartnerSearchCombinesTextCategoryAndType)
{
    // The five partners cover both flags in their four combinations, and C5 has them null. C2 lies
    // in category 000101, below C1's 0001.
    db->execute("INSERT INTO Client (Id, Name, PY, WB, SortCode, IsClient, IsSupplier) VALUES "
                "('C1', '华联超市', 'HLCS', 'WBCY', '0001', 1, 0), "
                "('C2', '联华''s 100%', 'LHS', 'BWS', '000101', 0, 1), "
                "('C3', '东方贸易', 'DFMY', 'AYQJ', '0002', 1, 1), "
                "('C4', '散户', 'SH', 'AY', NULL, 0, 0), "
                "('C5', '旧单位', 'JDW', 'HQW', NULL, NULL, NULL)");
    using T = PartnerType;
    // Client and Supplier don't exclude each other: C3 is both and appears under either type.
    // Neither must include C5, which a bare comparison of the flags with 0 would miss because they
    // are null.
    struct Case {
        const char* text;
        const char* node;
        PartnerType type;
        QStringList ids;
    } cases[] = {
        {"", "", T::All, {"C1", "C2", "C3", "C4", "C5"}},
        {"", "", T::Client, {"C1", "C3"}},
        {"", "", T::Supplier, {"C2", "C3"}},
        {"", "", T::Both, {"C3"}},
        {"", "", T::Neither, {"C4", "C5"}}, // a flag never written counts as not set
        {"联", "", T::All, {"C1", "C2"}},
        {"联", "00", T::Client, {"C1"}},
        {"联", "0001", T::All, {"C1", "C2"}},
        {"", "0001", T::Supplier, {"C2"}},
        {"hl", "", T::All, {"C1"}},     // pinyin
        {"ay", "", T::Neither, {"C4"}}, // wubi
        {"'s", "", T::All, {"C2"}},
        {"100%", "", T::All, {"C2"}},
        {"%", "", T::All, {"C2"}},
        {"_", "", T::All, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(select("Client", PartnerSearchCondition(QString::fromUtf8(c.text),
                                                          QString::fromUtf8(c.node), c.type)),
                  c.ids)
            << "'" << c.text << "' in '" << c.node << "' type " << int(c.type);
}

TEST_F(BaseDataSearchTest, StaffSearchMatchesCodeNameOrTheWholeDepartment)
{
    // 002 works in 市场销售部, which contains 销售部 without being equal to it, and one code itself begins
    // with 销售部. This separates a match on the whole department from a partial match on the code.
    db->execute(
        "INSERT INTO Operationer (Id, Name, Department) VALUES "
        "('001', '张三', '销售部'), ('002', '李四', '市场销售部'), ('销售部01', '王五', '财务部'), "
        "('003', 'O''Hara', '100%部')");
    // "销售" finds only 销售部01, since 001's department isn't equal to it. "%" finds nothing: no code
    // or name contains the sign, and 100%部 matches only in full.
    struct Case {
        const char* text;
        QStringList ids;
    } cases[] = {
        {"", {"001", "002", "003", "销售部01"}},
        {"销售部", {"001", "销售部01"}}, // the department in full, or a code containing it
        {"销售", {"销售部01"}},
        {"张", {"001"}},
        {"00", {"001", "002", "003"}},
        {"'", {"003"}},
        {"100%部", {"003"}},
        {"%", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(select("Operationer", StaffSearchCondition(QString::fromUtf8(c.text))), c.ids)
            << c.text;
}
