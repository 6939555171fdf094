// The functions of Functions.h as SQLite functions.

#include "platform/db/Functions.h"
#include "platform/db/SqlValue.h"
#include "platform/db/sqlite/SqliteEngine.h"
#include "platform/sys/Gbk.h"

#include <sqlite3.h>

namespace db::sqlite {

namespace {

// NULL and blobs both become an empty QVariant, which the date functions then treat as no date.
QVariant argument(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)),
                                          sqlite3_value_bytes(v)));
    default:
        return QVariant();
    }
}

// Serves both registered forms: RoundEven(x) rounds with 0 decimals, RoundEven(x, 2) with 2. A
// NULL value stays NULL.
void roundEven(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const int decimals = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    sqlite3_result_double(ctx, roundHalfEven(sqlite3_value_double(argv[0]), decimals));
}

// The part is a template argument because SQLite needs a separate plain function for each name: 15
// March 2024 gives 2024 for part 0, 3 for part 1 and 15 for part 2. What cannot be read as a date
// gives NULL.
template <int Part>
void datePart(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDateTime d = dateTimeFromSql(argument(argv[0]));
    if (!d.isValid()) return sqlite3_result_null(ctx);
    const int v = Part == 0 ? d.date().year() : Part == 1 ? d.date().month() : d.date().day();
    sqlite3_result_int(ctx, v);
}

// Counts from the first date to the second, negative when the second is earlier. Times are
// ignored: 23:00 on 1 March to 01:00 on 2 March is one day.
void dateDiffDays(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDateTime a = dateTimeFromSql(argument(argv[0]));
    const QDateTime b = dateTimeFromSql(argument(argv[1]));
    if (!a.isValid() || !b.isValid()) return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, a.date().daysTo(b.date()));
}

// A negative count goes back. The result is a date without its time: 28 February 2024 plus 2 days
// is 1 March 2024.
void dateAddDays(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const QDateTime d = dateTimeFromSql(argument(argv[0]));
    if (!d.isValid() || sqlite3_value_type(argv[1]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    const QByteArray text = dateToSql(d.date().addDays(sqlite3_value_int64(argv[1]))).toUtf8();
    // SQLite has to copy the text, which dies with this call.
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void gbkLength(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    // A number is measured by its text form, so 125 counts as the three characters "125".
    sqlite3_result_int(ctx, gbk::byteLength(argument(argv[0]).toString()));
}

} // namespace

void registerFunctions(sqlite3* db)
{
    // Deterministic promises the same result for the same arguments, which lets SQLite compute a
    // constant call once and allows the functions in indexes. A function that reads the clock or a
    // setting must not be registered with it.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // SQLite tells functions apart by name and argument count, so each form of RoundEven needs its
    // own registration.
    sqlite3_create_function(db, "RoundEven", 1, flags, nullptr, roundEven, nullptr, nullptr);
    sqlite3_create_function(db, "RoundEven", 2, flags, nullptr, roundEven, nullptr, nullptr);
    sqlite3_create_function(db, "Year", 1, flags, nullptr, datePart<0>, nullptr, nullptr);
    sqlite3_create_function(db, "Month", 1, flags, nullptr, datePart<1>, nullptr, nullptr);
    sqlite3_create_function(db, "Day", 1, flags, nullptr, datePart<2>, nullptr, nullptr);
    sqlite3_create_function(db, "DateDiffDays", 2, flags, nullptr, dateDiffDays, nullptr, nullptr);
    sqlite3_create_function(db, "DateAddDays", 2, flags, nullptr, dateAddDays, nullptr, nullptr);
    sqlite3_create_function(db, "GbkLength", 1, flags, nullptr, gbkLength, nullptr, nullptr);
}

} // namespace db::sqlite
