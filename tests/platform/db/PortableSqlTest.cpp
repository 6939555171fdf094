// The guard of the shared SQL rules: every SQL text of the program (outside the database layer,
// the template's own schema and the benchmarks) is written so that each engine of the layer runs
// it alike. The planted cases show that each rule is seen; the scan of the sources shows that the
// program keeps them.

#include "tests/platform/db/PortableSql.h"
#include "tests/support/TestInstallation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {

using sqlguard::Breach;

// A file that can't be opened gives an empty string, so to the callers it looks like a source that
// holds no texts, not like an error.
QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// Gives the distinct rule numbers in the order they were first found. A text that breaks one rule
// in two places, as "SELECT Billno FROM GoodsIn ORDER BY Billno" may, still gives the one-element
// list {9} that the tests compare with.
QList<int> rulesOf(const QList<Breach>& found)
{
    QList<int> rules;
    for (const Breach& b : found)
        if (!rules.contains(b.rule)) rules.append(b.rule);
    return rules;
}

QString describe(const QList<Breach>& found)
{
    QStringList lines;
    // The detail is filled in last on purpose: it can quote SQL, and a "%2" inside it would be
    // taken for a placeholder by a later arg().
    for (const Breach& b : found) lines << QStringLiteral("rule %1: %2").arg(b.rule).arg(b.detail);
    return lines.join(u"; ");
}

// The names of the template and of the set index as they spell them: tables, views and the
// tables' columns.
sqlguard::Spellings templateSpellings()
{
    // The table and column names come from databases that are really created and opened, so the
    // installation has to live until both have been read. The result keeps only names and needs
    // neither database afterwards.
    test::TestInstallation installation;
    installation.createAccountSet();
    sqlguard::Spellings names;
    for (const auto& db : {installation.openBusiness(), installation.openIndex()})
        for (const QString& table : db->tableNames()) {
            // The same name may be added many times: BillNo occurs in several tables and stays one
            // entry. Two tables that spell a name differently leave both spellings under its
            // lower-case key.
            names.add(table);
            for (const db::ColumnInfo& c : db->columnsOf(table)) names.add(c.name);
        }
    // For a view only its name is taken, from the SQL text; the columns it yields are not added.
    // The keywords match in either case, while the captured name keeps its own spelling, which is
    // what the spelling rule compares with.
    static const QRegularExpression view(QStringLiteral("\\bCREATE\\s+VIEW\\s+(\\w+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QDir templateDir(QStringLiteral(VELMO_SOURCE_DIR "/template"));
    // entryList gives bare file names from this folder alone, without its subfolders, hence the
    // filePath call before reading.
    for (const QString& file : templateDir.entryList({QStringLiteral("*.sql")}, QDir::Files))
        for (auto it = view.globalMatch(readText(templateDir.filePath(file))); it.hasNext();)
            names.add(it.next().captured(1));
    return names;
}

// One statement and the single rule it is expected to break. The test demands exactly that rule,
// so a planted text must be sound in every other respect, including the template's spelling of its
// tables and columns.
struct Planted {
    const char* what;
    const char* sql;
    int rule; // 0: the text keeps every rule
};

// When adding a case, change one thing only: "IsStop = TRUE" must give {7}, and writing Isstop
// there would bring in rule 9 as well and fail the comparison. The entries with rule 0 guard the
// other direction, that a portable form is not reported by mistake.
const Planted plantedCases[] = {
    {"IFNULL", "SELECT IFNULL(Quantity, 0) FROM GoodsStock WHERE Id = :id", 1},
    {"TOTAL", "SELECT TOTAL(Quantity) FROM GoodsStock WHERE GoodsId = :g", 1},
    {"instr", "SELECT BillNo FROM GoodsIn WHERE instr(lower(Supplier), lower(:s)) > 0", 2},
    {"LIKE on a typed value", "SELECT BillNo FROM GoodsIn WHERE Supplier LIKE :s", 2},
    {"INSERT OR IGNORE", "INSERT OR IGNORE INTO GoodsStock (GoodsId, StorageNo) VALUES (:g, :s)", 3},
    {"REPLACE INTO", "REPLACE INTO GoodsStock (GoodsId, StorageNo) VALUES (:g, :s)", 3},
    {"unaliased FROM-subquery", "SELECT count(*) FROM (SELECT GoodsId FROM GoodsStock GROUP BY GoodsId)", 4},
    {"unaliased JOIN-subquery",
     "SELECT g.Id FROM Goods g JOIN (SELECT GoodsId FROM GoodsStock GROUP BY GoodsId) ON g.Id = GoodsId", 4},
    {"selected column neither grouped nor aggregated",
     "SELECT BillNo, Dates, sum(Sums) FROM DetailGsIn GROUP BY BillNo ORDER BY BillNo", 5},
    {"aggregate beside a bare column", "SELECT GoodsId, max(Quantity) FROM GoodsStock ORDER BY GoodsId", 5},
    {"round", "SELECT round(Sums, 2) FROM DetailGsIn ORDER BY Id", 6},
    {"division by a column", "SELECT Sums / Quantity FROM DetailGsIn ORDER BY Id", 6},
    {"CAST AS INTEGER", "SELECT CAST(Quantity * 10000 AS INTEGER) FROM GoodsStock ORDER BY Id", 6},
    {"flag against TRUE", "SELECT Id FROM Goods WHERE IsStop = TRUE ORDER BY Id", 7},
    {"COLLATE NOCASE", "SELECT Id FROM Goods WHERE Id = :g COLLATE NOCASE", 9},
    {"backquote", "SELECT max(`BillNo`) FROM GoodsIn", 9},
    {"bracketed name", "SELECT max([BillNo]) FROM GoodsIn", 9},
    {"another spelling", "SELECT Billno FROM GoodsIn ORDER BY Billno", 9},
    {"PRAGMA", "PRAGMA quick_check", 11},
    {"pragma function", "SELECT * FROM pragma_index_list('GoodsStock')", 11},
    {"sqlite_master", "SELECT count(*) FROM sqlite_master", 11},
    {"rowid", "UPDATE Goods SET PY = :py WHERE rowid = :k", 11},
    {"IS between values", "DELETE FROM GoodsStock WHERE GoodsId IS :g", 11},
    {"date function", "SELECT BillNo FROM GoodsIn WHERE Dates >= date('now')", 11},
    {"two-argument max", "SELECT max(Quantity, 0) FROM GoodsStock WHERE Id = :id", 11},
    {"group_concat", "SELECT group_concat(ColumnsLength) FROM TableStructure WHERE TableCode = :t", 11},
    {"printf", "SELECT printf('%g', InPrice) FROM Goods ORDER BY Id", 11},
    {"DISTINCT ordered by what it leaves out", "SELECT DISTINCT Sender FROM NtSend ORDER BY Id", 8},
    {"DISTINCT ordered by a qualified column it leaves out",
     "SELECT DISTINCT m.BillNo FROM GoodsOut m JOIN DetailGsO d ON d.BillNo = m.BillNo ORDER BY m.Dates DESC", 8},
    // The portable forms of the same statements keep every rule.
    {"COALESCE", "SELECT COALESCE(Quantity, 0) FROM GoodsStock WHERE Id = :id", 0},
    {"ON CONFLICT", "INSERT INTO GoodsStock (GoodsId, StorageNo) VALUES (:g, :s) ON CONFLICT (GoodsId, StorageNo) DO NOTHING", 0},
    {"aliased subquery", "SELECT count(*) FROM (SELECT GoodsId FROM GoodsStock GROUP BY GoodsId) AS s", 0},
    {"aliased JOIN-subquery",
     "SELECT g.Id FROM Goods g JOIN (SELECT GoodsId FROM GoodsStock GROUP BY GoodsId) s ON g.Id = s.GoodsId ORDER BY g.Id", 0},
    {"all grouped", "SELECT d.BillNo, m.Dates, sum(d.Sums) AS Sums FROM DetailGsIn d JOIN GoodsIn m ON m.BillNo = d.BillNo "
                    "GROUP BY d.BillNo, m.Dates ORDER BY d.BillNo", 0},
    {"grouped by alias", "SELECT GoodsId AS g, sum(Quantity) FROM GoodsStock GROUP BY g ORDER BY g", 0},
    {"rounded, divided, cast", "SELECT RoundEven(Sums / NULLIF(Quantity, 0), 4), CAST(RoundEven(Quantity * 10000, 0) AS BIGINT), "
                              "Sums / 10000 FROM DetailGsIn ORDER BY Id", 0},
    {"flag against 1", "SELECT Id FROM Goods WHERE COALESCE(IsStop, 0) = 1 ORDER BY Id NULLS FIRST", 0},
    {"null-safe equality", "DELETE FROM GoodsStock WHERE GoodsId IS NOT DISTINCT FROM :g AND StorageNo IS NOT NULL", 0},
    {"constant pattern", "SELECT FundBillNo FROM GoodstzAcct WHERE FundBillNo LIKE 'GA%' ORDER BY FundBillNo", 0},
    {"the template's spelling", "SELECT BillNo FROM GoodsIn ORDER BY BillNo", 0},
    {"DISTINCT ordered by what it selects",
     "SELECT DISTINCT m.Dates, m.BillNo AS No FROM GoodsOut m ORDER BY m.Dates DESC NULLS LAST, No, 1", 0},
    {"DISTINCT ordered by a bare name of a qualified column", "SELECT DISTINCT m.BillNo FROM GoodsOut m ORDER BY BillNo", 0},
};

TEST(PortableSqlTest, EachRuleIsSeenInAPlantedText)
{
    // Built once for all cases, since it creates a whole test installation.
    const sqlguard::Spellings names = templateSpellings();
    for (const Planted& p : plantedCases) {
        const QList<Breach> found = sqlguard::breaches(QString::fromUtf8(p.sql), names);
        // A portable text must give no breach at all; a planted one must give its own rule and no
        // second one.
        if (p.rule == 0)
            EXPECT_TRUE(found.isEmpty()) << p.what << ": " << describe(found).toStdString();
        else
            EXPECT_EQ(rulesOf(found), QList<int>{p.rule}) << p.what << ": " << describe(found).toStdString();
    }
}

// A text is the literals the compiler joins; comments, file names of #include and character
// literals are no text, and a piece joined with + is judged on its own.
TEST(PortableSqlTest, TheTextsOfASourceAreItsJoinedLiterals)
{
    const QString source = QStringLiteral(
        "#include \"bills/posting/NextBillNo.h\"\n"
        "// IFNULL( in a comment is no SQL\n"
        "int f(db::Connection& c) {\n"
        "    const QChar q = u'`';\n"
        "    return c.scalar(QStringLiteral(\"SELECT IFNULL(Quantity, 0) \"\n"
        "                                   \"FROM GoodsStock\")\n"
        "                    + QStringLiteral(\" WHERE Id = :id\"), {{u\"x\"_s, 1}}).toInt();\n"
        "}\n");
    const QList<sqlguard::SqlText> texts = sqlguard::literalsOf(source, QStringLiteral("planted.cpp"));
    // Asserted, not just expected, because the lines below index the list. The three texts are the
    // joined SELECT, the WHERE piece and the bound name "x".
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts[0].text, "SELECT IFNULL(Quantity, 0) FROM GoodsStock");
    EXPECT_EQ(texts[0].line, 5);
    EXPECT_EQ(texts[1].text, " WHERE Id = :id");
    EXPECT_EQ(texts[1].line, 7);
    EXPECT_TRUE(sqlguard::looksLikeSql(texts[0].text));
    EXPECT_FALSE(sqlguard::looksLikeSql(texts[2].text));
    // No spellings are passed, so names are not compared with the template and only the IFNULL is
    // reported.
    EXPECT_EQ(rulesOf(sqlguard::breaches(texts[0].text)), QList<int>{1});

    const QString views = QStringLiteral("CREATE TABLE T (Id INTEGER);\n\nCREATE VIEW V AS\nSELECT IFNULL(Id, 0) AS Id FROM T;\n");
    const QList<sqlguard::SqlText> found = sqlguard::viewsOf(views, QStringLiteral("planted.sql"));
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(rulesOf(sqlguard::breaches(found[0].text)), QList<int>{1});
}

// Texts that may break a rule, by file and rule, each with the reason it stays. Empty: a new
// exception needs a reason a reviewer accepts.
struct Allowed {
    // Written as the scan reports it: relative to the source root with forward slashes, such as
    // "bills/posting/NextBillNo.cpp", or "template/" and the file name for a view.
    const char* file;
    int rule;
};
const QList<Allowed> allowList = {};

// File and rule must both match exactly. An entry covers every text of that file for that rule,
// not one statement, and leaves the file's other rules in force.
bool allowed(const QString& file, int rule)
{
    for (const Allowed& a : allowList)
        if (file == QLatin1String(a.file) && rule == a.rule) return true;
    return false;
}

// The folders whose SQL runs on every engine: the program's own, the database layer (which
// speaks each engine's dialect), the template's schema and the benchmarks' raw baselines apart.
QStringList programSources()
{
    const QDir root(QStringLiteral(VELMO_SOURCE_DIR));
    // Compared with a slash appended and from the start of the relative path, so "tools" leaves
    // out "tools/x.cpp" but not "toolset/x.cpp" or "bills/tools/x.cpp". A new top-level folder is
    // scanned unless it is named here.
    static const QStringList outside = {QStringLiteral("platform/db"), QStringLiteral("template"),
                                        QStringLiteral("bench"),       QStringLiteral("tests"),
                                        QStringLiteral("tools"),       QStringLiteral("build"),
                                        QStringLiteral("cmake"),       QStringLiteral("scripts"),
                                        QStringLiteral("resources")};
    QStringList files;
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = root.relativeFilePath(it.next());
        // Leaves out whatever lies under a top-level folder whose name starts with a dot.
        bool skip = rel.startsWith(u'.');
        for (const QString& o : outside) skip = skip || rel.startsWith(o + u'/');
        if (!skip) files << rel;
    }
    // The iterator promises no order; sorting keeps the report the same from run to run.
    files.sort();
    return files;
}

TEST(PortableSqlTest, TheProgramsSqlKeepsTheSharedRules)
{
    const sqlguard::Spellings names = templateSpellings();
    // Without names the spelling check would find nothing to compare and pass every text.
    ASSERT_FALSE(names.isEmpty());
    QList<sqlguard::SqlText> texts;
    const QStringList sources = programSources();
    // A known source must be in the list, or a wrong root or too wide an exclusion would leave
    // little to scan and the test would pass for nothing.
    ASSERT_TRUE(sources.contains(QStringLiteral("bills/posting/NextBillNo.cpp")));
    for (const QString& file : sources)
        for (const sqlguard::SqlText& t : sqlguard::literalsOf(readText(QStringLiteral(VELMO_SOURCE_DIR "/") + file), file))
            if (sqlguard::looksLikeSql(t.text)) texts.append(t);
    // Views are added apart because programSources lists only .cpp and .h files. They skip
    // looksLikeSql, being whole statements already.
    const QDir templateDir(QStringLiteral(VELMO_SOURCE_DIR "/template"));
    for (const QString& file : templateDir.entryList({QStringLiteral("*.sql")}, QDir::Files))
        texts += sqlguard::viewsOf(readText(templateDir.filePath(file)), QStringLiteral("template/") + file);
    // A floor against a scan that has quietly stopped finding texts, for example because literals
    // are no longer recognised.
    ASSERT_GT(texts.size(), 100);

    QStringList report;
    for (const sqlguard::SqlText& t : texts) {
        // Ordered by rule number, with each detail kept once. The allow list is asked first, so an
        // excepted rule never gets an entry here and can't appear in the report with an empty
        // detail.
        QMap<int, QStringList> broken; // rule -> what breaks it
        for (const Breach& b : sqlguard::breaches(t.text, names))
            if (!allowed(t.file, b.rule) && !broken[b.rule].contains(b.detail)) broken[b.rule] << b.detail;
        for (auto it = broken.cbegin(); it != broken.cend(); ++it)
            report << QStringLiteral("%1:%2: rule %3 (%4): %5\n    %6")
                          .arg(t.file)
                          .arg(t.line)
                          .arg(it.key())
                          .arg(sqlguard::ruleText(it.key()), it.value().join(QStringLiteral(", ")),
                               t.text.simplified().left(200));
    }
    // Checked once after the loop, so a single run lists every breach.
    EXPECT_TRUE(report.isEmpty()) << report.size() << " texts break the SQL rules of README (\"Writing SQL\"):\n"
                                  << report.join(u'\n').toStdString();
}

} // namespace
