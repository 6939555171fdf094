#pragma once
// The main window with the query items and the read-only bill view wired, over the purchase books
// (or the books a test installs instead), for the tests that open the query windows as the user
// does: through the menu item, with the condition dialog answered by the test.

#include "core/uMain.h"
#include "framework/bases/DescribedQuery.h"
#include "framework/categories/CategoryTreeView.h"
#include "framework/categories/uGoodsSort.h"
#include "framework/bases/uMDIBase.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "ledgers/LedgersMenu.h"
#include "platform/db/Statement.h"
#include "platform/sys/Format.h"
#include "queries/QueriesMenu.h"
#include "tests/queries/support/PurchaseBooks.h"
#include "tests/support/DialogScript.h"
#include "tests/support/MdiWindows.h"
#include "tests/support/SessionFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace test {

class QueryWindowFixture : public ::testing::Test, public SessionFixture {
protected:
    void SetUp() override
    {
        InstallBooks();
        main.MarkSessionStarted();
        main.resize(1100, 800);
        main.show();
        ledgers::WireMainWindow(main);
        queries::WireMainWindow(main);
    }
    void TearDown() override { closeAll(); }
    // The books the windows read.
    virtual void InstallBooks() { InstallPurchaseBooks(db()); }
    // Every window closed, a bill window put back into browse state first (no unsaved question).
    void closeAll() { CloseMdiWindows(main); }
    template <typename T> T* find() { return FindMdiWindow<T>(main); }
    int windowCount() const { return int(main.MdiArea->subWindowList().size()); }
    // Presses the menu item with its condition dialog filled by `fill` and confirmed.
    template <typename Dialog> void pressItem(const char* item, const std::function<void(Dialog&)>& fill = {})
    {
        script.dialog<Dialog>([fill](Dialog& d) {
            if (fill) fill(d);
            d.BtConfirm->click();
        });
        main.Item(QString::fromLatin1(item))->trigger();
    }
    // The window's rows as text, each row's columns joined by '|' (numbers without trailing zeros).
    static QStringList rows(framework::TMDIBaseQuery* w, const QStringList& columns)
    {
        QStringList out;
        db::DataSet& ds = w->ADOQueryBill;
        if (!ds.isActive()) return out;
        const int at = ds.recNo();
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells;
            for (const QString& c : columns) {
                const QVariant v = ds.fieldByName(c).value();
                cells << (v.typeId() == QMetaType::Double ? sys::floatToStr(v.toDouble()) : v.toString());
            }
            out << cells.join(u'|');
        }
        if (at > 0) ds.setRecNo(at);
        return out;
    }
    // "<last digit of the bill number>:<goods>" of each line row: the bill as PurchaseBooks counts it.
    static QStringList lines(framework::TMDIBaseQuery* w)
    {
        QStringList out;
        for (const QString& r : rows(w, {QStringLiteral("BillNo"), QStringLiteral("GoodsId")}))
            out << r.section(u'|', 0, 0).right(1) + u':' + r.section(u'|', 1);
        return out;
    }

    // The text the grid's footer shows under a column (empty when the column is not shown).
    static QString footer(framework::TMDIBaseQuery* w, const QString& field)
    {
        qv::TDBGridColumnsEh* columns = w->DBGridEh1->Columns();
        for (int i = 0; i < columns->Count(); ++i)
            if (columns->GetColumn(i)->FieldName().compare(field, Qt::CaseInsensitive) == 0)
                return w->DBGridEh1->GetFooterValue(0, columns->GetColumn(i));
        return QString();
    }

public:
    // A picker answered with its choice (an empty code: nothing chosen).
    template <typename Picker> void answerPick(const char* id, const char* name = "")
    {
        script.dialog<Picker>([id, name](Picker& p) {
            p.SelectedId = QString::fromUtf8(id);
            p.SelectedName = QString::fromUtf8(name);
        });
    }
    // A category tree answered with the category of `key` (the goods tree unless told).
    template <typename Tree = framework::TFrmGoodsSort> void answerCategory(const char* key)
    {
        script.dialog<Tree>([key](Tree& s) {
            s.Tvtemp->setCurrentItem(framework::FindCategoryNode(*s.Tvtemp, QString::fromLatin1(key)));
            s.TbtOkClick();
        });
    }
    // Typing as the user does (a picked Id goes).
    static void type(QLineEdit* edit, const QString& text) { QTest::keyClicks(edit, text); }

protected:
    core::TFrmMain main;
    DialogScript script;
};

} // namespace test
