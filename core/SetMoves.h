#pragma once
// A set moved from its file onto the installation's server, or from the server back into a file
// (the firm's way up when it outgrows a file share, and its way back): the chooser's "迁移".
//
// What it keeps true:
// - Only while nobody has the set open: the set is held exclusively for the whole move.
// - The set's data travel as a backup does (core/SetCopies.h), so a moved set holds what a
//   backup and restore would give.
// - One step switches the set over: the marker file (ServerSetFileName) appearing or going, once
//   the new database is complete; the index row's DbName follows. Until then the set is where it
//   was, and any failure removes what was made. The old database goes only after the switch.

#include "platform/db/Connection.h"

#include <QString>

namespace core {

enum class MoveResult { Moved, SetInUse, Failed };

// The set `code` under dataRoot, a file, onto the server as a copy of the template database
// serverTemplate.
MoveResult moveSetToServer(db::Connection& index, const QString& dataRoot, const QString& code,
                           const QString& serverTemplate, QString* error = nullptr);
// The set `code` under dataRoot, on the server, into a file made from the empty set's database
// templateFile.
MoveResult moveSetToFile(db::Connection& index, const QString& dataRoot, const QString& code,
                         const QString& templateFile, QString* error = nullptr);

} // namespace core
