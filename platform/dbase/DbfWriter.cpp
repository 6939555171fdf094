/*
 * Exports records to a dBASE file in two stages. The constructor creates the table in a temporary
 * folder with fitted field names, append() adds one record a call, and commit() closes the table
 * and copies it to the target in one replacement. Until commit() the target is untouched, and a
 * writer destroyed without it leaves nothing there. commit() gives up the shapelib handle, so it
 * comes last and once.
 */
#include "platform/dbase/DbfWriter.h"

#include "platform/db/SqlValue.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Gbk.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <shapefil.h>

namespace dbase {

namespace {

// The format limits a character field to 254 bytes here and a field name to 10, which leaves room
// for its closing zero.
constexpr int kMaxText = 254;
constexpr int kNameBytes = 10;

// Decides both the field's type in the file and the way append() writes its values, so the two
// agree. Types without a case are written as characters.
char nativeType(db::FieldType type)
{
    switch (type) {
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
    case db::FieldType::Float:
    case db::FieldType::Currency:
        return 'N';
    case db::FieldType::Boolean:
        return 'L';
    case db::FieldType::DateTime:
        return 'D';
    default:
        return 'C';
    }
}

// Raw bytes cut to n, never inside a GBK character.
QByteArray cutBytes(const QByteArray& bytes, int n)
{
    if (bytes.size() <= n) return bytes;
    // Walks from the start because the second byte of a GBK character can look like a plain
    // letter. One single-byte and two double-byte characters cut to 4 bytes: i goes 1, 3, and the
    // next step would reach 5, so 3 bytes remain.
    int i = 0;
    while (i < n) {
        const int step = uchar(bytes[i]) >= 0x80 ? 2 : 1;
        if (i + step > n) break;
        i += step;
    }
    return bytes.left(i);
}

} // namespace

struct DbfWriter::Impl {
    QString target;
    QTemporaryDir aside;
    QString asidePath;
    DBFHandle h = nullptr;
    int records = 0;
    // Runs before the members are destroyed, so the table is closed before the temporary folder is
    // deleted.
    ~Impl()
    {
        if (h) DBFClose(h);
    }
};

// Proposes a width and decimals for a column; longestBytes is the longest encoded text the caller
// has found in it.
DbfField DbfWriter::fieldFor(const QString& name, db::FieldType type, int size, int longestBytes)
{
    DbfField f;
    f.name = name;
    f.type = type;
    switch (nativeType(type)) {
    case 'N':
        // With the point taking one place, 6 decimals leave 12 characters for sign and whole
        // digits, and 4 decimals leave 14.
        f.width = 19;
        f.decimals = type == db::FieldType::Float ? 6 : type == db::FieldType::Currency ? 4 : 0;
        break;
    case 'L':
        f.width = 1;
        break;
    case 'D':
        f.width = 8;
        break;
    default:
        if (type == db::FieldType::Memo || type == db::FieldType::Blob)
            f.width = kMaxText;
        else
            f.width = qBound(1, qMax(size * 2, longestBytes), kMaxText);
    }
    return f;
}

// Makes a name that fits the format and differs from those taken, ignoring case. "CUSTOMER_NAME"
// is cut to "CUSTOMER_N"; if that is taken, the 2-byte suffix leaves 8 bytes and gives
// "CUSTOMER_2", while "_10" would leave 7.
QString DbfWriter::fitName(const QString& name, const QStringList& taken)
{
    QString clean;
    for (QChar c : name) clean += c.isSpace() || c.unicode() < 32 || c == u'\x7f' ? QChar(u'_') : c;
    if (clean.isEmpty()) clean = QStringLiteral("FIELD");
    auto isTaken = [&taken](const QString& n) { return taken.contains(n, Qt::CaseInsensitive); };
    QString fitted = gbk::truncateToBytes(clean, kNameBytes);
    for (int k = 2; isTaken(fitted); ++k) {
        const QString suffix = QStringLiteral("_%1").arg(k);
        fitted = gbk::truncateToBytes(clean, kNameBytes - int(suffix.size())) + suffix;
    }
    return fitted;
}

DbfWriter::DbfWriter(const QString& path, const QList<DbfField>& fields) : d(std::make_unique<Impl>())
{
    const QString shown = QDir::toNativeSeparators(path);
    auto fail = [&shown](const QString& why) {
        return sys::Error(QStringLiteral("无法写入dBASE表“%1”：%2").arg(shown, why));
    };
    if (fields.isEmpty()) throw fail(QStringLiteral("没有可导出的字段。"));
    if (!d->aside.isValid()) throw fail(QStringLiteral("无法建立临时文件夹。"));
    d->target = path;
    d->asidePath = d->aside.filePath(QStringLiteral("table.dbf"));
    // 0x7A: the language driver of the Chinese (GBK) code page.
    d->h = DBFCreateEx(QFile::encodeName(d->asidePath).constData(), "LDID/122");
    if (!d->h) throw fail(QStringLiteral("无法建立文件。"));
    QStringList names;
    for (const DbfField& f : fields) {
        // m_fields keeps the fitted copies in the order the columns are added, since append() uses
        // the same index for both.
        DbfField fitted = f;
        fitted.name = fitName(f.name, names);
        names << fitted.name;
        const QByteArray name = gbk::encode(fitted.name);
        if (DBFAddNativeFieldType(d->h, name.constData(), nativeType(f.type), fitted.width, fitted.decimals) < 0)
            throw fail(QStringLiteral("无法建立字段“%1”。").arg(fitted.name));
        m_fields.append(fitted);
    }
}

DbfWriter::~DbfWriter() = default;

// Values are matched to fields by position; a list that is too short leaves the rest null and
// surplus values are ignored.
void DbfWriter::append(const QVariantList& values)
{
    const int row = d->records++;
    for (int i = 0; i < int(m_fields.size()); ++i) {
        const DbfField& f = m_fields[i];
        const QVariant v = values.value(i);
        int ok = 1;
        if (v.isNull()) {
            // Writes the format's own mark for a missing value, such as stars in a number or "?"
            // in a logical field, which DbfTable reads back as null.
            ok = DBFWriteNULLAttribute(d->h, row, i);
            if (!ok) throw sys::Error(QStringLiteral("无法写入dBASE表的第%1条记录。").arg(row + 1));
            continue;
        }
        switch (nativeType(f.type)) {
        case 'N':
            // A number too wide for its field is written as stars by the format; that is what
            // dBASE shows too.
            DBFWriteDoubleAttribute(d->h, row, i, v.toDouble());
            break;
        case 'L':
            ok = DBFWriteLogicalAttribute(d->h, row, i, v.toBool() ? 'T' : 'F');
            break;
        case 'D': {
            // Only the date is kept, as the field has no room for a time. A value that cannot be
            // read as one is written as zeros, which DbfTable reads as null.
            const QDateTime when = db::dateTimeFromSql(v);
            QByteArray day = when.isValid() ? when.date().toString(QStringLiteral("yyyyMMdd")).toLatin1()
                                            : QByteArray("00000000");
            // Written as it stands: shapelib's own writer would take a date for a number.
            ok = DBFWriteAttributeDirectly(d->h, row, i, day.data());
            break;
        }
        default: {
            // Blobs keep their raw bytes; everything else is written as GBK text.
            QByteArray bytes = f.type == db::FieldType::Blob ? v.toByteArray() : gbk::encode(v.toString());
            bytes = cutBytes(bytes, f.width);
            // Written byte for byte, padded with blanks: binary contents may hold zero bytes.
            QByteArray cell = bytes.leftJustified(f.width, ' ', true);
            ok = DBFWriteAttributeDirectly(d->h, row, i, cell.data());
        }
        }
        if (!ok) throw sys::Error(QStringLiteral("无法写入dBASE表的第%1条记录。").arg(row + 1));
    }
}

void DbfWriter::commit()
{
    const QString shown = QDir::toNativeSeparators(d->target);
    if (d->records == 0) {
        // A table without records still needs its header on disk.
        DBFUpdateHeader(d->h);
    }
    // Closing writes out the record shapelib still holds in memory and the final header, so it has
    // to come before the file is read back.
    DBFClose(d->h);
    // Keeps ~Impl() from closing the table a second time.
    d->h = nullptr;
    QFile written(d->asidePath);
    // QSaveFile writes beside the target and replaces it only in commit(), so a failure before
    // that leaves an existing file as it was.
    QSaveFile out(d->target);
    if (!written.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(written.readAll()) < 0 ||
        !out.commit())
        throw sys::Error(QStringLiteral("无法写入dBASE表“%1”：%2").arg(shown, out.errorString()));
}

} // namespace dbase
