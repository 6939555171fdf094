// Every module the program knows has rights rows for the template user "000000" (whose rows every
// new user copies) and for the superuser "Admin": a module without a row would pass every rights
// test, so a window or function added without its rows would be open to everybody.

#include "app/Composition.h"
#include "core/MainMenuItems.h"
#include "core/uMain.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DialogService.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class ModuleRightsTest : public ::testing::Test, public test::SessionFixture {
protected:
    // "user/module" of each row missing, for a readable failure.
    std::string missingRows(const QStringList& modules)
    {
        QStringList missing;
        for (const QString& user : {QStringLiteral("000000"), QStringLiteral("Admin")})
            for (const QString& module : modules)
                if (db().scalar("SELECT count(*) FROM UserModule WHERE UseCode=:u AND ModuleId=:m",
                                {{":u", user}, {":m", module}})
                        .toInt()
                    != 1)
                    missing << user + u'/' + module;
        return missing.join(QStringLiteral(", ")).toStdString();
    }
};

void collectItems(const std::vector<core::MenuEntry>& entries, QStringList& names)
{
    for (const core::MenuEntry& e : entries) {
        if (e.isSeparator()) continue;
        if (e.items.empty()) names << e.name;
        else collectItems(e.items, names);
    }
}

} // namespace

TEST_F(ModuleRightsTest, EveryModuleOfTheTemplateHasOneRowForEachTemplateUser)
{
    QStringList modules;
    db::Statement st(db(), "SELECT ModuleCode FROM SystemModule ORDER BY ModuleCode");
    while (st.step()) modules << st.value(0).toString();
    ASSERT_FALSE(modules.isEmpty());
    EXPECT_EQ(missingRows(modules), "");
    // The functions that are not windows.
    EXPECT_EQ(missingRows({"SysCostPrice", "SysBackup", "SysRestore", "SysLogin"}), "");
}

TEST_F(ModuleRightsTest, EveryModuleAMenuItemChecksHasOneRowForEachTemplateUser)
{
    core::TFrmMain main;
    main.MarkSessionStarted();
    app::WireSubsystems(main);
    // Each item is stopped at its first rights test, which names the module the item opens;
    // items without a rights test meet a closed month or have their boxes cancelled.
    QSet<QString> checked;
    core::SetRightCheckObserver([&](const QString& module, const QString&) {
        checked.insert(module);
        sys::Abort();
    });
    core::Session().BusinessMonthOpen = false;
    ui::DialogService::startScript([](const QString&) {});
    QStringList items;
    collectItems(core::MainMenuEntries(), items);
    int triggered = 0;
    for (const QString& name : items) {
        QAction* a = main.Item(name);
        if (!a || !a->isEnabled()) continue;
        a->trigger();
        ++triggered;
    }
    ui::DialogService::stopScript();
    core::SetRightCheckObserver({});
    main.MdiArea->closeAllSubWindows();

    EXPECT_GT(triggered, 10);
    // The system menu's own items are among them.
    for (const char* module : {"FrmRightSet", "FrmParameter", "SysBackup", "SysRestore", "SysLogin"})
        EXPECT_TRUE(checked.contains(module)) << module;
    QStringList modules = checked.values();
    modules.sort();
    EXPECT_EQ(missingRows(modules), "");
}
