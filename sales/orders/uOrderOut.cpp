/*
 * Sets up the sales side of the shared order window and offers two conversions, into a sales bill
 * and into a purchase order. Both follow one path: the base yields the stored order's number, the
 * target window opens, and FillFromOrder fills it through the controls and flags gathered in a
 * ConversionTarget.
 */
#include "sales/orders/uOrderOut.h"

#include "bills/base/MyEdit.h"
#include "core/uMain.h"
#include "platform/ui/Handlers.h"
#include "sales/orders/OrderConversion.h"
#include "sales/orders/uOrderIn.h"
#include "sales/uBillOut.h"
#include "sales/uClientDetail.h"

#include <QPushButton>

namespace sales {

TFrmOrderOut::TFrmOrderOut(QWidget* parent) : TFrmOrderBase(SalesOrderSide(), parent)
{
    setObjectName(QStringLiteral("FrmOrderOut"));
    EditClient = EditPartner;
    // Here this name is the storage picker, while in the purchase order window the same name is
    // the card button.
    SpeedButton3 = StorageButton;
    BtData = CardButton;
    BtToSale = AddButton(QStringLiteral("生成销售单(&O)"), QString());
    BtToInOrder = AddButton(QStringLiteral("转进货订单(&J)"), QString());
    ui::onEvent(BtToSale, &QPushButton::clicked, this, &TFrmOrderOut::BtToSaleClick);
    ui::onEvent(BtToInOrder, &QPushButton::clicked, this, &TFrmOrderOut::BtToInOrderClick);
}

void TFrmOrderOut::ShowPartnerCard()
{
    ShowClientCard(this, EditClient->text(), EditClient->Hint);
}

void TFrmOrderOut::BtToSaleClick()
{
    const QString number = BeginConversion(QStringLiteral("FrmBillOut"));
    if (number.isEmpty()) return;
    auto* bill = core::ShowMdiChild<TFrmBillOut>();
    ConversionTarget t;
    t.Window = bill;
    t.Partner = bill->EditClient;
    t.Clerk = bill->EditOperationer;
    t.Storage = bill->EditStorage;
    t.Original = bill->EditOriginal;
    t.DeliveryAddress = bill->EditDeliAddr;
    t.QuantityRule = [bill](db::Field& f, const QString& text) { bill->AdoqBillDltQuantitySetText(f, text); };
    t.WithSecondUnit = true;
    FillFromOrder(SalesOrderSide(), number, t);
}

void TFrmOrderOut::BtToInOrderClick()
{
    const QString number = BeginConversion(QStringLiteral("FrmOrderIn"));
    if (number.isEmpty()) return;
    auto* order = core::ShowMdiChild<TFrmOrderIn>();
    ConversionTarget t;
    t.Window = order;
    // No partner control is handed over: the order's partner is a client, and the purchase order
    // needs a supplier.
    t.Clerk = order->EditOperationer;
    t.Storage = order->EditStorage;
    t.Original = order->EditOriginal;
    t.QuantityRule = [order](db::Field& f, const QString& text) { order->AdoqBillDltQuantitySetText(f, text); };
    // Only this conversion switches these two flags off; the one into a sales bill leaves them at
    // their defaults.
    t.OpenPartOnly = false;
    t.WithOrderNo = false;
    t.WithSecondUnit = true;
    // The side names the order being read, not the window being filled, so it stays the sales
    // side.
    FillFromOrder(SalesOrderSide(), number, t);
}

} // namespace sales
