/*
 * Lets the user pick one purchase order that still has open lines, and tick lines of it. SetupForm
 * fills the date range and runs the first query; BtQueryClick lists the orders, and each move of
 * the order cursor calls OpenLines, which loads that order's lines. m_shownOrder links the two
 * lists: it remembers whose lines are loaded, so that they are not read again for the same order.
 * Ticks exist only in the rows of AdoqLines, so reopening that query loses them. BtOkClick hands
 * back the order under the cursor and leaves AdoqLines open for the caller.
 */
#include "bills/purchase/uSelectInOrder.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/layouts/GridLayout.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Condition.h"
#include "platform/db/SqlValue.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bills {

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

ui::DateEdit* dateEdit(QWidget* parent)
{
    return new ui::DateEdit(parent);
}

} // namespace

TFrmSelectInOrder::TFrmSelectInOrder(QWidget* parent)
    : TFrmBaseD(parent), AdoqOrders(&business()), AdoqLines(&business()), DsOrders(&AdoqOrders), DsLines(&AdoqLines)
{
    setObjectName(QStringLiteral("FrmSelectInOrder"));
    setWindowTitle(QStringLiteral("选择进货订单"));
    Date1 = dateEdit(this);
    Date2 = dateEdit(this);
    BtQuery = new QPushButton(QStringLiteral("查询"), this);
    auto* top = new QWidget(this);
    auto* dates = new QHBoxLayout(top);
    dates->addWidget(new QLabel(QStringLiteral("开始日期:"), top));
    dates->addWidget(Date1);
    dates->addSpacing(12);
    dates->addWidget(new QLabel(QStringLiteral("结束日期:"), top));
    dates->addWidget(Date2);
    dates->addWidget(BtQuery);
    dates->addStretch();
    framework::Paint(top, ui::colors::Panel);

    // Orders are only read here; the lines keep their ticks in memory and are never written.
    AdoqOrders.setBatchMode(true);
    AdoqLines.setBatchMode(true);
    DBGrid1 = new qv::TDBGridEh(this);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
    DBGrid1->SetDataSource(&DsOrders);
    DBGrid2 = new qv::TDBGridEh(this);
    DBGrid2->SetDataSource(&DsLines);

    BtSelectAll = new QPushButton(QStringLiteral("全选"), this);
    BtOk = new QPushButton(QStringLiteral("确定"), this);
    BtCancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtSelectAll);
    buttons->addStretch();
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one
    // of them. Here Enter moves between the date fields or accepts the order list.
    for (QPushButton* b : {BtQuery, BtSelectAll, BtOk, BtCancel}) b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(DBGrid1, 2);
    layout->addWidget(DBGrid2, 3);
    layout->addLayout(buttons);
    resize(760, 520);

    for (QWidget* w : std::initializer_list<QWidget*>{Date1, Date2}) w->installEventFilter(this);
    ui::onEvent(BtQuery, &QPushButton::clicked, this, &TFrmSelectInOrder::BtQueryClick);
    ui::onEvent(BtSelectAll, &QPushButton::clicked, this, &TFrmSelectInOrder::BtSelectAllClick);
    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmSelectInOrder::BtOkClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &TFrmSelectInOrder::BtCancelClick);
    DBGrid1->OnDblClick = [this](QObject*) { ui::runHandler([this] { BtOkClick(); }); };
    // The key arrives by reference and is set to 0 before the handler runs, so the grid no longer
    // sees Enter or Escape once this returns.
    DBGrid1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            ui::runHandler([this] { BtOkClick(); });
        } else if (key == Qt::Key_Escape) {
            key = 0;
            ui::runHandler([this] { Close(); });
        }
    };
    AdoqOrders.afterScroll = [this](db::DataSet&) { ui::runHandler([this] { OpenLines(); }); };
}

TFrmSelectInOrder::~TFrmSelectInOrder()
{
    // The callback captures this, and AdoqLines and m_shownOrder are destroyed before AdoqOrders
    // because members go in reverse order of declaration. A scroll raised while AdoqOrders is torn
    // down would otherwise reach OpenLines with dead members.
    AdoqOrders.afterScroll = nullptr;
}

void TFrmSelectInOrder::SetupForm()
{
    TFrmBaseD::SetupForm();
    framework::Paint(this, ui::colors::Panel);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    DBGrid2->SetFixedColor(ui::colors::ButtonBar);
    setWindowTitle(QStringLiteral("选择进货订单"));
    // The range starts as the business month so far: on 17 May it runs from 1 May to 17 May.
    const QDate today = core::Session().BusinessDate;
    Date1->setDate(QDate(today.year(), today.month(), 1));
    Date2->setDate(today);
    framework::BuildGridColumns(*DBGrid1, business(), QStringLiteral("SelectInOrder"),
                                framework::LayoutFilter::VisibleAndShown);
    framework::BuildGridColumns(*DBGrid2, business(), QStringLiteral("SelectInOrderDlt"),
                                framework::LayoutFilter::VisibleAndShown);
    // Only the isSelect column accepts input; the other columns of the line grid are locked,
    // whatever the layout gave them.
    for (int i = 0; i < DBGrid2->Columns()->Count(); ++i) {
        qv::TColumnEh* c = DBGrid2->Columns()->GetColumn(i);
        const bool tick = c->FieldName().compare(QLatin1String("isSelect"), Qt::CaseInsensitive) == 0;
        c->SetReadOnly(!tick);
        if (tick) c->SetCheckboxes(true);
    }
    BtQueryClick();
}

void TFrmSelectInOrder::BtQueryClick()
{
    // If either date does not settle, the lists stay as they were.
    if (!Date1->settle() || !Date2->settle()) return;
    // The quantity test works on lines before grouping, so Sums adds up open lines only: with a
    // fully received line of 100 and an open one of 50, the order shows 50. A null BeQuantity
    // counts as 0, and an order without open lines drops out.
    QString sql = QStringLiteral(
        "SELECT m.BillNo, m.Dates, SUM(d.Sums) AS Sums, m.GiveDate, m.OriginalNo FROM GoodsInOrder m "
        "JOIN DetailInOrder d ON d.BillNo = m.BillNo "
        "WHERE m.Dates >= :d1 AND m.Dates < :d2 AND d.Quantity > COALESCE(d.BeQuantity, 0)");
    // The upper bound is exclusive and one day later, so an end date of 31 May becomes "before 1
    // June" and still takes in a bill stamped 31 May 15:00.
    db::Params params{{QStringLiteral(":d1"), Date1->date()}, {QStringLiteral(":d2"), Date2->date().addDays(1)}};
    // This has to come before GROUP BY is added, because the condition belongs to the WHERE part.
    if (!SupplierCode.isEmpty())
        db::Condition::appendWhere(&sql, &params, db::Condition::contains(QStringLiteral("m.Supplier"), SupplierCode), true);
    sql += QStringLiteral(" GROUP BY m.BillNo, m.Dates, m.GiveDate, m.OriginalNo ORDER BY m.BillNo");
    m_shownOrder = QStringLiteral("\x01"); // the lines follow whichever order comes first
    AdoqOrders.close();
    AdoqOrders.setSql(sql, params);
    AdoqOrders.open();
    // An empty result may raise no scroll, and the old lines would stay. If opening has already
    // scrolled, this call finds the same order and returns at once.
    OpenLines();
}

void TFrmSelectInOrder::OpenLines()
{
    const QString order =
        AdoqOrders.isActive() && !AdoqOrders.isEmpty() ? AdoqOrders.fieldByName(QStringLiteral("BillNo")).asString()
                                                       : QString();
    // Returning here keeps the ticks when the cursor reports the same order again. Moving to
    // another order and back does reload, and the ticks start afresh.
    if (order == m_shownOrder && AdoqLines.isActive()) return;
    m_shownOrder = order;
    AdoqLines.close();
    AdoqLines.setSql(QStringLiteral("SELECT * FROM QueryInOrder WHERE BillNo = :b AND Quantity > COALESCE(BeQuantity, 0) "
                                    "ORDER BY ItemIndex, Id"),
                     {{QStringLiteral(":b"), order}});
    AdoqLines.open();
}

void TFrmSelectInOrder::BtSelectAllClick()
{
    if (!AdoqLines.isActive() || AdoqLines.isEmpty()) return;
    // A tick still being edited is posted first, because the loop below moves away from its row.
    if (AdoqLines.isEditing()) AdoqLines.post();
    const int current = AdoqLines.currentRow();
    // Each row needs its own edit and post. The value is set, not toggled, so pressing the button
    // again leaves all rows ticked.
    for (int row = 0; row < AdoqLines.rowCount(); ++row) {
        AdoqLines.moveToRow(row);
        AdoqLines.edit();
        AdoqLines.fieldByName(QStringLiteral("isSelect")).setValue(1);
        AdoqLines.post();
    }
    AdoqLines.moveToRow(current);
}

void TFrmSelectInOrder::BtOkClick()
{
    // Posts a tick still in edit, so that the caller finds it in the rows.
    if (AdoqLines.isActive() && AdoqLines.isEditing()) AdoqLines.post();
    ChosenOrderNo = AdoqOrders.isActive() && !AdoqOrders.isEmpty()
                        ? AdoqOrders.fieldByName(QStringLiteral("BillNo")).asString()
                        : QString();
    // An order under the cursor is enough to accept; whether any line is ticked is not checked
    // here.
    SetModalResult(ChosenOrderNo.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}

void TFrmSelectInOrder::BtCancelClick()
{
    ChosenOrderNo.clear();
    // Closing the lines leaves the caller no ticked rows to read after a cancel.
    AdoqLines.close();
    SetModalResult(QDialog::Rejected);
}

bool TFrmSelectInOrder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* w = qobject_cast<QWidget*>(watched);
        // Enter walks from the first date to the second and from there to the query button.
        // Returning true keeps the key from the date field and from the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (w == Date1 ? static_cast<QWidget*>(Date2) : static_cast<QWidget*>(BtQuery))->setFocus();
            return true;
        }
        if (key == Qt::Key_Escape) {
            Close();
            return true;
        }
    }
    return TFrmBaseD::eventFilter(watched, event);
}

} // namespace bills
