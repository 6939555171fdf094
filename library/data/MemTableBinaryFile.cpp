/*
 * Converts a memory table to and from a byte stream. write and read mirror each other: both walk
 * the same three lists, field definitions, index definitions and record values, so a change to the
 * order or type of a value has to be made in both. Values carry neither field name nor type; read
 * picks the reading call from the table's definition of the field, so the stream's fields must
 * match the table's in number, order and type. Saving takes values straight from the record store,
 * while loading sets them through the table's fields, between append and postLoadedRecord.
 */
#include "library/data/MemTableBinaryFile.h"

#include "library/data/ComponentStream.h"
#include "library/data/MemRecordStore.h"
#include "platform/db/SqlValue.h"
#include "platform/sys/Gbk.h"

#include <cmath>

namespace qv {

namespace {

using Flag = TQvMemTableSaveFlag;
// A double, so that dividing whole milliseconds keeps the fraction: 21600000 / 86400000.0 is 0.25,
// six in the morning.
constexpr double MSecsPerDay = 86400000.0;
const QDate DateBase(1899, 12, 30);

// ftLargeint is left out because these types are cut to qint32 when written; large integers go
// through writeFloat instead.
bool isIntegerType(TFieldType t)
{
    return t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftWord
           || t == TFieldType::ftAutoInc;
}

bool isDateType(TFieldType t)
{
    return t == TFieldType::ftDate || t == TFieldType::ftTime || t == TFieldType::ftDateTime;
}

} // namespace

double toDateTimeNumber(const QDateTime& value)
{
    // Days and time are computed apart so that the fraction can take the sign of the days:
    // 1899-12-29 06:00 is day -1 with fraction 0.25 and gives -1.25, not -0.75.
    const double days = double(DateBase.daysTo(value.date()));
    const double fraction = value.time().msecsSinceStartOfDay() / MSecsPerDay;
    // Before the base date the fraction still counts forward from midnight.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromDateTimeNumber(double value)
{
    // This check must stay ahead of the conversions below: turning a NaN, an infinity or a far too
    // large double into a qint64 is undefined.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6) throw sys::Error(QStringLiteral("Invalid argument to date encode"));
    // trunc undoes the signed fraction of toDateTimeNumber: -1.25 splits into day -1 and a quarter
    // day, 06:00 on 1899-12-29. floor would give day -2.
    const double days = std::trunc(value);
    const qint64 ms = std::llround(std::fabs(value - days) * MSecsPerDay);
    QDateTime d(DateBase.addDays(qint64(days)), QTime(0, 0));
    // Rounding can reach a full day: the fraction of 1.9999999999 gives 86400000 ms. The cap keeps
    // the result at 23:59:59.999 of the same day.
    return d.addMSecs(std::min<qint64>(ms, qint64(MSecsPerDay) - 1));
}

QByteArray MemTableBinaryFile::write(TQvCustomMemTable& t, TQvMemTableSaveFlags flags)
{
    const MemRecordStore& store = *t.m_store;
    std::vector<bool> saved;
    t.saveFlags(flags, saved);
    const int fields = t.fieldCount();
    QByteArray out;
    TQvValueWriter w(out);
    w.writeSignature();
    w.writeInteger(200);

    // The list marks are written even when the flag is off, because read expects three lists in a
    // fixed order and takes an empty one as "no definitions".
    w.writeListBegin();
    if (flags.testFlag(Flag::mtfSaveDef))
        for (int i = 0; i < fields; ++i) {
            if (!saved[size_t(i)]) continue;
            const db::Field* f = t.field(i);
            const TQvFieldDef& d = t.m_defs[i];
            w.writeString(f->fieldName());
            w.writeString(fieldTypeName(d.type));
            w.writeInteger(d.size);
            w.writeString(f->displayLabel());
            w.writeString(d.editMask);
            w.writeInteger(f->displayWidth());
            w.writeBoolean(f->required());
            w.writeBoolean(f->readOnly());
        }
    w.writeListEnd();

    w.writeListBegin();
    if (flags.testFlag(Flag::mtfSaveIndexDef))
        for (const TQvIndexDef& d : t.m_indexDefs) {
            w.writeString(d.name);
            w.writeString(d.fields);
            // The name goes out twice, before and after the field list; read uses the first only
            // when the second is empty.
            w.writeString(d.name);
            w.writeBoolean(d.options.testFlag(TIndexOption::ixDescending));
            w.writeBoolean(d.options.testFlag(TIndexOption::ixCaseInsensitive));
            w.writeBoolean(d.options.testFlag(TIndexOption::ixNonMaintained));
            w.writeBoolean(d.options.testFlag(TIndexOption::ixUnique));
        }
    w.writeListEnd();

    w.writeListBegin();
    // Rows are read from the store by record index, so the table's cursor has to move only when a
    // handler is set that may look at the current record.
    const bool positioned = t.OnSaveRecord || t.OnSaveField;
    const std::vector<qint32> rows = t.view();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (positioned) t.moveToRow(int(r));
        bool accept = true;
        if (t.OnSaveRecord) t.OnSaveRecord(t, accept);
        if (!accept) continue;
        const uchar* rec = store.record(rows[r]);
        for (int i = 0; i < fields; ++i) {
            if (!saved[size_t(i)]) continue;
            if (t.OnSaveField) t.OnSaveField(t, i, t.field(i));
            const TFieldType type = t.m_defs[i].type;
            const bool null = store.isNull(rec, i);
            if (isIntegerType(type)) {
                // A null still writes a value: leaving it out would shift the later values of the
                // stream onto the wrong fields.
                w.writeInteger(null ? 0 : qint32(store.value(rec, i).toLongLong()));
            } else if (type == TFieldType::ftBoolean) {
                w.writeBoolean(!null && store.value(rec, i).toBool());
            } else if (type == TFieldType::ftFloat || type == TFieldType::ftCurrency || type == TFieldType::ftBCD
                       || type == TFieldType::ftLargeint) {
                // ftLargeint also travels as a double, which holds whole numbers exactly up to
                // 2^53.
                w.writeFloat(null ? 0 : store.value(rec, i).toDouble());
            } else if (isDateType(type)) {
                w.writeFloat(null ? 0 : toDateTimeNumber(db::dateTimeFromSql(store.value(rec, i))));
            } else if (type == TFieldType::ftString || type == TFieldType::ftFixedChar || type == TFieldType::ftWideString) {
                w.writeGbk(store.textBytes(rec, i));
            } else if (type == TFieldType::ftMemo || type == TFieldType::ftFmtMemo) {
                w.writeGbk(store.blobBytes(rec, i));
            } else if (type == TFieldType::ftBytes) {
                w.writeBytes(null ? QByteArray() : store.value(rec, i).toByteArray());
            } else if (isBlobFieldType(type)) {
                // Binary values go as the bytes they are: no code-page conversion may touch them.
                w.writeBytes(store.blobBytes(rec, i));
            } else {
                // Types without a branch of their own write an empty value, which keeps one value
                // per saved field.
                w.writeBytes(QByteArray());
            }
        }
    }
    w.writeListEnd();
    return out;
}

void MemTableBinaryFile::read(TQvCustomMemTable& t, const QByteArray& data, TQvCustomMemTable::Snapshot& snapshot)
{
    TQvValueReader r(data);
    r.readSignature();
    r.readInteger();

    r.readListBegin();
    const bool definitions = !r.endOfList();
    if (definitions) {
        // Done only when the list has an entry; otherwise the table keeps its own definitions and
        // the records are added under them.
        t.replaceDefinitions(snapshot);
        do {
            TQvFieldDef def;
            def.name = r.readString();
            const QString typeName = r.readString();
            def.size = r.readInteger();
            def.displayLabel = r.readString();
            def.editMask = r.readString();
            def.displayWidth = r.readInteger();
            def.required = r.readBoolean();
            def.readOnly = r.readBoolean();
            // The lookup fills def.type, so it has to come before the support test that reads it.
            if (!fieldTypeFromName(typeName, &def.type) || !isSupportedFieldType(def.type))
                throw EMemTableError(QStringLiteral("Unknown field type (%1)").arg(typeName));
            t.addLoadedFieldDef(def);
        } while (!r.endOfList());
    }

    r.readListBegin();
    const bool indexes = !r.endOfList();
    if (indexes) {
        t.dropIndexDefinitions();
        do {
            TQvIndexDef def;
            const QString indexName = r.readString();
            def.fields = r.readString();
            def.name = r.readString();
            if (def.name.isEmpty()) def.name = indexName;
            if (r.readBoolean()) def.options |= TIndexOption::ixDescending;
            if (r.readBoolean()) def.options |= TIndexOption::ixCaseInsensitive;
            if (r.readBoolean()) def.options |= TIndexOption::ixNonMaintained;
            if (r.readBoolean()) def.options |= TIndexOption::ixUnique;
            t.m_indexDefs.append(def);
        } while (!r.endOfList());
    }
    // Opening waits until the index list has been read too. When only indexes came, the existing
    // fields stay and just the indexes are built.
    if (definitions) t.open();
    else if (indexes) t.buildLoadedIndexes();

    r.readListBegin();
    while (!r.endOfList()) {
        t.append();
        for (int i = 0; i < t.fieldCount(); ++i) {
            db::Field* f = t.field(i);
            const TFieldType type = t.m_defs[i].type;
            if (isIntegerType(type)) {
                f->setValue(qlonglong(r.readInteger()));
            } else if (type == TFieldType::ftBoolean) {
                f->setValue(r.readBoolean());
            } else if (type == TFieldType::ftFloat) {
                f->setValue(r.readFloat());
            } else if (type == TFieldType::ftCurrency || type == TFieldType::ftBCD) {
                // Currency and BCD are brought back to four decimals: 12.34567 becomes 123456.7,
                // rounds to 123457 and is stored as 12.3457.
                f->setValue(std::round(r.readFloat() * 10000.0) / 10000.0);
            } else if (isDateType(type)) {
                const double v = r.readFloat();
                // Zero stands for null here, so midnight of 1899-12-30 also loads as null.
                if (v == 0) f->clear();
                else f->setValue(fromDateTimeNumber(v));
            } else if (type == TFieldType::ftLargeint) {
                const double v = r.readFloat();
                // llround has no defined result outside the qint64 range, which ends near 9.22e18,
                // so larger values are refused first.
                if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) throw sys::Error(QStringLiteral("Invalid floating point operation"));
                f->setValue(qlonglong(std::llround(v)));
            } else if (isTextFieldType(type)) {
                const QString text = r.readString();
                if (text.isEmpty()) f->clear();
                else f->setValue(text);
            } else {
                const QByteArray bytes = r.readStringBytes();
                if (bytes.isEmpty()) f->clear();
                else f->setValue(bytes);
            }
            // Called once the field has its value and before the record is posted.
            if (t.OnLoadField) t.OnLoadField(t, i, f);
        }
        t.postLoadedRecord();
    }
}

} // namespace qv
