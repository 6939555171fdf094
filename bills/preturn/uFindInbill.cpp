#include "bills/preturn/uFindInbill.h"

#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/layouts/GridLayout.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindSupplier.h"
#include "library/grids/ColumnEh.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/SqlValue.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Handlers.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace bills {

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

QDateEdit* dateEdit(QWidget* parent)
{
    auto* d = new QDateEdit(parent);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    d->setCalendarPopup(true);
    return d;
}

QToolButton* pickerButton(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("…"));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void resetMonth(QDateEdit* from, QDateEdit* to)
{
    const QDate today = core::Session().BusinessDate;
    from->setDate(QDate(today.year(), today.month(), 1));
    to->setDate(today);
}

} // namespace

TFrmFindInBill::TFrmFindInBill(QWidget* parent)
    : TFrmBaseD(parent), AdoqBills(&business()), AdoqLines(&business()), DsBills(&AdoqBills), DsLines(&AdoqLines)
{
    setObjectName(QStringLiteral("FrmFindInBill"));
    setWindowTitle(QStringLiteral(" 查找单据"));
    auto* group = new QWidget(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    Date1 = dateEdit(group);
    Date2 = dateEdit(group);
    ed_billno = new QLineEdit(group);
    LbObj = new QLabel(QStringLiteral("供应商"), group);
    EditObj = new QLineEdit(group);
    SBtObj = pickerButton(group);
    EditGoods = new QLineEdit(group);
    SpeedButton1 = pickerButton(group);
    bt_find = new QPushButton(QStringLiteral("查询"), group);
    auto* conditions = new QGridLayout(group);
    auto withButton = [group](QLineEdit* e, QToolButton* b) {
        auto* w = new QWidget(group);
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(1);
        row->addWidget(e, 1);
        row->addWidget(b);
        return w;
    };
    conditions->addWidget(new QLabel(QStringLiteral("开始日期："), group), 0, 0);
    conditions->addWidget(Date1, 0, 1);
    conditions->addWidget(new QLabel(QStringLiteral("结束日期："), group), 0, 2);
    conditions->addWidget(Date2, 0, 3);
    conditions->addWidget(new QLabel(QStringLiteral("单号/票号："), group), 0, 4);
    conditions->addWidget(ed_billno, 0, 5);
    conditions->addWidget(LbObj, 1, 0);
    conditions->addWidget(withButton(EditObj, SBtObj), 1, 1, 1, 3);
    conditions->addWidget(new QLabel(QStringLiteral("商  品"), group), 1, 4);
    conditions->addWidget(withButton(EditGoods, SpeedButton1), 1, 5);
    conditions->addWidget(bt_find, 1, 6);
    conditions->setColumnStretch(5, 1);

    // Bills are only read; the lines keep their ticks and edits in memory, never written.
    AdoqBills.setBatchMode(true);
    AdoqLines.setBatchMode(true);
    DBGrid1 = new qv::TDBGridEh(this);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
    DBGrid1->SetDataSource(&DsBills);
    DBGrid2 = new qv::TDBGridEh(this);
    DBGrid2->SetDataSource(&DsLines);

    BtAll = new QPushButton(QStringLiteral("全选"), this);
    bt_ok = new QPushButton(QStringLiteral("确定"), this);
    bt_cancel = new QPushButton(QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtAll);
    buttons->addStretch();
    buttons->addWidget(bt_ok);
    buttons->addWidget(bt_cancel);
    for (QPushButton* b : {bt_find, BtAll, bt_ok, bt_cancel}) b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(DBGrid1, 2);
    layout->addWidget(DBGrid2, 3);
    layout->addLayout(buttons);
    resize(780, 540);
    resetMonth(Date1, Date2);

    for (QWidget* w : std::initializer_list<QWidget*>{Date1, Date2, ed_billno, EditObj, EditGoods, bt_find, BtAll, bt_ok,
                                                      bt_cancel})
        w->installEventFilter(this);
    ui::onEvent(bt_find, &QPushButton::clicked, this, &TFrmFindInBill::bt_findClick);
    ui::onEvent(SBtObj, &QToolButton::clicked, this, &TFrmFindInBill::SBtObjClick);
    ui::onEvent(SpeedButton1, &QToolButton::clicked, this, &TFrmFindInBill::SpeedButton1Click);
    ui::onEvent(BtAll, &QPushButton::clicked, this, &TFrmFindInBill::BtAllClick);
    ui::onEvent(bt_ok, &QPushButton::clicked, this, &TFrmFindInBill::bt_okClick);
    ui::onEvent(bt_cancel, &QPushButton::clicked, this, &TFrmFindInBill::bt_cancelClick);
    // A name typed over a picked one no longer stands for the picked code.
    connect(EditObj, &QLineEdit::textEdited, this, [this] { EditObj->setToolTip(QString()); });
    connect(EditGoods, &QLineEdit::textEdited, this, [this] { EditGoods->setToolTip(QString()); });
    DBGrid1->OnDblClick = [this](QObject*) { ui::runHandler([this] { bt_okClick(); }); };
    auto listKeys = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) {
            key = 0;
            ui::runHandler([this] { Close(); });
        }
    };
    DBGrid2->OnKeyDown = listKeys;
    DBGrid1->OnKeyDown = [this, listKeys](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            ui::runHandler([this] { bt_okClick(); });
            return;
        }
        listKeys(sender, key, shift);
    };
    AdoqBills.afterScroll = [this](db::DataSet&) { ui::runHandler([this] { OpenLines(); }); };
}

TFrmFindInBill::~TFrmFindInBill()
{
    AdoqBills.afterScroll = nullptr;
}

void TFrmFindInBill::SetupForm()
{
    TFrmBaseD::SetupForm();
    framework::Paint(this, ui::colors::Panel);
    framework::Paint(findChild<QWidget*>(QStringLiteral("GroupBox1")), ui::colors::Panel);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    DBGrid2->SetFixedColor(ui::colors::ButtonBar);
    setWindowTitle(QStringLiteral("单据查询"));
    resetMonth(Date1, Date2);
    framework::BuildGridColumns(*DBGrid1, business(), QStringLiteral("FindInBill"), framework::LayoutFilter::VisibleAndShown);
    framework::BuildGridColumns(*DBGrid2, business(), QStringLiteral("FindInBillDlt"),
                                framework::LayoutFilter::VisibleAndShown);
    for (int i = 0; i < DBGrid2->Columns()->Count(); ++i) {
        qv::TColumnEh* c = DBGrid2->Columns()->GetColumn(i);
        const bool tick = c->FieldName().compare(QLatin1String("IsSelect"), Qt::CaseInsensitive) == 0;
        if (tick) c->SetCheckboxes(true);
    }
    if (!SupplierId.isEmpty()) {
        EditObj->setText(SupplierName);
        EditObj->setToolTip(SupplierId);
    }
    listBills(false);
}

void TFrmFindInBill::listBills(bool withConditions)
{
    QString sql = QStringLiteral("SELECT m.Dates, m.BillNo, m.Supplier, c.Name AS SupplierName, m.TotalSum, m.OriginalNo "
                                 "FROM GoodsIn m LEFT JOIN Client c ON c.Id = m.Supplier "
                                 "WHERE m.Dates >= :d1 AND m.Dates < :d2");
    db::Params params{{QStringLiteral(":d1"), Date1->date()}, {QStringLiteral(":d2"), Date2->date().addDays(1)}};
    if (!withConditions) {
        if (!SupplierId.isEmpty()) {
            sql += QStringLiteral(" AND m.Supplier = :s");
            params.append({QStringLiteral(":s"), SupplierId});
        }
    } else {
        const QString number = ed_billno->text().trimmed();
        if (!number.isEmpty()) {
            sql += QStringLiteral(" AND (instr(lower(m.BillNo), lower(:n)) > 0 OR instr(lower(IFNULL(m.OriginalNo, '')), lower(:n)) > 0)");
            params.append({QStringLiteral(":n"), number});
        }
        const QString supplier = EditObj->text().trimmed();
        if (!supplier.isEmpty()) {
            sql += QStringLiteral(" AND (m.Supplier = :sc OR instr(lower(m.Supplier), lower(:st)) > 0 "
                                  "OR instr(lower(IFNULL(c.Name, '')), lower(:st)) > 0)");
            params.append({QStringLiteral(":sc"), EditObj->toolTip()});
            params.append({QStringLiteral(":st"), supplier});
        }
        const QString goods = EditGoods->text().trimmed();
        if (!goods.isEmpty()) {
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM DetailGsIn d LEFT JOIN Goods g ON g.Id = d.GoodsId "
                                  "WHERE d.BillNo = m.BillNo AND (d.GoodsId = :gc OR instr(lower(d.GoodsId), lower(:gt)) > 0 "
                                  "OR instr(lower(IFNULL(g.Name, '')), lower(:gt)) > 0))");
            params.append({QStringLiteral(":gc"), EditGoods->toolTip()});
            params.append({QStringLiteral(":gt"), goods});
        }
    }
    sql += QStringLiteral(" ORDER BY m.BillNo DESC");
    m_shownBill = QStringLiteral("\x01"); // the lines follow whichever bill comes first
    AdoqBills.close();
    AdoqBills.setSql(sql, params);
    AdoqBills.open();
    OpenLines();
}

void TFrmFindInBill::bt_findClick()
{
    listBills(true);
}

void TFrmFindInBill::OpenLines()
{
    const QString bill = AdoqBills.isActive() && !AdoqBills.isEmpty()
                             ? AdoqBills.fieldByName(QStringLiteral("BillNo")).asString()
                             : QString();
    if (bill == m_shownBill && AdoqLines.isActive()) return;
    m_shownBill = bill;
    AdoqLines.close();
    // What earlier returns took back is not offered again.
    AdoqLines.setSql(
        QStringLiteral("SELECT 0 AS IsSelect, Id AS InLineId, GoodsId, GoodsName, Unit, Model, Standard, StorageNo, "
                       "Quantity - IFNULL(BackQty, 0) AS Quantity, Price, Rebate, TaxRate, Sums, Factory, Brand, "
                       "Unit1, QtyRate FROM QueryInDlt WHERE BillNo = :b AND Quantity - IFNULL(BackQty, 0) > 0 "
                       "ORDER BY ItemIndex, Id"),
        {{QStringLiteral(":b"), bill}});
    AdoqLines.open();
}

void TFrmFindInBill::SBtObjClick()
{
    framework::TFrmFindSupplier picker(this);
    picker.SelectedId = EditObj->text();
    ui::DialogService::exec(&picker);
    if (picker.SelectedId.isEmpty()) return;
    EditObj->setText(picker.SelectedName);
    EditObj->setToolTip(picker.SelectedId);
}

void TFrmFindInBill::SpeedButton1Click()
{
    framework::TFrmFindGoods picker(this);
    picker.SelectedId = EditGoods->text();
    ui::DialogService::exec(&picker);
    if (picker.SelectedId.isEmpty()) return;
    EditGoods->setText(picker.SelectedName);
    EditGoods->setToolTip(picker.SelectedId);
}

void TFrmFindInBill::BtAllClick()
{
    if (!AdoqLines.isActive() || AdoqLines.isEmpty()) return;
    if (AdoqLines.isEditing()) AdoqLines.post();
    const int current = AdoqLines.currentRow();
    for (int row = 0; row < AdoqLines.rowCount(); ++row) {
        AdoqLines.moveToRow(row);
        AdoqLines.edit();
        AdoqLines.fieldByName(QStringLiteral("IsSelect")).setValue(1);
        AdoqLines.post();
    }
    AdoqLines.moveToRow(current);
}

void TFrmFindInBill::bt_okClick()
{
    if (AdoqLines.isActive() && AdoqLines.isEditing()) AdoqLines.post();
    if (AdoqBills.isActive() && !AdoqBills.isEmpty()) {
        SupplierId = AdoqBills.fieldByName(QStringLiteral("Supplier")).asString();
        SupplierName = AdoqBills.fieldByName(QStringLiteral("SupplierName")).asString();
        SelectedBillNo = AdoqBills.fieldByName(QStringLiteral("BillNo")).asString();
    } else {
        SupplierId.clear();
        SupplierName.clear();
        SelectedBillNo.clear();
    }
    SetModalResult(SelectedBillNo.isEmpty() ? QDialog::Rejected : QDialog::Accepted);
}

void TFrmFindInBill::bt_cancelClick()
{
    SelectedBillNo.clear();
    SetModalResult(QDialog::Rejected);
}

bool TFrmFindInBill::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        SelectedBillNo.clear();
        Close();
        return true;
    }
    return TFrmBaseD::eventFilter(watched, event);
}

} // namespace bills
