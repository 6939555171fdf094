/*
 * Saves and deletes a bill, its master row and the lines of one or more tables, inside one
 * transaction, calling the bill kind's hooks where stock and money effects are due. An edit first
 * reverses the stored lines, then writes the master, then the new lines, and finally settles the
 * sale cost; a delete has its money records removed and its lines reversed before the rows go. A
 * BillWrite carries the state of one operation between these steps and the hooks. Column
 * descriptions are cached across operations until the session or schema changes, while prepared
 * line statements last for one operation. Leaving before the commit, by refusal or by exception,
 * means that nothing is committed.
 */
#include "bills/base/BillStore.h"

#include "bills/posting/ExportStock.h"
#include "bills/posting/NextBillNo.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <memory>

namespace bills {

namespace {

const QString kConfirms = QStringLiteral("Confirms");
const QString kCheckStr = QStringLiteral("CheckStr");

// Line columns that the grid shows from the goods table and that are never copied into a line.
bool isLookupColumn(const QString& column)
{
    // Having Id in this list keeps it out of every written column set: an insert leaves it to the
    // table, and an update uses it only to find the row.
    for (const char* c : {"Id", "GoodsName", "Model", "Standard"})
        if (column.compare(QLatin1String(c), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Names cannot be bound as parameters, so those spliced into SQL are quoted here.
QString q(const QString& name)
{
    return db::quoteIdentifier(name);
}

// The schema's spelling of a column among the table's columns already read.
QString columnNamed(const db::Connection& connection, const QStringList& names, const QString& table,
                    const QString& column)
{
    for (const QString& c : names)
        if (c.compare(column, Qt::CaseInsensitive) == 0) return c;
    return connection.checkedColumn(table, column); // raises the schema's own error
}

} // namespace

const QString BillStore::NewBillText = QStringLiteral("新单");

BillStore::BillStore(db::Connection& connection, BillHooks& hooks) : m_connection(connection), m_hooks(hooks) {}

BillStore::~BillStore() = default;
// The posting object made by startWrite lives on the heap and moves along with its owner, so the
// Poster pointer copied with it still points to it.
BillStore::BillStore(BillStore&&) = default;

// A Poster set from outside is used as it is and not owned; otherwise one is created on the first
// write and kept for later ones.
BillWrite BillStore::startWrite()
{
    if (!Poster) {
        m_ownPoster = std::make_unique<TVLExportStock>(&m_connection);
        Poster = m_ownPoster.get();
    }
    BillWrite w(m_connection);
    w.Poster = Poster;
    w.MasterTable = MasterTable;
    w.DetailTable = DetailTable;
    return w;
}

// Save calls this before any line hook runs. Only the incoming lines are gathered, an item used on
// several lines is listed once for each, and a bill without items makes no call.
void BillStore::rememberGoodsProps(BillWrite& w, const QList<QList<BillRecord>>& lines)
{
    // Every line's rules ask whether its item is a service; one read answers the whole bill.
    QStringList goods;
    for (const QList<BillRecord>& table : lines)
        for (const BillRecord& line : table) {
            const QString id = line.text(QStringLiteral("GoodsId"));
            if (!id.isEmpty()) goods << id;
        }
    if (!goods.isEmpty()) w.Poster->RememberGoodsProps(goods);
}

// An empty text, blanks alone and the exact text 新单 all make Save draw a new number; anything else
// is looked up as a stored bill.
bool BillStore::IsUnsavedNumber(const QString& number)
{
    return number.trimmed().isEmpty() || number == NewBillText;
}

// The order matters: Save pairs these tables by position with the line lists it is given and with
// the stored lines, and takes the sale cost from position 0, the DetailTable.
QStringList BillStore::lineTables() const
{
    return QStringList{DetailTable} + ExtraLineTables;
}

// Save and Delete call this before they use the column cache. A change of either session or schema
// version drops every table's entry, because positions, quoted names and defaults could all be out
// of date.
void BillStore::forgetStaleColumns()
{
    const qint64 version = m_connection.schemaVersion();
    if (m_connection.sessionId() == m_columnsSession && version == m_schemaVersion) return;
    m_columns.clear();
    m_columnsSession = m_connection.sessionId();
    m_schemaVersion = version;
}

// Entries are keyed by the lower-case table name. The result refers into the cache, and adding
// another table may move it, so do not hold it across a further call.
const BillStore::TableColumns& BillStore::columnsOf(const QString& table)
{
    const QString key = table.toLower();
    auto it = m_columns.find(key);
    if (it != m_columns.end()) return *it;
    TableColumns cols;
    const QString checked = m_connection.checkedTable(table);
    cols.table = q(checked);
    // Defaults are the schema's own constants; evaluated once, all in one statement, so that an
    // empty entry stores the same value whether its line is inserted or updated in place.
    QStringList withDefault, defaultTexts;
    for (const db::ColumnInfo& c : m_connection.columnsOf(checked)) {
        // The lists names, quoted and lookup run in parallel, and positions gives the shared index
        // for a lower-case name.
        cols.positions.insert(c.name.toLower(), int(cols.names.size()));
        cols.names.append(c.name);
        cols.quoted.append(q(c.name));
        cols.lookup.append(isLookupColumn(c.name));
        if (c.name.compare(QLatin1String("Id"), Qt::CaseInsensitive) == 0) cols.idColumn = cols.quoted.last();
        // Every column gets an entry, so one without a default yields NULL when updateLine empties
        // it.
        cols.defaults.insert(c.name.toLower(), QVariant());
        if (c.defaultValue.isNull()) continue;
        withDefault.append(c.name.toLower());
        defaultTexts.append(c.defaultValue.toString());
    }
    if (!withDefault.isEmpty()) {
        // Two defaults 0 and 'A' give SELECT 0, 'A', and result column i belongs to
        // withDefault[i].
        db::Statement st(m_connection, QStringLiteral("SELECT ") + defaultTexts.join(QStringLiteral(", ")));
        if (st.step())
            for (int i = 0; i < withDefault.size(); ++i) cols.defaults.insert(withDefault[i], st.value(i));
    }
    return *m_columns.insert(key, cols);
}

// Returns an empty record when there is no such bill; openStored relies on that to notice a bill
// that has gone.
BillRecord BillStore::readStored(const QString& number)
{
    db::Statement st(m_connection, QStringLiteral("SELECT * FROM %1 WHERE %2 = :n")
                                       .arg(q(m_connection.checkedTable(MasterTable)),
                                            q(m_connection.checkedColumn(MasterTable, KeyColumn))));
    st.bind(QStringLiteral(":n"), number);
    if (!st.step()) return BillRecord();
    return BillRecord::fromStatement(st);
}

QList<BillRecord> BillStore::readStoredLines(const QString& table, const QString& number)
{
    const QString t = m_connection.checkedTable(table);
    // Id alone orders the lines unless the table has an ItemIndex; then ItemIndex comes first and
    // Id decides between equal ones.
    QString order = q(m_connection.checkedColumn(table, QStringLiteral("Id")));
    for (const QString& c : columnsOf(table).names)
        if (c.compare(QLatin1String("ItemIndex"), Qt::CaseInsensitive) == 0) order = q(c) + QStringLiteral(", ") + order;
    db::Statement st(m_connection, QStringLiteral("SELECT * FROM %1 WHERE %2 = :n ORDER BY %3")
                                       .arg(q(t), q(m_connection.checkedColumn(table, LineKeyColumn)), order));
    st.bind(QStringLiteral(":n"), number);
    QList<BillRecord> out;
    while (st.step()) out.append(BillRecord::fromStatement(st));
    return out;
}

// An empty result means the bill may be changed. The checks go from month-end closing to audit to
// reversal and the first hit gives the message. A column the table does not have reads as false or
// empty, so it never refuses.
QString BillStore::storedRefusal(const BillRecord& stored, bool deleting)
{
    if (stored.flag(kConfirms))
        return deleting ? QStringLiteral("单据已经月结,不能删除!") : QStringLiteral("单据已经月结,不能修改!");
    if (stored.text(kCheckStr) == QStringLiteral("已审核"))
        return deleting ? QStringLiteral("单据已经审核,不能删除!") : QStringLiteral("单据已经审核,不能修改!");
    // A reversed bill and its red copy cancel each other: changing either would post or take
    // back what the other already answers.
    if (!stored.text(QStringLiteral("ChongNo")).trimmed().isEmpty())
        return deleting ? QStringLiteral("此单已经红冲过了,不能删除!") : QStringLiteral("此单已经红冲过了,不能修改!");
    return QString();
}

// Set w.Deleting before the call, since it picks the wording of the refusal. A missing bill raises
// an error, while a refused one is reported here and gives false, so the caller only has to leave.
bool BillStore::openStored(BillWrite& w, const QString& number)
{
    w.Stored = readStored(number);
    if (w.Stored.isEmpty()) throw sys::Error(QStringLiteral("单据 %1 已不存在").arg(number));
    const QString refusal = storedRefusal(w.Stored, w.Deleting);
    if (!refusal.isEmpty()) {
        core::ShowInfo(refusal);
        return false;
    }
    // From here on the number is used in its stored spelling, not as it was passed in.
    w.BillNo = w.Stored.text(KeyColumn);
    w.StoredPosted = storedPosted(w.Stored);
    return true;
}

// Calls the hook for each stored line but leaves the rows themselves in place. The lists come back
// in lineTables order, and Save needs them later to tell which rows to update or delete.
// w.StoredPosted must be set by now, as openStored does.
QList<QList<BillRecord>> BillStore::reverseStoredLines(BillWrite& w)
{
    QList<QList<BillRecord>> out;
    for (const QString& t : lineTables()) {
        out.append(readStoredLines(t, w.BillNo));
        w.LineTable = t;
        for (int i = 0; i < out.last().size(); ++i) {
            w.LineNumber = i + 1;
            m_hooks.ReverseLine(w, out.last()[i]);
        }
    }
    return out;
}

// Tells whether the stored version was posted to stock. Save records that in IsRk, so a later
// change of the setting does not matter: a bill saved with Ischeck off has IsRk true and still
// counts as posted after Ischeck is turned on.
bool BillStore::storedPosted(const BillRecord& stored)
{
    if (m_hooks.AlwaysPostsStock()) return true;
    // Kinds without a stock flag (the orders) post nothing, so today's setting is all there is.
    if (!stored.has(QStringLiteral("IsRk"))) return !core::Session().AcctSettings.Ischeck;
    return stored.flag(QStringLiteral("IsRk"));
}

QString BillStore::drawNumber()
{
    // A bill kind without its prefix row is refused rather than numbered without one.
    const QString prefix = Prefix.isEmpty() ? BillPrefix(m_connection, MasterTable) : Prefix;
    return NextBillNo(m_connection, MasterTable, KeyColumn, prefix);
}

// Walks the table's columns, so values in w.Master that have no column are passed over. On an
// update, columns absent from w.Master keep what is stored, and empty values are written as they
// are, without the default that a line would get.
void BillStore::writeMaster(BillWrite& w)
{
    const TableColumns& cols = columnsOf(MasterTable);
    QStringList names;
    QList<QVariant> values;
    for (const QString& c : cols.names) {
        // The key is left out here because it is bound separately as :k, for an insert as a value
        // and for an update in the WHERE.
        if (c.compare(KeyColumn, Qt::CaseInsensitive) == 0 || !w.Master.has(c)) continue;
        const QVariant v = w.Master.value(c);
        if (w.IsNew && IsEmptyValue(v)) continue; // a new row keeps the table's default
        names.append(c);
        values.append(v);
    }
    const QString& table = cols.table;
    const QString key = q(columnNamed(m_connection, cols.names, MasterTable, KeyColumn));
    QString sql;
    if (w.IsNew) {
        QStringList cols2{key}, params{QStringLiteral(":k")};
        for (int i = 0; i < names.size(); ++i) {
            cols2.append(q(names[i]));
            params.append(QStringLiteral(":p%1").arg(i));
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols2.join(u','), params.join(u','));
    } else {
        if (names.isEmpty()) return;
        QStringList sets;
        for (int i = 0; i < names.size(); ++i) sets.append(q(names[i]) + QStringLiteral(" = :p%1").arg(i));
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :k").arg(table, sets.join(u','), key);
    }
    db::Statement st(m_connection, sql);
    st.bind(QStringLiteral(":k"), w.BillNo);
    for (int i = 0; i < values.size(); ++i) st.bind(QStringLiteral(":p%1").arg(i), values[i]);
    // No affected row means the bill vanished in the meantime; raising here stops the save before
    // any line is written.
    if (st.execute() != 1) throw sys::Error(QStringLiteral("单据 %1 已不存在").arg(w.BillNo));
}

// The SQL text is built only when the key is new. A reused statement is reset and its bindings
// cleared, so no value of the previous line carries over.
db::Statement& BillStore::prepared(const QString& key, const std::function<QString()>& sql)
{
    std::shared_ptr<db::Statement>& st = m_statements[key];
    if (!st) {
        st = std::make_shared<db::Statement>(m_connection, sql());
    } else {
        st->reset();
        st->clearBindings();
    }
    return *st;
}

// Picks the values of a line that have a writable column, ordered by column. The mapping is kept
// in cols and worked out again only when the list of names differs from the previous line's, so a
// run of alike lines pays for it once.
BillStore::LineValues BillStore::lineValues(const TableColumns& cols, const BillRecord& line, bool keepEmpty)
{
    const QStringList names = line.names();
    if (names != cols.lineNames) {
        QList<std::pair<int, int>> order;
        for (int i = 0; i < names.size(); ++i) {
            const int column = cols.positions.value(names[i].toLower(), -1);
            if (column >= 0 && !cols.lookup[column]) order.append({column, i});
        }
        // Sorting by column makes two lines with the same columns in a different order produce the
        // same shape, and so share a statement.
        std::sort(order.begin(), order.end());
        cols.lineNames = names;
        cols.lineOrder = order;
    }
    LineValues out;
    out.shape.reserve(cols.lineOrder.size());
    out.columns.reserve(cols.lineOrder.size());
    out.values.reserve(cols.lineOrder.size());
    for (const auto& [column, place] : cols.lineOrder) {
        const QVariant& v = line.valueAt(place);
        if (!keepEmpty && IsEmptyValue(v)) continue;
        // The shape holds one character for each written column, its index plus one so that none
        // is a null character: columns 2 and 5 give the codes 3 and 6.
        out.shape.append(QChar(char16_t(column + 1)));
        out.columns.append(column);
        out.values.append(v);
    }
    return out;
}

// Empty values are left out so that the table's defaults apply. Lines that fill the same columns
// share one statement: two lines with GoodsId and CostSum use the same one, and a third without
// CostSum prepares another.
void BillStore::insertLine(const QString& table, const BillRecord& line)
{
    const TableColumns& cols = columnsOf(table);
    const LineValues v = lineValues(cols, line, false);
    db::Statement& st = prepared(QStringLiteral("I") + cols.table + v.shape, [&] {
        QStringList names, params;
        for (int column : v.columns) {
            names.append(cols.quoted[column]);
            params.append(QStringLiteral("?"));
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(cols.table, names.join(u','), params.join(u','));
    });
    for (int i = 0; i < v.values.size(); ++i) st.bind(i + 1, v.values[i]);
    st.executeQueued();
}

void BillStore::updateLine(const QString& table, const BillRecord& line, const QVariant& id)
{
    const TableColumns& cols = columnsOf(table);
    // Empty values are kept here, unlike in an insert: leaving them out would let the old stored
    // value survive after the user cleared it.
    LineValues v = lineValues(cols, line, true);
    if (v.columns.isEmpty()) return;
    // An emptied entry stores the column's default, as it would in a new line.
    for (int i = 0; i < v.values.size(); ++i)
        if (IsEmptyValue(v.values[i])) v.values[i] = cols.defaults.value(cols.names[v.columns[i]].toLower());
    const QString idColumn =
        cols.idColumn.isEmpty() ? q(m_connection.checkedColumn(table, QStringLiteral("Id"))) : cols.idColumn;
    db::Statement& st = prepared(QStringLiteral("U") + cols.table + v.shape, [&] {
        QStringList sets;
        for (int column : v.columns) sets.append(cols.quoted[column] + QStringLiteral(" = ?"));
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(cols.table, sets.join(u','), idColumn);
    });
    for (int i = 0; i < v.values.size(); ++i) st.bind(i + 1, v.values[i]);
    // The id takes the last placeholder, after the SET values: with three values it is number 4.
    st.bind(int(v.values.size()) + 1, id);
    if (st.execute() != 1) throw sys::Error(QStringLiteral("明细行 %1 已不存在").arg(id.toString()));
}

// Brings one table's rows in line with the given list. With stored Ids 7, 8 and 9 and lines
// carrying 7, 7 and none, the first line updates row 7, the other two are inserted, and rows 8 and
// 9 are deleted. A new bill has no stored lines, so everything is inserted. The list is taken by
// value because the key and the hook change its lines.
void BillStore::writeLines(BillWrite& w, const QString& table, QList<BillRecord> lines,
                           const QList<BillRecord>& stored, qint64* costTotal)
{
    QSet<qint64> storedIds;
    for (const BillRecord& s : stored) storedIds.insert(s.value(QStringLiteral("Id")).toLongLong());
    QSet<qint64> kept;
    w.LineTable = table;
    for (int i = 0; i < lines.size(); ++i) {
        BillRecord& line = lines[i];
        line.set(LineKeyColumn, w.BillNo);
        w.LineNumber = i + 1;
        // The hook runs before the row is written, so what it changes in the line is stored, and
        // the cost is added up from the CostSum it leaves.
        m_hooks.WriteLine(w, line);
        if (costTotal) *costTotal += CostUnits(line.number(QStringLiteral("CostSum")));
        const QVariant idValue = line.value(QStringLiteral("Id"));
        const qint64 id = idValue.toLongLong();
        // A line keeps its Id only when it is one of this bill's stored lines (a copied bill's
        // lines carry the Ids of the bill they came from) and no earlier line claimed it.
        if (!IsEmptyValue(idValue) && storedIds.contains(id) && !kept.contains(id)) {
            kept.insert(id);
            updateLine(table, line, id);
        } else {
            insertLine(table, line);
        }
    }
    for (qint64 id : storedIds) {
        if (kept.contains(id)) continue;
        m_connection.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :id")
                                 .arg(q(m_connection.checkedTable(table)),
                                      q(m_connection.checkedColumn(table, QStringLiteral("Id")))),
                             {{QStringLiteral(":id"), id}});
    }
}

void SettleSaleCost(db::Connection& connection, const QString& masterTable, const QString& number, qint64 costTotal)
{
    // The money-ledger row of a sale carries the cost of the goods sold, a sales return the cost
    // taken back, totalled exactly to four decimals over the lines.
    const bool sale = masterTable.compare(QLatin1String("GoodsOut"), Qt::CaseInsensitive) == 0;
    const bool saleReturn = masterTable.compare(QLatin1String("GoodsOutT"), Qt::CaseInsensitive) == 0;
    if (!sale && !saleReturn) return;
    // A total of 123456 becomes 12.3456 for a sale and -12.3456 for a return.
    const double total = double(costTotal) / 10000.0;
    // This only updates, so the ledger row has to exist by now; that is why Save calls it after
    // AfterLines. Without such a row nothing changes.
    connection.execute(
        QStringLiteral("UPDATE FundGetPayDlt SET CostSum = :c WHERE FundBillNo = :n AND Optype = :t"),
        {{QStringLiteral(":c"), sale ? total : -total},
         {QStringLiteral(":n"), number},
         {QStringLiteral(":t"), sale ? QStringLiteral("销售出仓") : QStringLiteral("销售退货")}});
}

// Rounds a cost to whole ten-thousandths, halves away from zero, so 12.34567 gives 123457. Adding
// these integers avoids the drift of summing doubles.
qint64 CostUnits(double costSum)
{
    return std::llround(costSum * 10000.0);
}

namespace {

// Prepared statements live for one save or delete: the transaction they ran in has ended.
template <typename Cache> struct ClearOnExit {
    Cache& cache;
    ~ClearOnExit() { cache.clear(); }
};

} // namespace

BillStore::Result BillStore::Save(const QString& shownNumber, const QList<QList<BillRecord>>& lines)
{
    // The check runs before the transaction and outside the try block, so an exception from it
    // reaches the caller.
    if (!m_hooks.CheckBeforeSave()) return Result::Refused;
    // Declared outside the try block, so the cache is emptied after the transaction object is
    // gone, on every way out.
    ClearOnExit<decltype(m_statements)> clear{m_statements};
    try {
        db::Transaction transaction(m_connection);
        forgetStaleColumns();
        BillWrite w = startWrite();
        rememberGoodsProps(w, lines);
        w.IsNew = IsUnsavedNumber(shownNumber);
        // This governs the new version only; how the old one is reversed depends on StoredPosted.
        w.PostsNow = m_hooks.AlwaysPostsStock() || !core::Session().AcctSettings.Ischeck;
        const QStringList tables = lineTables();
        QList<QList<BillRecord>> storedLines;
        if (w.IsNew) {
            w.BillNo = drawNumber();
            // One empty list for each table keeps storedLines[i] valid below.
            for (int i = 0; i < tables.size(); ++i) storedLines.append(QList<BillRecord>());
        } else {
            if (!openStored(w, shownNumber)) return Result::Refused;
            // All old lines are reversed before the first new one is written, so the two versions
            // never count together.
            storedLines = reverseStoredLines(w);
        }
        // Set before the WriteMaster hook and only where the column exists; storedPosted reads it
        // at the next edit or deletion.
        for (const QString& c : columnsOf(MasterTable).names)
            if (c.compare(QLatin1String("IsRk"), Qt::CaseInsensitive) == 0) w.Master.set(c, w.PostsNow);
        m_hooks.WriteMaster(w);
        writeMaster(w);
        qint64 costTotal = 0;
        // A missing list counts as empty, which deletes all stored lines of that table. Only the
        // first table adds to the cost total.
        for (int i = 0; i < tables.size(); ++i)
            writeLines(w, tables[i], lines.value(i), storedLines[i], i == 0 ? &costTotal : nullptr);
        m_hooks.AfterLines(w);
        SettleSaleCost(m_connection, MasterTable, w.BillNo, costTotal);
        transaction.commit();
        // Set after the commit, so a failed save leaves the earlier number in place.
        m_savedNumber = w.BillNo;
        return Result::Done;
    } catch (const sys::EAbort&) {
        return Result::Refused;
    } catch (const std::exception&) {
        core::ShowInfo(QStringLiteral("存盘失败！"));
        return Result::Failed;
    }
}

BillStore::Result BillStore::Delete(const QString& number)
{
    ClearOnExit<decltype(m_statements)> clear{m_statements};
    try {
        db::Transaction transaction(m_connection);
        forgetStaleColumns();
        BillWrite w = startWrite();
        w.Deleting = true;
        if (!openStored(w, number)) return Result::Refused;
        m_hooks.DeleteMoneyRecords(w);
        // Must come before the deletes below, because it reads the lines from their tables.
        reverseStoredLines(w);
        m_connection.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :n")
                                 .arg(q(m_connection.checkedTable(MasterTable)),
                                      q(m_connection.checkedColumn(MasterTable, KeyColumn))),
                             {{QStringLiteral(":n"), w.BillNo}});
        for (const QString& t : lineTables())
            m_connection.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :n")
                                     .arg(q(m_connection.checkedTable(t)),
                                          q(m_connection.checkedColumn(t, LineKeyColumn))),
                                 {{QStringLiteral(":n"), w.BillNo}});
        transaction.commit();
        return Result::Done;
    } catch (const sys::EAbort&) {
        return Result::Refused;
    } catch (const std::exception&) {
        core::ShowInfo(QStringLiteral("删除出错！"));
        return Result::Failed;
    }
}

} // namespace bills
