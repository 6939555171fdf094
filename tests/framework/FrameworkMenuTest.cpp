/*
 * Triggers the main window's menu items after WireMainWindow has connected them and checks what
 * opens. List items ask for the browse right of the signed-in user and open a window inside the
 * main one; category items run a modal tree without asking. The rights are changed directly in
 * UserModule, and the answers to modal dialogs are queued before the trigger, which does not
 * return until they are closed.
 */
#include "framework/FrameworkMenu.h"
#include "core/uMain.h"
#include "framework/categories/uClientSort.h"
#include "framework/basedata/uGoodsData.h"
#include "framework/categories/uGoodsSort.h"
#include "framework/basedata/uStorageData.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace framework;

namespace
{

class FrameworkMenuTest : public ::testing::Test, public test::SessionFixture
{
protected:
    test::DialogScript script;
};

} // namespace

TEST_F(FrameworkMenuTest, ListItemsCheckTheBrowseRightAndOpenOneWindowEach)
{
    core::TFrmMain main;
    WireMainWindow(main);
    for (const char* item : {"NGoodsSet", "NClientSet", "NDepartmentData", "NOperationerSet",
                             "NStorageSet", "NGoodsSort", "NClientSort"})
        EXPECT_TRUE(main.Item(item)->isEnabled()) << item;

    // The second trigger must find the window that is already open, so the count below stays at
    // one.
    main.Item("NGoodsSet")->trigger();
    main.Item("NGoodsSet")->trigger();
    int goodsWindows = 0;
    for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
        goodsWindows += dynamic_cast<TFrmGoodsData*>(sub->widget()) != nullptr;
    EXPECT_EQ(goodsWindows, 1);

    // The menu passes the module as "frmStorageData"; the right is found without regard to case.
    db().execute(
        "update UserModule set RBrow='ㄨ' where UseCode='Admin' and ModuleId='FrmStorageData'");
    script.answer(QMessageBox::Ok);
    main.Item("NStorageSet")->trigger();
    EXPECT_EQ(script.texts().last(), QStringLiteral("对不起,你没有查询权限!"));
    for (QMdiSubWindow* sub : main.MdiArea->subWindowList())
        EXPECT_EQ(dynamic_cast<TFrmStorageData*>(sub->widget()), nullptr);
    main.MdiArea->closeAllSubWindows();
}

TEST_F(FrameworkMenuTest, CategoryItemsShowTheirTreeModallyWithoutARight)
{
    core::TFrmMain main;
    WireMainWindow(main);
    // All of Admin's browse and run rights are taken away, yet the tree opens and its add button
    // stays enabled.
    db().execute("update UserModule set RBrow='ㄨ', RRun='ㄨ' where UseCode='Admin'");
    script.dialog<TFrmGoodsSort>([&](TFrmGoodsSort& d) {
        EXPECT_EQ(d.parentWidget(), &main);
        EXPECT_EQ(d.PickOnly, 0);
        EXPECT_TRUE(d.TbtAdd->isEnabled());
        d.TbtExitClick();
    });
    main.Item("NGoodsSort")->trigger();
    script.dialog<TFrmClientSort>([](TFrmClientSort& d) { d.TbtExitClick(); });
    main.Item("NClientSort")->trigger();
}
