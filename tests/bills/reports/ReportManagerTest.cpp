// The report-format manager: formats numbered 1..n with codes kept unique, the template file
// work behind "设计", "恢复默认", "导出" and "导入", and the rights those commands ask.

#include "bills/reports/ReportFormats.h"
#include "bills/reports/uReport.h"
#include "core/uFunction.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Statement.h"
#include "platform/report/DesignerDialog.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace bills;

namespace {

// The fixture gives class GoodsIn three formats: GoodsIn2 and GoodsIn3 are inserted here with a
// template file each, and GoodsIn1 comes with the session's database and gets no file, so it
// stands for a format that was never designed.
class ReportManagerTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        // The trailing slash matters, since file names are appended to this text directly.
        folder = installation.folder() + "report/";
        QDir().mkpath(folder);
        db().execute("insert into Reportbill (ReportClass, ReportCode, ReportName, OrderId) values "
                     "('GoodsIn', 'GoodsIn2', '二号', 2), ('GoodsIn', 'GoodsIn3', '三号', 3)");
        // Each file holds its own text, so a test can tell by content which template was copied
        // where.
        write("GoodsIn2.rmf", "two");
        write("GoodsIn3.rmf", "three");
    }
    // A failed open ends this helper alone; the test that called it runs on.
    void write(const QString& name, const QByteArray& content)
    {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A file that cannot be opened reads as empty, so tests check absence with QFile::exists
    // instead.
    QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList formats()
    {
        QStringList out;
        // Number and code are joined as "2:GoodsIn2", so one comparison checks the numbering, its
        // order and the codes together.
        db::Statement st(db(), "select OrderId || ':' || ReportCode from Reportbill where ReportClass = 'GoodsIn' order by OrderId");
        while (st.step()) out << st.value(0).toString();
        return out;
    }
    // Adds a rights row for the module and marks one right as refused. The right is a column name,
    // which cannot be bound as a parameter, so it is joined into the statement.
    void refuse(const QString& module, const QString& right)
    {
        db().execute("insert into UserModule (UseCode, ModuleId) values ('Admin', :m)", {{":m", module}});
        db().execute("update UserModule set " + right + " = 'ㄨ' where ModuleId = :m", {{":m", module}});
    }
    QString folder;
    test::DialogScript script;
};

} // namespace

TEST_F(ReportManagerTest, DeletingRenumbersAndANewFormatNeverTakesAnExistingCode)
{
    EXPECT_EQ(formats(), QStringList({"1:GoodsIn1", "2:GoodsIn2", "3:GoodsIn3"}));
    ReportFormats f(db(), folder, "GoodsIn");
    // GoodsIn3 moves up from number 3 to 2 but keeps its code, so from here on number and code no
    // longer agree.
    f.DeleteFormat("GoodsIn2");
    EXPECT_EQ(formats(), QStringList({"1:GoodsIn1", "2:GoodsIn3"}));
    EXPECT_FALSE(QFile::exists(folder + "GoodsIn2.rmf"));
    EXPECT_EQ(f.NewCode(3), "GoodsIn4"); // "GoodsIn3" is taken by the third format
    // The delete freed this code, so it may be given out again.
    EXPECT_EQ(f.NewCode(2), "GoodsIn2");
}

TEST_F(ReportManagerTest, TheTemplateFilesOfDesignRestoreExportAndImport)
{
    write("GoodsIn.rmf", "default");
    ReportFormats f(db(), folder, "GoodsIn");
    EXPECT_EQ(f.PrintFile("GoodsIn1"), folder + "GoodsIn.rmf"); // never designed: the default
    EXPECT_EQ(f.RestoreDefault("GoodsIn1"), ReportFormats::FileResult::NothingToDo);
    EXPECT_FALSE(QFile::exists(folder + "GoodsIn1.rmf"));
    // The source exists, yet the import fails because GoodsIn1 has no file of its own; once
    // EnsureDesignFile has made one, an import into it succeeds.
    EXPECT_EQ(f.Import("GoodsIn1", folder + "GoodsIn3.rmf"), ReportFormats::FileResult::Failed);
    f.EnsureDesignFile("GoodsIn1");
    EXPECT_EQ(read(folder + "GoodsIn1.rmf"), "default");
    EXPECT_EQ(f.PrintFile("GoodsIn1"), folder + "GoodsIn1.rmf");

    EXPECT_EQ(f.RestoreDefault("GoodsIn2"), ReportFormats::FileResult::Done);
    EXPECT_EQ(read(folder + "GoodsIn2.rmf"), "default");
    // The copy lies outside the report folder, so the export does not meet GoodsIn3's own
    // template.
    const QString copy = installation.folder() + "GoodsIn3.rmf";
    EXPECT_TRUE(f.Export("GoodsIn3", copy));
    EXPECT_FALSE(f.Export("GoodsIn2", copy)); // an existing file is not overwritten
    EXPECT_EQ(read(copy), "three");
    EXPECT_EQ(f.Import("GoodsIn1", copy), ReportFormats::FileResult::Done);
    EXPECT_EQ(read(folder + "GoodsIn1.rmf"), "three");
}

TEST_F(ReportManagerTest, EditingTheFormatsNeedsTheRightsOfEachCommand)
{
    // The handler is registered before exec, which blocks while the dialog is open. It runs `act`
    // inside the dialog and then leaves, so that exec returns.
    auto run = [&](const std::function<void(TFrmReport&)>& act) {
        TFrmReport d;
        d.ReportClass = "GoodsIn";
        d.ModuleCode = "FrmBillIn";
        script.dialog<TFrmReport>([&](TFrmReport& r) {
            act(r);
            r.BtExitClick();
        });
        ui::DialogService::exec(&d);
    };
    refuse("FrmBillIn", "RPrint");
    run([&](TFrmReport& r) {
        script.answer(QMessageBox::Ok);
        r.Btmodi->click();
        EXPECT_FALSE(r.BtDelete->isEnabled());
        EXPECT_TRUE(r.DBGrid->ReadOnly());
    });
    EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有打印权限!"));

    // The rights row is already there from the first run, so it is changed in place: printing is
    // allowed again and deleting refused.
    db().execute("update UserModule set RPrint = '√', RDelete = 'ㄨ'");
    refuse("SysBackup", "RRun");
    refuse("SysRestore", "RRun");
    run([&](TFrmReport& r) {
        script.answer(QMessageBox::Ok).answer(QMessageBox::Ok).answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        r.Btmodi->click();
        EXPECT_TRUE(r.BtDelete->isEnabled());
        r.BtDelete->click();
        r.BtRepair->click();
        r.BtBackup->click();
        r.BtRestore->click();
    });
    const QString refusal = QStringLiteral("对不起,你没有运行权限!");
    // Three earlier entries are skipped; the four left are the refusals of delete, repair, backup
    // and restore, in the order clicked.
    EXPECT_EQ(script.texts().mid(3), QStringList({QStringLiteral("对不起,你没有删除权限!"), refusal, refusal, refusal}));
    EXPECT_EQ(formats().size(), 3);
    EXPECT_TRUE(QFile::exists(folder + "GoodsIn2.rmf"));

    // With the rights: a new format, its name saved; the delete asks first.
    db().execute("delete from UserModule where ModuleId in ('FrmBillIn', 'SysBackup', 'SysRestore')");
    script.clear();
    run([&](TFrmReport& r) {
        script.answer(QMessageBox::Ok);
        r.Btmodi->click();
        r.BtAddClick();
        r.ADOQuery1.fieldByName("ReportName").setAsString(QStringLiteral("四号"));
        r.BtSaveClick();
        EXPECT_FALSE(r.BtSave->isEnabled());
        // The delete works on the dataset's current row, so the format to delete is located first.
        ASSERT_TRUE(r.ADOQuery1.locate("ReportCode", "GoodsIn2"));
        r.BtDeleteClick();
        EXPECT_EQ(r.ADOQuery1.recordCount(), 3);
    });
    EXPECT_EQ(script.shown().last().text, QStringLiteral("是否确定删除此报表？"));
    // The new format came in as GoodsIn4; with GoodsIn2 deleted, GoodsIn3 moves to 2 and GoodsIn4
    // to 3.
    EXPECT_EQ(formats(), QStringList({"1:GoodsIn1", "2:GoodsIn3", "3:GoodsIn4"}));
    EXPECT_EQ(db().scalar("select ReportName from Reportbill where ReportCode = 'GoodsIn4'").toString(), QStringLiteral("四号"));
}

TEST_F(ReportManagerTest, ImportingIntoANeverDesignedFormatIsReported)
{
    const QString source = installation.folder() + "ReportBck/x.rmf";
    QDir().mkpath(installation.folder() + "ReportBck");
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    TFrmReport d;
    d.ReportClass = "GoodsIn";
    script.dialog<TFrmReport>([&](TFrmReport& r) {
        r.Btmodi->click();
        // The answers are used in this order: a message box, the file choice, then the box that
        // reports the failure.
        script.answer(QMessageBox::Ok).file(source).answer(QMessageBox::Ok);
        r.BtRestoreClick();
        r.BtExitClick();
    });
    ui::DialogService::exec(&d);
    EXPECT_EQ(script.texts().last(), QStringLiteral("导入不成功!"));
    // The failed import must not leave a template behind for the format.
    EXPECT_FALSE(QFile::exists(folder + "GoodsIn1.rmf"));
}
