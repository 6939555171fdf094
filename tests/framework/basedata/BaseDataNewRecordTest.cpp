/*
 * Checks which values a new record starts with when it is added right after another one was saved.
 * CopiedFromLastSaved finds the saved row by its row id and returns field names with values, and
 * NewRecordDefaults gives the fixed values for a kind and a moment. ApplyFieldValues writes such a
 * list into an appended row, defaults first and the copy after them. A field outside both lists is
 * left to the row itself, so the tests distinguish an absent field from one that is present but
 * false.
 */
#include "framework/basedata/BaseDataNewRecord.h"
#include "platform/db/Query.h"
#include "tests/support/TestInstallation.h"

#include <gtest/gtest.h>

using namespace framework;

namespace
{

class BaseDataNewRecordTest : public ::testing::Test, public test::AccountSetFixture
{
protected:
    // Gives the first match, or an invalid QVariant if the name isn't in the list. That reads as
    // false with toBool(), so a check for a false flag also needs has().
    static QVariant valueOf(const FieldValues& values, const QString& name)
    {
        for (const auto& [n, v] : values)
            if (n == name) return v;
        return QVariant();
    }
    // Separates "not in the list" from "in the list with an empty or false value". Names must
    // match in case.
    static bool has(const FieldValues& values, const QString& name)
    {
        for (const auto& [n, v] : values)
            if (n == name) return true;
        return false;
    }
};

} // namespace

TEST_F(BaseDataNewRecordTest, GoodsCopyTheSavedItemButNotItsSecondUnitOrLastPrice)
{
    db->execute(
        "INSERT INTO Goods (Id, Id1, Name, Unit, Unit1, QtyRate, SortCode, SortName, InPrice, "
        "LastInPrice, AvePrice, Barcode, Supplier, SupplierName, GsProp, IsStop, Brand) VALUES "
        "('G01', 'KL', '可乐', '瓶', '箱', 24, '0001', '饮料', 2.5, 2.4, 2.45, '6901', 'S1', "
        "'供应商一', '服务/劳务', 1, '可口')");
    // Read straight after the insert, because another insert on the connection would replace it.
    const qint64 saved = db->lastInsertRowId();
    const FieldValues copied = CopiedFromLastSaved(*db, BaseDataKind::Goods, saved);

    EXPECT_EQ(valueOf(copied, "Name").toString(), QStringLiteral("可乐"));
    EXPECT_EQ(valueOf(copied, "SortCode").toString(), QStringLiteral("0001"));
    EXPECT_EQ(valueOf(copied, "SupplierName").toString(), QStringLiteral("供应商一"));
    EXPECT_EQ(valueOf(copied, "Barcode").toString(), QStringLiteral("6901"));
    EXPECT_DOUBLE_EQ(valueOf(copied, "AvePrice").toDouble(), 2.45);
    EXPECT_EQ(valueOf(copied, "GsProp").toString(), QStringLiteral("服务/劳务"));
    // The saved item is stopped, but its copy must start active: IsStop is in the list with the
    // value false, not left out.
    EXPECT_TRUE(has(copied, "IsStop"));
    EXPECT_FALSE(valueOf(copied, "IsStop").toBool());
    // These fields must be absent, not empty, so that applying the copy doesn't touch them in the
    // new row.
    for (const char* kept : {"Id", "Unit1", "QtyRate", "LastInPrice"})
        EXPECT_FALSE(has(copied, kept)) << kept;

    // the copy goes into the appended row and is stored with it
    db::Query goods(db.get());
    goods.setSql("SELECT * FROM Goods ORDER BY AutoId");
    goods.open();
    goods.append();
    // The order matters: applied the other way round, a default could overwrite a value taken from
    // the saved item.
    ApplyFieldValues(NewRecordDefaults(BaseDataKind::Goods, NewRecordMoment::AfterSaveAdd), goods);
    ApplyFieldValues(copied, goods);
    // Id is never copied, so the new row gets its own before it is posted.
    goods.fieldByName("Id").setValue("G02");
    goods.post();
    // Barcode and name come from the copy, IsStop is reset to 0, Unit1 is null and shown as "-",
    // and LastInPrice is 0 instead of the saved 2.4. Without IFNULL, one null would make the whole
    // joined text null.
    EXPECT_EQ(
        db->scalar(
              "SELECT Barcode || '/' || Name || '/' || IsStop || '/' || IFNULL(Unit1, '-') || '/' "
              "|| LastInPrice FROM Goods WHERE Id = 'G02'")
            .toString(),
        QStringLiteral("6901/可乐/0/-/0"));
}

TEST_F(BaseDataNewRecordTest, AGoodsItemWithoutBarcodeLeavesTheNewOnesBarcodeAlone)
{
    db->execute("INSERT INTO Goods (Id, Name) VALUES ('G01', '可乐')");
    const FieldValues copied = CopiedFromLastSaved(*db, BaseDataKind::Goods, db->lastInsertRowId());
    // A null bar code is left out of the list, so applying the copy can't clear one already in the
    // new row.
    EXPECT_FALSE(has(copied, "Barcode"));
    EXPECT_TRUE(has(copied, "Name"));
    // A row id that doesn't exist gives an empty list.
    EXPECT_TRUE(CopiedFromLastSaved(*db, BaseDataKind::Goods, 9999).isEmpty());
}

TEST_F(BaseDataNewRecordTest, PartnersCopyAllButMobileAndQQ)
{
    db->execute(
        "INSERT INTO Client (Id, Name, Contact, Tel, HTel, QQ, IsClient, IsSupplier, IsStop, "
        "FirstOwe, SelPrice, OutPricexs) VALUES ('C1', '华联', '张三', '010-1', '139', '123', 0, "
        "1, 1, "
        "50, '零售参考价', 90)");
    const FieldValues copied =
        CopiedFromLastSaved(*db, BaseDataKind::Client, db->lastInsertRowId());
    EXPECT_EQ(valueOf(copied, "Contact").toString(), QStringLiteral("张三"));
    EXPECT_TRUE(valueOf(copied, "IsSupplier").toBool());
    // Unlike goods and staff, a partner keeps its stop flag in the copy.
    EXPECT_TRUE(valueOf(copied, "IsStop").toBool());
    EXPECT_DOUBLE_EQ(valueOf(copied, "FirstOwe").toDouble(), 50);
    EXPECT_EQ(valueOf(copied, "SelPrice").toString(), QStringLiteral("零售参考价"));
    for (const char* kept : {"Id", "HTel", "QQ"})
        EXPECT_FALSE(has(copied, kept)) << kept;
}

TEST_F(BaseDataNewRecordTest, StaffCopyDepartmentKindAndDatesAndStartActive)
{
    db->execute(
        "INSERT INTO Operationer (Id, Name, Department, Type, InDate, ContractDate, IsStop) VALUES "
        "('P1', '张三', '销售部', '业务员', '2023-05-01', '2023-06-01', 1)");
    const FieldValues copied =
        CopiedFromLastSaved(*db, BaseDataKind::Operationer, db->lastInsertRowId());
    EXPECT_EQ(valueOf(copied, "Department").toString(), QStringLiteral("销售部"));
    EXPECT_EQ(valueOf(copied, "Type").toString(), QStringLiteral("业务员"));
    EXPECT_EQ(valueOf(copied, "InDate").toDate(), QDate(2023, 5, 1));
    EXPECT_EQ(valueOf(copied, "ContractDate").toDate(), QDate(2023, 6, 1));
    // Presence is checked as well, since an absent flag would also read as false on the next line.
    EXPECT_TRUE(has(copied, "IsStop"));
    EXPECT_FALSE(valueOf(copied, "IsStop").toBool());
    EXPECT_FALSE(has(copied, "Id"));
    EXPECT_TRUE(CopiedFromLastSaved(*db, BaseDataKind::Storage, 1).isEmpty());
}

TEST_F(BaseDataNewRecordTest, ThePartnerAddedAfterASaveStartsAsAClient)
{
    // Compared as a QVariant, not through toBool(), so a missing IsClient fails instead of passing
    // as false. The value depends on the moment: false when the dialog opens, true for the record
    // begun after a save.
    EXPECT_EQ(
        valueOf(NewRecordDefaults(BaseDataKind::Client, NewRecordMoment::DialogOpened), "IsClient"),
        QVariant(false));
    EXPECT_EQ(
        valueOf(NewRecordDefaults(BaseDataKind::Client, NewRecordMoment::AfterSaveAdd), "IsClient"),
        QVariant(true));
    EXPECT_EQ(
        valueOf(NewRecordDefaults(BaseDataKind::Client, NewRecordMoment::DialogOpened), "SelPrice")
            .toString(),
        QStringLiteral("无"));
    EXPECT_EQ(
        valueOf(NewRecordDefaults(BaseDataKind::Goods, NewRecordMoment::DialogOpened), "GsProp")
            .toString(),
        QStringLiteral("库存商品"));
}
