#pragma once
// The one place where a goods bill reaches the database: the save and the delete of every bill
// kind, each in one transaction on the connection it is given. The bill's own rules come in
// through BillHooks; the window (or a test) hands over the number shown and the lines.
//
// What it keeps true:
// - Everything of a save or a delete is written or nothing is: a failure at any statement or
//   at the commit rolls the whole transaction back and tells the user ("存盘失败！" or
//   "删除出错！"); the caller's entries and the shown bill stay as they were.
// - A new bill draws its number inside the save's write transaction, so two workstations
//   cannot draw the same number; an edited bill keeps its number.
// - Undoing a stored bill (edit and delete) walks the lines as stored, not as shown, and follows
//   the bill's own stock flag IsRk (or the kind's AlwaysPostsStock), not today's setting.
// - A stored line that is still on screen keeps its Id: it is updated in place; new lines are
//   inserted, lines taken off the bill are deleted.
// - A bill whose stored row is gone, audited, reversed (or a red copy) or in a closed month is
//   never written.

#include "bills/base/BillHooks.h"

#include <QHash>
#include <QList>
#include <functional>
#include <memory>

namespace db {
class Connection;
class Statement;
} // namespace db

namespace bills {

// The cost a sale (or a sales return) carries on its money-ledger row: `costTotal` is the lines'
// CostSum summed in units of CostUnits, so the total is exact to four decimals. Other bill kinds
// are left alone.
void SettleSaleCost(db::Connection& connection, const QString& masterTable, const QString& number, qint64 costTotal);
qint64 CostUnits(double costSum);

class BillStore {
public:
    BillStore(db::Connection& connection, BillHooks& hooks);
    ~BillStore();
    BillStore(BillStore&&);

    QString MasterTable;
    QString DetailTable;
    QString KeyColumn = QStringLiteral("BillNo");     // the master's number column
    QString LineKeyColumn = QStringLiteral("BillNo"); // the lines' number column
    // A fixed number prefix; empty: the BillType row of MasterTable gives it.
    QString Prefix;
    // Line tables saved and deleted with the bill after DetailTable (a second grid).
    QStringList ExtraLineTables;
    // The posting component the hooks use (the window's own); without one the store makes its
    // own on its connection.
    TVLExportStock* Poster = nullptr;

    enum class Result { Done, Refused, Failed };

    // Saves the bill shown under `shownNumber` (empty or "新单": a new bill). `lines` holds one
    // list per line table, DetailTable first, in screen order.
    Result Save(const QString& shownNumber, const QList<QList<BillRecord>>& lines);
    // The number the last successful save stored.
    const QString& SavedNumber() const { return m_savedNumber; }
    // Deletes the stored bill and undoes what it posted.
    Result Delete(const QString& number);

    // Empty and "新单" both mean that no stored bill is shown.
    static bool IsUnsavedNumber(const QString& number);
    static const QString NewBillText; // "新单"

private:
    struct TableColumns {
        QString table;          // the schema's spelling, quoted
        QStringList names;      // the columns a line may write, in table order
        QStringList quoted;     // the same, quoted for SQL
        QHash<QString, int> positions;     // by lower-case name: the place in names
        QHash<QString, QVariant> defaults; // by lower-case name: the column's default value
        QList<bool> lookup;     // per column: shown from the goods table, never written
        QString idColumn;       // the line key "Id" as the schema spells it, quoted
        // The names of the last line written and, in table order, each written column with the
        // place of its value in that line: lines of one grid name their values alike.
        mutable QStringList lineNames;
        mutable QList<std::pair<int, int>> lineOrder;
    };
    // The columns of a line the table has, in table order, with their values.
    struct LineValues {
        QString shape;          // which columns: the key of the statement that writes them
        QList<int> columns;
        QList<QVariant> values;
    };

    BillWrite startWrite();
    void rememberGoodsProps(BillWrite& w, const QList<QList<BillRecord>>& lines);
    QStringList lineTables() const;
    const TableColumns& columnsOf(const QString& table);
    // Forgets the column lists when the schema changed (on any workstation) or the connection
    // opened another file since they were read; run inside the save's or delete's transaction.
    void forgetStaleColumns();
    BillRecord readStored(const QString& number);
    QList<BillRecord> readStoredLines(const QString& table, const QString& number);
    // The refusal text when the stored bill may not change (empty when it may).
    static QString storedRefusal(const BillRecord& stored, bool deleting);
    bool storedPosted(const BillRecord& stored);
    // Reads the stored bill into w (refused with its message when it may not change).
    bool openStored(BillWrite& w, const QString& number);
    // Undoes every stored line, table by table; returns them.
    QList<QList<BillRecord>> reverseStoredLines(BillWrite& w);
    QString drawNumber();
    void writeMaster(BillWrite& w);
    void writeLines(BillWrite& w, const QString& table, QList<BillRecord> lines,
                    const QList<BillRecord>& stored, qint64* costTotal);
    void insertLine(const QString& table, const BillRecord& line);
    void updateLine(const QString& table, const BillRecord& line, const QVariant& id);
    static LineValues lineValues(const TableColumns& cols, const BillRecord& line, bool keepEmpty);
    // A statement prepared once per save or delete and run again for every line; `key` names
    // it, `sql` builds its text the first time.
    db::Statement& prepared(const QString& key, const std::function<QString()>& sql);

    db::Connection& m_connection;
    BillHooks& m_hooks;
    QString m_savedNumber;
    // Column lists are kept from save to save while the schema stays as it was.
    QHash<QString, TableColumns> m_columns;
    quint64 m_columnsSession = 0;
    qint64 m_schemaVersion = -1;
    QHash<QString, std::shared_ptr<db::Statement>> m_statements;
    std::unique_ptr<TVLExportStock> m_ownPoster;
};

} // namespace bills
