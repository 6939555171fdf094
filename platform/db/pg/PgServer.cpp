// The server settings and the databases of sets on the server (Server.h).

#include "platform/db/DbError.h"
#include "platform/db/Server.h"
#include "platform/db/pg/PgSession.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <mutex>

namespace db {

namespace {

// Holds the process-wide server settings, guarded by the mutex, and does the work on whole
// databases: create, copy, rename, drop, run a script. Commands about a database go through a
// short session on the maintenance database, because the server will not drop or rename the
// database a session is in; scripts connect to the database itself. Both paths open their
// connection in connectTo, which reads the settings anew, so a change reaches only later sessions.
std::mutex g_mutex;
ServerSettings g_server;

const QString TargetPrefix = QStringLiteral("pgsql:");

// The maintenance database every server has, for commands about other databases.
const QString MaintenanceDatabase = QStringLiteral("postgres");

// A database name cannot be a bound parameter in CREATE, DROP or ALTER DATABASE, so it becomes
// part of the command text; a name outside the allowed pattern throws before any text is built.
QByteArray quotedName(const QString& name)
{
    if (!isServerDatabaseName(name)) throw DbError(QStringLiteral("数据库名称不合法: %1").arg(name));
    return '"' + name.toUtf8() + '"';
}

// PgSession does not close its connection, so the destructor does, also when run() throws.
struct Maintenance {
    pg::PgSession s;
    Maintenance() { s.conn = pg::connectTo(MaintenanceDatabase); }
    ~Maintenance() { PQfinish(s.conn); }
    void run(const QByteArray& sql)
    {
        PGresult* r = PQexec(s.conn, sql.constData());
        if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) pg::failWith(s, r);
        PQclear(r);
    }
};

} // namespace

void setServer(const ServerSettings& settings)
{
    std::lock_guard lock(g_mutex);
    g_server = settings;
}

ServerSettings server()
{
    std::lock_guard lock(g_mutex);
    return g_server;
}

bool isServerTarget(const QString& target)
{
    return target.startsWith(TargetPrefix);
}

QString serverTarget(const QString& database)
{
    return TargetPrefix + database;
}

// "pgsql:velmo_a" gives "velmo_a"; a target without the prefix gives a null string.
QString serverDatabase(const QString& target)
{
    return isServerTarget(target) ? target.mid(TargetPrefix.size()) : QString();
}

bool isServerDatabaseName(const QString& name)
{
    // One leading character plus up to 62 more makes 63, the server's usual limit for a name;
    // longer ones would be cut short there.
    static const QRegularExpression re(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    return re.match(name).hasMatch();
}

bool serverDatabaseExists(const QString& name)
{
    Maintenance m;
    const QByteArray n = name.toUtf8();
    const char* values[] = {n.constData()};
    PGresult* r = PQexecParams(m.s.conn, "SELECT 1 FROM pg_database WHERE datname = $1", 1, nullptr, values, nullptr,
                               nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) pg::failWith(m.s, r);
    const bool found = PQntuples(r) > 0;
    PQclear(r);
    return found;
}

void createServerDatabase(const QString& name, const QString& templateName)
{
    Maintenance m;
    // A new set is a copy of the template in one command: whole, or not there at all. Sets compare
    // text byte by byte and fold only ASCII letters, as on SQLite: the C locale.
    QByteArray sql = "CREATE DATABASE " + quotedName(name);
    // Only template0 may be copied with another encoding or locale; a copy of a named template
    // takes over that template's own.
    if (templateName.isEmpty())
        sql += " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'";
    else
        sql += " TEMPLATE " + quotedName(templateName);
    m.run(sql);
}

// Without evenInUse the drop fails while sessions are connected to the database; with it the
// server ends them first. A missing database is no error.
void dropServerDatabase(const QString& name, bool evenInUse)
{
    Maintenance m;
    m.run("DROP DATABASE IF EXISTS " + quotedName(name) + (evenInUse ? " WITH (FORCE)" : ""));
}

// The name comes from the script's hash, so a changed script gets a new template: "tpl_" plus 16
// hex digits is 20 characters, 24 with "_new".
QString serverTemplateOf(const QByteArray& script)
{
    const QString name = QStringLiteral("tpl_")
                         + QString::fromLatin1(QCryptographicHash::hash(script, QCryptographicHash::Sha1).toHex().left(16));
    if (serverDatabaseExists(name)) return name;
    Maintenance m;
    // Advisory locks belong to one database, and all builders take this one in the maintenance
    // database. Whoever waited here looks again below, since the template may have been finished
    // meanwhile.
    m.run("SELECT pg_advisory_lock(7736501)");
    // The session's end frees the lock, whatever happens here.
    if (!serverDatabaseExists(name)) {
        const QString building = name + QStringLiteral("_new");
        // Clears what an interrupted build left behind. The final name appears only with the
        // rename, after the script has succeeded, so a half-built template is never found under
        // it.
        dropServerDatabase(building, true);
        createServerDatabase(building, QString());
        runServerScript(building, QString::fromUtf8(script));
        renameServerDatabase(building, name);
    }
    return name;
}

// The server refuses this while a session is connected to the database, so runServerScript must
// have closed its own first.
void renameServerDatabase(const QString& from, const QString& to)
{
    Maintenance m;
    m.run("ALTER DATABASE " + quotedName(from) + " RENAME TO " + quotedName(to));
}

void runServerScript(const QString& database, const QString& script)
{
    pg::PgSession s;
    s.conn = pg::connectTo(database);
    PQsetNoticeProcessor(s.conn, [](void*, const char*) {}, nullptr);
    // Commands sent in one PQexec share a transaction unless the script has its own transaction
    // commands, and the first error stops the rest.
    PGresult* r = PQexec(s.conn, script.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    if (!ok) {
        try {
            pg::failWith(s, r);
        } catch (...) {
            PQfinish(s.conn);
            throw;
        }
    }
    PQclear(r);
    PQfinish(s.conn);
}

void vacuumServerDatabase(const QString& name)
{
    // VACUUM runs only outside a transaction, so it goes on a session of its own.
    runServerScript(name, QStringLiteral("VACUUM ANALYZE"));
}

namespace pg {

PGconn* connectTo(const QString& database)
{
    const ServerSettings settings = server();
    QList<QByteArray> keys, values;
    auto add = [&](const char* key, const QString& value) {
        // A setting left out falls back to libpq's own default.
        if (value.isEmpty()) return;
        keys << key;
        values << value.toUtf8();
    };
    add("host", settings.host);
    add("port", settings.port);
    add("user", settings.user);
    add("password", settings.password);
    add("dbname", database);
    add("client_encoding", QStringLiteral("UTF8"));
    add("application_name", QStringLiteral("velmo"));
    // ISO dates and shortest exact doubles whatever the server's defaults.
    add("options", QStringLiteral("-c DateStyle=ISO -c extra_float_digits=1 -c TimeZone=UTC"));
    // These pointers borrow from keys and values, which must live until the connect call returns;
    // libpq finds the end by the null entry.
    std::vector<const char*> k, v;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(k.data(), v.data(), 0);
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish, which is due
        // even after a failed connect.
        const QString text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        throw DbError(QStringLiteral("无法连接数据库服务器 (%1): %2").arg(database, text));
    }
    return conn;
}

} // namespace pg

} // namespace db
