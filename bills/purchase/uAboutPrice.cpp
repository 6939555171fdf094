/*
 * Offers a list of prices for one goods item and hands the picked one back. SetupForm rebuilds the
 * memory table on each run: the reference prices from Goods, the latest bill lines and the
 * sales-mode extremes all go in through addRow. The grid shows the table through DsPrice, and its
 * cursor row is what BtOkClick copies into ChosenPrice before closing. GoodsCode, PartnerCode and
 * PriceMode have to be set before SetupForm runs, because the rows are chosen by them.
 */
#include "bills/purchase/uAboutPrice.h"

#include "core/uDMData.h"
#include "framework/bases/FieldGrid.h"
#include "framework/bases/ModuleWindow.h"
#include "framework/layouts/GridLayout.h"
#include "library/grids/DBGridEh.h"
#include "platform/db/SqlValue.h"
#include "platform/db/Statement.h"
#include "platform/ui/Appearance.h"
#include "platform/ui/Handlers.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bills {

namespace {

db::Connection& business()
{
    return core::DMData()->ADOConnection1;
}

} // namespace

TFrmAboutPrice::TFrmAboutPrice(QWidget* parent) : TFrmBaseD(parent), DsPrice(&TblPrice)
{
    setObjectName(QStringLiteral("FrmAboutPrice"));
    setWindowTitle(QStringLiteral("选择单价"));
    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("Panel1"));
    // These boxes only show the caller's texts, so they take no focus and the keyboard stays with
    // the list and the buttons.
    auto shown = [head] {
        auto* e = new QLineEdit(head);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    EditCode = shown();
    EditName = shown();
    EditStandard = shown();
    EditPartner = shown();
    framework::FieldGrid grid(head, 2);
    grid.add(QStringLiteral("配件编码："), EditCode);
    grid.add(QStringLiteral("配件名称："), EditName);
    grid.add(QStringLiteral("配件图号："), EditStandard);
    grid.add(QStringLiteral("客户名称："), EditPartner);

    DBGrid1 = new qv::TDBGridEh(this);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions(DBGrid1->Options() | qv::dgRowSelect);
    DBGrid1->SetDataSource(&DsPrice);
    BtOk = new QPushButton(QStringLiteral("选中(&O)"), this);
    BtCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    // Enter belongs to the list; with auto-default on, the dialog could hand the key to one of the
    // buttons.
    for (QPushButton* b : {BtOk, BtCancel}) b->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(head);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(520, 340);

    ui::onEvent(BtOk, &QPushButton::clicked, this, &TFrmAboutPrice::BtOkClick);
    ui::onEvent(BtCancel, &QPushButton::clicked, this, &TFrmAboutPrice::BtCancelClick);
    DBGrid1->OnDblClick = [this](QObject*) { ui::runHandler([this] { BtOkClick(); }); };
    DBGrid1->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
        // Setting the key to 0 marks it as used up, so the grid does not act on Enter as well.
        key = 0;
        ui::runHandler([this] { BtOkClick(); });
    };
}

TFrmAboutPrice::~TFrmAboutPrice()
{
    // The grid is a child widget and is deleted by the QWidget base after the members TblPrice and
    // DsPrice are gone, so it has to let go of them here.
    DBGrid1->SetDataSource(nullptr);
}

void TFrmAboutPrice::ShowCaller(const QString& goodsName, const QString& standard, const QString& partnerName)
{
    EditName->setText(goodsName);
    EditStandard->setText(standard);
    EditPartner->setText(partnerName);
}

void TFrmAboutPrice::addRow(const QString& title, double price, const QString& billNo, const QVariant& date)
{
    TblPrice.append();
    TblPrice.fieldByName(QStringLiteral("Title")).setValue(title);
    TblPrice.fieldByName(QStringLiteral("Price")).setValue(price);
    // Without a bill number or a valid date the field is not set, so a row without history shows
    // blanks there.
    if (!billNo.isEmpty()) TblPrice.fieldByName(QStringLiteral("Billno")).setValue(billNo);
    const QDateTime when = db::dateTimeFromSql(date);
    if (when.isValid()) TblPrice.fieldByName(QStringLiteral("Dates")).setValue(when);
    TblPrice.checkBrowseMode();
}

void TFrmAboutPrice::addLatest(const QString& title, const QString& view, const QString& partnerColumn, bool byPartner)
{
    // The query's rows come in date order; its last row for the goods item is the latest line.
    QString sql = QStringLiteral("SELECT Price, BillNo, Dates FROM %1 WHERE GoodsId = :g").arg(view);
    if (byPartner) sql += QStringLiteral(" AND %1 = :p").arg(partnerColumn);
    // The later keys settle lines of the same date: the higher bill number first, then the later
    // line within the bill.
    sql += QStringLiteral(" ORDER BY Dates DESC, BillNo DESC, ItemIndex DESC, Id DESC LIMIT 1");
    db::Statement st(business(), sql);
    st.bind(QStringLiteral(":g"), GoodsCode);
    if (byPartner) st.bind(QStringLiteral(":p"), PartnerCode);
    if (st.step())
        addRow(title, st.value(0).toDouble(), st.value(1).toString(), st.value(2));
    else
        addRow(title, 0);
}

void TFrmAboutPrice::SetupForm()
{
    TFrmBaseD::SetupForm();
    framework::Paint(this, ui::colors::Panel);
    framework::Paint(findChild<QWidget*>(QStringLiteral("Panel1")), ui::colors::Panel);
    DBGrid1->SetFixedColor(ui::colors::ButtonBar);
    EditCode->setText(GoodsCode);
    ChosenPrice = 0;

    // The fields are dropped before being defined again, because the dialog object may be shown
    // more than once and the table would otherwise still hold the earlier definitions.
    TblPrice.close();
    TblPrice.DeleteFields();
    TblPrice.addFieldDef(QStringLiteral("Title"), qv::TFieldType::ftString, 50);
    TblPrice.addFieldDef(QStringLiteral("Price"), qv::TFieldType::ftFloat);
    TblPrice.addFieldDef(QStringLiteral("Billno"), qv::TFieldType::ftString, 20);
    TblPrice.addFieldDef(QStringLiteral("Dates"), qv::TFieldType::ftDateTime);
    TblPrice.CreateTable();
    TblPrice.open();
    framework::BuildGridColumns(*DBGrid1, business(), QStringLiteral("AboutPrice"),
                                framework::LayoutFilter::VisibleAndShown);
    TblPrice.fieldByName(QStringLiteral("Dates")).setDisplayFormat(QStringLiteral("yyyy-MM-dd"));

    db::Connection& c = business();
    {
        double prices[4] = {0, 0, 0, 0};
        db::Statement goods(c, QStringLiteral("SELECT SinglePrice, SalePrice1, SalePrice2, BatchPrice FROM Goods "
                                              "WHERE Id = :g"));
        goods.bind(QStringLiteral(":g"), GoodsCode);
        // A goods item that is not found leaves all four prices at 0, and the rows are listed all
        // the same.
        if (goods.step())
            for (int i = 0; i < 4; ++i) prices[i] = goods.value(i).toDouble();
        addRow(QStringLiteral("零售参考价"), prices[0]);
        addRow(QStringLiteral("销售参考价1"), prices[1]);
        addRow(QStringLiteral("销售参考价2"), prices[2]);
        addRow(QStringLiteral("批发参考价"), prices[3]);
    }
    const bool withPartner = !PartnerCode.isEmpty();
    // The partner filter applies only where partner and query are of the same kind: in sales mode
    // PartnerCode is a client, so the latest purchase is looked up over all suppliers. Without the
    // right the row is left out, not shown as 0.
    if (core::CheckRight(QStringLiteral("SysCostPrice"), QStringLiteral("RRun"), false))
        addLatest(QStringLiteral("最近一次进货价格"), QStringLiteral("QueryInDlt"), QStringLiteral("Supplier"),
                  withPartner && PriceMode == PurchaseMode);
    addLatest(QStringLiteral("最近一次销售价格"), QStringLiteral("QueryOutDlt"), QStringLiteral("Client"),
              withPartner && PriceMode == SalesMode);
    if (PriceMode == SalesMode) {
        // The lowest and highest prices any client paid.
        for (const auto& [title, order] : {std::pair{QStringLiteral("历史最低售价"), QStringLiteral("ASC")},
                                           std::pair{QStringLiteral("历史最高售价"), QStringLiteral("DESC")}}) {
            // The marker is replaced at every place it occurs, so ASC gives the earliest bill at
            // the lowest price and DESC the latest bill at the highest.
            db::Statement st(c, QStringLiteral("SELECT Price, BillNo, Dates FROM QueryOutDlt WHERE GoodsId = :g "
                                               "ORDER BY Price %1, Dates %1, BillNo %1, ItemIndex %1, Id %1 LIMIT 1")
                                    .arg(order));
            st.bind(QStringLiteral(":g"), GoodsCode);
            if (st.step())
                addRow(title, st.value(0).toDouble(), st.value(1).toString(), st.value(2));
            else
                addRow(title, 0);
        }
    }
    // Appending left the cursor on the last row; moving it back makes an immediate OK take the
    // first price listed.
    TblPrice.first();
    DBGrid1->setFocus();
}

void TFrmAboutPrice::BtOkClick()
{
    if (!TblPrice.isActive() || TblPrice.isEmpty()) return;
    ChosenPrice = TblPrice.fieldByName(QStringLiteral("Price")).asFloat();
    SetModalResult(QDialog::Accepted);
}

void TFrmAboutPrice::BtCancelClick()
{
    SetModalResult(QDialog::Rejected);
}

} // namespace bills
