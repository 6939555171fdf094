#pragma once
// What generated books must satisfy before any figure is taken from them, asked of the file
// itself with SQL: every goods-ledger row has its bill line and master (same goods, storage, line
// number and date), every line that moves stock has its ledger row, every line its master, every
// money-ledger row its bill; every stock row equals its opening plus its goods-ledger rows; every
// account its opening plus its money-ledger rows; every partner's ledger balance its open bills
// (less the money received or paid and not yet allocated). The bill kinds' table says which
// tables each kind fills.

#include <QStringList>

struct sqlite3;

namespace bench::books {

// One text per failed rule, naming how many rows fail it and the first of them; empty when the
// books are sound.
QStringList CheckBooks(sqlite3* db);

} // namespace bench::books
