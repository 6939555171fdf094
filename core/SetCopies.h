#pragma once
// An account set's data carried whole from one database to another made from the same template,
// on either engine: the backup file of a set on the server, a restore onto the server, and a set
// moved between a file and the server all go through here, so each direction reads what the
// other writes.
//
// What it keeps true:
// - The source is read in one read transaction: the copy is one state of the set even while
//   workstations write to it (on the server, REPEATABLE READ).
// - The target is written in one transaction: every table of the source is emptied in the target
//   and refilled with every column, keys included (the engine numbers later rows after them). A
//   table the target lacks is made from the source's columns. A failure leaves the target as it
//   was.
// - A new database (a backup file, a server database) is whole before it gets its final name; a
//   failed one is removed.

#include "platform/db/Connection.h"

#include <QString>
#include <functional>

namespace core {

// Called before each table with its index and the number of tables.
using CopyStep = std::function<void(int index, int count)>;

// Whether a column (named as the source spells it) is copied.
using CopiedColumn = std::function<bool(const QString& column)>;

// Empties targetTable and fills it with the rows of sourceTable: the columns both tables have
// (names compared without case) that `copied` accepts (all when it is empty), several rows to a
// statement. Runs inside the caller's transaction on the target.
void CopyTableRows(db::Connection& source, db::Connection& target, const QString& sourceTable,
                   const QString& targetTable, const CopiedColumn& copied = {});

void CopySetData(db::Connection& source, db::Connection& target, const CopyStep& step = {});

// A new file `file` holding the set open on `source`, made from the empty set's database
// `templateFile` (the program folder's BusinessFileName). DbError on failure, with no file left.
void WriteSetFile(db::Connection& source, const QString& templateFile, const QString& file);

// A new database on the server, a copy of the template database `serverTemplate`, holding the set
// open on `source`; returns its name. DbError on failure, with no database left.
QString WriteServerSet(db::Connection& source, const QString& serverTemplate);

// Removes a database made for a set that is not to be used: a file with its lock file, or a
// database on the server whoever is connected to it. A failure is ignored (the server database is
// then left for its administrator).
void DiscardDatabaseFile(const QString& file);
void DiscardServerDatabase(const QString& database);

} // namespace core
