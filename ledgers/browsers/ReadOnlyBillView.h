#pragma once
// The read-only bill view: the one way a list opens the stored bill of its current row. It opens
// the ordinary entry window of the bill's kind (as an MDI child, brought forward when open), loads
// exactly that bill and leaves it in browse state with the opener's options. It writes nothing.
//
// The kinds it knows are a table: prefix, window, module, master table and the family of window
// that carries the opening out (goods bills, receipts and payments, item-line money bills, the
// bank transfer). A kind is found from the first two characters of the number, compared exactly,
// or fixed by the opener; the fund adjustments JA and JC, lower-case prefixes and unknown
// prefixes open nothing. The browse right on the kind's module is checked first.

#include "framework/bases/ReadOnlyOptions.h"

#include <QList>
#include <QString>

namespace ledgers {

enum class BillFamily {
    Goods,    // a goods-bill window: the cancel, the one bill with its lines, footer sums and print data
    Receipt,  // a receipt or payment: the same, the window's allocation lines follow its header
    Items,    // an item-line money bill: the same with its item lines
    Bank,     // the bank transfer: its header filled from the bill, add, delete and save disabled
};

struct BillKind {
    QString prefix;      // the kind's prefix ("JH"); the assembly bill's "ZC" is opened only when fixed
    QString window;      // class of the window opened
    QString module;      // its module: the browse right is checked on it
    QString masterTable;
    BillFamily family = BillFamily::Goods;
    bool fixedOnly = false;
    // Opens the window and the bill; false when the user kept the window's unsaved entries.
    bool (*open)(const QString& number, const framework::ReadOnlyOptions& options) = nullptr;
};

const QList<BillKind>& BillKinds();
// The kind of a prefix (fixed kinds included); null for a kind that opens nothing.
const BillKind* FindBillKind(const QString& kind);

// Opens the bill `number` of `kind` with `options`. Nothing happens for an empty number or a kind
// that opens nothing; a refused browse right shows its message and opens nothing.
void ShowBillReadOnly(const QString& number, const QString& kind, const framework::ReadOnlyOptions& options);
// The same with the kind and options an opener's set gives the number.
void ShowBillReadOnly(const QString& number, const framework::BillOpening& opening);

} // namespace ledgers
