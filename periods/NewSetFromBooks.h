#pragma once
// A new account set started from the current one: the year closing ("年结") after December is
// closed, and the carry-forward ("数据结转新帐套") at any date. Both make the set from the empty
// template, copy the base data, users, rights and settings into it and write its openings: the
// stock, the cash and bank balances and the partners' debts.
//
// What it keeps true:
// - The current set is only read. The new set is filled in one transaction on its own file and
//   registered last, so a failure anywhere leaves no folder and no index row (core::AccountSets).
// - A partner that is both client and supplier carries its net debt once, on its client side
//   (FirstOwe − SFirstOwe is what the books read of it); a supplier only carries it as SFirstOwe.
// - Amounts are summed exactly (in ten-thousandths, FixedSums.h) and rounded once to the set's
//   amount decimals; the partner rule is the one data clearing carries debts by.

#include "core/AccountSets.h"
#include "periods/CopySetTables.h"

#include <QDate>
#include <functional>

namespace periods {

// The tables, ID tables and never-copied columns of each copy.
CopyRule YearClosingCopy();
CopyRule CarryForwardCopy();

struct NewSetTarget {
    QString code;
    QString name;
    QString programFolder; // holds the template
    QString dataRoot;      // the new set goes into its "Data/<code>"
};

// Percent done, for the window's progress bar.
using PercentProgress = std::function<void(int percent)>;

// Whether December of `year` is closed in the current set.
bool DecemberClosed(db::Connection& current, int year);

// Year closing of `year`: the new set starts on 1 January of the next year and is registered
// under `today`. On Failed, *error says which step of the creation failed; a database error
// while filling the new set is raised after everything is undone.
core::CreateResult CloseYearIntoNewSet(db::Connection& current, db::Connection& index, const NewSetTarget& target,
                                       int year, const QDate& today, QString* error = nullptr,
                                       const PercentProgress& progress = {});

// Carry-forward: the new set starts at `startDate` and is registered under it.
core::CreateResult CarryForwardIntoNewSet(db::Connection& current, db::Connection& index, const NewSetTarget& target,
                                          const QDate& startDate, QString* error = nullptr,
                                          const PercentProgress& progress = {});

} // namespace periods
