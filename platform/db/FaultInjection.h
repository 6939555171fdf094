#pragma once
// The seam through which tests make a write fail: the N-th write statement from now, or the
// next commit. Every multi-table write is tested by failing it at each step and checking that
// no table changed.

namespace db::faults {

// The n-th statement that changes the database (1 = the next one) raises a DbError.
void failWriteStatement(int n);
// The next commitTrans raises a DbError before anything is committed.
void failCommit();
void reset();
// Write statements run since the last reset; a test uses it to learn how many steps a write has.
int writeStatementsSeen();

// Called by the layer itself.
void onWriteStatement();
void onCommit();

} // namespace db::faults
