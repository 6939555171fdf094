#pragma once
// Turning a stored order into the bill that fulfils it: a new, unsaved bill in the target window
// (purchase bill, sales bill or purchase order) filled from the order's header and lines. The
// conversion writes nothing; the target's own save books the delivered quantities on the order.
//
// What it keeps true:
// - The order is read as stored (by number), never from a window.
// - The bill conversions take only the undelivered part of each open line (Quantity −
//   BeQuantity) with the order's number in OrderNo; the purchase-order conversion takes every
//   line, as it stands, without OrderNo.
// - Each line goes through the target's own quantity rule, so its amounts are the target's.

#include <QString>
#include <functional>

class QLineEdit;

namespace db {
class Field;
}

namespace bills {
class TMDIBaseBill;
class TMyEdit;
} // namespace bills

namespace sales {

struct OrderSide;

// The target window's controls the conversion fills.
struct ConversionTarget {
    bills::TMDIBaseBill* Window = nullptr;
    bills::TMyEdit* Partner = nullptr; // null: the partner is not copied
    bills::TMyEdit* Clerk = nullptr;
    bills::TMyEdit* Storage = nullptr;
    QLineEdit* Original = nullptr;
    QLineEdit* DeliveryAddress = nullptr; // null: no delivery data
    std::function<void(db::Field&, const QString&)> QuantityRule;
    bool OpenPartOnly = true;    // skip delivered lines, take the undelivered part
    bool WithOrderNo = true;     // the order's number on each line
    bool WithSecondUnit = false; // Unit1 and QtyRate copied
};

// Starts a new bill in the target (its new-bill button) and fills it from the stored order
// `orderNo`; false when the target did not start a new bill (nothing filled).
bool FillFromOrder(const OrderSide& side, const QString& orderNo, const ConversionTarget& target);

} // namespace sales
