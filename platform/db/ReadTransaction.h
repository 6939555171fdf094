#pragma once
// Several reads that run outside a write (the checks before a save) as one read transaction:
// the engine takes and drops its read lock (SQLite: the shared lock, and its look for a hot journal
// and a changed file) once for all of them instead of once per statement, and every read sees the
// same state of the database.
//
// What it keeps true:
// - It never writes: it ends with a rollback, and inside a transaction already open (a save's
//   write transaction) it does nothing at all.
// - While it is open another workstation cannot commit to a file set (a server set lets it commit
//   and keeps the snapshot), so it ends (end() or its scope) before anything waits for the user:
//   a message box, a question, a dialog.

namespace db {

class Connection;

class ReadTransaction {
public:
    explicit ReadTransaction(Connection& connection);
    ~ReadTransaction();
    ReadTransaction(const ReadTransaction&) = delete;
    ReadTransaction& operator=(const ReadTransaction&) = delete;

    // Ends the transaction early; later reads run on their own again.
    void end();

private:
    Connection& m_connection;
    bool m_open = false;
};

} // namespace db
