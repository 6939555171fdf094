// The bill-line import through the line menu's "从Excel导入": codes find their goods through the
// bill's own lookup, a default fills every line, cancelling leaves the lines alone, and a code
// whose picker is given up stops the import with the earlier lines kept.

#include "bills/base/BillLineEntry.h"
#include "bills/base/MyEdit.h"
#include "framework/imports/uImportData3.h"
#include "framework/pickers/uFindGoodsA.h"
#include "library/grids/DBGridEh.h"
#include "library/grids/QvColumn.h"
#include "platform/office/Workbook.h"
#include "tests/bills/support/SampleBill.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using framework::TFrmImportData3;
using test::TFrmSampleIn;

namespace {

class BillImportTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        test::InstallSampleBill(db());
        test::InstallSampleData(db());
        w.show();
        w.BtAdd->click();
        w.EditStorage->SetCodeAndName("S1", QStringLiteral("一号仓"));
        w.CurStorageNo = "S1";
    }
    void TearDown() override { w.SetState(0); }

    // 编码, 数量: G1 by code, G2 by its barcode, a blank row, and what the test adds.
    QString book(const QList<QStringList>& extra = {})
    {
        const QString path = dir.filePath("lines.xlsx");
        office::Workbook b(path);
        b.addSheet();
        b.writeText(0, 0, QStringLiteral("编码"));
        b.writeText(0, 1, QStringLiteral("数量"));
        b.writeText(1, 0, "G1");
        b.writeNumber(1, 1, 4);
        b.writeText(2, 0, "690002");
        b.writeNumber(2, 1, 2);
        int row = 4; // row 3 stays blank
        for (const QStringList& r : extra) {
            b.writeText(row, 0, r[0]);
            b.writeNumber(row++, 1, r[1].toDouble());
        }
        b.close();
        return path;
    }
    // Source, preview, mapping; `finish` presses the last button.
    void answerWizard(const QString& path, const std::function<void(TFrmImportData3&)>& finish)
    {
        script.dialog<TFrmImportData3>([=](TFrmImportData3& d) {
            d.EditFile->setText(path);
            d.BtNext->click();
            d.BtNext->click();
            ASSERT_EQ(d.Notebook1->currentWidget(), d.SetField);
            auto set = [&](const char* field, const char* column, const QString& value) {
                ASSERT_TRUE(d.tblSetFields.locate(QStringLiteral("FieldName"), QString::fromLatin1(field)));
                d.tblSetFields.edit();
                d.tblSetFields.fieldByName(QString::fromLatin1(column)).setAsString(value);
                d.tblSetFields.post();
            };
            set("GoodsId", "SFieldName", QStringLiteral("编码"));
            set("Quantity", "SFieldName", QStringLiteral("数量"));
            set("StorageNo", "DefaultValue", "S2");
            finish(d);
        });
        script.external();
    }
    QStringList lines()
    {
        QStringList out;
        db::Query& q = w.AdoqBillDlt;
        for (int row = 0; row < q.rowCount(); ++row) {
            QStringList cells;
            for (const char* f : {"ItemIndex", "GoodsId", "GoodsName", "StorageNo", "Quantity", "Sums"})
                cells << q.rowValue(row, q.fieldByName(f).index()).toString();
            out << cells.join(u'|');
        }
        return out;
    }

    QTemporaryDir dir;
    TFrmSampleIn w;
    test::DialogScript script;
};

} // namespace

TEST_F(BillImportTest, CodesFindTheirGoodsThroughTheBillAndADefaultStorageFillsEveryLine)
{
    answerWizard(book(), [](TFrmImportData3& d) {
        // The mapping: the visible layout columns of the detail table with their titles.
        ASSERT_TRUE(d.tblSetFields.locate(QStringLiteral("FieldName"), QStringLiteral("GoodsId")));
        EXPECT_EQ(d.tblSetFields.fieldByName(QStringLiteral("CFieldName")).asString(), QStringLiteral("商品编码"));
        EXPECT_FALSE(d.tblSetFields.locate(QStringLiteral("FieldName"), QStringLiteral("ItemIndex")));
        EXPECT_FALSE(qv::FindGridColumn(d.DBGrid2, QStringLiteral("PreValue"))->Visible());
        EXPECT_TRUE(d.ChkCover->isHidden());
        EXPECT_EQ(d.EditColCount->text(), "10");
        d.BtNext->click();
    });
    w.LineEntry->Excel1->trigger();
    // Price from the goods (2.5 and 3), amounts by the window's own quantity rule.
    EXPECT_EQ(lines(), QStringList({QStringLiteral("1|G1|苹果|S2|4|10"), QStringLiteral("2|G2|香蕉|S2|2|6")}));
}

TEST_F(BillImportTest, CancellingLeavesTheLinesAsTheyWereAndABrowsedBillTakesNone)
{
    w.AdoqBillDlt.append();
    w.AdoqBillDlt.fieldByName("GoodsId").setText("G2");
    const QStringList before = lines();
    answerWizard(book(), [](TFrmImportData3& d) { d.BtCancel->click(); });
    w.LineEntry->Excel1->trigger();
    EXPECT_EQ(lines(), before);

    w.SetState(0);
    w.LineEntry->Excel1->trigger(); // no wizard: the script would fail on it
    EXPECT_EQ(lines(), before);
}

TEST_F(BillImportTest, AGivenUpPickerStopsTheImportAndKeepsTheLinesBefore)
{
    answerWizard(book({{"X9", "1"}, {"G1", "5"}}), [](TFrmImportData3& d) { d.BtNext->click(); });
    script.dialog<framework::TFrmFindGoodsA>([](framework::TFrmFindGoodsA& d) {
        EXPECT_EQ(d.Edit1->text(), "X9");
        d.BtCancelClick();
    });
    w.LineEntry->Excel1->trigger();
    EXPECT_EQ(lines(), QStringList({QStringLiteral("1|G1|苹果|S2|4|10"), QStringLiteral("2|G2|香蕉|S2|2|6")}));
}
