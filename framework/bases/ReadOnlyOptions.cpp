/*
 * This code disables command buttons on a bill window opened for viewing and works out which kind
 * of bill a number opens, with which options. A list describes its choice once with
 * BillOpening::Fixed or ByPrefix and hands it to ViewBill with the number. ViewBill does not
 * resolve the kind itself; it passes both on to the single callback that SetBillViewer stored for
 * the whole process.
 */
#include "framework/bases/ReadOnlyOptions.h"

#include "framework/bases/uMDIBase.h"

#include <QPushButton>
#include <QToolButton>

namespace framework {

namespace {

// The function-local static is built on first use, so a viewer can be installed at any point of
// start-up.
BillViewer& viewer()
{
    static BillViewer v;
    return v;
}

} // namespace

void ApplyCopyOption(TMDIBase& w, const ReadOnlyOptions& o)
{
    if (o.disableCopy) w.BtCopy->setEnabled(false);
}

void ApplyShownOptions(TMDIBase& w, const ReadOnlyOptions& o)
{
    const std::pair<ReadOnlyOptions::Lock, QWidget*> locks[] = {{ReadOnlyOptions::LockAdd, w.BtAdd},
                                                                {ReadOnlyOptions::LockEdit, w.BtEdit},
                                                                {ReadOnlyOptions::LockDelete, w.BtDelete},
                                                                {ReadOnlyOptions::LockClose, w.BtClose}};
    // Bits only take rights away: lock 10 (LockEdit 2 + LockClose 8) disables BtEdit and BtClose
    // and leaves the other two as they were.
    for (const auto& [lock, button] : locks)
        if (o.lock & lock) button->setEnabled(false);
    if (o.disableNavigation) w.Panel5->setEnabled(false);
    // Unlike the locks, this can also enable the button; Left skips the call.
    if (o.print != ReadOnlyOptions::Print::Left) w.BtPrint->setEnabled(o.print == ReadOnlyOptions::Print::Enabled);
}

BillOpening BillOpening::Fixed(const QString& kind, const ReadOnlyOptions& options)
{
    BillOpening o;
    o.fixedKind = kind;
    o.fixedOptions = options;
    return o;
}

BillOpening BillOpening::ByPrefix(const QList<BillKindRule>& rules)
{
    BillOpening o;
    o.byPrefix = rules;
    return o;
}

bool BillOpening::resolve(const QString& number, QString* kind, ReadOnlyOptions* options) const
{
    if (!fixedKind.isEmpty()) {
        *kind = fixedKind;
        *options = fixedOptions;
        return true;
    }
    // The prefix is compared exactly: a number written in lower case names no kind.
    const QString prefix = number.left(2);
    // The first rule listing the prefix wins, so order matters if two rules share one.
    for (const BillKindRule& rule : byPrefix)
        if (rule.prefixes.contains(prefix)) {
            *kind = prefix;
            *options = rule.options;
            return true;
        }
    // Both outputs are left untouched when nothing matches.
    return false;
}

QStringList BillOpening::kinds() const
{
    if (!fixedKind.isEmpty()) return {fixedKind};
    QStringList out;
    for (const BillKindRule& rule : byPrefix) out += rule.prefixes;
    return out;
}

void SetBillViewer(BillViewer v)
{
    viewer() = std::move(v);
}

void ViewBill(const QString& number, const BillOpening& opening)
{
    if (viewer()) viewer()(number, opening);
}

} // namespace framework
