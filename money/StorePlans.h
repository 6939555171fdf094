#pragma once
// The statements a money bill's store writes with, prepared once and run again with new values,
// and the names of its tables as SQL spells them, asked of the schema once per store.
//
// What it keeps true:
// - A statement is reset and its values cleared before each run, so no value of one run reaches
//   the next.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class Connection;
class Statement;
} // namespace db

namespace money {

// An empty text is stored as NULL, as an unchosen partner, clerk or account is.
inline QVariant OrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

class StorePlans {
public:
    explicit StorePlans(db::Connection& connection);
    ~StorePlans();

    // Runs `sql` with the values bound to its positional parameters in order.
    void run(const QString& sql, const QList<QVariant>& values);
    // The table as SQL names it (quoted, spelled as in the schema); an unknown table throws.
    const QString& table(const QString& name);

private:
    db::Connection& m_connection;
    QHash<QString, std::shared_ptr<db::Statement>> m_statements;
    QHash<QString, QString> m_tables;
};

} // namespace money
