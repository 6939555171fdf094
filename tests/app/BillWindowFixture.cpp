/*
 * Gives the bill tests a small stock of data, a real main window and the steps of a clerk: opening
 * a window from the menu, filling its header, clicking a cell and reading the lines back. SetUp
 * stores the partner, clerk and storage whose codes fillHeader later enters, so the two must
 * change together. A typing test opens a bill, fills the header, activates the main window and
 * only then sends clicks and keys. closeWindows can run between two windows and runs again in
 * TearDown.
 */
#include "tests/app/BillWindowFixture.h"

#include "app/Composition.h"
#include "bills/base/MyEdit.h"
#include "bills/base/uMDIBaseBill.h"
#include "bills/purchase/uBillIn.h"
#include "core/uMain.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Connection.h"
#include "sales/orders/uOrderBase.h"
#include "sales/uBillOut.h"
#include "tests/library/grids/GridTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace test
{

void BillWindowFixture::SetUp()
{
    // The stock sums agree with quantity times cost price: 100 * 10 = 1000 for G1 and 100 * 6 =
    // 600 for G2.
    const char* rows[] = {
        "insert into Goods (Id, Name, Unit, InPrice, LastInPrice, SinglePrice, BatchPrice) values "
        "('G1', '苹果', '箱', 10, 10, 15, 14), ('G2', '香蕉', '箱', 6, 6, 9, 8)",
        "insert into Storage (Id, Name) values ('S1', '一号仓')",
        "insert into Client (Id, Name, IsClient, IsSupplier) values ('K1', '甲商行', 1, 1)",
        "insert into Operationer (Id, Name) values ('Y1', '王五')",
        "insert into GoodsStock (GoodsId, StorageNo, Quantity, CostPrice, CostSum) values "
        "('G1', 'S1', 100, 10, 1000), ('G2', 'S1', 100, 6, 600)",
    };
    for (const char* sql : rows)
        db().execute(QString::fromUtf8(sql));
    // A reference, so the values go into the session itself and are in place before the main
    // window is built.
    core::TAcctSettings& s = core::Session().AcctSettings;
    s.SumDeci = s.PriceDeci = s.QuantDeci = 2;
    s.TaxRate = 0;
    s.IfExcess = true;
    s.isselacct = false;
    s.BillLen = 80;
    main = std::make_unique<core::TFrmMain>();
    main->MarkSessionStarted();
    app::WireSubsystems(*main);
    main->resize(1200, 800);
    main->show();
}

void BillWindowFixture::TearDown()
{
    // Needs the main window, so it comes before the reset.
    closeWindows();
    core::Session().CurUserCode.clear(); // no exit question for the main window
    main.reset();
}

void BillWindowFixture::closeWindows()
{
    // subWindowList returns its own list, so deleting a window inside the loop does not disturb
    // the walk.
    for (QMdiSubWindow* sub : main->MdiArea->subWindowList()) {
        // State 0 drops whatever is being typed, so closing the bill raises no question that a
        // test would have to answer.
        if (auto* bill = dynamic_cast<framework::TMDIBase*>(sub->widget()))
            bill->SetState(0);
        else
            delete sub; // a window of its own kind of state: gone without its question
    }
    main->MdiArea->closeAllSubWindows();
    // Deferred deletes otherwise wait for the event loop; sending them here removes closed windows
    // before the next one is opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

core::TFrmBaseD* BillWindowFixture::openItem(const QString& item)
{
    main->Item(item)->trigger();
    // Takes whichever window is active right after the trigger, so the item has to open its window
    // at once.
    QMdiSubWindow* sub = main->MdiArea->activeSubWindow();
    return sub ? dynamic_cast<core::TFrmBaseD*>(sub->widget()) : nullptr;
}

bills::TMDIBaseBill* BillWindowFixture::openBill(const QString& item)
{
    // Null for a window of another class; fillHeader then fails its assertion, since its casts of
    // null give null too.
    return dynamic_cast<bills::TMDIBaseBill*>(openItem(item));
}

void BillWindowFixture::fillHeader(bills::TMDIBaseBill* w)
{
    bills::TMyEdit* partner = nullptr;
    bills::TMyEdit* clerk = nullptr;
    bills::TMyEdit* storage = nullptr;
    // The window classes hold their boxes under their own names, so each is tried in turn; both
    // kinds of order share TFrmOrderBase.
    if (auto* in = dynamic_cast<bills::TFrmBillIn*>(w)) {
        partner = in->EditSupplier;
        clerk = in->EditOperationer;
        storage = in->EditStorage;
    } else if (auto* out = dynamic_cast<sales::TFrmBillOut*>(w)) {
        partner = out->EditClient;
        clerk = out->EditOperationer;
        storage = out->EditStorage;
    } else if (auto* order = dynamic_cast<sales::TFrmOrderBase*>(w)) {
        partner = order->EditPartner;
        clerk = order->EditOperationer;
        storage = order->EditStorage;
    }
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(partner && clerk && storage) << "a window without a goods header";
    partner->SetCodeAndName(QStringLiteral("K1"), QStringLiteral("甲商行"));
    clerk->SetCodeAndName(QStringLiteral("Y1"), QStringLiteral("王五"));
    storage->SetCodeAndName(QStringLiteral("S1"), QStringLiteral("一号仓"));
    // Set beside the box so that the window's current storage matches the stock rows, which are
    // kept under S1.
    w->CurStorageNo = QStringLiteral("S1");
}

void BillWindowFixture::activate(QWidget* focus)
{
    gridtest::showActive(*main, focus);
}

void BillWindowFixture::clickCell(qv::TDBGridEh* grid, const QString& field, int line)
{
    for (int i = 0; i < grid->Columns()->Count(); ++i) {
        if (grid->Columns()->GetColumn(i)->FieldName().compare(field, Qt::CaseInsensitive) != 0)
            continue;
        const QRect cell = grid->CellRect(i + grid->IndicatorOffset(), line + grid->TitleOffset());
        // An empty rectangle has no centre to click, so a cell scrolled out of view fails here.
        ASSERT_FALSE(cell.isEmpty()) << field.toStdString() << " is not on screen";
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QApplication::processEvents();
        return;
    }
    FAIL() << "no column " << field.toStdString();
}

QString BillWindowFixture::currentField(qv::TDBGridEh* grid)
{
    const db::Field* f = grid->SelectedField();
    // With no field selected the name is empty, so a comparison fails instead of reading through
    // null.
    return f ? f->fieldName() : QString();
}

// Gives each row as goods and quantity, such as "G1:3", reading by row number without a call to
// move the current record. A blank line comes out as ":0".
QStringList BillWindowFixture::lines(bills::TMDIBaseBill* w)
{
    QStringList out;
    db::DataSet& ds = w->AdoqBillDlt;
    if (!ds.isActive()) return out;
    for (int row = 0; row < ds.rowCount(); ++row)
        out << ds.rowValue(row, ds.fieldByName("GoodsId").index()).toString() + u':' +
                   QString::number(ds.rowValue(row, ds.fieldByName("Quantity").index()).toDouble());
    return out;
}

} // namespace test
