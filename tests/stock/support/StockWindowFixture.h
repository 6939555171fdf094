#pragma once
// The main window with the stock items wired, over the stock tests' account set, for the tests
// that drive the stock windows as the warehouse keeper does: at the end every bill window is put
// back into browse state and closed, so no unsaved question outlives the test, and no injected
// fault outlives it either.

#include "bills/base/uMDIBaseBill.h"
#include "core/uMain.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/FaultInjection.h"
#include "stock/StockMenu.h"
#include "platform/ui/DialogService.h"
#include "tests/bills/support/BillChecks.h"
#include "tests/stock/support/StockData.h"
#include "tests/support/DialogScript.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace test {

class StockWindowFixture : public ::testing::Test, public SessionFixture {
protected:
    void SetUp() override
    {
        InstallStockData(db());
        AddRows();
        main.MarkSessionStarted();
        main.show();
        stock::WireMainWindow(main);
    }
    // The rows a test's account set has beyond the stock data, before the main window opens.
    virtual void AddRows() {}
    void TearDown() override
    {
        for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
            if (auto* w = dynamic_cast<bills::TMDIBaseBill*>(sub->widget())) w->SetState(0);
        main.MdiArea->closeAllSubWindows();
        db::faults::reset();
    }
    // The window of class T that the main-menu item `item` opens, if it opened one.
    template <typename T> T* openItem(const char* item)
    {
        main.Item(item)->trigger();
        QMdiSubWindow* sub = main.MdiArea->activeSubWindow();
        return sub ? dynamic_cast<T*>(sub->widget()) : nullptr;
    }
    // A new line as the clerk types it: the goods code, then each field's text in turn (an empty
    // text is not typed).
    static void typeLine(db::DataSet& lines, const QString& goods,
                         std::initializer_list<std::pair<const char*, QString>> fields)
    {
        lines.append();
        lines.fieldByName("GoodsId").setText(goods);
        lines.edit();
        for (const auto& [name, text] : fields)
            if (!text.isEmpty()) lines.fieldByName(name).setText(text);
        lines.post();
    }
    QString one(const QString& sql) { return db().scalar(sql).toString(); }
    // The window's save, failed at its commit and then at each of its statements in turn (at
    // least `minSteps`), tells the clerk and leaves every table as it was; the last run saves.
    void expectSaveFailuresLeaveNoTrace(bills::TMDIBaseBill* w, int minSteps)
    {
        ExpectEveryFailureLeavesNoTrace(
            db(), "save",
            [&] {
                w->BtSave->click();
                return w->State == 0;
            },
            "存盘失败！", minSteps);
    }
    // The same for the delete of the bill shown, done once `masterTable` has no row left.
    void expectDeleteFailuresLeaveNoTrace(bills::TMDIBaseBill* w, const QString& masterTable, int minSteps)
    {
        ExpectEveryFailureLeavesNoTrace(
            db(), "delete",
            [&] {
                ui::DialogService::answer(QMessageBox::Ok);
                w->BtDelete->click();
                return one("select count(*) from " + masterTable) == "0";
            },
            "删除出错！", minSteps);
    }

    core::TFrmMain main;
    DialogScript script;
};

} // namespace test
