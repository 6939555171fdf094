/*
 * Lets the user pick one open sales order and tick the lines of it to bring into a bill. The upper
 * grid lists orders for ClientFilter within the two dates, and each scroll in it reloads the lower
 * grid with the lines of the current order. ClientFilter must be set before the dialog runs, since
 * SetupForm already queries with it. After OK the caller reads ChosenOrderNo and GivePlace and
 * collects the lines with TickedLines, which reads the query held by this form, so the form must
 * still exist then.
 */
#include "sales/uSelectOutOrder.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/layouts/GridLayout.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"
#include "sales/DialogColumns.h"
#include "sales/SalesPickers.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}


} // namespace

TFrmSelectOutOrder::TFrmSelectOutOrder(QWidget* parent)
    : TFrmBaseD(parent), ADOqFind(&business()), AdoqLines(&business()), DsFind(&ADOqFind), DsLines(&AdoqLines)
{
    setObjectName(QStringLiteral("FrmSelectOutOrder"));
    setWindowTitle(QStringLiteral("选择销售订单"));
    auto* top = new QWidget(this);
    top->setAutoFillBackground(true);
    QPalette p = top->palette();
    p.setColor(QPalette::Window, QColor(220, 232, 251));
    top->setPalette(p);
    Date1 = new ui::DateEdit(top);
    Date2 = new ui::DateEdit(top);
    bt_find = new QPushButton(QStringLiteral("查询"), top);
    auto* row = new QHBoxLayout(top);
    row->addWidget(new QLabel(QStringLiteral("开始日期："), top));
    row->addWidget(Date1);
    row->addWidget(new QLabel(QStringLiteral("终止日期："), top));
    row->addWidget(Date2);
    row->addWidget(bt_find);
    row->addStretch();

    ADOqFind.setBatchMode(true);
    AdoqLines.setBatchMode(true);
    DBGrid1 = new qv::TDBGridEh(this);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
    DBGrid1->SetDataSource(&DsFind);
    DBGrid2 = new qv::TDBGridEh(this);
    DBGrid2->SetDataSource(&DsLines);
    for (qv::TDBGridEh* g : {DBGrid1, DBGrid2}) g->SetFixedColor(QColor(242, 228, 185));
    framework::BuildGridColumns(*DBGrid1, DialogColumns({{"Billno", "单号", 110}, {"Dates", "订货日期", 90},
                                                   {"Sums", "总金额", 90}, {"GiveDate", "交货日期", 90},
                                                   {"OriginalNo", "票号", 100}}));
    framework::BuildGridColumns(*DBGrid2, DialogColumns({{"isSelect", "选定", 40}, {"GoodsId", "商品编码", 90},
                                                   {"GoodsName", "商品名称", 140}, {"Unit", "单位", 40},
                                                   {"Model", "型号", 70}, {"Standard", "规格", 70},
                                                   {"Quantity", "订货数量", 70}, {"Notqty", "未销数量", 70},
                                                   {"Price", "单价", 70}, {"Sums", "金额", 80}}));
    for (int i = 0; i < DBGrid2->Columns()->Count(); ++i) {
        qv::TColumnEh* c = DBGrid2->Columns()->GetColumn(i);
        const bool tick = c->FieldName().compare(QLatin1String("isSelect"), Qt::CaseInsensitive) == 0;
        // The lower grid is left editable as a whole, so its columns are locked one by one and the
        // tick column alone accepts input, shown as a checkbox. Locking the whole grid would block
        // the ticks as well.
        c->SetReadOnly(!tick);
        if (tick) c->SetCheckboxes(true);
    }
    bt_ok = new QPushButton(QStringLiteral("确定"), this);
    bt_cancel = new QPushButton(QStringLiteral("取消"), this);
    BtAll = new QPushButton(QStringLiteral("全选"), this);
    for (QPushButton* b : {bt_find, bt_ok, bt_cancel, BtAll}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtAll);
    buttons->addStretch();
    buttons->addWidget(bt_ok);
    buttons->addWidget(bt_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(DBGrid2, 2);
    layout->addLayout(buttons);
    resize(720, 520);
    p = palette();
    p.setColor(QPalette::Window, QColor(220, 232, 251));
    setPalette(p);

    ui::onEvent(bt_find, &QPushButton::clicked, this, &TFrmSelectOutOrder::bt_findClick);
    ui::onEvent(bt_ok, &QPushButton::clicked, this, &TFrmSelectOutOrder::bt_okClick);
    ui::onEvent(bt_cancel, &QPushButton::clicked, this, &TFrmSelectOutOrder::bt_cancelClick);
    ui::onEvent(BtAll, &QPushButton::clicked, this, &TFrmSelectOutOrder::BtAllClick);
    // A double click on an order confirms it through the same path as the OK button, so a pending
    // tick is posted here too.
    DBGrid1->OnDblClick = [this](QObject*) { ui::runHandler([this] { bt_okClick(); }); };
    DBGrid1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            ui::runHandler([this] { bt_okClick(); });
        }
    };
    // Moving to another order closes the current lines and loads new ones, so ticks belong to one
    // order at a time and are not kept when the user moves away and back.
    ADOqFind.afterScroll = [this](db::DataSet&) { ui::runHandler([this] { ADOqFindAfterScroll(); }); };
}

TFrmSelectOutOrder::~TFrmSelectOutOrder()
{
    // The handler calls back into this form. It is removed before the members are destroyed, so a
    // scroll raised while the query shuts down cannot reach a half-destroyed object.
    ADOqFind.afterScroll = nullptr;
}

void TFrmSelectOutOrder::SetupForm()
{
    TFrmBaseD::SetupForm();
    const QDate d = core::Session().BusinessDate;
    // The range starts at the first of the business month: a business date of 17 May gives 1 May
    // to 17 May.
    Date1->setDate(QDate(d.year(), d.month(), 1));
    Date2->setDate(d);
    openOrders();
}

bool TFrmSelectOutOrder::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* at = focusWidget();
        // Focus may sit on a child widget inside the date box, so being an ancestor of the focused
        // widget counts as well. Enter then walks from the first date to the second and on to the
        // search button; elsewhere it goes to the base form.
        if (at && (at == Date1 || Date1->isAncestorOf(at))) {
            Date2->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (at && (at == Date2 || Date2->isAncestorOf(at))) {
            bt_find->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return TFrmBaseD::FormKeyDown(key, shift);
}

void TFrmSelectOutOrder::openOrders()
{
    const SqlWithCondition q = OpenSalesOrdersQuery(ClientFilter, Date1->date(), Date2->date());
    // The lines are closed before the orders, so the lower grid does not go on showing lines of an
    // order that has left the list.
    AdoqLines.close();
    ADOqFind.close();
    ADOqFind.setSql(q.Sql, q.Where, q.Tail);
    ADOqFind.open();
    // Called directly so that the first order's lines are loaded whether or not opening the query
    // raised a scroll event. A second run does no harm, as it closes and reloads the same lines.
    ADOqFindAfterScroll();
}

void TFrmSelectOutOrder::bt_findClick()
{
    // Both date boxes have to report success before the search; otherwise the list already shown
    // stays as it is.
    if (!Date1->settle() || !Date2->settle()) return;
    openOrders();
}

void TFrmSelectOutOrder::ADOqFindAfterScroll()
{
    // Closing comes before the test, so an empty order list leaves the lower grid empty too.
    AdoqLines.close();
    if (!ADOqFind.isActive() || ADOqFind.isEmpty()) return;
    const SqlWithCondition q = OpenOrderLinesQuery(ADOqFind.fieldByName(QStringLiteral("Billno")).asString());
    AdoqLines.setSql(q.Sql, q.Where, q.Tail);
    AdoqLines.open();
}

void TFrmSelectOutOrder::BtAllClick()
{
    if (!AdoqLines.isActive()) return;
    // A line still being edited is posted first, so the edit is finished before the loop moves to
    // other rows.
    if (AdoqLines.isEditing()) AdoqLines.post();
    for (int row = 0; row < AdoqLines.rowCount(); ++row) {
        // Values are set through the current record, so each row has to be made current, edited
        // and posted in turn. The cursor ends on the last line.
        AdoqLines.moveToRow(row);
        AdoqLines.edit();
        AdoqLines.fieldByName(QStringLiteral("isSelect")).setValue(1);
        AdoqLines.post();
    }
}

void TFrmSelectOutOrder::bt_okClick()
{
    // The tick clicked last may still be in the edit buffer. TickedLines reads stored row values,
    // so without this post that line could be left out.
    if (AdoqLines.isActive() && AdoqLines.isEditing()) AdoqLines.post();
    // Emptied first, so that confirming an empty order list returns no order number and no
    // delivery place, not those of an earlier choice.
    ChosenOrderNo.clear();
    GivePlace.clear();
    if (ADOqFind.isActive() && !ADOqFind.isEmpty()) {
        ChosenOrderNo = ADOqFind.fieldByName(QStringLiteral("Billno")).asString();
        GivePlace = ADOqFind.fieldByName(QStringLiteral("GivePlace")).asString();
    }
    SetModalResult(QDialog::Accepted);
}

void TFrmSelectOutOrder::bt_cancelClick()
{
    ChosenOrderNo.clear();
    // The scroll handler is removed before the close, so closing the orders cannot start another
    // load of lines while the dialog is ending. With AdoqLines closed as well, TickedLines returns
    // an empty list after a cancel.
    ADOqFind.afterScroll = nullptr;
    ADOqFind.close();
    AdoqLines.close();
    SetModalResult(QDialog::Rejected);
}

// Returns the ticked lines in row order, or an empty list when the lines query is closed.
QList<bills::BillRecord> TFrmSelectOutOrder::TickedLines() const
{
    QList<bills::BillRecord> out;
    if (!AdoqLines.isActive()) return out;
    const db::Field* tick = AdoqLines.findField(QStringLiteral("isSelect"));
    for (int row = 0; row < AdoqLines.rowCount(); ++row) {
        // Rows are read by index, which leaves the grid's current row alone and lets the method be
        // const. If the tick column is missing, no line counts as ticked.
        if (!tick || !AdoqLines.rowValue(row, tick->index()).toBool()) continue;
        bills::BillRecord r;
        // Every column of the query is copied under its own field name, including the tick itself,
        // so the caller finds the values by the names used in the query.
        for (int i = 0; i < AdoqLines.fieldCount(); ++i)
            r.set(AdoqLines.field(i)->fieldName(), AdoqLines.rowValue(row, i));
        out.append(r);
    }
    return out;
}

} // namespace sales
