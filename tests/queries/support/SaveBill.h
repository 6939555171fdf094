#pragma once
// A new bill of the query tests' books saved through the bill store with the rules of its window,
// as the window saves it; a save that is not done fails the test.

#include "bills/base/BillStore.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace test {

// Saves the lines (one list per line table, `detail` first, then `moreLineTables`) under a new
// number; the number saved.
inline QString SaveNewBill(db::Connection& c, bills::BillHooks& rules, const QString& master, const QString& detail,
                           const QList<QList<bills::BillRecord>>& lines, const QStringList& moreLineTables = {})
{
    bills::BillStore store(c, rules);
    store.MasterTable = master;
    store.DetailTable = detail;
    store.ExtraLineTables = moreLineTables;
    EXPECT_EQ(store.Save(QString(), lines), bills::BillStore::Result::Done) << master.toStdString();
    return store.SavedNumber();
}

} // namespace test
