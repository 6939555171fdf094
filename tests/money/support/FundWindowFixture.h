#pragma once
// The main window with the money items wired, over the money tests' account set, for the tests
// that drive the money windows as the clerk does: at the end every window is put back into
// browse state and closed, so no unsaved question outlives the test.

#include "core/uMain.h"
#include "framework/bases/uMDIBase.h"
#include "money/MoneyMenu.h"
#include "platform/db/Connection.h"
#include "platform/db/FaultInjection.h"
#include "tests/money/support/FundData.h"
#include "tests/support/DialogScript.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <gtest/gtest.h>

namespace test {

class FundWindowFixture : public ::testing::Test, public SessionFixture {
protected:
    void SetUp() override
    {
        InstallFundData(db());
        main.MarkSessionStarted();
        main.show();
        money::WireMainWindow(main);
    }
    void TearDown() override
    {
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<framework::TMDIBase*>(sub->widget())) w->SetState(0);
        main.MdiArea->closeAllSubWindows();
    }
    // The open window of class T, if any.
    template <typename T> T* find()
    {
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<T*>(sub->widget())) return w;
        return nullptr;
    }
    // The window of class T that the menu item opens.
    template <typename T> T* window(const char* item)
    {
        main.Item(QString::fromLatin1(item))->trigger();
        return find<T>();
    }
    // 删除 of the bill shown, answered 确定, with the commit failing: the user is told.
    void ExpectFailedDelete(framework::TMDIBase* w)
    {
        db::faults::reset();
        db::faults::failCommit();
        script.answer(QMessageBox::Ok).answer(QMessageBox::Ok);
        w->BtDelete->click();
        db::faults::reset();
        EXPECT_EQ(script.texts(), (QStringList{"是否确定删除此单据？", "删除出错！"}));
    }
    // 修改 and then 删除 of the bill shown are refused with these texts, and 修改 leaves the
    // window in browse state.
    void ExpectEditAndDeleteRefused(framework::TMDIBase* w, const QString& editRefusal, const QString& deleteRefusal)
    {
        script.answer(QMessageBox::Ok);
        w->BtEdit->click();
        EXPECT_EQ(script.texts(), QStringList{editRefusal});
        EXPECT_EQ(w->State, 0);
        script.clear();
        script.answer(QMessageBox::Ok);
        w->BtDelete->click();
        EXPECT_EQ(script.texts(), QStringList{deleteRefusal});
    }
    QVariant one(const QString& sql, const db::Params& p = {}) { return db().scalar(sql, p); }
    // "BillNo:NotPay:ThisPay" of each allocation row.
    static QStringList RowsText(const QList<money::AllocationRow>& rows)
    {
        QStringList out;
        for (const money::AllocationRow& r : rows)
            out << r.BillNo + ':' + QString::number(r.NotPay) + ':' + QString::number(r.ThisPay);
        return out;
    }

    core::TFrmMain main;
    DialogScript script;
};

} // namespace test
