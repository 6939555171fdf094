#pragma once
// The goods-bill browser as the user reaches it: the main window with the ledgers' menu items and
// the read-only bill view wired, over the browser's small books (BrowserBooks). The browser is
// opened through "业务单据", a kind chosen in its combo, the bills of March listed through the
// kind's condition dialog, a bill put under the cursor and its buttons clicked.

#include "bills/base/BillRecord.h"
#include "ledgers/LedgersMenu.h"
#include "ledgers/browsers/uBillListCond.h"
#include "ledgers/browsers/uQryBill.h"
#include "platform/ui/DateEdit.h"
#include "tests/ledgers/support/BrowserBooks.h"
#include "tests/support/DialogScript.h"
#include "tests/support/MdiWindows.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace test {

class BrowserFixture : public ::testing::Test, public SessionFixture {
protected:
    void SetUp() override
    {
        InstallBrowserBooks(db());
        main.MarkSessionStarted();
        main.resize(1100, 800);
        main.show();
        ledgers::WireMainWindow(main);
    }
    void TearDown() override { closeAll(); }

    // Every window closed, a bill window put back into browse state first (no unsaved question).
    void closeAll() { CloseMdiWindows(main); }
    template <typename T> T* find() { return FindMdiWindow<T>(main); }
    // The business connection on a new account set `code` with the browser's books, every
    // window closed first: a kind's fixture starts from the same opening stock.
    void freshBooks(const QString& code)
    {
        closeAll();
        dm->OpenFolder(installation.createAccountSet(code));
        InstallBrowserBooks(db());
    }

    // "业务单据" pressed; the browser.
    ledgers::TFrmQryBill* openBrowser()
    {
        main.Item(QStringLiteral("N48"))->trigger();
        return find<ledgers::TFrmQryBill>();
    }
    // The kind chosen and its bills of March listed through its dialog (filled further by `fill`).
    ledgers::TFrmQryBill* list(ledgers::GoodsBillKind kind,
                               const std::function<void(ledgers::TFrmBillListCond&)>& fill = {})
    {
        ledgers::TFrmQryBill* w = find<ledgers::TFrmQryBill>();
        if (!w) w = openBrowser();
        w->CmbType->setCurrentIndex(int(kind));
        w->CmbTypeClick(int(kind));
        script.dialog<ledgers::TFrmBillListCond>([fill](ledgers::TFrmBillListCond& d) {
            d.DateFrom->setDate(QDate(2024, 3, 1));
            if (fill) fill(d);
            d.BtConfirm->click();
        });
        w->BtFind->click();
        return w;
    }
    // The listed bill `number` under the cursor.
    static void select(ledgers::TFrmQryBill* w, const QString& number)
    {
        db::Query& q = w->AdoqBillMast;
        for (q.first(); !q.eof(); q.next())
            if (q.fieldByName(QStringLiteral("BillNo")).asString() == number) return;
        ADD_FAILURE() << "not listed: " << number.toStdString();
    }
    // The kind listed, the bill selected and `button` clicked, its boxes answered with OK; the
    // texts shown.
    QStringList press(ledgers::GoodsBillKind kind, const QString& number, QPushButton* ledgers::TFrmQryBill::*button,
                      int boxes = 1)
    {
        ledgers::TFrmQryBill* w = list(kind);
        select(w, number);
        script.clear();
        for (int i = 0; i < boxes; ++i) script.answer(QMessageBox::Ok);
        (w->*button)->click();
        return script.texts();
    }
    QString field(const QString& table, const QString& number, const QString& column)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE BillNo = :n").arg(column, table), {{":n", number}})
            .toString();
    }

    // Two worker processes (other workstations) acting on every bill at once with the browsers'
    // rule of `action` on the type `kind`; the lines "<bill> <red copy>" of the bills each one did.
    QStringList runWorkers(const char* action, int kind, const QStringList& bills)
    {
        QProcess workers[2];
        for (int w = 0; w < 2; ++w) {
            workers[w].setProcessChannelMode(QProcess::ForwardedErrorChannel);
            workers[w].start(QStringLiteral(LEDGERS_BROWSER_WORKER),
                             QStringList{db().fileName(), QString::fromLatin1(action), QString::number(kind),
                                         QStringLiteral("W%1").arg(w)} +
                                 bills);
        }
        QStringList done;
        for (QProcess& p : workers) {
            EXPECT_TRUE(p.waitForFinished(120000));
            EXPECT_EQ(p.exitCode(), 0);
            for (const QString& line : QString::fromLocal8Bit(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
                if (line.startsWith(QStringLiteral("done "))) done.append(line.mid(5).trimmed());
        }
        return done;
    }

    core::TFrmMain main;
    DialogScript script;
};

} // namespace test
