/*
 * Turns the shared order window into the purchase side and converts a stored order into a purchase
 * bill. The constructor reuses the base's controls under local names and adds one button; its
 * click gets an order number from the base, opens the bill window and hands that window's controls
 * to FillFromOrder.
 */
#include "sales/orders/uOrderIn.h"

#include "bills/purchase/uBillIn.h"
#include "bills/purchase/uSupplierDetail.h"
#include "bills/base/MyEdit.h"
#include "core/uMain.h"
#include "platform/ui/Handlers.h"
#include "sales/orders/OrderConversion.h"

#include <QPushButton>

namespace sales {

TFrmOrderIn::TFrmOrderIn(QWidget* parent) : TFrmOrderBase(PurchaseOrderSide(), parent)
{
    setObjectName(QStringLiteral("FrmOrderIn"));
    EditSupplier = EditPartner;
    SpeedButton5 = StorageButton;
    SpeedButton3 = CardButton;
    BtToIn = AddButton(QStringLiteral("生成进货单(&O)"), QString());
    ui::onEvent(BtToIn, &QPushButton::clicked, this, &TFrmOrderIn::BtToInClick);
}

void TFrmOrderIn::ShowPartnerCard()
{
    bills::ShowSupplierCard(this, EditSupplier->text(), EditSupplier->Hint);
}

void TFrmOrderIn::BtToInClick()
{
    // This window is closed once a number comes back, so the steps below work from the number and
    // read no control here.
    const QString number = BeginConversion(QStringLiteral("FrmBillIn"));
    if (number.isEmpty()) return;
    auto* bill = core::ShowMdiChild<bills::TFrmBillIn>();
    ConversionTarget t;
    t.Window = bill;
    t.Partner = bill->EditSupplier;
    t.Clerk = bill->EditOperationer;
    t.Storage = bill->EditStorage;
    t.Original = bill->EditOriginal;
    t.QuantityRule = [bill](db::Field& f, const QString& text) { bill->AdoqBillDltQuantitySetText(f, text); };
    FillFromOrder(PurchaseOrderSide(), number, t);
}

} // namespace sales
