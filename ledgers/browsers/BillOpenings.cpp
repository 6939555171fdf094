/*
 * Holds a constant table that gives, per opening window, the bill kinds it opens and the options
 * they open with, and looks windows up in it. Three option sets made once by options() are shared
 * between rows; other rows make theirs in place. OpeningOf answers a line query from its arguments
 * and searches the table for the other windows.
 */
#include "ledgers/browsers/BillOpenings.h"

namespace ledgers {

namespace {

using framework::BillKindRule;
using framework::BillOpening;
using framework::ReadOnlyOptions;
using Print = ReadOnlyOptions::Print;

// The lock mask stands between two bools, and int and bool convert silently, so arguments in the
// wrong order still compile. Keep to copy, lock, navigation, print.
ReadOnlyOptions options(bool disableCopy, int lock, bool disableNavigation, Print print)
{
    ReadOnlyOptions o;
    o.disableCopy = disableCopy;
    o.lock = lock;
    o.disableNavigation = disableNavigation;
    o.print = print;
    return o;
}

// Splits at blanks: "XS XT" becomes two kinds. Doubled blanks add no empty kind.
QStringList kinds(const char* list)
{
    return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts);
}

constexpr int All = ReadOnlyOptions::LockAll;
// LockClose is left out, which keeps cancel usable.
constexpr int NoCancelLock = ReadOnlyOptions::LockAdd | ReadOnlyOptions::LockEdit | ReadOnlyOptions::LockDelete;
// LockEdit is left out, so the bills behind a profit figure open without the edit lock.
constexpr int NoEditLock = ReadOnlyOptions::LockAdd | ReadOnlyOptions::LockDelete | ReadOnlyOptions::LockClose;

// Copy disabled, all four locked, navigation left, printing enabled.
const ReadOnlyOptions Standard = options(true, All, false, Print::Enabled);
// The same with printing as the window's browse state leaves it.
const ReadOnlyOptions StandardPrintLeft = options(true, All, false, Print::Left);
// The statements' own bills: copy, navigation and printing disabled, cancel usable.
const ReadOnlyOptions Statement = options(true, NoCancelLock, true, Print::Disabled);

} // namespace

// Built on the first call and kept until the program ends, so the reference stays valid. The rows
// copy Standard and its siblings, which are set up at program start; do not call this from another
// file's static initialiser.
const QList<OpeningRow>& Openings()
{
    using W = OpeningWindow;
    // Within a row no kind stands in two groups, so a prefix meets one option set: for GetNot, XS
    // gets Standard and GA gets StandardPrintLeft. Keep that when adding kinds.
    static const QList<OpeningRow> rows = {
        {W::QryBill, QStringLiteral("TFrmQryBill"),
         BillOpening::ByPrefix({{kinds("PD TJ JH JT DB QJ QC XS XT LC LR CR XD JD"),
                                 options(false, ReadOnlyOptions::LockNone, false, Print::Enabled)}})},
        {W::StockDlt, QStringLiteral("TFrmStockDlt"),
         BillOpening::ByPrefix({{kinds("PD TJ JH JT DB QJ QC XS XT LC LR CR"), Standard}})},
        {W::GetNot, QStringLiteral("TFrmGetNot"),
         BillOpening::ByPrefix({{kinds("XS XT"), Standard}, {kinds("GA GC"), StandardPrintLeft}})},
        {W::PayNot, QStringLiteral("TFrmPayNot"),
         BillOpening::ByPrefix({{kinds("JH JT"), Standard}, {kinds("PA PC"), StandardPrintLeft}})},
        {W::BankDlt, QStringLiteral("TFrmBankDlt"),
         BillOpening::ByPrefix({{kinds("SK"), Standard}, {kinds("FK FY QS QZ YH"), StandardPrintLeft}})},
        {W::ClientAcct, QStringLiteral("TFrmClientAcct"),
         BillOpening::ByPrefix({{kinds("SK XS XT FK JH JT"), Standard}, {kinds("FY QS QZ"), StandardPrintLeft}})},
        {W::GetClientDlt, QStringLiteral("TFrmGetClientDlt"),
         BillOpening::ByPrefix({{kinds("SK XS XT"), Statement}, {kinds("FY QS QZ"), StandardPrintLeft}})},
        {W::PaySupplierDlt, QStringLiteral("TFrmPaySupplierDlt"),
         BillOpening::ByPrefix({{kinds("FK JH JT"), Statement}, {kinds("FY QS QZ"), StandardPrintLeft}})},
        {W::MonGainDlt, QStringLiteral("TFrmMonGainDlt"),
         BillOpening::ByPrefix({{kinds("PD XS XT QJ QC DB QS QZ FY CR TJ GA GC PA PC"),
                                 options(false, All, false, Print::Enabled)},
                                {kinds("LR LC"), Standard}})},
        {W::OutGainStatDlt, QStringLiteral("TFrmOutGainStatDlt"),
         BillOpening::ByPrefix({{kinds("PD XS XT QJ QC DB LR LC"), options(true, NoEditLock, false, Print::Enabled)},
                                {kinds("QS QZ FY"), options(false, NoEditLock, false, Print::Enabled)}})},
        {W::CombGoods, QStringLiteral("TFrmCombGoods"),
         BillOpening::Fixed(QStringLiteral("ZC"), options(false, ReadOnlyOptions::LockNone, false, Print::Left))},
        {W::OutOrderBill, QStringLiteral("TFrmOutOrderBill"),
         BillOpening::Fixed(QStringLiteral("XD"), options(false, All, false, Print::Enabled))},
        {W::MatOutDept, QStringLiteral("TFrmMatOutDept"),
         BillOpening::Fixed(QStringLiteral("LC"), options(false, All, false, Print::Enabled))},
        {W::MainAlert, QStringLiteral("TFrmMainAlert"),
         BillOpening::ByPrefix({{kinds("XS"), options(false, All, false, Print::Enabled)}})},
        {W::LineQuery, QStringLiteral("line queries"), BillOpening::Fixed(QString(), Standard)},
    };
    return rows;
}

BillOpening OpeningOf(OpeningWindow window, const QStringList& lineKinds)
{
    // Answered before the search, because the table's LineQuery row carries an empty kind. One
    // kind, such as {"XS"}, gives a fixed opening; two or more, or none, give a prefix opening
    // over the list.
    if (window == OpeningWindow::LineQuery) {
        if (lineKinds.size() == 1) return BillOpening::Fixed(lineKinds.first(), Standard);
        return BillOpening::ByPrefix({{lineKinds, Standard}});
    }
    for (const OpeningRow& row : Openings())
        if (row.window == window) return row.opening;
    // A window without a row ends here with a default opening, so a new OpeningWindow value needs
    // its row in Openings().
    return BillOpening();
}

} // namespace ledgers
