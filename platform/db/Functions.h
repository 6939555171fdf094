#pragma once
// Functions of the original engine that saved queries and statements rely on, registered on
// every connection in this one place:
//   RoundEven(x [, n])   rounds to n decimals with halves going to the even neighbour
//   Year(d), Month(d), Day(d)   parts of a stored date (NULL for no date)
//   DateDiffDays(a, b)   whole days from date a to date b
//   DateAddDays(d, n)    the day n days after date d ("yyyy-mm-dd"; NULL for no date)
//   GbkLength(s)         bytes of s in GBK

struct sqlite3;

namespace db {

void registerFunctions(sqlite3* db);
double roundHalfEven(double value, int decimals);

} // namespace db
