#pragma once
// How a list (a query, a ledger or a browser window) opens the stored bill of its current row for
// viewing: which kinds of bill it opens and, for each, the options by which the opening windows
// differ (copy, the four buttons locked, the navigation panel, printing). Plain values, so that
// every list names its set as data; the read-only view of the bill-browsing subsystem
// (ledgers/browsers) carries an opening out on whichever bill window the kind names.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace framework {

class TMDIBase;

struct ReadOnlyOptions {
    enum Lock { LockNone = 0, LockAdd = 1, LockEdit = 2, LockDelete = 4, LockClose = 8,
                LockAll = LockAdd | LockEdit | LockDelete | LockClose };
    enum class Print { Left, Enabled, Disabled };

    bool disableCopy = true;        // BtCopy disabled, or left as the browse state leaves it
    int lock = LockAll;             // of BtAdd, BtEdit, BtDelete and the cancel button BtClose
    bool disableNavigation = false; // the tool panel Panel5 (paging, find, grid columns, help)
    Print print = Print::Enabled;   // BtPrint; left: as the window's browse state leaves it
};

// The copy option, applied once the window is in browse state.
void ApplyCopyOption(TMDIBase& window, const ReadOnlyOptions& options);
// The lock, navigation and print options, in that order, applied once the bill is shown.
void ApplyShownOptions(TMDIBase& window, const ReadOnlyOptions& options);

// One group of kinds a list opens by the number's prefix, with their options.
struct BillKindRule {
    QStringList prefixes;
    ReadOnlyOptions options;
};

// The bills a list opens: either one kind fixed by the list (the number's prefix is then not
// looked at) or the kinds whose prefixes the number starts with (compared exactly, upper case).
struct BillOpening {
    QString fixedKind;
    ReadOnlyOptions fixedOptions;
    QList<BillKindRule> byPrefix;

    static BillOpening Fixed(const QString& kind, const ReadOnlyOptions& options = ReadOnlyOptions());
    static BillOpening ByPrefix(const QList<BillKindRule>& rules);

    bool isEmpty() const { return fixedKind.isEmpty() && byPrefix.isEmpty(); }
    // The kind a number opens and its options; false when the list opens no bill for it.
    bool resolve(const QString& number, QString* kind, ReadOnlyOptions* options) const;
    // Every kind the list may open, fixed or by prefix.
    QStringList kinds() const;
};

// The read-only view itself belongs to a higher subsystem, which installs it when the program is
// composed; the lists of every subsystem open bills through ViewBill. Without a view installed
// nothing opens.
using BillViewer = std::function<void(const QString& number, const BillOpening& opening)>;
void SetBillViewer(BillViewer viewer);
void ViewBill(const QString& number, const BillOpening& opening);

} // namespace framework
