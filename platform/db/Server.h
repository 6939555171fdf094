#pragma once
// The database server an installation names (ConSQL.ini [Server] Host, Port, User and the
// DbPassword setting), and the account sets kept on it as databases.
//
// What it keeps true:
// - A set on the server is opened through the target serverTarget(database); any other target is
//   a file. The password never appears in a target, a message or a log.
// - Fields left empty fall back to libpq's own defaults (PGHOST, PGPORT, PGUSER ...).
// - Creating a database copies a template database in one server command, so a new set is whole
//   or absent; dropping one is refused while anyone is connected to it.

#include <QString>

namespace db {

struct ServerSettings {
    QString host;
    QString port;
    QString user;
    QString password;
};

void setServer(const ServerSettings& settings);
ServerSettings server();

bool isServerTarget(const QString& target);
QString serverTarget(const QString& database);
QString serverDatabase(const QString& target);
// A database name the program may create: lower-case letters, digits and '_'.
bool isServerDatabaseName(const QString& name);

bool serverDatabaseExists(const QString& name);
void createServerDatabase(const QString& name, const QString& templateName);
// Refused (DbError) while any session is connected to it, unless evenInUse (throw-away databases).
void dropServerDatabase(const QString& name, bool evenInUse = false);
// The template database of a schema script, built on first use: named after the script, so each
// version of the schema has its own, and built aside and renamed when whole by one session while
// the others wait, so nobody copies a half-built template.
QString serverTemplateOf(const QByteArray& script);
void renameServerDatabase(const QString& from, const QString& to);
// Runs a script of several statements on a database of the server (the template's schema).
void runServerScript(const QString& database, const QString& script);
// Compacts a database and refreshes the statistics the server plans its queries by (VACUUM
// ANALYZE); it runs beside the sessions connected to it.
void vacuumServerDatabase(const QString& name);

} // namespace db
