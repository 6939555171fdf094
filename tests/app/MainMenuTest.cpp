// The main menu as the program wires it: every item against its row of the menu table (rule,
// module id, right, what it opens, or disabled while its window belongs to a later subsystem), the
// closed-month refusal of the bill items, the toolbar, the navigation page and the first-run wizard,
// each pressed the way a user presses it.

#include "app/Composition.h"
#include "core/MainMenuItems.h"
#include "core/uFirstIn.h"
#include "core/uMain.h"
#include "core/uMainIDE1.h"
#include "library/controls/QvGifButton.h"
#include "platform/sys/Errors.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "tests/support/DialogScript.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QCheckBox>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

using core::MenuEntry;
using core::MenuRule;

namespace {

void collectLeaves(const std::vector<MenuEntry>& entries, std::vector<const MenuEntry*>& out)
{
    for (const MenuEntry& e : entries) {
        if (e.isSeparator()) continue;
        if (e.isSubmenu()) collectLeaves(e.items, out);
        else out.push_back(&e);
    }
}

std::vector<const MenuEntry*> leaves()
{
    std::vector<const MenuEntry*> out;
    collectLeaves(core::MainMenuEntries(), out);
    return out;
}

QString shortClass(const char* name)
{
    const QString n = QString::fromLatin1(name);
    return n.mid(n.lastIndexOf(u':') + 1);
}

// Targets that are not classes: functions, files handed to the desktop, closing.
bool opensAClass(const MenuEntry& e)
{
    return e.target.startsWith(u'T') || e.target.startsWith(u'Q');
}

class MainMenuTest : public ::testing::Test, public test::SessionFixture {
protected:
    void SetUp() override
    {
        main = std::make_unique<core::TFrmMain>();
        main->MarkSessionStarted();
        app::WireSubsystems(*main);
        main->resize(1100, 800);
        main->show();
    }
    void TearDown() override
    {
        closeAllWindows();
        core::SetRightCheckObserver({});
        main.reset();
    }

    // A bill window opens on a new bill: its "数据未存盘，是否退出？" is answered yes.
    void closeAllWindows()
    {
        ui::DialogService::startScript([](const QString&) {});
        for (qsizetype i = 0; i < main->MdiArea->subWindowList().size(); ++i)
            ui::DialogService::answer(QMessageBox::Yes);
        main->MdiArea->closeAllSubWindows();
        QCoreApplication::processEvents();
        ui::DialogService::stopScript();
    }

    struct Pressed {
        QString opened;           // class of the dialog or new MDI child, empty for none
        QStringList checks;       // "module/right" of each rights test, in order
        QStringList texts;        // message boxes shown
        int checksBeforeOpen = -1; // rights tests made before a modal dialog came up
    };
    // Presses the item with every box and dialog answered "cancel", and says what it opened.
    // closeFirst: start from an empty frame (not when the press comes from an open window).
    Pressed press(const std::function<void()>& how, bool closeFirst = true)
    {
        Pressed p;
        if (closeFirst) closeAllWindows();
        QMdiSubWindow* before = main->MdiArea->activeSubWindow();
        const QList<QMdiSubWindow*> existing = main->MdiArea->subWindowList();
        core::SetRightCheckObserver([&](const QString& m, const QString& r) { p.checks << m + u'/' + r; });
        ui::DialogService::startScript([](const QString&) {});
        ui::DialogService::answerDialog([&p](QDialog&) {
            p.checksBeforeOpen = int(p.checks.size());
            return int(QDialog::Rejected);
        });
        how();
        QCoreApplication::processEvents();
        // A new window is what opened, also when it asks a dialog as it opens (the advance
        // settlements open their finder at once).
        QMdiSubWindow* sub = main->MdiArea->activeSubWindow();
        if (sub == before) sub = nullptr;
        for (QMdiSubWindow* s : main->MdiArea->subWindowList())
            if (!sub && !existing.contains(s)) sub = s;
        if (sub) p.opened = shortClass(sub->widget()->metaObject()->className());
        for (const ui::ShownBox& box : ui::DialogService::shown()) {
            if (box.kind == ui::ShownBox::Dialog && p.opened.isEmpty()) p.opened = shortClass(box.text.toLatin1().constData());
            if (box.kind == ui::ShownBox::MessageBox) p.texts << box.text;
        }
        ui::DialogService::stopScript();
        core::SetRightCheckObserver({});
        return p;
    }
    Pressed pressItem(const MenuEntry& e)
    {
        return press([&] { shown(main->Item(e.name), [](QAction* a) { a->trigger(); }); });
    }
    // Qt disables a hidden action whatever it was set to; a hidden item is shown for the check.
    static void shown(QAction* a, const std::function<void(QAction*)>& check)
    {
        const bool hidden = !a->isVisible();
        if (hidden) a->setVisible(true);
        check(a);
        if (hidden) a->setVisible(false);
    }
    static bool wired(QAction* a)
    {
        bool enabled = false;
        shown(a, [&](QAction* shownItem) { enabled = shownItem->isEnabled(); });
        return enabled;
    }
    void refuse(const QString& module, const QString& right)
    {
        db().execute("delete from UserModule where UseCode='Admin' and ModuleId=:m", {{":m", module}});
        // The right's name comes from the menu table, which names only the two rights columns.
        ASSERT_TRUE(right == u"RBrow" || right == u"RRun");
        db().execute("insert into UserModule (UseCode, ModuleId, " + right + ") values ('Admin', :m, 'ㄨ')",
                     {{":m", module}});
    }
    void clickButton(tQvGifButton* b)
    {
        b->MouseEnter();
        b->MouseDown();
        b->MouseUp();
    }
    core::TFrmMainIDE1* navPage()
    {
        for (QMdiSubWindow* sub : main->MdiArea->subWindowList())
            if (auto* page = dynamic_cast<core::TFrmMainIDE1*>(sub->widget())) return page;
        return nullptr;
    }

    std::unique_ptr<core::TFrmMain> main;
};

} // namespace

TEST_F(MainMenuTest, EveryItemIsEnabledExactlyWhenItsRowNamesWhatItOpens)
{
    for (const MenuEntry* e : leaves()) {
        QAction* a = main->Item(e->name);
        ASSERT_NE(a, nullptr) << e->name.toStdString();
        EXPECT_EQ(a->isVisible(), !e->hidden) << e->name.toStdString();
        if (e->name == u"N44") continue; // enabled by the installation's web address
        EXPECT_EQ(wired(a), !e->target.isEmpty())
            << e->name.toStdString() << " " << e->caption.toStdString()
            << (wired(a) ? ": wired, so its row must name the window it opens" : ": its row names a window but nothing wires it");
    }
}

TEST_F(MainMenuTest, EachItemChecksTheRightOfItsRowAndOpensItsTarget)
{
    for (const MenuEntry* e : leaves()) {
        if (e->target.isEmpty() || !opensAClass(*e) || e->rule == MenuRule::Bill) continue;
        SCOPED_TRACE(e->name.toStdString() + " " + e->caption.toStdString());
        const Pressed p = pressItem(*e);
        // A query item asks its condition dialog first (cancelled here, so its window stays shut:
        // QueryMenuTest confirms the dialogs).
        EXPECT_EQ(p.opened, e->dialog.isEmpty() ? e->target : e->dialog);
        if (!e->moduleId.isEmpty()) {
            ASSERT_FALSE(p.checks.isEmpty());
            EXPECT_EQ(p.checks.first().toLower(), (e->moduleId + u'/' + e->right).toLower());
        } else if (e->rule == MenuRule::Category) {
            EXPECT_EQ(p.checksBeforeOpen, 0) << p.checks.join(u',').toStdString();
        }
    }
}

TEST_F(MainMenuTest, ARefusedRightShowsItsMessageAndOpensNothing)
{
    for (const MenuEntry* e : leaves()) {
        if (e->moduleId.isEmpty() || !main->Item(e->name)->isEnabled()) continue;
        SCOPED_TRACE(e->name.toStdString());
        refuse(e->moduleId, e->right);
        const Pressed p = pressItem(*e);
        EXPECT_EQ(p.opened, QString());
        EXPECT_EQ(p.texts, QStringList({e->right == u"RBrow" ? QStringLiteral("对不起,你没有查询权限!")
                                                              : QStringLiteral("对不起,你没有运行权限!")}));
    }
}

TEST_F(MainMenuTest, AnItemThatAsksForARightNamesItInItsRow)
{
    // Pressed with every right check ending the handler at once: an item whose row names no
    // right must not ask for one (the bill windows ask their own rights as they open).
    for (const MenuEntry* e : leaves()) {
        if (!e->moduleId.isEmpty() || e->target.isEmpty() || e->target == u"close" || e->rule == MenuRule::Bill ||
            !main->Item(e->name)->isEnabled())
            continue;
        SCOPED_TRACE(e->name.toStdString() + " " + e->caption.toStdString());
        closeAllWindows();
        QStringList checks;
        core::SetRightCheckObserver([&](const QString& m, const QString& r) {
            checks << m + u'/' + r;
            sys::Abort();
        });
        ui::DialogService::startScript([](const QString&) {});
        ui::DialogService::answerDialog([](QDialog&) { return int(QDialog::Rejected); });
        main->Item(e->name)->trigger();
        QCoreApplication::processEvents();
        ui::DialogService::stopScript();
        core::SetRightCheckObserver({});
        EXPECT_EQ(checks, QStringList());
    }
}

TEST_F(MainMenuTest, TheMenusShowTheirOwnFontWhateverTheApplicationsIs)
{
    const QFont before = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 15));
    core::TFrmMain fresh;
    QApplication::setFont(before);
    const QFont expected = ui::songTi(9);
    auto check = [&](const QWidget* w, const QString& what) {
        EXPECT_EQ(w->font().family(), expected.family()) << what.toStdString();
        EXPECT_EQ(w->font().pointSize(), 9) << what.toStdString();
    };
    check(fresh.MainMenu1, QStringLiteral("menu bar"));
    const QList<QMenu*> menus = fresh.MainMenu1->findChildren<QMenu*>();
    ASSERT_FALSE(menus.isEmpty());
    for (const QMenu* m : menus) check(m, m->title());
}

TEST_F(MainMenuTest, BillItemsRefuseAClosedMonthAndOpenTheirWindowOtherwise)
{
    for (const MenuEntry* e : leaves()) {
        if (e->rule != MenuRule::Bill || !main->Item(e->name)->isEnabled()) continue;
        SCOPED_TRACE(e->name.toStdString());
        core::Session().BusinessMonthOpen = false;
        const Pressed closed = pressItem(*e);
        EXPECT_EQ(closed.opened, QString());
        EXPECT_EQ(closed.texts, QStringList({QStringLiteral("2024年3月已经月结,不能再录入数据!")}));
        core::Session().BusinessMonthOpen = true;
        EXPECT_EQ(pressItem(*e).opened, e->target);
    }
}

TEST_F(MainMenuTest, TheToolbarRunsItsQueryItems)
{
    for (const core::ToolButtonEntry& b : core::ToolBarEntries()) {
        const MenuEntry* row = core::FindMenuEntry(b.runsItem);
        ASSERT_NE(row, nullptr) << b.name.toStdString();
        EXPECT_EQ(row->rule, MenuRule::Query) << b.name.toStdString();
        EXPECT_EQ(main->Item(b.name)->isEnabled(), main->Item(b.runsItem)->isEnabled()) << b.name.toStdString();
    }
    int runs = 0;
    main->SetItemHandler("NOtherBank", [&] { ++runs; });
    main->Item("TbtOtherBank")->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(MainMenuTest, QuickNavigationClosesAnOpenPageAndReopensItAtTheTopLeft)
{
    EXPECT_EQ(main->NavPageState, 0);
    QAction* toggle = main->Item("N24");
    toggle->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(navPage(), nullptr);
    EXPECT_EQ(main->NavPageState, 1);
    EXPECT_EQ(navPage()->SubWindow()->pos(), QPoint(1, 1));
    toggle->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(navPage(), nullptr);
    EXPECT_EQ(main->NavPageState, 2);
    toggle->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(navPage(), nullptr);
    EXPECT_EQ(main->NavPageState, 1);
    EXPECT_EQ(navPage()->SubWindow()->pos(), QPoint(1, 1));
    // Closed by its own close box: the next press opens it again.
    navPage()->SubWindow()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(main->NavPageState, 2);
    toggle->trigger();
    QCoreApplication::processEvents();
    EXPECT_NE(navPage(), nullptr);
}

TEST_F(MainMenuTest, EachNavigationButtonPressesItsMenuItem)
{
    main->OpenNavPage();
    core::TFrmMainIDE1* page = navPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->CurrentPage(), "xsgl");
    // A button is greyed exactly while its item waits for its window.
    for (const auto& b : core::TFrmMainIDE1::Buttons()) {
        if (!*b.presses) continue;
        const MenuEntry* row = core::FindMenuEntryByCaption(QString::fromUtf8(b.presses));
        ASSERT_NE(row, nullptr) << b.name;
        EXPECT_EQ(page->Button(b.name)->isEnabled(), main->Item(row->name)->isEnabled()) << b.name;
    }
    QString pressed;
    for (const MenuEntry* e : leaves())
        main->SetItemHandler(e->name, [&pressed, name = e->name] { pressed = name; });
    for (const auto& b : core::TFrmMainIDE1::Buttons()) {
        if (!*b.presses) continue;
        pressed.clear();
        clickButton(page->Button(b.name));
        EXPECT_EQ(pressed, core::FindMenuEntryByCaption(QString::fromUtf8(b.presses))->name) << b.name;
    }
    // The section buttons turn both notebooks; the maintenance page has no reports.
    const char* sections[] = {"Gbtjhgl", "Gbtkcgl", "Gbtcwgl", "Gbtxtwh", "Gbtxsgl"};
    const char* pages[] = {"jhgl", "kcgl", "cwgl", "xtwh", "xsgl"};
    for (int i = 0; i < 5; ++i) {
        clickButton(page->Button(sections[i]));
        EXPECT_EQ(page->CurrentPage(), pages[i]);
        EXPECT_EQ(page->NoteBook2->currentIndex(), page->Notebook1->currentIndex());
    }
    clickButton(page->Button("Gbtxtwh"));
    EXPECT_EQ(page->Notebook1->currentWidget()->findChildren<tQvGifButton*>().size(), 3);
    EXPECT_EQ(page->NoteBook2->currentWidget()->findChildren<tQvGifButton*>().size(), 0);
}

TEST_F(MainMenuTest, NavigationButtonsOpenWhatTheirItemsOpenWithTheItemsRights)
{
    main->OpenNavPage();
    core::TFrmMainIDE1* page = navPage();
    EXPECT_EQ(press([&] { clickButton(page->Button("SbtGoods")); }, false).opened, "TFrmGoodsData");
    // "首次进入" opens the wizard without any test.
    EXPECT_EQ(press([&] { clickButton(page->Button("SbtFirstIn")); }, false).opened, "TFrmFirstIn");
    main->MdiArea->closeAllSubWindows();
    QCoreApplication::processEvents();
    main->OpenNavPage();
    page = navPage();
    refuse("frmGoodsData", "RBrow");
    const Pressed refused = press([&] { clickButton(page->Button("SbtGoods")); }, false);
    EXPECT_EQ(refused.texts, QStringList({QStringLiteral("对不起,你没有查询权限!")}));
    EXPECT_EQ(refused.opened, QString());
    EXPECT_EQ(main->MdiArea->subWindowList().size(), 1);
}

TEST_F(MainMenuTest, TheWizardStepsThroughItsPagesAndItsButtonsPressTheirItems)
{
    auto* wizard = core::ShowMdiChild<core::TFrmFirstIn>();
    EXPECT_EQ(wizard->Note1->currentIndex(), 0);
    EXPECT_EQ(wizard->findChild<QPushButton*>("BtLast0"), nullptr);
    EXPECT_EQ(wizard->BtNext[4]->text(), "完成");
    wizard->Btnext->click();
    EXPECT_EQ(wizard->Note1->currentIndex(), 1);
    wizard->BtLast[1]->click();
    EXPECT_EQ(wizard->Note1->currentIndex(), 0);
    for (int i = 0; i < 4; ++i) (i == 0 ? wizard->Btnext : wizard->BtNext[i])->click();
    EXPECT_EQ(wizard->Note1->currentIndex(), 4);

    for (const auto& pb : core::TFrmFirstIn::PageButtons()) {
        QPushButton* b = wizard->PageButtonNamed(pb.name);
        ASSERT_NE(b, nullptr) << pb.name;
        EXPECT_EQ(b->isEnabled(), main->Item(pb.item)->isEnabled()) << pb.name;
    }
    QString pressed;
    for (const auto& pb : core::TFrmFirstIn::PageButtons())
        main->SetItemHandler(pb.item, [&pressed, item = QString::fromLatin1(pb.item)] { pressed = item; });
    for (const auto& pb : core::TFrmFirstIn::PageButtons()) {
        pressed.clear();
        wizard->Note1->setCurrentIndex(pb.page);
        wizard->PageButtonNamed(pb.name)->click();
        EXPECT_EQ(pressed, pb.item) << pb.name;
    }
}

// The wizard opened at start-up over the navigation page: a list opened from it hands the front
// back to it when the list is closed, so the next step is where the clerk left it.
TEST_F(MainMenuTest, AListOpenedFromTheWizardHandsTheFrontBackToItWhenClosed)
{
    main->OpenNavPage();
    auto* wizard = core::ShowMdiChild<core::TFrmFirstIn>();
    wizard->Note1->setCurrentIndex(1);
    wizard->BtStorage->click();
    QMdiSubWindow* list = main->MdiArea->activeSubWindow();
    ASSERT_TRUE(list);
    ASSERT_NE(list, wizard->SubWindow());
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(main->MdiArea->activeSubWindow(), wizard->SubWindow());
    EXPECT_EQ(wizard->Note1->currentIndex(), 1);
    EXPECT_NE(navPage(), nullptr);
}

TEST_F(MainMenuTest, AWizardButtonRefusedItsRightStaysOnItsPage)
{
    auto* wizard = core::ShowMdiChild<core::TFrmFirstIn>();
    wizard->Note1->setCurrentIndex(2);
    refuse("frmGoodsData", "RBrow");
    const Pressed p = press([&] { wizard->BtGoods->click(); }, false);
    EXPECT_EQ(p.texts, QStringList({QStringLiteral("对不起,你没有查询权限!")}));
    EXPECT_EQ(wizard->Note1->currentIndex(), 2);
    EXPECT_EQ(main->MdiArea->subWindowList().size(), 1) << "only the wizard";
}

TEST_F(MainMenuTest, FinishingTheWizardStoresWhetherItComesAgain)
{
    struct Case {
        bool ticked;
        bool exit;
        int before, stored;
    } cases[] = {{false, false, 0, 1}, {true, false, 1, 0}, {true, true, 1, 1}, {false, true, 0, 0}};
    for (const Case& c : cases) {
        db().execute("update AcctInfo set IsFirstIn=:v", {{":v", c.before}});
        auto* wizard = core::ShowMdiChild<core::TFrmFirstIn>();
        wizard->Note1->setCurrentIndex(4);
        wizard->Chk1->setChecked(c.ticked);
        (c.exit ? wizard->BtExit[4] : wizard->BtNext[4])->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(db().scalar("select IsFirstIn from AcctInfo").toInt(), c.stored)
            << "ticked " << c.ticked << (c.exit ? " exit" : " finish");
        EXPECT_EQ(main->MdiArea->subWindowList().size(), 0);
    }
}
