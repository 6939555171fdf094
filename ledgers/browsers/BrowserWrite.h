#pragma once
// How the browsers write: an audit, an un-audit, a reversal or a stop is one transaction on the
// business connection (BEGIN IMMEDIATE, so a second workstation waits and then reads what the
// first one committed). A refusal tells the user and writes nothing; a failure at any statement
// or at the commit rolls everything back and shows the action's failure text. The money-bill
// browser writes the same way.

#include "bills/base/BillRecord.h"

#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace ledgers {

enum class WriteResult { Done, Refused, Failed };

// Runs `write` inside one transaction and commits it. `write` refuses through the Refuse
// functions below: the transaction is rolled back first, then the box is shown, so no box waits
// for the user while the database is held. Any other exception is a failure: rolled back,
// `failureText` shown (empty: the error's own text in the default error box).
WriteResult RunBrowserWrite(db::Connection& connection, const QString& failureText,
                            const std::function<void()>& write);

// The refusals of the browsers, each in its own kind of box, ending the write (outside a write
// they show the box at once and abandon the handler silently).
[[noreturn]] void RefuseInfo(const QString& text);    // the information box "信息"
[[noreturn]] void RefuseMessage(const QString& text); // a plain message box
[[noreturn]] void RefuseError(const QString& text);   // the error box

// A stored row with its column read again by name inside the write (the listing may be old).
bills::BillRecord ReadRow(db::Connection& connection, const QString& select, const QString& keyColumn,
                          const QString& key);

} // namespace ledgers
