#include "bills/posting/NextBillNo.h"

#include "bills/posting/WriteTransaction.h"
#include "core/uFunction.h"
#include "platform/db/Condition.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/sys/Errors.h"

namespace bills {

namespace {

constexpr int NumberDigits = 11;

// Digits of the sequence after a date part of each format.
int sequenceDigits(int billfmt)
{
    static const int digits[] = {5, 7, 9, 11};
    return digits[billfmt];
}

bool isAsciiAlnum(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

struct NumberColumn {
    QString table;
    QString column;
};

// A plain name stands in the statement as it is, the same text whatever its case, and a name that
// is gone fails the statement; any other name is quoted.
QString nameInSql(db::Connection& connection, const QString& name)
{
    return db::isPlainIdentifier(name) ? name : connection.dialect().quoteIdentifier(name);
}

// The table and its number column as the schema spells them; a table or column that does not exist
// is refused with a message that names it. The catalog is read once per table and opening of the
// connection (the program changes no schema while a set is open), so a number costs one statement.
NumberColumn numberColumn(db::Connection& connection, const QString& table, const QString& column)
{
    struct Known {
        quint64 session = 0;
        QHash<QString, NumberColumn> columns;
    };
    thread_local Known known;
    if (known.session != connection.sessionId()) known = Known{connection.sessionId(), {}};
    const QString key = table.toLower() + u'\n' + column.toLower();
    const auto it = known.columns.constFind(key);
    if (it != known.columns.constEnd()) return *it;
    if (connection.tableExists(table)) {
        const QString t = connection.checkedTable(table);
        for (const db::ColumnInfo& c : connection.columnsOf(t))
            if (c.name.compare(column, Qt::CaseInsensitive) == 0)
                return *known.columns.insert(key, NumberColumn{nameInSql(connection, t), nameInSql(connection, c.name)});
    }
    throw sys::Error(QStringLiteral("表 %1 没有单据编号列 %2").arg(table, column));
}

// The greatest stored number that begins with the key (compared without regard to case, as the
// number columns are). A key of letters and digits becomes a range over the column's own
// collation, so the number column's index finds it without reading the whole table.
QVariant greatestNumber(db::Connection& connection, const QString& table, const QString& column, const QString& key)
{
    const NumberColumn n = numberColumn(connection, table, column);
    bool plain = !key.isEmpty();
    for (QChar ch : key) plain = plain && isAsciiAlnum(ch);
    if (plain) {
        // The column compares lower-cased letters; the key's last character plus one stays outside
        // the letters that fold ('z' + 1 is '{', '9' + 1 is ':').
        const QString low = key.toLower();
        QString high = low;
        high[high.size() - 1] = QChar(high.at(high.size() - 1).unicode() + 1);
        return connection.scalar(QStringLiteral("SELECT max(%2) FROM %1 WHERE %2 >= :lo AND %2 < :hi").arg(n.table, n.column),
                                 {{QStringLiteral(":lo"), low}, {QStringLiteral(":hi"), high}});
    }
    QString sql = QStringLiteral("SELECT max(%2) FROM %1").arg(n.table, n.column);
    db::Params params;
    db::Condition::appendWhere(&sql, &params, db::Condition::startsWith(n.column, key));
    return connection.scalar(sql, params);
}

} // namespace

QString BillPrefix(db::Connection& connection, const QString& masterTable)
{
    const QString prefix =
        connection
            .scalar(QStringLiteral("SELECT BillType FROM BillType WHERE BillCode = :t"),
                    {{QStringLiteral(":t"), masterTable}})
            .toString()
            .trimmed();
    if (prefix.isEmpty())
        throw sys::Error(QStringLiteral("单据类型表中没有 %1 的单据编号前缀，不能保存单据").arg(masterTable));
    return prefix;
}

QString BillDatePart(const QDate& businessDate, int billfmt)
{
    if (billfmt < 0 || billfmt > 3)
        throw sys::Error(QStringLiteral("单据编号格式设置无效: %1").arg(billfmt));
    if (billfmt == 3) return QString();
    if (!businessDate.isValid()) throw sys::Error(QStringLiteral("业务日期无效，不能生成单据编号"));
    static const char* const patterns[] = {"yyMMdd", "yyMM", "yy"};
    return businessDate.toString(QString::fromLatin1(patterns[billfmt]));
}

QString NextBillNo(db::Connection& connection, const QString& table, const QString& numberColumn,
                   const QString& prefix)
{
    const core::TSession& s = core::Session();
    return NextBillNo(connection, table, numberColumn, prefix, s.BusinessDate, s.AcctSettings.Billfmt);
}

QString NextBillNo(db::Connection& connection, const QString& table, const QString& numberColumn,
                   const QString& prefix, const QDate& businessDate, int billfmt)
{
    RequireWriteTransaction(connection, QStringLiteral("生成单据编号"));
    const QString datePart = BillDatePart(businessDate, billfmt);
    const QString key = prefix + datePart;
    const int digits = sequenceDigits(billfmt);

    const QVariant greatest = greatestNumber(connection, table, numberColumn, key);
    if (greatest.isNull() || greatest.toString().isEmpty())
        return key + QString(digits - 1, u'0') + u'1';

    const QString last = greatest.toString();
    const QString tail = last.mid(prefix.size());
    bool digitsOnly = tail.size() == NumberDigits;
    for (QChar ch : tail) digitsOnly = digitsOnly && ch >= u'0' && ch <= u'9';
    if (!digitsOnly)
        throw sys::Error(QStringLiteral("单据编号 %1 不是前缀加%2位数字，无法生成下一个编号")
                             .arg(last)
                             .arg(NumberDigits));
    const QString next = QString::number(tail.toLongLong() + 1).rightJustified(NumberDigits, u'0');
    // Beyond its last sequence a date part would run into the next one's numbers.
    if (next.size() != NumberDigits || !next.startsWith(datePart))
        throw sys::Error(QStringLiteral("单据编号 %1 已到最大流水号，不能再生成新编号").arg(last));
    return prefix + next;
}

} // namespace bills
