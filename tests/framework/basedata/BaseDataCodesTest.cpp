/*
 * Checks the rules for the code of a goods item, client, storage, department or staff record. A
 * save is refused for a missing, overlong or duplicate code, with a text and a kind of message box
 * that depend on the list; leaving the code field checks for a duplicate too. For a new record a
 * code is proposed by counting up the greatest one, and that proposal has to pass the same check.
 */
#include "framework/basedata/BaseDataCodes.h"
#include "tests/support/TestInstallation.h"

#include <gtest/gtest.h>

using namespace framework;
using Problem = BaseDataCheck::Problem;

namespace
{

class BaseDataCodesTest : public ::testing::Test, public test::AccountSetFixture
{
protected:
    // Returns the new row's key, which the checks take to leave out the edited row. A department
    // has no separate name here, and its 0 is not a key. The values are bound, so a code with a
    // quote goes in unchanged.
    qint64 addRow(BaseDataKind kind, const QString& code,
                  const QString& name = QStringLiteral("名称"))
    {
        if (kind == BaseDataKind::Department) {
            db->execute("INSERT INTO Department (Id) VALUES (:id)", {{":id", code}});
            return 0;
        }
        db->execute("INSERT INTO " + baseDataTable(kind) + " (Id, Name) VALUES (:id, :name)",
                    {{":id", code}, {":name", name}});
        return db->lastInsertRowId();
    }
};

// The length test runs over this list, so a new kind is tested there once it is added here.
const BaseDataKind allKinds[] = {BaseDataKind::Goods, BaseDataKind::Client, BaseDataKind::Storage,
                                 BaseDataKind::Department, BaseDataKind::Operationer};

} // namespace

TEST_F(BaseDataCodesTest, CodesAreLimitedTo30BytesOfGbk)
{
    // In GBK a Chinese character takes two bytes and a Latin letter or digit one. So 15 characters
    // fill the 30 bytes and one more digit makes 31, while 14 characters and "AB" give 28 + 2 =
    // 30.
    const QString fifteenChinese = QString(15, QChar(0x5546)); // 商 x 15 = 30 bytes
    struct Case {
        QString code;
        bool accepted;
    } cases[] = {
        {QString(30, u'A'), true},      {QString(31, u'A'), false},
        {fifteenChinese, true},         {fifteenChinese + u'商', false},
        {fifteenChinese + u'1', false}, {QString(14, QChar(0x5546)) + QStringLiteral("AB"), true},
    };
    for (BaseDataKind kind : allKinds) {
        BaseDataCodes codes(*db, kind);
        for (const Case& c : cases) {
            const BaseDataCheck check = codes.checkBeforeSave(c.code, QStringLiteral("名称"), true);
            EXPECT_EQ(check.passed(), c.accepted)
                << baseDataTable(kind).toStdString() << " " << c.code.toStdString();
            if (!c.accepted) EXPECT_EQ(check.problem, Problem::TooLong);
        }
    }
}

TEST_F(BaseDataCodesTest, EachDialogRefusesWithItsOwnMessagesAndBoxes)
{
    // The two duplicate texts differ for the operator alone, which is called 操作员 on saving and 员工
    // on leaving the field. plainBox is the box expected for a missing or overlong code.
    struct Case {
        BaseDataKind kind;
        const char* missing;
        const char* tooLong;
        const char* duplicateOnSave;
        const char* duplicateOnExit;
        bool plainBox;
    } cases[] = {
        {BaseDataKind::Goods, "商品编码和名称必须填写！", "商品编码不能超过30位！",
         "该商品已有重码！请重新录入", "该商品已有重码！请重新录入", false},
        {BaseDataKind::Client, "客户编码和名称必须填写！", "客户编码不能超过30位！",
         "该客户已有重码！请重新录入", "该客户已有重码！请重新录入", true},
        {BaseDataKind::Storage, "仓库编码和名称必须填写！", "仓库编码不能超过30位！",
         "该仓库已有重码！请重新录入", "该仓库已有重码！请重新录入", true},
        {BaseDataKind::Department, "名称必须填写！", "名称不能超过30位！",
         "该部门已有重码！请重新录入", "该部门已有重码！请重新录入", true},
        {BaseDataKind::Operationer, "操作员编码和名称必须填写！", "操作员编码不能超过30位！",
         "该操作员已有重码！请重新录入", "该员工已有重码！请重新录入", true},
    };
    for (const Case& c : cases) {
        const std::string kind = baseDataTable(c.kind).toStdString();
        addRow(c.kind, QStringLiteral("X01"));
        BaseDataCodes codes(*db, c.kind);

        BaseDataCheck check = codes.checkBeforeSave(QString(), QStringLiteral("名称"), true);
        EXPECT_EQ(check.problem, Problem::Missing) << kind;
        EXPECT_EQ(check.message, QString::fromUtf8(c.missing)) << kind;
        EXPECT_EQ(check.plainBox, c.plainBox) << kind;

        check = codes.checkBeforeSave(QString(31, u'9'), QStringLiteral("名称"), true);
        EXPECT_EQ(check.message, QString::fromUtf8(c.tooLong)) << kind;
        EXPECT_EQ(check.plainBox, c.plainBox) << kind;

        check = codes.checkBeforeSave(QStringLiteral("X01"), QStringLiteral("名称"), true);
        EXPECT_EQ(check.problem, Problem::Duplicate) << kind;
        EXPECT_EQ(check.message, QString::fromUtf8(c.duplicateOnSave)) << kind;
        // A duplicate found on saving does not use the plain box, not even in the lists whose
        // other refusals do.
        EXPECT_FALSE(check.plainBox) << kind;

        EXPECT_EQ(codes.checkCodeOnExit(QStringLiteral("X01"), true),
                  QString::fromUtf8(c.duplicateOnExit))
            << kind;
        // An empty text means that the code is free.
        EXPECT_TRUE(codes.checkCodeOnExit(QStringLiteral("X02"), true).isEmpty()) << kind;
    }
}

TEST_F(BaseDataCodesTest, NameIsRequiredExceptForDepartments)
{
    // A name of blanks counts as missing, like an empty one.
    EXPECT_EQ(BaseDataCodes(*db, BaseDataKind::Goods).checkBeforeSave("G1", "  ", true).problem,
              Problem::Missing);
    EXPECT_EQ(BaseDataCodes(*db, BaseDataKind::Operationer).checkBeforeSave("P1", "", true).problem,
              Problem::Missing);
    // a department's name is its code
    EXPECT_TRUE(
        BaseDataCodes(*db, BaseDataKind::Department).checkBeforeSave("销售部", "", true).passed());
}

TEST_F(BaseDataCodesTest, UniquenessIgnoresCaseAndTheEditedRowItself)
{
    // The keys tell the checks which row is being edited. A01 may be kept by the first row, but is
    // a duplicate when the second row takes it.
    const qint64 first = addRow(BaseDataKind::Goods, QStringLiteral("A01"));
    const qint64 second = addRow(BaseDataKind::Goods, QStringLiteral("A02"));
    BaseDataCodes codes(*db, BaseDataKind::Goods);

    EXPECT_TRUE(codes.codeExists(QStringLiteral("a01")));
    EXPECT_FALSE(codes.codeExists(QStringLiteral("A03")));
    // With true for a new record no row is left out, so a01 collides with the stored A01.
    EXPECT_EQ(codes.checkBeforeSave("a01", "x", true).problem, Problem::Duplicate);

    // editing a row and keeping its code is no duplicate; taking another row's code is
    EXPECT_TRUE(codes.checkBeforeSave("A01", "x", false, first).passed());
    EXPECT_TRUE(codes.checkCodeOnExit("A01", false, first).isEmpty());
    EXPECT_EQ(codes.checkBeforeSave("A01", "x", false, second).problem, Problem::Duplicate);
    EXPECT_FALSE(codes.checkCodeOnExit("A01", false, second).isEmpty());

    // codes with quotes or wildcards are compared as they are
    addRow(BaseDataKind::Goods, QStringLiteral("O'Neil%"));
    EXPECT_TRUE(codes.codeExists(QStringLiteral("o'neil%")));
    // As a LIKE pattern the underscore would match the stored percent sign and report a code that
    // does not exist.
    EXPECT_FALSE(codes.codeExists(QStringLiteral("O'Neil_")));
}

TEST_F(BaseDataCodesTest, ProposedCodeIsTheGreatestCodeCountedUp)
{
    BaseDataCodes storages(*db, BaseDataKind::Storage);
    // With no code to count up, the proposal is empty.
    EXPECT_EQ(storages.proposeFirstCode(), QString()); // empty table
    addRow(BaseDataKind::Storage, QStringLiteral("001"));
    addRow(BaseDataKind::Storage, QStringLiteral("009"));
    // Counting up keeps the leading zeros: 009 becomes 010, not 10.
    EXPECT_EQ(storages.proposeFirstCode(), QStringLiteral("010"));
    EXPECT_EQ(BaseDataCodes::proposeNextCode(QStringLiteral("010")), QStringLiteral("011"));

    // the greatest code is taken as text: with 9 and 10, 9 is the greatest and 10 is offered,
    // which the uniqueness check then refuses
    BaseDataCodes goods(*db, BaseDataKind::Goods);
    addRow(BaseDataKind::Goods, QStringLiteral("9"));
    addRow(BaseDataKind::Goods, QStringLiteral("10"));
    // As text "9" is greater than "10", because the first characters decide. Counting up 9 gives
    // 10, which is already in the table.
    EXPECT_EQ(goods.proposeFirstCode(), QStringLiteral("10"));
    EXPECT_EQ(goods.checkBeforeSave(goods.proposeFirstCode(), "x", true).problem,
              Problem::Duplicate);
}
