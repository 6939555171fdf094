/*
 * A single grid query serves four alert lists. A kind button runs ShowKind, which closes the old
 * result, switches the column layout and condition box and, except for the cost list, searches at
 * once. A search gathers the boxes through Conditions(), has BuildAlertStatement make SQL and
 * parameters from them, and opens the result in ADOQueryBill. m_kind, TableCode and ADOQueryBill
 * are the shared state; the commands that act on rows test them first, since the widgets of every
 * list exist from construction on.
 */
#include "ledgers/alerts/uMainAlert.h"

#include "bills/base/HeaderEdits.h"
#include "core/uDMData.h"
#include "core/uFunction.h"
#include "framework/bases/PickedEdits.h"
#include "framework/layouts/uSetInterface.h"
#include "framework/pickers/uFindGoods.h"
#include "framework/pickers/uFindStorage.h"
#include "ledgers/accounts/partners/PartnerEdits.h"
#include "ledgers/alerts/AlertPriceBill.h"
#include "ledgers/browsers/BillOpenings.h"
#include "ledgers/browsers/ReadOnlyBillView.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Handlers.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace ledgers {

namespace {

// The range goes in before the value because a QDoubleSpinBox starts at 0 to 99.99 and clamps what
// setValue gives it; the decimals too, because the value is rounded to them.
QDoubleSpinBox* numberEdit(QWidget* parent, double value, int decimals)
{
    auto* edit = new QDoubleSpinBox(parent);
    edit->setRange(-1e12, 1e12);
    edit->setDecimals(decimals);
    edit->setValue(value);
    return edit;
}

// Hands the three inputs back through the pointers, since Conditions() reads them later. Both
// radio buttons have the new box as parent, and Qt makes radio buttons of one parent exclude each
// other, so this choice stays independent of Radio1 and Radio2 in the surrounding box. It starts
// on the limit, with 20 ready as the number.
QGroupBox* choiceBox(const QString& title, QRadioButton** limit, const QString& limitText, QRadioButton** quantity,
                     const QString& quantityText, QDoubleSpinBox** number, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    *limit = new QRadioButton(limitText, box);
    *quantity = new QRadioButton(quantityText, box);
    (*limit)->setChecked(true);
    *number = numberEdit(box, 20, core::Session().AcctSettings.QuantDeci);
    auto* grid = new QGridLayout(box);
    grid->addWidget(*limit, 0, 0, 1, 2);
    grid->addWidget(*quantity, 1, 0);
    grid->addWidget(*number, 1, 1);
    return box;
}

// The code of a storage edit: the one its pick left, else the storage whose code or name was typed.
QString storageCode(const QLineEdit* edit)
{
    // A picked code wins over the text, so a name borne by two storages still gives the one
    // picked.
    const QString picked = framework::PickedId(edit);
    if (!picked.isEmpty()) return picked;
    // The typed text is tried as code and as name at once. If it is the code of one storage and
    // the name of another, the first in Id order is taken; without a match the result is empty,
    // which BtChgPriceClick treats as no storage.
    db::Statement st(core::DMData()->ADOConnection1,
                     QStringLiteral("SELECT Id FROM Storage WHERE Id = :t OR Name = :t ORDER BY Id"));
    st.bind(QStringLiteral(":t"), edit->text().trimmed());
    return st.step() ? st.value(0).toString() : QString();
}

} // namespace

TFrmMainAlert::TFrmMainAlert(QWidget* parent) : TMDIBaseQuery(parent)
{
    setObjectName(QStringLiteral("FrmMainAlert"));
    setWindowTitle(QStringLiteral("启动报警"));
    MoreSummedColumns = {QStringLiteral("TotalSum"), QStringLiteral("PaySum"), QStringLiteral("NotPaySum"),
                         QStringLiteral("OverQty")};

    // The tool bar: close, the bill, printing and export, the layout, help.
    BtFind->setVisible(false);
    NPageSet->setVisible(false);
    NSJ->setVisible(false);
    BtInterface->setText(QStringLiteral("界面(&I)"));
    N2->setText(QStringLiteral("界面保存"));
    N3->setText(QStringLiteral("界面控制"));
    // Connections from N3 to this window are dropped first, so that a click runs ChooseColumns and
    // no handler made earlier. Keep this before the new connection, or that one may be dropped
    // too.
    N3->disconnect(this);
    ui::onEvent(N3, &QAction::triggered, this, &TFrmMainAlert::ChooseColumns);
    btLook = new QAction(QStringLiteral("查看单据"), ToolBar1);
    // The command goes in front of the third action; with fewer than three, value(2) is null and
    // insertAction appends it instead.
    ToolBar1->insertAction(ToolBar1->actions().value(2), btLook);
    ui::onEvent(btLook, &QAction::triggered, this, &TFrmMainAlert::btLookClick);

    // The kind buttons, the condition boxes in one place, the search and clear buttons.
    LbCaption->hide();
    auto* kinds = new QVBoxLayout;
    SbtStock2 = new QPushButton(AlertListOf(AlertKind::Shortage).title, Panel1);
    SbtStock1 = new QPushButton(AlertListOf(AlertKind::Overstock).title, Panel1);
    SbtStock3 = new QPushButton(AlertListOf(AlertKind::CostDeviation).title, Panel1);
    SbtNotGet = new QPushButton(AlertListOf(AlertKind::OverdueReceivables).title, Panel1);
    const std::pair<QPushButton*, AlertKind> buttons[] = {{SbtStock2, AlertKind::Shortage},
                                                          {SbtStock1, AlertKind::Overstock},
                                                          {SbtStock3, AlertKind::CostDeviation},
                                                          {SbtNotGet, AlertKind::OverdueReceivables}};
    for (const auto& [button, kind] : buttons) {
        button->setObjectName(AlertListOf(kind).button);
        kinds->addWidget(button);
        // The handler runs long after the loop, so it takes its own copy of the kind; a structured
        // binding cannot be captured before C++20.
        const AlertKind k = kind;
        ui::onEvent(button, &QPushButton::clicked, this, [this, k] { ShowKind(k); });
    }
    kinds->addStretch();
    buildLimitBox();
    buildCostBox();
    buildReceivablesBox();
    // The three boxes share one column. A hidden widget takes no room in a Qt layout, so the box
    // ShowKind leaves visible moves to the top.
    auto* boxes = new QVBoxLayout;
    boxes->addWidget(GRB1);
    boxes->addWidget(GRB2);
    boxes->addWidget(GRB3);
    boxes->addStretch();
    SbtFind = new QPushButton(QStringLiteral("查询确定"), Panel1);
    SbtClear = new QPushButton(QStringLiteral("清理条件"), Panel1);
    auto* commands = new QVBoxLayout;
    commands->addWidget(SbtFind);
    commands->addWidget(SbtClear);
    commands->addStretch();
    // The cast is unchecked: the base must give Panel1 a QHBoxLayout. Positions 0 to 2 put kinds,
    // boxes and commands to the left of what the panel already holds.
    auto* top = static_cast<QHBoxLayout*>(Panel1->layout());
    top->insertLayout(0, kinds);
    top->insertLayout(1, boxes);
    top->insertLayout(2, commands);
    ui::onEvent(SbtFind, &QPushButton::clicked, this, &TFrmMainAlert::SbtFindClick);
    ui::onEvent(SbtClear, &QPushButton::clicked, this, &TFrmMainAlert::SbtClearClick);

    LbCap = new QLabel(this);
    QFont title = LbCap->font();
    title.setPointSize(title.pointSize() + 4);
    title.setBold(true);
    LbCap->setFont(title);
    LbCap->setAlignment(Qt::AlignCenter);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // The title takes the grid's index and pushes the grid down by one. This needs the grid to sit
    // directly in the window's own vertical layout; otherwise indexOf gives -1 and the title lands
    // at the bottom.
    layout->insertWidget(layout->indexOf(DBGridEh1), LbCap);
    resize(920, 560);
}

// Shortage and overstock share this box, so goods and storage stay filled in when the user
// switches between the two. Rg1 and Rg2 are both built here, and ShowKind shows the one that fits.
void TFrmMainAlert::buildLimitBox()
{
    GRB1 = new QGroupBox(QStringLiteral("查询条件"), Panel1);
    EditGoods = framework::NewPickedEdit(GRB1);
    SpeedButtonGoods = bills::PickerButton(GRB1);
    Radio1 = new QRadioButton(QStringLiteral("按商品编码"), GRB1);
    Radio2 = new QRadioButton(QStringLiteral("按商品类别"), GRB1);
    Radio1->setChecked(true);
    EditStorage = framework::NewPickedEdit(GRB1);
    SpeedButtonStorage = bills::PickerButton(GRB1);
    Rg1 = choiceBox(QStringLiteral("超储条件"), &Rg1Limit, QStringLiteral("库存数量大于库存上限"), &Rg1Quantity,
                    QStringLiteral("库存数量大于"), &Editqty, GRB1);
    Rg2 = choiceBox(QStringLiteral("缺货条件"), &Rg2Limit, QStringLiteral("库存数量小于库存下限"), &Rg2Quantity,
                    QStringLiteral("库存数量小于"), &EditQty2, GRB1);
    auto* grid = new QGridLayout(GRB1);
    grid->addWidget(new QLabel(QStringLiteral("商  品:"), GRB1), 0, 0);
    grid->addLayout(bills::WithPickerButton(EditGoods, SpeedButtonGoods), 0, 1);
    grid->addWidget(Radio1, 0, 2);
    grid->addWidget(Radio2, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("仓  库:"), GRB1), 1, 0);
    grid->addLayout(bills::WithPickerButton(EditStorage, SpeedButtonStorage), 1, 1);
    grid->addWidget(Rg1, 0, 4, 2, 1);
    grid->addWidget(Rg2, 0, 5, 2, 1);
    ui::onEvent(SpeedButtonGoods, &QToolButton::clicked, this, &TFrmMainAlert::SpeedButtonGoodsClick);
    ui::onEvent(SpeedButtonStorage, &QToolButton::clicked, this, &TFrmMainAlert::SpeedButtonStorageClick);
}

// The cost list has a storage edit of its own: what is entered in the first box affects neither
// its search nor the adjustment bill.
void TFrmMainAlert::buildCostBox()
{
    GRB2 = new QGroupBox(QStringLiteral("查询条件"), Panel1);
    EditStorage1 = framework::NewPickedEdit(GRB2);
    SpeedButtonStorage1 = bills::PickerButton(GRB2);
    Editpc = numberEdit(GRB2, 50, 2);
    BtChgPrice = new QPushButton(QStringLiteral("进调价单"), GRB2);
    auto* grid = new QGridLayout(GRB2);
    grid->addWidget(new QLabel(QStringLiteral("仓  库:"), GRB2), 0, 0);
    grid->addLayout(bills::WithPickerButton(EditStorage1, SpeedButtonStorage1), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("库存成本的偏差率："), GRB2), 1, 0);
    auto* rate = new QHBoxLayout;
    rate->addWidget(Editpc);
    rate->addWidget(new QLabel(QStringLiteral("%"), GRB2));
    grid->addLayout(rate, 1, 1);
    grid->addWidget(BtChgPrice, 0, 2, 2, 1);
    ui::onEvent(SpeedButtonStorage1, &QToolButton::clicked, this, &TFrmMainAlert::SpeedButtonStorage1Click);
    ui::onEvent(BtChgPrice, &QPushButton::clicked, this, &TFrmMainAlert::BtChgPriceClick);
}

// The dates get no value here; SetupForm and ShowKind set them.
void TFrmMainAlert::buildReceivablesBox()
{
    GRB3 = new QGroupBox(QStringLiteral("查询条件"), Panel1);
    EditClientSort = framework::NewPickedEdit(GRB3);
    SpeedButtonClientSort = bills::PickerButton(GRB3);
    EditClient = framework::NewPickedEdit(GRB3);
    SpeedButtonClient = bills::PickerButton(GRB3);
    DateFrom = new ui::DateEdit(GRB3);
    DateTo = new ui::DateEdit(GRB3);
    auto* grid = new QGridLayout(GRB3);
    grid->addWidget(new QLabel(QStringLiteral("客户类别:"), GRB3), 0, 0);
    grid->addLayout(bills::WithPickerButton(EditClientSort, SpeedButtonClientSort), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("客  户:"), GRB3), 0, 2);
    grid->addLayout(bills::WithPickerButton(EditClient, SpeedButtonClient), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("到限日期从:"), GRB3), 1, 0);
    grid->addWidget(DateFrom, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("到"), GRB3), 1, 2);
    grid->addWidget(DateTo, 1, 3);
    ui::onEvent(SpeedButtonClientSort, &QToolButton::clicked, this, &TFrmMainAlert::SpeedButtonClientSortClick);
    ui::onEvent(SpeedButtonClient, &QToolButton::clicked, this, &TFrmMainAlert::SpeedButtonClientClick);
}

// The base set-up comes first because it builds the columns ShowKind may replace. The dates are
// filled before the first search, since Conditions() reads them for every kind, and the window
// then opens with the shortage list already searched.
void TFrmMainAlert::SetupForm()
{
    TMDIBaseQuery::SetupForm();
    DateFrom->setDate(core::Session().AcctSettings.StartDate);
    DateTo->setDate(core::Session().BusinessDate);
    ShowKind(AlertKind::Shortage);
}

void TFrmMainAlert::ShowKind(AlertKind kind)
{
    const AlertList& list = AlertListOf(kind);
    m_kind = kind;
    // The old rows go before the columns change, so the new layout is not laid over another list's
    // fields. For the cost list this also leaves the grid without a result until the search button
    // is pressed.
    ADOQueryBill.close();
    // A sort column of the previous list need not exist in the next one.
    SortField.clear();
    // The set-up built the columns of the layout the window opens on.
    if (TableCode != list.layoutCode) {
        TableCode = list.layoutCode;
        BuildColumns();
    }
    LbCap->setText(list.title);
    QueryTitle = list.title;
    const bool limits = kind == AlertKind::Shortage || kind == AlertKind::Overstock;
    GRB1->setVisible(limits);
    GRB2->setVisible(kind == AlertKind::CostDeviation);
    GRB3->setVisible(kind == AlertKind::OverdueReceivables);
    Rg1->setVisible(kind == AlertKind::Overstock);
    Rg2->setVisible(kind == AlertKind::Shortage);
    // Each press of the receivables button puts the period back to account start up to business
    // date, discarding dates typed before; the search button keeps them.
    if (kind == AlertKind::OverdueReceivables) {
        DateFrom->setDate(core::Session().AcctSettings.StartDate);
        DateTo->setDate(core::Session().BusinessDate);
    }
    // This stays last, because the search reads m_kind and the boxes set above.
    if (kind != AlertKind::CostDeviation) SbtFindClick();
}

// Fills the fields of all the boxes whichever list is shown; the kind goes to BuildAlertStatement
// separately.
AlertConditions TFrmMainAlert::Conditions() const
{
    AlertConditions c;
    c.goodsText = EditGoods->text();
    c.goodsId = framework::PickedId(EditGoods);
    c.byCategory = Radio2->isChecked();
    c.storageText = EditStorage->text();
    c.storageId = framework::PickedId(EditStorage);
    // Two boxes feed one pair of fields. On the overstock list with the quantity choice and 20
    // entered, againstLimit is false and quantity 20. Every other kind falls to Rg2, so for the
    // cost and receivables lists the pair merely repeats what that hidden box holds.
    if (m_kind == AlertKind::Overstock) {
        c.againstLimit = Rg1Limit->isChecked();
        c.quantity = Editqty->value();
    } else {
        c.againstLimit = Rg2Limit->isChecked();
        c.quantity = EditQty2->value();
    }
    c.costStorageText = EditStorage1->text();
    c.costStorageId = framework::PickedId(EditStorage1);
    c.ratePercent = Editpc->value();
    c.clientText = EditClient->text();
    c.clientId = framework::PickedId(EditClient);
    c.clientCategoryText = EditClientSort->text();
    c.clientCategory = framework::PickedId(EditClientSort);
    c.from = DateFrom->date();
    c.to = DateTo->date();
    return c;
}

void TFrmMainAlert::SbtFindClick()
{
    // Built before the query is closed, so an exception while building leaves the previous rows in
    // place.
    const AlertStatement s = BuildAlertStatement(m_kind, Conditions(), core::Session().AcctSettings.SumDeci);
    ADOQueryBill.close();
    SortField.clear();
    ADOQueryBill.setSql(s.sql, s.params);
    ADOQueryBill.open();
}

// Clears only the box of the shown list and starts no search, so the grid keeps its rows. Numbers,
// dates, the deviation rate and the limit or quantity choice stay as they are.
void TFrmMainAlert::SbtClearClick()
{
    switch (m_kind) {
    case AlertKind::Shortage:
    case AlertKind::Overstock:
        framework::ClearPicked(EditGoods);
        framework::ClearPicked(EditStorage);
        Radio1->setChecked(true);
        break;
    case AlertKind::CostDeviation: framework::ClearPicked(EditStorage1); break;
    case AlertKind::OverdueReceivables:
        framework::ClearPicked(EditClient);
        framework::ClearPicked(EditClientSort);
        break;
    }
}

void TFrmMainAlert::SpeedButtonGoodsClick()
{
    // The same radio button supplies byCategory in Conditions(), so it settles both what is picked
    // and how the picked code is read.
    if (Radio2->isChecked())
        framework::PickGoodsCategoryInto(this, EditGoods);
    else
        framework::PickInto<framework::TFrmFindGoods>(this, EditGoods, framework::PickShows::Name);
}

void TFrmMainAlert::SpeedButtonStorageClick()
{
    framework::PickInto<framework::TFrmFindStorage>(this, EditStorage, framework::PickShows::Name);
}

void TFrmMainAlert::SpeedButtonStorage1Click()
{
    framework::PickInto<framework::TFrmFindStorage>(this, EditStorage1, framework::PickShows::Name);
}

void TFrmMainAlert::SpeedButtonClientSortClick()
{
    PickPartnerCategory(this, EditClientSort);
}

void TFrmMainAlert::SpeedButtonClientClick()
{
    PickPartner(this, DebtSide::Client, EditClient);
}

void TFrmMainAlert::BtChgPriceClick()
{
    // Blank text means no storage without a look at the pick or a query.
    const QString storage = EditStorage1->text().trimmed().isEmpty() ? QString() : storageCode(EditStorage1);
    if (storage.isEmpty()) {
        core::ShowMessage(QStringLiteral("没有仓库,不能进入调价单!"));
        return;
    }
    // With the storage known, the command still needs an open cost result; otherwise it ends
    // without a message.
    if (m_kind != AlertKind::CostDeviation || !ADOQueryBill.isActive()) return;
    // The name is read afresh because the edit may hold a typed code. A null name becomes empty
    // text, and the edit's own text serves only if no row is found.
    db::Statement name(core::DMData()->ADOConnection1, QStringLiteral("SELECT COALESCE(Name, '') FROM Storage WHERE Id = :s"));
    name.bind(QStringLiteral(":s"), storage);
    // The list is passed by reference, so the window closes only after the bill is filled. On
    // false it stays open with its rows.
    if (!FillPriceAdjustment(ADOQueryBill, storage, name.step() ? name.value(0).toString() : EditStorage1->text())) return;
    Close();
}

void TFrmMainAlert::btLookClick()
{
    // ShowKind keeps TableCode in step with the shown list. BillNo is read only from an open
    // receivables list that has a row.
    if (TableCode != AlertListOf(AlertKind::OverdueReceivables).layoutCode || !ADOQueryBill.isActive() ||
        ADOQueryBill.isEmpty())
        return;
    ShowBillReadOnly(ADOQueryBill.fieldByName(QStringLiteral("BillNo")).asString(), OpeningOf(OpeningWindow::MainAlert));
}

void TFrmMainAlert::ChooseColumns()
{
    RequireRight("RFace");
    // Leaving the chooser without a choice aborts the handler, so the columns are not rebuilt.
    if (!framework::ChooseTableColumns(TableCode)) sys::Abort();
    BuildColumns();
}

} // namespace ledgers
