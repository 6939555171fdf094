/*
 * Asks a finished books file, by SQL alone, whether its rows agree with one another. Each rule is
 * a query that counts the offending rows and picks the lowest offending key; ask runs it and
 * report turns a count above zero into one text. The rules on lines and on the two ledgers are put
 * together from the bill kinds' table and the number prefixes stored in BillType, while those on
 * stock, accounts and partners are fixed sums. The checks share just the connection, the prefixes
 * and the list of texts, so their order decides nothing but the order of the texts.
 */
#include "bench/support/books/BooksCheck.h"

#include "bench/support/books/BillKinds.h"
#include "bench/support/books/RawRows.h"

#include <QHash>

namespace bench::books {

namespace {

// Amounts may differ by the binary noise of long sums, never by a cent's tenth.
constexpr const char* MoneyTolerance = "0.001";

// The defaults are the answer "no row offends": they stand when a statement yields no row at all.
struct Finding {
    qint64 count = 0;
    QString first;
};

// Runs a statement whose first column is a count and second the first offending row.
Finding ask(RawSqlite& raw, const QString& sql, const QStringList& params = {})
{
    // Held in a variable because the statement is prepared from a pointer into these bytes.
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* s = raw.prepare(text.constData());
    // SQLite numbers parameters from 1 and the list counts from 0, so the two bounds of
    // prefixRange land on ?1 and ?2.
    for (int i = 0; i < params.size(); ++i) RawSqlite::text(s, i + 1, params[i]);
    Finding f;
    if (sqlite3_step(s) == SQLITE_ROW) {
        f.count = sqlite3_column_int64(s, 0);
        // Some statements select the count alone, and min() over no rows is NULL; in both cases
        // first stays empty.
        if (sqlite3_column_count(s) > 1 && sqlite3_column_type(s, 1) != SQLITE_NULL) f.first = ColumnText(s, 1);
    }
    sqlite3_reset(s);
    return f;
}

// The name and the first row go in by one arg call with two texts, so a percent sign inside either
// is not taken for another place marker.
void report(QStringList& out, const Finding& f, const QString& what)
{
    if (f.count > 0) out.append(QStringLiteral("%1 %2 (first: %3)").arg(f.count).arg(what, f.first));
}

// An empty text gives an empty list, which checkGoodsLedger reads as a kind without goods-ledger
// rows. Blanks around a comma would stay in the names, so the kinds' table has to write its
// columns without them.
QStringList split(const char* columns)
{
    return QString::fromLatin1(columns).split(u',', Qt::SkipEmptyParts);
}

// A kind marks a table it does not use with an empty text, not with a null pointer: the first
// character is read without a test.
QStringList lineTables(const BillKind& k)
{
    QStringList t;
    if (*k.Lines) t.append(QString::fromLatin1(k.Lines));
    if (*k.MoreLines) t.append(QString::fromLatin1(k.MoreLines));
    return t;
}

// The number bounds of a prefix for a range on a NOCASE number column, as the numbering asks.
QStringList prefixRange(const QString& prefix)
{
    // The range takes in low and stops before high: "AB" gives "ab" and "ac", and every number
    // that begins with AB sorts between them. Lower case matters, as NOCASE compares letters in
    // lower case: Z raised by one is "[", which sorts before "z", while z raised by one is "{",
    // which sorts after it. The prefix needs at least one character.
    QString low = prefix.toLower();
    QString high = low;
    high[high.size() - 1] = QChar(high.at(high.size() - 1).unicode() + 1);
    return {low, high};
}

// Keyed by the table name in lower case, so lookups have to lower the name first, as
// checkGoodsLedger does. Trimming keeps padding in the stored prefix out of the number ranges.
QHash<QString, QString> prefixes(RawSqlite& raw)
{
    QHash<QString, QString> out;
    sqlite3_stmt* s = raw.prepare("SELECT BillCode, BillType FROM BillType");
    while (sqlite3_step(s) == SQLITE_ROW) out.insert(ColumnText(s, 0).toLower(), ColumnText(s, 1).trimmed());
    sqlite3_reset(s);
    return out;
}

// A table without a BillNo column is taken to number its rows in FundBillNo; the name is compared
// without case, as SQLite itself treats column names.
QString numberColumn(RawSqlite& raw, const QString& table)
{
    const QByteArray sql = QStringLiteral("SELECT 1 FROM pragma_table_info('%1') WHERE name = 'BillNo' COLLATE NOCASE")
                               .arg(table)
                               .toUtf8();
    sqlite3_stmt* s = raw.prepare(sql.constData());
    const bool bill = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_reset(s);
    return bill ? QStringLiteral("BillNo") : QStringLiteral("FundBillNo");
}

// Compares in both directions, from ledger row to line and from line to ledger row, since either
// query alone would miss rows that exist on one side only. The rows found under each kind's prefix
// are added up in covered, which needs prefixes that do not overlap: a row in two ranges would
// count twice.
void checkGoodsLedger(RawSqlite& raw, const QHash<QString, QString>& prefix, QStringList& out)
{
    qint64 covered = 0;
    for (const BillKind& k : BillKinds()) {
        const QStringList storages = split(k.LedgerStorages);
        // Such a kind adds nothing to covered, so ledger rows under its prefix would surface in
        // the difference at the end.
        if (storages.isEmpty()) continue;
        const QString master = QString::fromLatin1(k.Master);
        const QStringList range = prefixRange(prefix.value(master.toLower()));
        const QString name = QString::fromLatin1(k.Name);
        covered += ask(raw, QStringLiteral("SELECT count(*) FROM GsInOutDlt WHERE BillNo >= ?1 AND BillNo < ?2"), range).count;

        // Every ledger row has its line (goods, storage, line number) and its master (date).
        QStringList has;
        // One condition per line table, joined by OR below: a ledger row passes when any of the
        // kind's tables holds its line. The storage columns are joined by OR too, so for a kind
        // with two of them a row may stand on either one.
        for (const QString& t : lineTables(k)) {
            QStringList sameStorage;
            for (const QString& c : storages) sameStorage.append(QStringLiteral("+d.%1 = l.StorageNo").arg(c));
            // The unary + keep the lookups on the bill number's index: without statistics SQLite
            // would take the goods index and read every row of the goods item.
            has.append(QStringLiteral("EXISTS (SELECT 1 FROM %1 d JOIN %2 m ON m.BillNo = d.BillNo WHERE d.BillNo = l.BillNo "
                                      "AND d.ItemIndex = l.ItemIndex AND +d.GoodsId = l.GoodsId AND (%3) AND m.Dates = l.Dates)")
                           .arg(t, master, sameStorage.join(QStringLiteral(" OR "))));
        }
        report(out,
               ask(raw,
                   QStringLiteral("SELECT count(*), min(l.BillNo) FROM GsInOutDlt l WHERE l.BillNo >= ?1 AND l.BillNo < ?2 "
                                  "AND NOT (%1)")
                       .arg(has.join(QStringLiteral(" OR "))),
                   range),
               QStringLiteral("goods-ledger rows of %1 have no line and master").arg(name));

        // Every line of stock goods that moves stock has its ledger row, on each storage it names.
        for (const QString& t : lineTables(k)) {
            // Here OR works the other way round: these are conditions of absence, so a line naming
            // two storages fails as soon as one of its two ledger rows is missing.
            QStringList missing;
            for (const QString& c : storages)
                missing.append(QStringLiteral("NOT EXISTS (SELECT 1 FROM GsInOutDlt l WHERE l.BillNo = d.BillNo AND "
                                              "l.ItemIndex = d.ItemIndex AND +l.GoodsId = d.GoodsId AND +l.StorageNo = d.%1)")
                                   .arg(c));
            // An optional SQL condition of the kind that narrows the check to the lines that post;
            // without it all lines of stock goods have to have their rows.
            const QString posting = *k.PostingLines ? QStringLiteral(" AND ") + QString::fromLatin1(k.PostingLines) : QString();
            report(out,
                   ask(raw, QStringLiteral("SELECT count(*), min(d.BillNo) FROM %1 d JOIN Goods g ON g.Id = d.GoodsId "
                                           "WHERE g.GsProp <> '服务/劳务'%2 AND (%3)")
                                .arg(t, posting, missing.join(QStringLiteral(" OR ")))),
                   QStringLiteral("lines of %1 (%2) have no goods-ledger row").arg(name, t));
        }
    }
    // Catches rows whose number fits no kind's prefix, which the loop never looks at: with 1000
    // rows in the ledger and 990 covered, 10 are reported.
    const qint64 all = ask(raw, QStringLiteral("SELECT count(*) FROM GsInOutDlt")).count;
    if (all != covered)
        out.append(QStringLiteral("%1 goods-ledger rows belong to no bill kind").arg(all - covered));
}

void checkLinesHaveMasters(RawSqlite& raw, QStringList& out)
{
    for (const BillKind& k : BillKinds())
        for (const QString& t : lineTables(k)) {
            // The number column is looked up on the master and used for the lines as well, so both
            // tables have to give it the same name.
            const QString number = numberColumn(raw, QString::fromLatin1(k.Master));
            report(out,
                   ask(raw, QStringLiteral("SELECT count(*), min(d.%3) FROM %1 d WHERE NOT EXISTS "
                                           "(SELECT 1 FROM %2 m WHERE m.%3 = d.%3)")
                                .arg(t, QString::fromLatin1(k.Master), number)),
                   QStringLiteral("lines of %1 (%2) have no master").arg(QString::fromLatin1(k.Name), t));
        }
}

// Every money-ledger row names a stored bill of its number's prefix, dated as the row.
void checkMoneyLedger(RawSqlite& raw, const QHash<QString, QString>& prefix, QStringList& out)
{
    // Several master tables may share a prefix, so they are gathered under it and a ledger row
    // passes if any of them holds its bill. Upper case brings spellings of one prefix that differ
    // only in case together; kept apart, they would cover the same rows twice.
    QHash<QString, QStringList> tablesOf; // by prefix
    for (auto it = prefix.constBegin(); it != prefix.constEnd(); ++it) {
        // BillType may name a table the set does not have, and a query on it would fail. min(name)
        // returns the table's name as stored, or NULL when there is none.
        const QString exists = ask(raw, QStringLiteral("SELECT count(*), min(name) FROM sqlite_master WHERE type = 'table' "
                                                       "AND name = ?1 COLLATE NOCASE"),
                                   {it.key()})
                                   .first;
        if (!exists.isEmpty()) tablesOf[it.value().toUpper()].append(exists);
    }
    qint64 covered = 0;
    for (auto it = tablesOf.constBegin(); it != tablesOf.constEnd(); ++it) {
        const QStringList range = prefixRange(it.key());
        const qint64 rows =
            ask(raw, QStringLiteral("SELECT count(*) FROM FundGetPayDlt WHERE FundBillNo >= ?1 AND FundBillNo < ?2"), range).count;
        // Saves building and running the search for a prefix that numbers no money rows.
        if (rows == 0) continue;
        covered += rows;
        QStringList has;
        for (const QString& t : it.value())
            has.append(QStringLiteral("EXISTS (SELECT 1 FROM %1 m WHERE m.%2 = f.FundBillNo AND m.Dates = f.Dates)")
                           .arg(t, numberColumn(raw, t)));
        report(out,
               ask(raw,
                   QStringLiteral("SELECT count(*), min(f.FundBillNo) FROM FundGetPayDlt f WHERE f.FundBillNo >= ?1 "
                                  "AND f.FundBillNo < ?2 AND NOT (%1)")
                       .arg(has.join(QStringLiteral(" OR "))),
                   range),
               QStringLiteral("money-ledger rows numbered %1 have no bill").arg(it.key()));
    }
    // As with the goods ledger, the difference is the rows under no known prefix, and it holds
    // only while no prefix begins another.
    const qint64 all = ask(raw, QStringLiteral("SELECT count(*) FROM FundGetPayDlt")).count;
    if (all != covered) out.append(QStringLiteral("%1 money-ledger rows belong to no bill kind").arg(all - covered));
}

void checkStock(RawSqlite& raw, QStringList& out)
{
    // The left join keeps stock rows that never moved, and COALESCE makes their movement 0, so
    // they have to equal their opening. An opening of 10 with 5 in and 3 out must show 12. Cost
    // sums are held to the money tolerance, quantities to a much finer one.
    report(out,
           ask(raw, QStringLiteral("SELECT count(*), min(s.GoodsId || '/' || s.StorageNo) FROM GoodsStock s LEFT JOIN "
                                   "(SELECT GoodsId, StorageNo, SUM(COALESCE(InQty, 0)) - SUM(COALESCE(OutQty, 0)) AS q, "
                                   "SUM(COALESCE(InCostSum, 0)) - SUM(COALESCE(OutCostSum, 0)) AS c FROM GsInOutDlt "
                                   "GROUP BY GoodsId, StorageNo) l ON l.GoodsId = s.GoodsId AND l.StorageNo = s.StorageNo "
                                   "WHERE abs(s.Quantity - s.FirstQty - COALESCE(l.q, 0)) > 0.000001 "
                                   "OR abs(s.CostSum - s.FirstSum - COALESCE(l.c, 0)) > %1")
                        .arg(QLatin1String(MoneyTolerance))),
           QStringLiteral("stock rows differ from their opening plus their goods-ledger rows"));
    // The query above starts from the stock rows and cannot see movements of goods and storages
    // that have none, hence this search from the ledger's side.
    report(out,
           ask(raw, QStringLiteral("SELECT count(*), min(l.GoodsId || '/' || l.StorageNo) FROM (SELECT DISTINCT GoodsId, "
                                   "StorageNo FROM GsInOutDlt) l WHERE NOT EXISTS (SELECT 1 FROM GoodsStock s "
                                   "WHERE s.GoodsId = l.GoodsId AND s.StorageNo = l.StorageNo)")),
           QStringLiteral("goods and storages of goods-ledger rows have no stock row"));
    // Compared exactly, as no sum lies between the two figures: both record the same opening.
    report(out,
           ask(raw, QStringLiteral("SELECT count(*), min(f.GoodsId || '/' || f.StorageNo) FROM FirstStock f JOIN GoodsStock s "
                                   "ON s.GoodsId = f.GoodsId AND s.StorageNo = f.StorageNo WHERE s.FirstQty <> f.Quantity "
                                   "OR s.FirstSum <> f.Sums")),
           QStringLiteral("opening entries differ from their stock rows' opening"));
}

// Money received raises an account and money paid lowers it: an opening of 1000 with 300 received
// and 50 paid must show 1250. The partners' balance below takes the same ledger columns with the
// opposite sign.
void checkAccounts(RawSqlite& raw, QStringList& out)
{
    report(out,
           ask(raw, QStringLiteral("SELECT count(*), min(a.Id) FROM AccountSet a LEFT JOIN (SELECT AccountNo, "
                                   "SUM(COALESCE(GetSum, 0) - COALESCE(PaySum, 0)) AS s FROM FundGetPayDlt GROUP BY AccountNo) f "
                                   "ON f.AccountNo = a.Id WHERE abs(a.BalanceSum - a.FirstSum - COALESCE(f.s, 0)) > %1")
                        .arg(QLatin1String(MoneyTolerance))),
           QStringLiteral("accounts differ from their opening plus their money-ledger rows"));
    // An account without an opening row fails as well, which is why the join is a left join with a
    // test for NULL.
    report(out,
           ask(raw, QStringLiteral("SELECT count(*), min(a.Id) FROM AccountSet a LEFT JOIN FirstAccount f ON f.Id = a.Id "
                                   "WHERE f.Id IS NULL OR f.BalanceSum <> a.FirstSum")),
           QStringLiteral("accounts' running opening differs from their opening balance"));
}

// The balance the bill windows show (opening plus ledger rows) equals what the open-bill lists
// leave open, less the money of receipts (plus that of payments) not yet allocated to a bill.
void checkPartners(RawSqlite& raw, QStringList& out)
{
    // An opening debt of 100 and ledger rows of 300 give 400; open bills of 450 less 50 received
    // but not allocated give 400 too. Each part is summed per partner before the joins, and
    // allocations per receipt or payment before that: joined line by line, a receipt with three
    // allocation lines would count its PaySum three times. Payables carry the opposite sign, so a
    // partner that is both client and supplier comes out as one balance.
    report(out,
           ask(raw, QStringLiteral(
                        "WITH ledger AS (SELECT Client AS Id, SUM(COALESCE(PaySum, 0) - COALESCE(GetSum, 0)) AS s "
                        "FROM FundGetPayDlt WHERE Client <> '' GROUP BY Client), "
                        "receivable AS (SELECT Client AS Id, SUM(TotalSum - DecSum - PaySum) AS s FROM QueryGetNot GROUP BY Client), "
                        "payable AS (SELECT Supplier AS Id, SUM(TotalSum - DecSum - PaySum) AS s FROM QueryPayNot GROUP BY Supplier), "
                        "received AS (SELECT g.Client AS Id, SUM(g.PaySum - COALESCE(a.s, 0)) AS s FROM GoodsGet g LEFT JOIN "
                        "(SELECT FundBillNo, SUM(ThisPay) AS s FROM DetailGet GROUP BY FundBillNo) a ON a.FundBillNo = g.FundBillNo "
                        "GROUP BY g.Client), "
                        "paid AS (SELECT g.Supplier AS Id, SUM(g.PaySum - COALESCE(a.s, 0)) AS s FROM GoodsPay g LEFT JOIN "
                        "(SELECT FundBillNo, SUM(ThisPay) AS s FROM DetailPay GROUP BY FundBillNo) a ON a.FundBillNo = g.FundBillNo "
                        "GROUP BY g.Supplier) "
                        "SELECT count(*), min(c.Id) FROM Client c LEFT JOIN ledger l ON l.Id = c.Id "
                        "LEFT JOIN receivable r ON r.Id = c.Id LEFT JOIN payable p ON p.Id = c.Id "
                        "LEFT JOIN received g ON g.Id = c.Id LEFT JOIN paid y ON y.Id = c.Id "
                        "WHERE abs(COALESCE(c.FirstOwe, 0) - COALESCE(c.SFirstOwe, 0) + COALESCE(l.s, 0) - "
                        "(COALESCE(r.s, 0) - COALESCE(p.s, 0) - COALESCE(g.s, 0) + COALESCE(y.s, 0))) > %1")
                        .arg(QLatin1String(MoneyTolerance))),
           QStringLiteral("partners' ledger balances differ from their open bills"));
}

} // namespace

QStringList CheckBooks(sqlite3* db)
{
    RawSqlite raw(db);
    // The checks walk a million rows in the order of other indexes: keep the file's pages at hand.
    raw.exec("PRAGMA cache_size = -262144");
    // Read once, as both ledger checks turn these prefixes into number ranges.
    const QHash<QString, QString> prefix = prefixes(raw);
    QStringList out;
    checkLinesHaveMasters(raw, out);
    checkGoodsLedger(raw, prefix, out);
    checkMoneyLedger(raw, prefix, out);
    checkStock(raw, out);
    checkAccounts(raw, out);
    checkPartners(raw, out);
    return out;
}

} // namespace bench::books
