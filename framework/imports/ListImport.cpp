/*
 * Writes source rows into a table by their Id inside one transaction. ImportRowsByKey first
 * matches the mapping rows to the schema, giving a list of Target entries, then for each source
 * row builds the key, looks it up, converts the values with storedValue and passes them to Writer
 * as an insert or an update. A value that does not fit ends in failRow, whose exception leaves the
 * function before the commit. The lookup runs on the same connection as the writes and therefore
 * sees rows added earlier in the run.
 */
#include "framework/imports/ListImport.h"

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

#include <map>
#include <optional>
#include <QRegularExpression>
#include <memory>

namespace framework
{

namespace
{

// The columns whose source value is a day number.
bool isDateColumn(const QString& column)
{
    for (const char* name : {"Firstdate", "InDate", "ContractDate"})
        if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
    return false;
}

enum class Kind { Text, Number, Boolean, Date };

// A mapping row joined to its schema column, worked out once before the row loop so that the type
// text is not parsed again for each row.
struct Target {
    ImportField field;
    QString column; // the schema's spelling
    Kind kind = Kind::Text;
    int size = 0; // characters of a text column; 0 without a limit
    bool isCode = false;
};

// The kind is read from the declared type, and the order of the tests counts. "DATETIME" becomes a
// date, "VARCHAR(30)" falls through to text with size 30, and "TEXT" has no number in parentheses
// and keeps size 0.
Target describe(const ImportField& field, const db::ColumnInfo& info)
{
    Target t;
    t.field = field;
    t.column = info.name;
    t.isCode = info.name.compare(QLatin1String("Id"), Qt::CaseInsensitive) == 0;
    const QString type = info.declaredType.toUpper();
    if (type.startsWith(QLatin1String("BOOL"))) {
        t.kind = Kind::Boolean;
    } else if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME"))) {
        t.kind = Kind::Date;
    } else if (type.contains(QLatin1String("INT")) || type.contains(QLatin1String("REAL"))
               || type.contains(QLatin1String("CURRENCY")) || type.contains(QLatin1String("NUM"))
               || type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("DOUB"))) {
        t.kind = Kind::Number;
    } else {
        static const QRegularExpression sized(QStringLiteral("\\((\\d+)\\)"));
        const QRegularExpressionMatch m = sized.match(type);
        if (m.hasMatch()) t.size = m.captured(1).toInt();
    }
    return t;
}

// The value as the column stores it; an empty problem text when it fits.
QVariant storedValue(const Target& t, const QString& value, QString& problem)
{
    // Only the number, logical and date cases use the trimmed text; a text column is measured and
    // stored with its blanks. When problem is set the returned value means nothing, so the caller
    // must check problem first.
    const QString trimmed = value.trimmed();
    switch (t.kind) {
    case Kind::Number: {
        bool ok = false;
        const double number = trimmed.toDouble(&ok);
        if (!ok) problem = QStringLiteral("“%1”不是数字").arg(value);
        return number;
    }
    case Kind::Boolean: {
        static const QStringList yes = {QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("是")};
        static const QStringList no = {QStringLiteral("false"), QStringLiteral("no"), QStringLiteral("否")};
        if (yes.contains(trimmed, Qt::CaseInsensitive)) return 1;
        if (no.contains(trimmed, Qt::CaseInsensitive)) return 0;
        bool ok = false;
        // Any other number counts as a logical value: "2" gives 1 and "0" gives 0.
        const double number = trimmed.toDouble(&ok);
        if (!ok) problem = QStringLiteral("“%1”不是逻辑值").arg(value);
        return number != 0 ? 1 : 0;
    }
    case Kind::Date: {
        const QDateTime when = db::dateTimeFromSql(trimmed);
        if (!when.isValid()) {
            problem = QStringLiteral("“%1”不是日期").arg(value);
            return QVariant();
        }
        // A time of midnight is dropped, so a pure date is stored without a time part.
        return when.time() == QTime(0, 0) ? db::dateToSql(when.date()) : db::dateTimeToSql(when);
    }
    case Kind::Text:
        if (t.size > 0 && value.size() > t.size)
            problem = QStringLiteral("“%1”超过%2个字符").arg(value).arg(t.size);
        return value;
    }
    return value;
}

QString columnLabel(const ImportField& f)
{
    // Prefers the name the user knows from the file; a column that takes only its default has none
    // and is shown by its title or, failing that, its target name.
    if (!f.SFieldName.isEmpty()) return f.SFieldName;
    return f.CFieldName.isEmpty() ? f.FieldName : f.CFieldName;
}

const QString kUnchanged = QStringLiteral("\n导入已取消，数据没有任何改变。");

[[noreturn]] void failRow(int rowNumber, const QString& column, const QString& problem)
{
    if (column.isEmpty())
        throw sys::Error(QStringLiteral("第%1行的数据不能导入：%2").arg(rowNumber).arg(problem) + kUnchanged);
    // Column and problem go into one arg call, so a "%3" inside a column name is not taken for a
    // placeholder.
    throw sys::Error(QStringLiteral("第%1行“%2”列的数据不能导入：%3").arg(rowNumber).arg(column, problem) + kUnchanged);
}

// Prepared once per column set and reused for every row that writes the same columns.
class Writer
{
public:
    Writer(db::Connection& connection, const QString& table) : m_connection(connection), m_table(table) {}

    void write(bool update, const QString& code, const QStringList& columns, const QVariantList& values)
    {
        // The same columns in the same order share a statement, and the prefix keeps inserts apart
        // from updates. Rows with different blank cells have different column sets and so get
        // statements of their own.
        const QString key = (update ? QStringLiteral("U:") : QStringLiteral("I:")) + columns.join(u',');
        std::unique_ptr<db::Statement>& st = m_statements[key];
        if (!st) st = std::make_unique<db::Statement>(m_connection, sql(update, columns));
        st->reset();
        for (int i = 0; i < values.size(); ++i) st->bind(QStringLiteral(":v%1").arg(i), values[i]);
        if (update) st->bind(QStringLiteral(":code"), code);
        st->execute();
    }

private:
    // The number in :v0, :v1 and so on is the position in columns, which write() relies on when
    // binding. For Id and Name, quoting aside, the update reads SET Id = :v0,Name = :v1 WHERE Id =
    // :code.
    QString sql(bool update, const QStringList& columns) const
    {
        QStringList parts;
        if (update) {
            for (int i = 0; i < columns.size(); ++i)
                parts << db::quoteIdentifier(columns[i]) + QStringLiteral(" = :v%1").arg(i);
            return QStringLiteral("UPDATE %1 SET %2 WHERE Id = :code").arg(db::quoteIdentifier(m_table), parts.join(u','));
        }
        QStringList names;
        for (int i = 0; i < columns.size(); ++i) {
            names << db::quoteIdentifier(columns[i]);
            parts << QStringLiteral(":v%1").arg(i);
        }
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(db::quoteIdentifier(m_table), names.join(u','), parts.join(u','));
    }

    db::Connection& m_connection;
    QString m_table;
    std::map<QString, std::unique_ptr<db::Statement>> m_statements;
};

} // namespace

QString DayNumberToDateText(const QString& value)
{
    const QString trimmed = value.trimmed();
    static const QRegularExpression whole(QStringLiteral("^[+-]?\\d{1,7}$"));
    // "45292" gives 2024-01-01, and "1" gives 1899-12-31. More than seven digits, or a fraction,
    // is not taken as a day number and goes on to the date parser.
    if (whole.match(trimmed).hasMatch())
        return db::dateToSql(QDate(1899, 12, 30).addDays(trimmed.toLongLong()));
    // Date cells of a workbook and date fields of a dBASE table arrive already as dates.
    const QDateTime when = db::dateTimeFromSql(trimmed);
    // A date carrying a time other than midnight gives an empty text, which the import reports as
    // an error.
    return when.isValid() && when.time() == QTime(0, 0) ? db::dateToSql(when.date()) : QString();
}

ListImportResult ImportRowsByKey(db::Connection& connection, const QString& table, db::DataSet& source,
                                 const QList<ImportField>& mapping, bool overwrite, int firstRowNumber,
                                 const std::function<void(int, int)>& progress)
{
    ListImportResult result;
    // The first mapping row for Id counts. If it is missing or names no source column, the
    // function returns zero counts before it touches the database.
    const ImportField* code = nullptr;
    for (const ImportField& f : mapping)
        if (f.FieldName.compare(QLatin1String("Id"), Qt::CaseInsensitive) == 0) {
            code = &f;
            break;
        }
    if (!code || code->SFieldName.isEmpty() || !source.isActive()) return result;

    const QString tableName = connection.checkedTable(table);
    // Follows the order of the mapping; a mapping row whose column is not in the table is left out
    // without an error.
    QList<Target> targets;
    const QList<db::ColumnInfo> columns = connection.columnsOf(tableName);
    for (const ImportField& f : mapping) {
        for (const db::ColumnInfo& c : columns) {
            if (c.name.compare(f.FieldName, Qt::CaseInsensitive) != 0) continue;
            // The row number is the engine's own.
            if (c.primaryKeyIndex > 0 && c.declaredType.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                break;
            targets.append(describe(f, c));
            break;
        }
    }

    source.checkBrowseMode();
    const int count = source.recordCount();
    // The optional lets the transaction start inside the try block and live on after it. It is
    // declared before the statements, so when an error unwinds they are destroyed first.
    std::optional<db::Transaction> transaction;
    try {
        transaction.emplace(connection);
    } catch (const sys::Error& e) {
        throw sys::Error(QStringLiteral("导入失败：%1").arg(e.message()) + kUnchanged);
    }
    db::Statement find(connection, QStringLiteral("SELECT 1 FROM %1 WHERE Id = :code").arg(db::quoteIdentifier(tableName)));
    Writer writer(connection, tableName);
    int row = 0;
    // The row counter advances in the loop header, so skipped rows count as well and rowNumber
    // keeps matching the sheet: with first row number 2, the fourth record is row 5.
    for (source.first(); !source.eof(); source.next(), ++row) {
        if (progress) progress(row + 1, count);
        const int rowNumber = firstRowNumber + row;
        const QString sourceCode = SourceText(source, code->SFieldName).trimmed();
        if (sourceCode.isEmpty()) {
            ++result.skipped;
            continue;
        }
        // The prefix is part of the key: "G" and "001" look up and store "G001". A code that
        // occurs twice in the source is found the second time, and is then skipped or counted as
        // an update.
        const QString key = code->PreValue + sourceCode;
        bool found = false;
        try {
            find.reset();
            find.bind(QStringLiteral(":code"), key);
            found = find.step();
            // Ends the read before the row is written, and leaves the statement ready for the next
            // code.
            find.reset();
        } catch (const sys::Error& e) {
            failRow(rowNumber, QString(), e.message());
        }
        // Decided before the other cells are read, so a bad value in a row that is skipped does
        // not stop the import.
        if (found && !overwrite) {
            ++result.skipped;
            continue;
        }
        QStringList names;
        QVariantList values;
        for (const Target& t : targets) {
            QString value;
            // The key already holds the prefix; passing it through MappedValue would add it twice.
            if (t.isCode) {
                value = key;
            } else {
                QString text;
                // SortName does not read its source column, so only the prefix or the default can
                // give it a value.
                if (t.column.compare(QLatin1String("SortName"), Qt::CaseInsensitive) != 0)
                    text = SourceText(source, t.field.SFieldName);
                // The conversion comes before the prefix and default are applied. A blank cell
                // skips it and can still take the default.
                if (isDateColumn(t.column) && !text.trimmed().isEmpty()) {
                    const QString date = DayNumberToDateText(text);
                    if (date.isEmpty())
                        failRow(rowNumber, columnLabel(t.field), QStringLiteral("“%1”不是日期序号").arg(text));
                    text = date;
                }
                value = MappedValue(t.field, text);
            }
            // A blank result leaves the column out of the statement, so an update keeps the stored
            // value. When two mapping rows name the same column, the first with a value wins.
            if (value.isEmpty() || names.contains(t.column)) continue;
            QString problem;
            const QVariant stored = storedValue(t, value, problem);
            if (!problem.isEmpty()) failRow(rowNumber, columnLabel(t.field), problem);
            names << t.column;
            values << stored;
        }
        try {
            writer.write(found, key, names, values);
        } catch (const sys::Error& e) {
            failRow(rowNumber, QString(), e.message());
        }
        ++(found ? result.updated : result.added);
    }
    try {
        transaction->commit();
    } catch (const sys::Error& e) {
        throw sys::Error(QStringLiteral("导入失败：%1").arg(e.message()) + kUnchanged);
    }
    return result;
}

} // namespace framework
