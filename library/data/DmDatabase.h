#pragma once
// The library's own data module: its two databases (system and business), their scratch
// queries, the library's message box, its settings component and its code tables. The library
// reaches it only through the global dmDatabase, which this program never sets: every routine
// that needs the module first checks the global and, without it, does what AbsentModuleTable
// says and nothing more (no crash, no message of its own).
//
// What it keeps true: statements written for the module's server (TOP, bracketed names, its
// column types) pass through Dialect() before they run, so a module over another engine can
// run them; the three transaction operations work on BusinessConnection only.

#include "platform/db/Connection.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Query;
}

namespace qv {

class TQvMsgdlg;

// The module's settings component.
struct TQvSysControl {
    // The input-helper mode: 0 pinyin, 1 wubi, 2 wubi strokes, 3 standard.
    int ImeType = 0;
    // Lookup codes whose selection shows only the first RowLimit rows.
    QStringList LimitedCodes;
    // Read through EffectiveRowLimit: a value below 30 stands for 100.
    int RowLimit = 100;
    // The line colour and the label colour of localised forms.
    QColor LineColor = QColor(0, 0, 0);
    QColor FontColor = QColor(0, 0, 128);
    // Read by the item-name picker: a given model narrows the search.
    bool MatchModel = false;

    // The row limit, writing 100 back first when the stored one is below 30.
    int EffectiveRowLimit();
};

// The simplified-to-traditional code table: two bytes per code from 0xA1A1 on.
struct TQvGB2BIG {
    QByteArray Table;
};

// The rights component: field names the user may not see.
struct TQvRight {
    QStringList ProtectedFields;
    bool IsProtected(const QString& fieldName) const;
};

// Statements written for the module's server reach the engine through here. The server itself
// runs them as written; a module over another engine rewrites them.
class LibrarySqlDialect {
public:
    virtual ~LibrarySqlDialect() = default;
    virtual QString Statement(const QString& serverSql) const { return serverSql; }
    // Any name (a sheet header, a layout's table) as the server's bracketed name: a "]" in it
    // is doubled, so nothing in the name ends it early.
    virtual QString QuoteName(const QString& name) const;
};

class TdmDatabase {
public:
    virtual ~TdmDatabase() = default;

    virtual db::Connection& SysDBConnection() = 0;
    virtual db::Connection& BusinessConnection() = 0;
    virtual db::Query& QryBusinessTemp() = 0;
    virtual db::Query& QrySystemTemp() = 0;
    virtual TQvMsgdlg& msgbox() = 0;
    virtual TQvSysControl& SysControl() = 0;
    virtual const TQvGB2BIG& GB2BIG() const = 0;
    virtual const TQvRight& Right() const = 0;
    virtual const LibrarySqlDialect& Dialect() const = 0;

    // A statement written for the module's server, as this module's engine runs it.
    QString Sql(const QString& serverSql) const { return Dialect().Statement(serverSql); }
    // A name checked against the business (or system) database's schema and bracketed for a
    // statement: the schema's spelling; DbError when the database has no such table or column.
    QString CheckedTable(const QString& table, bool systemDatabase = false);
    QString CheckedColumn(const QString& table, const QString& column, bool systemDatabase = false);

    // Commits an open transaction first (rolling it back when the commit fails), then begins a
    // new one; the result is always false.
    bool StartLibraryTransaction();
    void CommitLibraryTransaction();
    // Rolls back only when a transaction is open.
    void RollbackLibraryTransaction();
};

// The module the library works with; empty in this program.
extern TdmDatabase* dmDatabase;

// One row per library routine that needs the module: what it does while dmDatabase is empty.
struct AbsentModuleBehaviour {
    const char* routine;
    const char* withoutModule;
};
const std::vector<AbsentModuleBehaviour>& AbsentModuleTable();

} // namespace qv
