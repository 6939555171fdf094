// The memory table with a million records of five fields: appending through the data set,
// building an index, 10,000 key searches through it, and writing and reading both file
// formats; then the memory a record takes against the raw bytes of its values.

#include "bench/support/BenchInstallation.h"
#include "library/data/QvMemTable.h"
#include "platform/sys/Gbk.h"
#include "platform/sys/Process.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

// MEMTABLE_BENCH_RECORDS gives a smaller run while working on the table.
const int Records = qEnvironmentVariableIsSet("MEMTABLE_BENCH_RECORDS") ? qEnvironmentVariableIntValue("MEMTABLE_BENCH_RECORDS") : 1000000;
constexpr int Searches = 10000;

// Both benchmarks leave their results in these globals, and main prints them after the run. A
// figure stays 0 if a benchmark filter leaves its benchmark out.
double g_appendRate = 0, g_indexSeconds = 0, g_locateRate = 0;
double g_textSaveRate = 0, g_textLoadRate = 0, g_binarySaveRate = 0, g_binaryLoadRate = 0;
double g_textMb = 0, g_binaryMb = 0;
double g_bytesPerRecord = 0, g_rawPerRecord = 0, g_rowBytesPerRecord = 0;
int g_found = 0;

// Adds the bytes in use inside malloc's arenas to those it mapped separately. Large blocks usually
// come from mmap and show up only in hblkhd, so uordblks alone would miss much of a big table.
size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// A permutation of 0..Records-1, so every code is used once.
QString codeOf(int i)
{
    // The step 7919 is prime, so codes repeat only if Records is a multiple of it. With a million
    // records, i = 127 gives 1005713 % 1000000 = 5713, hence G0005713. The product passes the int
    // range for large i, which is why it is worked out in qint64.
    return QStringLiteral("G%1").arg(qint64(i) * 7919 % Records, 7, 10, QLatin1Char('0'));
}

QString nameOf(int i)
{
    return QStringLiteral("商品%1号").arg(i);
}

// The sizes leave room for the longest values: a code has 8 characters, and the name of record
// 999999 has 9 characters, or 12 bytes in GBK. The fields have to be defined before the table is
// opened.
void defineFields(qv::TQvMemTable& t)
{
    t.addFieldDef("Id", qv::TFieldType::ftInteger);
    t.addFieldDef("Code", qv::TFieldType::ftString, 10);
    t.addFieldDef("Name", qv::TFieldType::ftString, 20);
    t.addFieldDef("Price", qv::TFieldType::ftFloat);
    t.addFieldDef("Dates", qv::TFieldType::ftDateTime);
}

// Dividing by 1e9 turns nanoseconds into seconds and keeps the arithmetic in double: 1,000,000
// records in 2,500,000,000 ns give 400,000 per second.
double rate(int count, const QElapsedTimer& t)
{
    return count / (t.nsecsElapsed() / 1e9);
}

// The same records kept as the data set keeps a record set's rows (a variant per value in a
// row object), for comparison: what the memory table's fixed blocks save.
void DataSetRows(benchmark::State& state)
{
    // At most 200,000 rows are built here. The result is divided by the same count, so it still
    // compares with the memory table's figure per record.
    const int count = std::min(Records, 200000);
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = heapInUse();
        auto rows = std::make_unique<db::DataSet>();
        rows->addFieldDef("Id", db::FieldType::Integer);
        rows->addFieldDef("Code", db::FieldType::String, 10);
        rows->addFieldDef("Name", db::FieldType::String, 20);
        rows->addFieldDef("Price", db::FieldType::Float);
        rows->addFieldDef("Dates", db::FieldType::DateTime);
        rows->open();
        // The values follow the order of the field definitions above and use the same formulas as
        // MemTable, so both measure the same content.
        for (int i = 0; i < count; ++i)
            rows->appendRecord({i, codeOf(i), nameOf(i), i * 0.01,
                                QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime(i % 24, 0))});
        // Read while rows is still alive; after the closing brace the memory would already be
        // released.
        g_rowBytesPerRecord = double(heapInUse() - before) / count;
    }
}

void MemTable(benchmark::State& state)
{
    for (auto _ : state) {
        malloc_trim(0);
        // The baseline is taken before the table exists, so the table's own fixed overhead is part
        // of the difference and is spread over the records.
        const size_t before = heapInUse();
        auto table = std::make_unique<qv::TQvMemTable>();
        defineFields(*table);
        table->open();
        // The fields are looked up once, which keeps the search by name out of the timed loop.
        db::Field& id = table->fieldByName("Id");
        db::Field& code = table->fieldByName("Code");
        db::Field& name = table->fieldByName("Name");
        db::Field& price = table->fieldByName("Price");
        db::Field& dates = table->fieldByName("Dates");
        qint64 raw = 0;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < Records; ++i) {
            table->append();
            id.setAsInteger(i);
            const QString c = codeOf(i), n = nameOf(i);
            code.setAsString(c);
            name.setAsString(n);
            price.setAsFloat(i * 0.01);
            dates.setAsDateTime(QDateTime(QDate(2024, 1, 1).addDays(i % 365), QTime(i % 24, 0)));
            table->post();
            // The bare size of the values: 4 bytes for the integer, the GBK lengths of both
            // strings, and 8 each for price and date. Record 0 comes to 4 + 8 + 7 + 8 + 8 = 35
            // bytes, record 999999 to 40.
            raw += 4 + gbk::byteLength(c) + gbk::byteLength(n) + 8 + 8;
        }
        g_appendRate = rate(Records, t);
        // Measured before the index is added, so the figure covers the records without it.
        g_bytesPerRecord = double(heapInUse() - before) / Records;
        g_rawPerRecord = double(raw) / Records;

        t.restart();
        // Defining, updating and selecting the index are timed together, so the figure holds
        // wherever among these calls the work is done.
        table->addIndexDef("ByCode", "Code", qv::TIndexOption::ixUnique);
        table->UpdateIndexes();
        table->SetIndexName("ByCode");
        g_indexSeconds = t.nsecsElapsed() / 1e9;

        // The fixed seed makes each run search for the same sequence of codes.
        QRandomGenerator rng(42);
        t.restart();
        // bounded() stays below Records, so each code searched for was appended above and g_found
        // should reach 10,000. Building the code string is part of the measured time.
        for (int i = 0; i < Searches; ++i) g_found += table->locate("Code", codeOf(int(rng.bounded(Records)))) ? 1 : 0;
        g_locateRate = rate(Searches, t);
        table->SetIndexName(QString());

        using F = qv::TQvMemTableSaveFlag;
        // Text goes first, then binary; the conditional expressions below pick the global that
        // receives each result.
        for (bool text : {true, false}) {
            QByteArray bytes;
            QBuffer out(&bytes);
            out.open(QIODevice::WriteOnly);
            t.restart();
            if (text) table->SaveToStream(out, F::mtfSaveData | F::mtfSaveDef);
            else table->SaveToBinaryStream(out, F::mtfSaveData | F::mtfSaveDef);
            (text ? g_textSaveRate : g_binarySaveRate) = rate(Records, t);
            (text ? g_textMb : g_binaryMb) = bytes.size() / 1e6;
            // This table is given no fields, so its definitions have to come from the stream. That
            // is why the save includes them along with the data.
            qv::TQvMemTable back;
            QBuffer in(&bytes);
            in.open(QIODevice::ReadOnly);
            t.restart();
            if (text) back.LoadFromStream(in);
            else back.LoadFromBinaryStream(in);
            (text ? g_textLoadRate : g_binaryLoadRate) = rate(Records, t);
            if (back.recordCount() != Records) state.SkipWithError("a file did not read back every record");
        }
    }
}

} // namespace

// A single iteration is enough for this many records, and g_found depends on it: it is added to
// and not reset, so a second pass would double it.
BENCHMARK(MemTable)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DataSetRows)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    sys::initProcess();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::printFigure("append_records_per_second", g_appendRate);
    bench::printFigure("index_build_seconds", g_indexSeconds);
    bench::printFigure("locate_per_second", g_locateRate);
    bench::printFigure("located", g_found);
    bench::printFigure("text_save_records_per_second", g_textSaveRate);
    bench::printFigure("text_load_records_per_second", g_textLoadRate);
    bench::printFigure("text_file_mb", g_textMb);
    bench::printFigure("binary_save_records_per_second", g_binarySaveRate);
    bench::printFigure("binary_load_records_per_second", g_binaryLoadRate);
    bench::printFigure("binary_file_mb", g_binaryMb);
    bench::printFigure("memory_bytes_per_record", g_bytesPerRecord);
    bench::printFigure("raw_value_bytes_per_record", g_rawPerRecord);
    bench::printFigure("dataset_rows_bytes_per_record", g_rowBytesPerRecord);
    bench::printFigure("ratio", g_rawPerRecord > 0 ? g_bytesPerRecord / g_rawPerRecord : 0);
    return 0;
}
