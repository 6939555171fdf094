/*
 * Loads a dBASE file into lists of fields and records, using shapelib for access and its own
 * decoding for the values. read() first checks the raw header against the file's size, then opens
 * the table, maps the field definitions and decodes each record that is not deleted. The field
 * list is complete before the first record is read, because a value's meaning depends on its
 * field's type, and each record holds one value per field in the same order. A problem found on
 * the way raises an error, and no partial table is returned.
 */
#include "platform/dbase/DbfTable.h"

#include "platform/sys/Errors.h"
#include "platform/sys/Gbk.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <shapefil.h>

namespace dbase {

namespace {

// Closes the table on every way out of read(), including its many throws.
struct Handle {
    DBFHandle h = nullptr;
    ~Handle()
    {
        if (h) DBFClose(h);
    }
};

// The header's own account of the file, checked before shapelib reads anything.
QString checkHeader(const QString& path)
{
    // Returns an empty string for an acceptable header, otherwise the reason for refusing it.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("无法打开文件：%1").arg(f.errorString());
    const QByteArray h = f.read(32);
    if (h.size() < 32) return QStringLiteral("文件太短，不是dBASE表。");
    const auto* p = reinterpret_cast<const uchar*>(h.constData());
    const quint32 records = qFromLittleEndian<quint32>(p + 4);
    const quint16 headerLength = qFromLittleEndian<quint16>(p + 8);
    const quint16 recordLength = qFromLittleEndian<quint16>(p + 10);
    // The low three bits hold the version, so 0x83 counts as 3. 0x30 and 0x31 would give 0 and 1
    // and are therefore compared whole.
    const uchar version = p[0] & 0x07;
    if ((version != 3 && version != 4 && version != 5 && p[0] != 0x30 && p[0] != 0x31) || headerLength < 65 ||
        recordLength < 2)
        return QStringLiteral("文件不是dBASE表或已损坏。");
    // Computed in 64 bits, since count times length can exceed 32. A 97-byte header with 100
    // records of 20 bytes needs 2097 bytes; a longer file is accepted, as an end mark may follow
    // the records.
    const qint64 needed = qint64(headerLength) + qint64(records) * recordLength;
    if (f.size() < needed) return QStringLiteral("文件不完整（应有%1字节，实有%2字节）。").arg(needed).arg(f.size());
    return QString();
}

// A value that is blank or has no meaning becomes null; only a malformed number sets *bad. The
// flag is never cleared here, so the caller has to pass it in as false.
QVariant decode(const QByteArray& raw, const DbfField& field, bool* bad)
{
    QByteArray t = raw;
    while (!t.isEmpty() && (t.endsWith(' ') || t.endsWith('\0'))) t.chop(1);
    switch (field.type) {
    case db::FieldType::String:
        return t.isEmpty() ? QVariant() : QVariant(gbk::decode(t));
    case db::FieldType::Integer:
    case db::FieldType::Float: {
        t = t.trimmed();
        // Stars are what the format holds for a number that did not fit its field.
        if (t.isEmpty() || t.startsWith('*')) return QVariant();
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok) {
            *bad = true;
            return QVariant();
        }
        // Integer fields are less than 10 characters wide, so the double holds their values
        // exactly.
        if (field.type == db::FieldType::Integer) return QVariant(qlonglong(d));
        return QVariant(d);
    }
    case db::FieldType::DateTime: {
        t = t.trimmed();
        // "20240315" is 15 March 2024; blanks and "00000000" are no valid date and give null.
        const QDate d = QDate::fromString(QString::fromLatin1(t), QStringLiteral("yyyyMMdd"));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case db::FieldType::Boolean:
        if (t.isEmpty()) return QVariant();
        switch (t.at(0)) {
        case 'T': case 't': case 'Y': case 'y':
            return true;
        case 'F': case 'f': case 'N': case 'n':
            return false;
        // Includes "?", the format's mark for a value not set.
        default:
            return QVariant();
        }
    default:
        return QVariant();
    }
}

} // namespace

DbfTable DbfTable::read(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto fail = [&shown](const QString& why) {
        return sys::Error(QStringLiteral("无法读取dBASE表“%1”：%2").arg(shown, why));
    };
    if (!QFile::exists(path)) throw fail(QStringLiteral("文件不存在。"));
    const QString problem = checkHeader(path);
    if (!problem.isEmpty()) throw fail(problem);

    Handle dbf;
    dbf.h = DBFOpen(QFile::encodeName(path).constData(), "rb");
    if (!dbf.h) throw fail(QStringLiteral("文件不是dBASE表或已损坏。"));

    DbfTable table;
    const int fieldCount = DBFGetFieldCount(dbf.h);
    for (int i = 0; i < fieldCount; ++i) {
        // The extra zeroed byte keeps the name terminated.
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(dbf.h, i, name, &width, &decimals);
        DbfField f;
        f.name = gbk::decode(QByteArray(name)).trimmed();
        f.width = width;
        f.decimals = decimals;
        switch (DBFGetNativeFieldType(dbf.h, i)) {
        case 'C':
            f.type = db::FieldType::String;
            break;
        case 'N':
        case 'F':
            // Nine digits at most fit a 32-bit integer, so N(9,0) is read as Integer and N(10,0)
            // as Float. The 19-wide integers DbfWriter produces therefore come back as Float.
            f.type = decimals == 0 && width < 10 ? db::FieldType::Integer : db::FieldType::Float;
            break;
        case 'D':
            f.type = db::FieldType::DateTime;
            break;
        case 'L':
            f.type = db::FieldType::Boolean;
            break;
        case 'M':
            // The field is listed, but decode() has no case for memos, so its values are null.
            f.type = db::FieldType::Memo;
            break;
        default:
            throw fail(QStringLiteral("字段“%1”的类型“%2”无法读取。")
                           .arg(f.name, QString(QChar::fromLatin1(DBFGetNativeFieldType(dbf.h, i)))));
        }
        if (f.name.isEmpty()) throw fail(QStringLiteral("第%1个字段没有名称，文件已损坏。").arg(i + 1));
        table.fields.append(f);
    }

    const int records = DBFGetRecordCount(dbf.h);
    for (int r = 0; r < records; ++r) {
        // Points into shapelib's record buffer, which the next read overwrites; each field's bytes
        // are copied out below.
        const char* tuple = DBFReadTuple(dbf.h, r);
        if (!tuple) throw fail(QStringLiteral("第%1条记录无法读取，文件已损坏。").arg(r + 1));
        if (tuple[0] == '*') continue; // deleted records are not part of the table
        QVariantList values;
        for (int i = 0; i < fieldCount; ++i) {
            // The bytes are taken as stored, so that decode() sees the GBK text untouched. Offsets
            // count from the start of the record, whose byte 0 is the deletion mark: the first
            // field begins at 1, and after a 10-byte field the next begins at 11.
            const QByteArray raw(tuple + dbf.h->panFieldOffset[i], dbf.h->panFieldSize[i]);
            bool bad = false;
            values.append(decode(raw, table.fields[i], &bad));
            if (bad)
                throw fail(QStringLiteral("第%1条记录的字段“%2”不是有效的数值。").arg(r + 1).arg(table.fields[i].name));
        }
        table.records.append(values);
    }
    return table;
}

} // namespace dbase
