#pragma once
// Functions of the original engine that saved queries and statements rely on; every engine
// registers them on each of its connections (SQLite: sqlite/SqliteFunctions.cpp):
//   RoundEven(x [, n])   rounds to n decimals with halves going to the even neighbour
//   Year(d), Month(d), Day(d)   parts of a stored date (NULL for no date)
//   DateDiffDays(a, b)   whole days from date a to date b
//   DateAddDays(d, n)    the day n days after date d ("yyyy-mm-dd"; NULL for no date)
//   GbkLength(s)         bytes of s in GBK

namespace db {

double roundHalfEven(double value, int decimals);

} // namespace db
