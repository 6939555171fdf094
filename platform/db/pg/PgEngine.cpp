/*
 * Runs the program's statements on a PostgreSQL connection through libpq while answering in
 * SQLite's terms: its error codes, value forms and numbering of new rows. PgEngine opens the
 * connection and prepares statements; each statement shares the PgSession, which holds the
 * connection, the name dictionaries and the pipeline. Writes inside a transaction may be queued
 * without waiting for their answers, so whatever needs a direct answer has to settle the queue
 * first. Failures go through failWith, which frees the result and throws. Tables whose identity
 * keys were given by hand are remembered in keyedTables and have their sequences moved on before a
 * commit or their next insert.
 */
#include "platform/db/pg/PgEngine.h"

#include "platform/db/DbError.h"
#include "platform/db/Server.h"
#include "platform/db/pg/PgDialect.h"
#include "platform/db/pg/PgSchema.h"
#include "platform/db/pg/PgSession.h"

#include <QLocale>
#include <QRegularExpression>

#include <optional>

namespace db::pg {

namespace {

// Type numbers of the server's built-in types (pg_type.dat).
constexpr Oid BoolOid = 16, ByteaOid = 17, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23, OidOid = 26, Float4Oid = 700,
              Float8Oid = 701, DateOid = 1082, TimestampOid = 1114, TimestampTzOid = 1184, NumericOid = 1700;

// With isDateType, decides for which parameters an empty bound text becomes null.
bool isNumberType(Oid t)
{
    return t == Int8Oid || t == Int2Oid || t == Int4Oid || t == Float4Oid || t == Float8Oid || t == NumericOid
           || t == OidOid;
}

bool isDateType(Oid t)
{
    return t == DateOid || t == TimestampOid || t == TimestampTzOid;
}

// SQLite's codes for the failures the program tells apart.
int sqliteCode(const char* state)
{
    // A failure without a state, such as a lost connection, compares as empty text and ends as the
    // general code 1.
    const QByteArray s(state ? state : "");
    // Lock not available, deadlock and serialization failure all mean that another session was in
    // the way, so they read as busy.
    if (s == "55P03" || s == "40P01" || s == "40001") return 5; // SQLITE_BUSY
    if (s == "23505") return 2067;                              // SQLITE_CONSTRAINT_UNIQUE
    if (s == "23502") return 1299;                              // SQLITE_CONSTRAINT_NOTNULL
    // The class prefix has to come after the two exact states above, or it would swallow them; a
    // foreign key failure, 23503, ends up here as 19.
    if (s.startsWith("23")) return 19;                          // SQLITE_CONSTRAINT
    return 1;
}

// Opening brackets are skipped along with spaces, so "(SELECT 1)" counts as SELECT. The result is
// upper case, which the comparisons in prepare rely on.
QString firstWord(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && (sql.at(i).isSpace() || sql.at(i) == u'(')) ++i;
    qsizetype j = i;
    while (j < sql.size() && sql.at(j).isLetter()) ++j;
    return sql.mid(i, j - i).toUpper();
}

// The table an insert writes into and the columns it gives values for (every column when it
// names none), in lower case: an insert that gives the identity column its value has to move the
// table's numbering on, which the server does not do by itself.
struct InsertTarget {
    QString table;
    bool everyColumn = false;
    QStringList columns;
};

QString unquotedName(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    // The program's quoted names are the template's names too, which the server folds.
    return name.toLower();
}

// Reads the target from the program's own text: INSERT INTO Bills(BillNo, "Qty") gives table bills
// and columns billno and qty. A text the pattern does not match gives nullopt, and no numbering is
// followed for it.
std::optional<InsertTarget> insertTarget(const QString& sql)
{
    static const QRegularExpression insert(
        QStringLiteral("^\\s*INSERT\\s+INTO\\s+(\"(?:[^\"]|\"\")+\"|[A-Za-z_][A-Za-z0-9_]*)\\s*(?:\\(([^()]*)\\))?\\s*(\\w*)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = insert.match(sql);
    if (!m.hasMatch()) return std::nullopt;
    InsertTarget t;
    t.table = unquotedName(m.captured(1));
    if (m.capturedLength(2) > 0) {
        for (const QString& column : m.captured(2).split(u','))
            t.columns << unquotedName(column);
    } else {
        // Without a column list the values cover the whole row, except for DEFAULT VALUES, which
        // gives none, so the server draws the key itself.
        t.everyColumn = m.captured(3).compare(QLatin1String("DEFAULT"), Qt::CaseInsensitive) != 0;
    }
    return t;
}

// Commit makes pending numbering move on first, and Definition drops the cached identities. Either
// one keeps a statement out of the pipeline.
enum class Control { None, Commit, Definition };

// One statement prepared on the server under its own name. It owns the description, which gives
// parameter and column types before any run, and the result of its latest run, which libpq holds
// complete in memory. Sharing the session keeps that object, and so the address used as the cache
// key, alive as long as the statement.
class PgStatement : public EngineStatement {
public:
    PgStatement(std::shared_ptr<PgSession> session, QByteArray name, Translation translation, PGresult* description,
                bool countsAsWrite, bool readOnly, std::optional<ServerDdl> ddl, std::optional<InsertTarget> insert,
                Control control, bool rollback)
        : m_s(std::move(session)), m_name(std::move(name)), m_t(std::move(translation)), m_desc(description),
          m_countsAsWrite(countsAsWrite), m_readOnly(readOnly), m_ddl(std::move(ddl)), m_insert(std::move(insert)),
          m_control(control), m_rollback(rollback)
    {
        // The program binds a name once: every $n of that name takes the value.
        for (int p = 0; p < m_t.parameters.size(); ++p) {
            const QString& name = m_t.parameters.at(p);
            // An unnamed parameter is never merged with another. For ":a, :b, :a" the names become
            // [:a, :b] and the slots [[0, 2], [1]], so parameterCount is 2 while the server sees
            // three.
            const qsizetype known = name.isEmpty() ? -1 : m_names.indexOf(name);
            if (known >= 0) {
                m_slots[known].append(p);
            } else {
                m_names.append(name);
                m_slots.append(QList<int>{p});
            }
        }
        const int n = PQnparams(m_desc);
        m_values.resize(n);
        // A parameter that has not been bound is sent as null.
        m_null.fill(true, n);
        m_binary.fill(false, n);
        m_types.resize(n);
        for (int i = 0; i < n; ++i) m_types[i] = PQparamtype(m_desc, i);
        m_columnNames.reserve(PQnfields(m_desc));
        for (int c = 0; c < PQnfields(m_desc); ++c) {
            const QString folded = QString::fromUtf8(PQfname(m_desc, c));
            const auto own = m_t.spellings.constFind(folded);
            const auto [table, column] = origin(c);
            // The table's spelling applies only when the column kept its name; an alias that
            // differs from it must not be replaced.
            const QString ofTable = column == folded ? m_s->columnSpellings.value(table + u'.' + column) : QString();
            // The statement's own spelling comes first, then the one recorded for that table's
            // column, then the session's general dictionary.
            m_columnNames << (own != m_t.spellings.constEnd() ? *own : !ofTable.isEmpty() ? ofTable : m_s->spelled(folded));
        }
    }
    ~PgStatement() override
    {
        PQclear(m_result);
        PQclear(m_desc);
        // No SQL is sent from here, as a pipeline may be open or the transaction may have failed.
        // The name waits for flushReleased in a later prepare. With the connection gone, the
        // server has dropped the statement already.
        if (m_s->conn) m_s->released << QString::fromLatin1(m_name);
    }

    const void* session() const override { return m_s.get(); }
    int parameterCount() const override { return int(m_names.size()); }
    QString parameterName(int index) const override { return m_names.value(index - 1); }

    // Index counts from 1 over the distinct names, not over the server's $n; the value goes to
    // each place its name occurs.
    void bind(int index, const QVariant& value) override
    {
        if (index < 1 || index > m_names.size()) throw DbError(QStringLiteral("参数序号超出范围: %1").arg(index));
        for (int position : std::as_const(m_slots[index - 1])) bindPosition(position, value);
    }

    void bindPosition(int i, const QVariant& value)
    {
        if (i >= m_values.size()) return;
        // Cleared first, because the same slot may have held bytes in an earlier binding.
        m_binary[i] = false;
        if (value.isNull()) {
            m_null[i] = true;
            return;
        }
        QByteArray text;
        switch (value.metaType().id()) {
        case QMetaType::Double:
        case QMetaType::Float: {
            // Written as the shortest text that reads back to the same double; the server has its
            // own words for the values that are not finite.
            const double d = value.toDouble();
            if (std::isnan(d)) text = "NaN";
            else if (std::isinf(d)) text = d > 0 ? "Infinity" : "-Infinity";
            else text = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
            break;
        }
        case QMetaType::QByteArray:
            text = value.toByteArray();
            // Bytes travel in binary format, so zero bytes and bytes that are not valid text
            // arrive unchanged and need no escaping.
            m_binary[i] = true;
            break;
        default:
            text = value.toString().toUtf8();
            break;
        }
        // An empty text where the statement wants a number or a date is no value, as the
        // program's readers take it on SQLite.
        if (text.isEmpty() && !m_binary[i] && (isNumberType(m_types[i]) || isDateType(m_types[i]))) {
            m_null[i] = true;
            return;
        }
        m_values[i] = text;
        m_null[i] = false;
    }

    // The old values stay in memory, but arguments() passes a null pointer for a slot marked null.
    void clearBindings() override { m_null.fill(true); }

    // The first call runs the statement and later ones move through the rows held in memory. With
    // two rows m_row goes from -1 to 0 and 1, each answering true, and then to 2 with false.
    bool step() override
    {
        if (!m_result) run();
        if (m_hasRows && m_row + 1 < m_rows) {
            ++m_row;
            return true;
        }
        // Parking the row past the end makes isNull and value answer null, and the result that is
        // still held prevents a new run until reset.
        m_row = m_rows;
        return false;
    }

    // Drops the result so that the next step runs again; the bindings stay. PQclear accepts null,
    // so resetting twice does no harm.
    void reset() override
    {
        PQclear(m_result);
        m_result = nullptr;
        m_row = -1;
        m_rows = 0;
        m_hasRows = false;
    }
    int changes() const override { return m_changes; }
    bool isReadOnly() const override { return m_readOnly; }
    bool countsAsWrite() const override { return m_countsAsWrite; }

    int columnCount() const override { return PQnfields(m_desc); }
    QString columnName(int column) const override { return m_columnNames.value(column); }
    bool isNull(int column) const override { return !current() || PQgetisnull(m_result, m_row, column); }

    QVariant value(int column) const override
    {
        if (isNull(column)) return QVariant();
        // Results are requested in text format, so what follows reads text for every type. The
        // pointer belongs to the result and is valid until reset.
        const char* p = PQgetvalue(m_result, m_row, column);
        const int length = PQgetlength(m_result, m_row, column);
        switch (PQftype(m_desc, column)) {
        case Int2Oid:
        case Int4Oid:
        case Int8Oid:
        case OidOid:
            return QVariant(qlonglong(QByteArray::fromRawData(p, length).toLongLong()));
        case Float4Oid:
        case Float8Oid:
            return QVariant(QByteArray::fromRawData(p, length).toDouble());
        case NumericOid: {
            const QByteArray b = QByteArray::fromRawData(p, length);
            bool ok = false;
            // Whole numbers stay integers: 12 gives the integer 12 and 12.50 a double. One too
            // long for 64 bits fails the conversion and becomes a double as well.
            if (!b.contains('.') && !b.contains('e') && !b.contains('N')) {
                const qlonglong v = b.toLongLong(&ok);
                if (ok) return QVariant(v);
            }
            return QVariant(b.toDouble());
        }
        case BoolOid:
            // The server writes t or f; the program gets 1 or 0, as it would from SQLite.
            return QVariant(qlonglong(p[0] == 't' ? 1 : 0));
        case DateOid:
        case TimestampOid:
        case TimestampTzOid: {
            // The layer's two forms: the day alone at midnight, else to the second.
            QString text = QString::fromLatin1(p, std::min(length, 19));
            // The first 19 characters run from the year to the second, so fractions and the zone
            // are already cut off. A midnight time is dropped too, leaving the 10 characters of
            // the day.
            if (text.endsWith(QLatin1String(" 00:00:00"))) text.truncate(10);
            return QVariant(text);
        }
        case ByteaOid: {
            size_t n = 0;
            unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(p), &n);
            // Copied before the free below, because libpq allocated the decoded bytes and they
            // must go back through PQfreemem.
            QByteArray out(reinterpret_cast<const char*>(raw), qsizetype(n));
            PQfreemem(raw);
            return QVariant(out);
        }
        default:
            return QVariant(QString::fromUtf8(p, length));
        }
    }

    // The type as the schema declared it, found under "table.column" in lower case. A computed
    // column has no origin and gives an empty text.
    QString declaredType(int column) const override
    {
        const auto [table, name] = origin(column);
        return table.isEmpty() ? QString() : m_s->decls.value(table + u'.' + name);
    }
    QString originTable(int column) const override { return m_s->spelled(origin(column).first); }
    QString originColumn(int column) const override
    {
        const auto [table, name] = origin(column);
        const QString spelling = m_s->columnSpellings.value(table + u'.' + name);
        return spelling.isEmpty() ? m_s->spelled(name) : spelling;
    }

private:
    bool current() const { return m_result && m_hasRows && m_row >= 0 && m_row < m_rows; }

    // The table and column behind a result column, in lower case and seen through views. It relies
    // on prepare having loaded the relation's origins; otherwise it answers an empty pair, as it
    // does for a computed column.
    std::pair<QString, QString> origin(int column) const
    {
        const Oid table = PQftable(m_desc, column);
        const int attribute = PQftablecol(m_desc, column);
        if (table == InvalidOid || attribute <= 0) return {};
        const auto it = m_s->origins.constFind(table);
        if (it == m_s->origins.constEnd()) return {};
        return it->value(attribute - 1);
    }

    // The bound values as libpq takes them.
    struct Arguments {
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
    };
    Arguments arguments() const
    {
        const int n = int(m_values.size());
        // The pointers refer to m_values, so the arguments must be used before anything is bound
        // again.
        Arguments a{std::vector<const char*>(size_t(n), nullptr), std::vector<int>(size_t(n), 0),
                    std::vector<int>(size_t(n), 0)};
        for (int i = 0; i < n; ++i) {
            if (m_null[i]) continue;
            a.values[size_t(i)] = m_values[i].constData();
            a.lengths[size_t(i)] = int(m_values[i].size());
            a.formats[size_t(i)] = m_binary[i] ? 1 : 0;
        }
        return a;
    }

    bool send(const Arguments& a)
    {
        return PQsendQueryPrepared(m_s->conn, m_name.constData(), int(a.values.size()), a.values.data(),
                                   a.lengths.data(), a.formats.data(), 0) == 1;
    }

    // Whether running it needs nothing of the session but the server's answer: no numbering to
    // move on, no definition to remember.
    bool plain() const
    {
        return m_control == Control::None && !m_ddl && !(m_insert && m_s->keyedTables.contains(m_insert->table));
    }

public:
    // Sends the write without waiting for its answer and returns true; false means nothing was
    // sent and the caller has to step it. After true the caller must not step it, since no result
    // is held and step would run it again. A failure shows up later, when the queue is settled.
    bool sendQueued() override
    {
        if (!m_countsAsWrite || !plain() || m_rollback) return false;
        // Outside a transaction a write would commit by itself, so queueing starts only inside
        // one. The status is checked just for the first, because an open pipeline may report
        // itself as active.
        if (m_s->queued == 0 && PQtransactionStatus(m_s->conn) != PQTRANS_INTRANS) return false;
        // An insert that gives the identity column its own value has its numbering moved on
        // after it has run: that one waits for its answer.
        if (m_insert) {
            // identityOf may have to ask the server, which libpq does not allow while a pipeline
            // is open, so only a table already looked up can join the queue.
            if (m_s->queued > 0 && !m_s->identities.contains(m_insert->table)) return false;
            const PgSession::Identity* identity = m_s->identityOf(m_insert->table);
            if (identity && (m_insert->everyColumn || m_insert->columns.contains(identity->column))) return false;
        }
        if (m_s->queued == 0 && PQenterPipelineMode(m_s->conn) != 1) return false;
        reset();
        if (!send(arguments())) {
            // Counted although it failed: settle returns at once for an empty queue and would
            // leave the connection in pipeline mode if this was the first write.
            ++m_s->queued;
            m_s->settle(false);
            failWith(*m_s, nullptr);
        }
        ++m_s->queued;
        // The number of rows is not known until the answers are read, so a queued write reports
        // none.
        m_changes = 0;
        return true;
    }

private:
    void run()
    {
        const Arguments a = arguments();
        PGresult* r = nullptr;
        // Otherwise the queue is settled first, because session work or a rollback cannot be mixed
        // into the pipeline.
        if (m_s->queued > 0 && plain() && !m_rollback) {
            // Behind queued writes: sent after them, so one round trip answers them all.
            if (!send(a)) {
                m_s->settle(false);
                failWith(*m_s, nullptr);
            }
            PGresult* failure = nullptr;
            r = m_s->finishPipeline(true, &failure);
            // An earlier write failed, so this statement's own answer only says that it was
            // skipped. The exception raised here reports that write, not this statement.
            if (failure) {
                PQclear(r);
                m_changes = 0;
                failWith(*m_s, failure);
            }
        } else {
            // A rollback discards what failed in the queue; anything else raises it before
            // running.
            m_s->settle(!m_rollback);
            // Keys given earlier in the transaction are accounted for before anyone can draw a number.
            if (m_control == Control::Commit) m_s->advanceKeyedTables();
            // Without this an insert that draws its number could collide with a key given earlier
            // in the transaction.
            if (m_insert && m_s->keyedTables.contains(m_insert->table)) m_s->advanceIdentity(m_insert->table);
            r = PQexecPrepared(m_s->conn, m_name.constData(), int(a.values.size()), a.values.data(), a.lengths.data(),
                               a.formats.data(), 0);
        }
        // A missing result reads as a fatal error, so a connection that broke in the pipeline is
        // caught here too.
        const ExecStatusType status = PQresultStatus(r);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            m_changes = 0;
            failWith(*m_s, r);
        }
        m_result = r;
        m_hasRows = status == PGRES_TUPLES_OK;
        m_rows = m_hasRows ? PQntuples(r) : 0;
        m_row = -1;
        // Commands without a row count, such as BEGIN, give an empty text, which converts to 0.
        m_changes = QByteArray(PQcmdTuples(r)).toInt();
        m_s->lastChanges = m_changes;
        if (m_ddl) m_s->remember(*m_ddl);
        // A definition may add, drop or rename an identity column, so the cached answers,
        // including those for tables without one, are asked for again.
        if (m_ddl || m_control == Control::Definition) m_s->identities.clear();
        if (m_insert && m_changes > 0) noteGivenKeys();
        // Whatever the transaction keyed is committed with its numbering moved on, or gone.
        if (PQtransactionStatus(m_s->conn) == PQTRANS_IDLE) m_s->keyedTables.clear();
    }

    // Called after an insert that changed rows. If the identity column was among the given values,
    // its sequence is moved on at once outside a transaction, or the table is noted for the commit
    // or its next insert.
    void noteGivenKeys()
    {
        const PgSession::Identity* identity = m_s->identityOf(m_insert->table);
        if (!identity || !(m_insert->everyColumn || m_insert->columns.contains(identity->column))) return;
        // Inside a transaction once per table, however many rows a load gives keys to.
        if (PQtransactionStatus(m_s->conn) == PQTRANS_IDLE) m_s->advanceIdentity(m_insert->table);
        else m_s->keyedTables.insert(m_insert->table);
    }

    std::shared_ptr<PgSession> m_s;
    QByteArray m_name;
    Translation m_t;
    PGresult* m_desc;
    PGresult* m_result = nullptr;
    bool m_countsAsWrite;
    bool m_readOnly;
    // Values, null marks, formats and types are indexed by the server's $n from 0 and have the
    // same length.
    QList<QByteArray> m_values;
    QList<bool> m_null, m_binary;
    QList<Oid> m_types;
    std::optional<ServerDdl> m_ddl;
    std::optional<InsertTarget> m_insert;
    Control m_control;
    bool m_rollback; // ROLLBACK, ROLLBACK TO: what was queued before it is discarded unread
    QStringList m_names;          // the program's parameters, each name once
    QList<QList<int>> m_slots;    // the $n (0-based) of each
    QStringList m_columnNames;
    // -1 before the first row and m_rows after the last; current() is true only in between.
    int m_row = -1;
    int m_rows = 0;
    bool m_hasRows = false;
    int m_changes = 0;
};

// A view's column and the table column it shows (InvalidOid for a computed one).
struct ViewColumn {
    int number = 0;
    Oid table = InvalidOid;
    int column = 0;
};

// The columns of a view from its stored query (pg_rewrite.ev_action as text): the top query's
// target list, whose entries name their origin as the server worked it out when the view was
// made. Nodes are {NAME :field value ...}, lists (...); a backslash escapes the next character.
QList<ViewColumn> viewColumns(const QByteArray& tree)
{
    QList<ViewColumn> out;
    // Levels while walking the text: the outer list is 1, the query node 2, its target list 3 and
    // an entry 4. Nodes inside an entry lie deeper, so their fields are not taken for the entry's
    // own.
    int depth = 0;
    bool inTargets = false;
    ViewColumn entry;
    bool junk = false;
    const qsizetype n = tree.size();
    // Skips spaces, then reads to the next space or closing bracket and leaves i there, so that
    // the main loop still counts that bracket.
    auto token = [&](qsizetype& i) {
        while (i < n && tree.at(i) == ' ') ++i;
        const qsizetype start = i;
        while (i < n && tree.at(i) != ' ' && tree.at(i) != ')' && tree.at(i) != '}') i += tree.at(i) == '\\' ? 2 : 1;
        return tree.mid(start, i - start);
    };
    for (qsizetype i = 0; i < n;) {
        const char c = tree.at(i);
        if (c == '\\') {
            // An escaped bracket in a name must not change the depth, so the backslash and its
            // character are passed over together.
            i += 2;
        } else if (c == '{' || c == '(') {
            ++depth;
            if (inTargets && depth == 4) {
                entry = ViewColumn();
                junk = false;
            }
            ++i;
        } else if (c == '}' || c == ')') {
            // Junk entries are helper columns of the query, such as a sort key, that the view does
            // not show.
            if (inTargets && depth == 4 && c == '}' && !junk) out << entry;
            if (inTargets && depth == 3) inTargets = false;
            --depth;
            ++i;
        } else if (c == ':') {
            const QByteArray field = token(i);
            if (depth == 2 && field == ":targetList") {
                while (i < n && tree.at(i) == ' ') ++i;
                // The bracket is only looked at, not consumed: the main loop counts it and reaches
                // depth 3. A list written any other way leaves the flag off.
                inTargets = i < n && tree.at(i) == '(';
            } else if (inTargets && depth == 4) {
                // Only plain values are read here; a node or list value is walked as any other.
                if (field == ":resno") entry.number = token(i).toInt();
                else if (field == ":resorigtbl") entry.table = Oid(token(i).toUInt());
                else if (field == ":resorigcol") entry.column = token(i).toInt();
                else if (field == ":resjunk") junk = token(i) == "true";
            }
        } else {
            ++i;
        }
    }
    return out;
}

// Takes the place of libpq's default processor, which prints the server's notices to stderr.
void quietNotice(void*, const char*) {}

// Runs a statement of the engine's own (no parameters, nothing kept); the result is the caller's.
PGresult* runOwn(PgSession& s, const char* sql)
{
    // PQexec is refused while a pipeline is open, so the queued writes are answered first; a
    // failure among them is thrown here.
    s.settle();
    PGresult* r = PQexec(s.conn, sql);
    const ExecStatusType status = PQresultStatus(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) failWith(s, r, QString::fromUtf8(sql));
    return r;
}

} // namespace

// Always throws, and takes ownership of the result, so callers neither clear it nor continue.
// Without a result, or without a message in it, the connection's own message is used.
void failWith(PgSession& s, const PGresult* result, const QString& context)
{
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    QString text = result ? QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY)) : QString();
    if (text.isEmpty()) text = QString::fromUtf8(s.conn ? PQerrorMessage(s.conn) : "").trimmed();
    const int code = sqliteCode(state);
    // A lock not granted within the busy timeout reads as on SQLite.
    if (code == 5) text = QStringLiteral("database is locked");
    // Freed only now, because the state and message above were read from memory the result owns.
    PQclear(const_cast<PGresult*>(result));
    // lastError keeps the bare message; the context, usually the SQL, goes into the exception
    // alone.
    s.lastError = text;
    s.lastCode = code;
    if (!context.isEmpty()) text = context + QStringLiteral(": ") + text;
    throw DbError(text, code);
}

// Closes the pipeline and reads its answers in the order of sending. Returns the result of the
// trailing statement if withOwn is set, possibly null, and stores the first real failure among the
// queued writes in *failure. Both belong to the caller.
PGresult* PgSession::finishPipeline(bool withOwn, PGresult** failure)
{
    *failure = nullptr;
    PGresult* own = nullptr;
    const int expected = queued + (withOwn ? 1 : 0);
    // Zeroed before anything can throw, so that a later settle does not wait for answers that have
    // been given up.
    queued = 0;
    if (PQpipelineSync(conn) != 1) {
        PQexitPipelineMode(conn);
        failWith(*this, nullptr);
    }
    // Each command's results end with a null; the sync point ends them all. A broken connection
    // answers nulls only.
    int command = 0;
    for (;;) {
        PGresult* r = PQgetResult(conn);
        if (!r) {
            // For two writes and a trailing read expected is 3: the nulls raise command to 3 and
            // the sync result then ends the loop. Going past 3, or losing the connection, stops it
            // when no sync comes.
            if (++command > expected || PQstatus(conn) != CONNECTION_OK) break;
            continue;
        }
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            break;
        }
        const bool answered = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        // True while the answer belongs to a queued write. If the first of two fails, the second
        // and the trailing read come back as aborted, and the first one's result is the failure
        // kept.
        if (command < expected - (withOwn ? 1 : 0)) {
            // A write skipped after an earlier failure says nothing of its own.
            if (!*failure && !answered && status != PGRES_PIPELINE_ABORTED) *failure = r;
            else PQclear(r);
        } else if (withOwn && !own) {
            own = r;
        } else {
            PQclear(r);
        }
    }
    PQexitPipelineMode(conn);
    return own;
}

// Answers the queued writes and leaves pipeline mode; cheap when nothing is queued. With raise
// false their failure is dropped, as a rollback undoes them anyway.
void PgSession::settle(bool raise)
{
    if (queued == 0) return;
    PGresult* failure = nullptr;
    finishPipeline(false, &failure);
    if (!failure) return;
    if (!raise) {
        PQclear(failure);
        return;
    }
    failWith(*this, failure);
}

// Records, for each attribute number of a relation, the table and column its values come from. It
// queries directly, so the pipeline must be closed, which prepare sees to. A relation that cannot
// be read is not cached.
void PgSession::loadOrigin(Oid relation, int depth)
{
    // The depth limit stops the recursion through views built on views; the columns of anything
    // deeper stay without an origin.
    if (origins.contains(relation) || depth > 8) return;
    const QByteArray oid = QByteArray::number(relation);
    const char* values[] = {oid.constData()};
    PGresult* r = PQexecParams(conn,
                               "SELECT c.relname, a.attnum, a.attname, "
                               "(SELECT w.ev_action::text FROM pg_rewrite w WHERE c.relkind = 'v' AND w.ev_class = c.oid "
                               "AND w.rulename = '_RETURN') FROM pg_class c "
                               "JOIN pg_attribute a ON a.attrelid = c.oid "
                               "WHERE c.oid = $1::oid AND a.attnum > 0 ORDER BY a.attnum",
                               1, nullptr, values, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) == 0) {
        PQclear(r);
        return;
    }
    Origin o;
    const QString table = QString::fromUtf8(PQgetvalue(r, 0, 0));
    // The fourth column is filled only for a view, so its presence tells a view from a table.
    const bool view = !PQgetisnull(r, 0, 3);
    for (int i = 0; i < PQntuples(r); ++i) {
        const int number = atoi(PQgetvalue(r, i, 1));
        while (o.size() < number - 1) o.append(std::pair<QString, QString>());
        o.append(view ? std::pair<QString, QString>() : std::pair(table, QString::fromUtf8(PQgetvalue(r, i, 2))));
    }
    // Copied before the clear below, which frees the text the pointer refers to.
    const QByteArray definition = view ? QByteArray(PQgetvalue(r, 0, 3)) : QByteArray();
    PQclear(r);
    // A view's column of a table column is that column, through any views beneath it.
    for (const ViewColumn& c : viewColumns(definition)) {
        if (c.number < 1 || c.number > o.size() || c.table == InvalidOid) continue;
        loadOrigin(c.table, depth + 1);
        // Both numbers count from 1: view column 2 showing column 5 of a table sets o[1] to that
        // table's entry 4. An origin that was not found leaves an empty pair.
        o[c.number - 1] = origins.value(c.table).value(c.column - 1);
    }
    origins.insert(relation, o);
}

// Adds a table just created to the session's dictionaries and, if it is lasting, to the
// database's. It runs after the definition succeeded, with the queue already settled.
void PgSession::remember(const ServerDdl& ddl)
{
    const QString table = ddl.table.toLower();
    // The first spelling of a name stays, as DO NOTHING does in the database, while a column's
    // declaration takes the newest, as DO UPDATE does.
    if (!names.contains(table)) names.insert(table, ddl.table);
    for (const ColumnDecl& c : ddl.columns) {
        const QString key = table + u'.' + c.name.toLower();
        decls.insert(key, c.declared);
        columnSpellings.insert(key, c.name);
        if (!names.contains(c.name.toLower())) names.insert(c.name.toLower(), c.name);
    }
    // A lasting table joins the set's dictionary, in the same transaction as its definition; a
    // temporary one is this session's alone. A database without the dictionary has nothing to add.
    if (ddl.temporary || !hasDictionary) return;
    QByteArray sql = "INSERT INTO velmo.names VALUES ($1, $2) ON CONFLICT DO NOTHING";
    auto run = [this](const char* text, const QList<QByteArray>& args) {
        std::vector<const char*> values;
        for (const QByteArray& a : args) values.push_back(a.constData());
        PQclear(PQexecParams(conn, text, int(values.size()), nullptr, values.data(), nullptr, nullptr, 0));
    };
    run(sql.constData(), {table.toUtf8(), ddl.table.toUtf8()});
    for (const ColumnDecl& c : ddl.columns) {
        run(sql.constData(), {c.name.toLower().toUtf8(), c.name.toUtf8()});
        run("INSERT INTO velmo.decls VALUES ($1, $2, $3, $4) ON CONFLICT (tname, cname) "
            "DO UPDATE SET spelling = EXCLUDED.spelling, decl = EXCLUDED.decl",
            {table.toUtf8(), c.name.toLower().toUtf8(), c.name.toUtf8(), c.declared.toUtf8()});
    }
}

// Looks up a table's identity column once and keeps the answer, including that there is none. The
// pointer leads into the cache, so it must not be held across another lookup or a definition. An
// uncached lookup needs the pipeline closed.
const PgSession::Identity* PgSession::identityOf(const QString& table)
{
    auto it = identities.constFind(table);
    if (it == identities.constEnd()) {
        QString quoted = table;
        // to_regclass parses its argument as SQL would, so the name is quoted to be taken
        // literally. An unknown table gives null, hence no row and no identity.
        const QByteArray name = (u'"' + quoted.replace(u'"', QStringLiteral("\"\"")) + u'"').toUtf8();
        const char* values[] = {name.constData()};
        PGresult* r = PQexecParams(conn,
                                   "SELECT a.attname, quote_ident(a.attname), c.oid::regclass::text, "
                                   "pg_get_serial_sequence(c.oid::regclass::text, a.attname) "
                                   "FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid "
                                   "WHERE c.oid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped "
                                   "AND a.attidentity <> ''",
                                   1, nullptr, values, nullptr, nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) failWith(*this, r, QStringLiteral("identity of ") + table);
        std::optional<Identity> identity;
        if (PQntuples(r) == 1)
            identity = Identity{QString::fromUtf8(PQgetvalue(r, 0, 0)), QString::fromUtf8(PQgetvalue(r, 0, 1)),
                                QString::fromUtf8(PQgetvalue(r, 0, 2)), QString::fromUtf8(PQgetvalue(r, 0, 3))};
        PQclear(r);
        it = identities.insert(table, identity);
    }
    return it->has_value() ? &**it : nullptr;
}

// Raises the sequence to the highest key if that key is not below the next number. With key 50 and
// 10 last drawn, 50 >= 11 holds and the next number is 51; with key 10 nothing changes. An empty
// table has a null maximum, which matches no row.
void PgSession::advanceIdentity(const QString& table)
{
    keyedTables.remove(table);
    const Identity* identity = identityOf(table);
    if (!identity) return;
    // The server returns this name already quoted where needed, so it serves both inside the
    // literal and bare as the relation to read.
    const QByteArray sequence = identity->sequence.toUtf8();
    char* literal = PQescapeLiteral(conn, sequence.constData(), size_t(sequence.size()));
    if (!literal) failWith(*this, nullptr);
    // As SQLite numbers a new row after the highest key, and never below a number already drawn.
    const QByteArray sql = "SELECT setval(" + QByteArray(literal) + ", x.m) FROM (SELECT max("
                           + identity->quotedColumn.toUtf8() + ") AS m FROM " + identity->relation.toUtf8()
                           + ") AS x, " + sequence
                           + " AS s WHERE x.m >= CASE WHEN s.is_called THEN s.last_value + 1 ELSE s.last_value END";
    PQfreemem(literal);
    PGresult* r = PQexec(conn, sql.constData());
    if (PQresultStatus(r) != PGRES_TUPLES_OK) failWith(*this, r, QStringLiteral("numbering of ") + table);
    PQclear(r);
}

void PgSession::advanceKeyedTables()
{
    // Works on a copy, because advanceIdentity removes the table from keyedTables while the loop
    // runs.
    const QSet<QString> tables = keyedTables;
    for (const QString& table : tables) advanceIdentity(table);
}

// Deallocates the statements whose users are done, in one round trip. In a failed transaction the
// server would refuse it, so the names stay listed for a later call.
void PgSession::flushReleased()
{
    if (released.isEmpty() || !conn || PQtransactionStatus(conn) == PQTRANS_INERROR) return;
    QByteArray sql;
    for (const QString& name : std::as_const(released)) sql += "DEALLOCATE " + name.toLatin1() + ';';
    released.clear();
    PQclear(PQexec(conn, sql.constData()));
}

// Connects, sets the lock timeout, claims the database for the session and then loads the
// dictionaries, so nothing is read from a database that another user holds exclusively.
PgEngine::PgEngine(const QString& database, bool create, ShareMode mode, int busyTimeout)
    : m_session(std::make_shared<PgSession>())
{
    if (create && !serverDatabaseExists(database)) createServerDatabase(database, QString());
    m_session->conn = connectTo(database);
    PgSession& s = *m_session;
    PQsetNoticeProcessor(s.conn, quietNotice, nullptr);
    // The destructor does not run for an object whose constructor throws, so the connection has to
    // be closed here.
    try {
        setBusyTimeout(busyTimeout);
        // The try forms answer at once instead of waiting. Shared holders can coexist, whereas an
        // exclusive one needs the key to itself; the lock lasts as long as the session.
        const QByteArray lock = QStringLiteral("SELECT %1(%2)")
                                    .arg(mode == ShareMode::Exclusive ? QStringLiteral("pg_try_advisory_lock")
                                                                      : QStringLiteral("pg_try_advisory_lock_shared"))
                                    .arg(PgDialect::SetLockKey)
                                    .toLatin1();
        PGresult* r = runOwn(s, lock.constData());
        const bool granted = PQgetvalue(r, 0, 0)[0] == 't';
        PQclear(r);
        if (!granted) throw DbError(QStringLiteral("文件已被其他用户使用: %1").arg(database));
        // A plain database without the schema's dictionary answers with the server's names.
        r = PQexec(s.conn, "SELECT lname, spelling FROM velmo.names");
        // No transaction is open, so a failed query here has no effect beyond leaving the flag
        // false.
        s.hasDictionary = PQresultStatus(r) == PGRES_TUPLES_OK;
        if (s.hasDictionary)
            for (int i = 0; i < PQntuples(r); ++i)
                s.names.insert(QString::fromUtf8(PQgetvalue(r, i, 0)), QString::fromUtf8(PQgetvalue(r, i, 1)));
        PQclear(r);
        r = PQexec(s.conn, "SELECT tname || '.' || cname, decl, spelling FROM velmo.decls");
        if (PQresultStatus(r) == PGRES_TUPLES_OK)
            for (int i = 0; i < PQntuples(r); ++i) {
                const QString key = QString::fromUtf8(PQgetvalue(r, i, 0));
                s.decls.insert(key, QString::fromUtf8(PQgetvalue(r, i, 1)));
                s.columnSpellings.insert(key, QString::fromUtf8(PQgetvalue(r, i, 2)));
            }
        PQclear(r);
    } catch (...) {
        PQfinish(s.conn);
        s.conn = nullptr;
        throw;
    }
}

PgEngine::~PgEngine()
{
    // Ending the session frees its locks and prepared statements on the server.
    PQfinish(m_session->conn);
    // Statements may outlive the engine through their shared session; the null tells their
    // destructors that there is nothing left to release.
    m_session->conn = nullptr;
}

const Dialect& PgEngine::dialect() const
{
    return PgDialect::instance();
}

const void* PgEngine::session() const
{
    return m_session.get();
}

// Settles the queue, translates the text, has the server prepare and describe it, and derives from
// its first word how the statement will be treated. Both earlier failures and errors in the SQL
// are thrown here, before a statement exists.
std::unique_ptr<EngineStatement> PgEngine::prepare(const QString& sql, bool)
{
    PgSession& s = *m_session;
    // A rollback must be possible after a queued write has failed, so only then is that failure
    // dropped.
    s.settle(firstWord(sql) != u"ROLLBACK");
    s.flushReleased();
    // Tables the program creates are written with the template's types.
    ServerDdl ddl;
    QString why;
    const bool isDdl = serverDdl(sql, &ddl, &why);
    if (!why.isEmpty()) throw DbError(why + QStringLiteral(": ") + sql);
    Translation t = translateStatement(isDdl ? ddl.sql : sql);
    // Every statement is prepared under a name of its own, so that several can be in use at once;
    // one not kept is let go of when its user is done.
    const QByteArray name = "s" + QByteArray::number(++s.nextStatement);
    const QByteArray text = t.sql.toUtf8();
    // No parameter types are given, so the server infers each from its place in the statement.
    PGresult* r = PQprepare(s.conn, name.constData(), text.constData(), 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) failWith(s, r, sql);
    PQclear(r);
    PGresult* description = PQdescribePrepared(s.conn, name.constData());
    if (PQresultStatus(description) != PGRES_COMMAND_OK) {
        // The statement already exists on the server although describing it failed, so its name is
        // put up for release.
        s.released << QString::fromLatin1(name);
        failWith(s, description, sql);
    }
    // Must happen before the statement is built, because its constructor looks up the origins to
    // spell the column names.
    for (int c = 0; c < PQnfields(description); ++c)
        if (PQftable(description, c) != InvalidOid) s.loadOrigin(PQftable(description, c));
    const QString verb = firstWord(sql);
    static const QStringList writes = {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                       QStringLiteral("CREATE"), QStringLiteral("DROP"),   QStringLiteral("ALTER"),
                                       QStringLiteral("TRUNCATE")};
    // The begin that takes the write lock counts as a write, as SQLite's BEGIN IMMEDIATE does, so
    // that a test failing every step of a save fails the same steps on both engines.
    const bool countsAsWrite = writes.contains(verb) || sql == PgDialect::instance().beginWrite().first();
    // A first word on neither list, such as WITH, makes the statement neither read-only nor a
    // counted write.
    const bool readOnly = verb == u"SELECT" || verb == u"VALUES" || verb == u"COMMIT" || verb == u"ROLLBACK"
                          || verb == u"SAVEPOINT" || verb == u"RELEASE" || (verb == u"BEGIN" && !countsAsWrite);
    const Control control = verb == u"COMMIT" || verb == u"END" ? Control::Commit
                            : verb == u"CREATE" || verb == u"DROP" || verb == u"ALTER" ? Control::Definition
                                                                                        : Control::None;
    // The description passes to the statement, which frees it. The insert's target is read from
    // the program's text, not the translated one.
    return std::make_unique<PgStatement>(m_session, name, std::move(t), description, countsAsWrite,
                                         readOnly && !countsAsWrite,
                                         isDdl ? std::optional<ServerDdl>(std::move(ddl)) : std::nullopt,
                                         verb == u"INSERT" ? insertTarget(sql) : std::nullopt, control,
                                         verb == u"ROLLBACK");
}

qint64 PgEngine::lastInsertKey() const
{
    // Inserts read their rows back through RETURNING; this answers callers that ask afterwards,
    // without disturbing an open transaction when the session has numbered nothing yet.
    PgSession& s = *m_session;
    s.settle();
    const bool inside = PQtransactionStatus(s.conn) == PQTRANS_INTRANS;
    // lastval() fails if the session has drawn no number yet, and without a savepoint that failure
    // would abort the whole transaction. The result is then 0.
    if (inside) PQclear(PQexec(s.conn, "SAVEPOINT velmo_lastval"));
    PGresult* r = PQexec(s.conn, "SELECT lastval()");
    qint64 key = 0;
    if (PQresultStatus(r) == PGRES_TUPLES_OK) key = QByteArray(PQgetvalue(r, 0, 0)).toLongLong();
    PQclear(r);
    if (inside)
        PQclear(PQexec(s.conn, key ? "RELEASE velmo_lastval" : "ROLLBACK TO velmo_lastval; RELEASE velmo_lastval"));
    return key;
}

// Set by statements that were run; a write that was only queued leaves it as it was.
int PgEngine::changes() const
{
    return m_session->lastChanges;
}

// A failed transaction still counts, as it stays open until rolled back, and so does an active
// one, which is how a connection with queued writes can look.
bool PgEngine::inTransaction() const
{
    const PGTransactionStatusType t = PQtransactionStatus(m_session->conn);
    return t == PQTRANS_INTRANS || t == PQTRANS_INERROR || t == PQTRANS_ACTIVE;
}

QString PgEngine::lastErrorText() const
{
    return m_session->lastError.isEmpty() ? QString::fromUtf8(PQerrorMessage(m_session->conn)).trimmed()
                                          : m_session->lastError;
}

int PgEngine::lastErrorCode() const
{
    return m_session->lastCode;
}

void PgEngine::setBusyTimeout(int milliseconds)
{
    // The server takes a bare number as milliseconds and reads 0 as no limit, so 0 or less becomes
    // 1, the shortest wait.
    const QByteArray sql = "SET lock_timeout = " + QByteArray::number(std::max(milliseconds, 1));
    PQclear(runOwn(*m_session, sql.constData()));
}

void PgEngine::copyTo(const QString&)
{
    throw DbError(QStringLiteral("服务器上的帐套不能复制为文件"));
}

// A query that fails gives false, but the failure of a write queued earlier is thrown by settle.
bool PgEngine::quickCheck()
{
    // The server keeps its own storage sound; a set that answers is whole.
    m_session->settle();
    PGresult* r = PQexec(m_session->conn, "SELECT 1");
    const bool ok = PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    return ok;
}

} // namespace db::pg
