/*
 * Turns rows of QVariants into source files for the import tests. WriteXlsx goes through
 * office::Workbook, while the other two build the whole file in memory and hand it to writeFile.
 * For .xls, biff8Workbook makes a stream of records and compoundFile wraps it in 512-byte sectors.
 * For dBASE, a header with the column widths is followed by fixed-length records. Numbers are
 * stored little-endian through the put helpers, and the declared lengths and offsets are computed
 * from the data, so a change to a layout has to keep them in step.
 */
#include "tests/framework/imports/ImportFiles.h"

#include "platform/office/Workbook.h"
#include "platform/sys/Gbk.h"

#include <QFile>
#include <QtEndian>

namespace test {

namespace {

// The byte order is fixed whatever the host uses: 0x0809 is appended as 09 08.
void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void put64(QByteArray& out, quint64 v)
{
    char b[8];
    qToLittleEndian(v, b);
    out.append(b, 8);
}

void putDouble(QByteArray& out, double v)
{
    quint64 bits;
    // Copies the bit pattern of the double; a cast to an integer would turn 3.5 into 3.
    memcpy(&bits, &v, 8);
    put64(out, bits);
}

// A record is its kind, the length of its data and the data. Kind and length take two bytes each,
// so a record without data is 4 bytes long and the data has to stay below 65536 bytes.
QByteArray record(quint16 kind, const QByteArray& data = QByteArray())
{
    QByteArray out;
    put16(out, kind);
    put16(out, quint16(data.size()));
    return out + data;
}

// A BIFF8 unicode string: character count (1 or 2 bytes), the UTF-16 flag, the characters.
QByteArray unicodeString(const QString& text, int lengthBytes)
{
    QByteArray out;
    // The one-byte count limits the text to 255 UTF-16 units. "Sheet1" takes 1 + 1 + 12 = 14 bytes
    // this way and 15 with a two-byte count.
    if (lengthBytes == 1) out.append(char(text.size()));
    else put16(out, quint16(text.size()));
    out.append(char(1));
    for (QChar c : text) put16(out, c.unicode());
    return out;
}

QByteArray xf(quint16 format)
{
    QByteArray d;
    put16(d, 0);
    put16(d, format);
    put16(d, 0x0001);
    d.append(char(0x20)).append(char(0)).append(char(0)).append(char(0));
    put32(d, 0);
    put32(d, 0);
    put16(d, 0x20C0);
    return record(0x00E0, d);
}

QByteArray bof(quint16 kind)
{
    QByteArray d;
    put16(d, 0x0600);
    put16(d, kind);
    put16(d, 0x0DBB);
    put16(d, 0x07CC);
    put32(d, 0);
    put32(d, 0x06);
    return record(0x0809, d);
}

// Builds the global records followed by the one sheet. Cell records are collected first because
// the text table, which is stored before them, is filled on the way.
QByteArray biff8Workbook(const SheetRows& rows)
{
    QStringList strings;
    QByteArray cells;
    int columns = 0;
    for (int r = 0; r < rows.size(); ++r) {
        // Taken before empty cells are skipped, so a row that ends in a null still widens the
        // sheet.
        columns = qMax(columns, int(rows[r].size()));
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant v = rows[r][c];
            if (v.isNull()) continue;
            QByteArray d;
            put16(d, quint16(r));
            put16(d, quint16(c));
            // Index of the cell's XF record; 17 of them are written below, so 16 is the last valid
            // one.
            put16(d, 16);
            if (v.typeId() == QMetaType::QString) {
                // A text cell stores the position its text is about to take in the table. Repeated
                // texts are not shared, which is why the two counts written to `sst` are equal.
                put32(d, quint32(strings.size()));
                strings.append(v.toString());
                cells += record(0x00FD, d);
            } else {
                putDouble(d, v.toDouble());
                cells += record(0x0203, d);
            }
        }
    }
    QByteArray sst;
    put32(sst, quint32(strings.size()));
    put32(sst, quint32(strings.size()));
    for (const QString& s : strings) sst += unicodeString(s, 2);

    QByteArray codepage, datemode, font;
    put16(codepage, 1200);
    put16(datemode, 0);
    put16(font, 200);
    put16(font, 0);
    put16(font, 0x7FFF);
    put16(font, 400);
    put16(font, 0);
    font.append(char(0)).append(char(0)).append(char(0x86)).append(char(0));
    font += unicodeString(QStringLiteral("宋体"), 1);
    QByteArray xfs;
    for (int i = 0; i < 17; ++i) xfs += xf(0);
    // Keeps the stream above the compound file's mini-stream cut-off.
    const QByteArray filler = record(0x00BF, QByteArray(4000, '\0'));

    auto globals = [&](quint32 offset) {
        QByteArray sheet;
        put32(sheet, offset);
        sheet.append(char(0)).append(char(0));
        sheet += unicodeString(QStringLiteral("Sheet1"), 1);
        return bof(0x0005) + record(0x0042, codepage) + record(0x0022, datemode) + record(0x0031, font) + xfs
               + record(0x0085, sheet) + record(0x00FC, sst) + filler + record(0x000A);
    };
    // The sheet's offset is part of the global records that precede it. A first pass with 0 gives
    // their length, and since the offset takes four bytes whatever its value, the second pass has
    // the same length.
    const QByteArray head = globals(0);
    QByteArray dims;
    put32(dims, 0);
    put32(dims, quint32(rows.size()));
    put16(dims, 0);
    put16(dims, quint16(columns));
    put16(dims, 0);
    const QByteArray sheet = bof(0x0010) + record(0x0200, dims) + cells + record(0x000A);
    return globals(quint32(head.size())) + sheet;
}

// Lays the file out as header, one FAT sector, one directory sector and the stream from sector 2
// on. A FAT sector has 128 entries and two are taken, so the stream may span at most 126 sectors,
// or 64512 bytes.
QByteArray compoundFile(const QString& streamName, QByteArray stream)
{
    const quint32 endOfChain = 0xFFFFFFFE, freeSect = 0xFFFFFFFF, fatSect = 0xFFFFFFFD, noStream = 0xFFFFFFFF;
    // Kept before padding, because the directory records the true length. A stream of 4500 bytes
    // gets 108 zeros and fills 9 sectors; the outer modulo adds nothing to an exact multiple of
    // 512.
    const quint64 size = quint64(stream.size());
    stream.append(QByteArray((512 - stream.size() % 512) % 512, '\0'));
    const int sectors = int(stream.size() / 512);
    QByteArray header = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, '\0');
    for (quint16 v : {quint16(0x003E), quint16(3), quint16(0xFFFE), quint16(9), quint16(6)}) put16(header, v);
    header += QByteArray(6, '\0');
    for (quint32 v : {0u, 1u, 1u, 0u, 4096u, endOfChain, 0u, endOfChain, 0u}) put32(header, v);
    put32(header, 0); // the FAT's sector
    // 80 bytes come before this list and its 108 entries take 432, which makes the header exactly
    // 512 bytes.
    for (int i = 0; i < 108; ++i) put32(header, freeSect);

    QByteArray fat;
    put32(fat, fatSect);
    put32(fat, endOfChain); // the directory
    // Each stream sector points to the next: entry 2 holds 3, entry 3 holds 4, and the last one
    // ends the chain.
    for (int i = 0; i < sectors; ++i) put32(fat, i + 1 < sectors ? quint32(2 + i + 1) : endOfChain);
    while (fat.size() < 512) put32(fat, freeSect);

    // An entry is 128 bytes: the name padded to 64, its length in bytes including the closing
    // zero, then the links, start and size.
    auto entry = [&](const QString& name, quint8 kind, quint32 child, quint32 start, quint64 length) {
        QByteArray raw;
        for (QChar c : name) put16(raw, c.unicode());
        if (!name.isEmpty()) put16(raw, 0);
        QByteArray e = raw + QByteArray(64 - raw.size(), '\0');
        put16(e, quint16(raw.size()));
        e.append(char(kind)).append(char(1));
        put32(e, noStream);
        put32(e, noStream);
        put32(e, child);
        e += QByteArray(36, '\0');
        put32(e, start);
        put64(e, length);
        return e;
    };
    // The root's child is entry 1, the stream. Two empty entries bring the directory to 4 * 128 =
    // 512 bytes.
    const QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, endOfChain, 0)
                                 + entry(streamName, 2, noStream, 2, size) + entry(QString(), 0, noStream, 0, 0)
                                 + entry(QString(), 0, noStream, 0, 0);
    return header + fat + directory + stream;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) throw std::runtime_error("cannot write fixture");
}

} // namespace

void WriteXlsx(const QString& path, const SheetRows& rows)
{
    office::Workbook book(path);
    book.addSheet(QStringLiteral("Sheet1"));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            const QVariant v = rows[r][c];
            if (v.isNull()) continue;
            if (v.typeId() == QMetaType::QString) book.writeText(r, c, v.toString());
            else book.writeNumber(r, c, v.toDouble());
        }
    book.close();
}

void WriteXls(const QString& path, const SheetRows& rows)
{
    writeFile(path, compoundFile(QStringLiteral("Workbook"), biff8Workbook(rows)));
}

void WriteDbf(const QString& path, const QList<DbfColumn>& columns, const QList<QStringList>& records)
{
    // Starts at 1 for the mark in front of each record. Widths of 10, 20 and 8 give a record of 39
    // bytes and a header of 32 + 3 * 32 + 1 = 129.
    int recordLength = 1;
    for (const DbfColumn& c : columns) recordLength += c.width;
    const int headerLength = 32 + 32 * int(columns.size()) + 1;
    QByteArray out;
    out.append(char(0x03)).append(char(124)).append(char(3)).append(char(1));
    put32(out, quint32(records.size()));
    put16(out, quint16(headerLength));
    put16(out, quint16(recordLength));
    out += QByteArray(17, '\0');
    out.append(char(0x7A)); // language driver: PRC GBK
    out += QByteArray(2, '\0');
    for (const DbfColumn& c : columns) {
        QByteArray name(c.name);
        // The name field is 11 bytes with a closing zero, so a column name may have up to 10
        // characters.
        out += name + QByteArray(11 - name.size(), '\0');
        out.append(c.type);
        out += QByteArray(4, '\0');
        out.append(char(c.width)).append(char(c.decimals));
        out += QByteArray(14, '\0');
    }
    out.append(char(0x0D));
    for (const QStringList& values : records) {
        out.append(' ');
        for (int i = 0; i < columns.size(); ++i) {
            // The width counts GBK bytes, not characters: a four-character Chinese name fills 8. A
            // value missing from the record becomes blanks.
            const QByteArray raw = gbk::encode(values.value(i)).left(columns[i].width);
            const QByteArray pad(columns[i].width - raw.size(), ' ');
            // Numbers are aligned right and everything else left, so "1.50" in a width of 8 gets
            // four spaces in front.
            out += columns[i].type == 'N' ? pad + raw : raw + pad;
        }
    }
    out.append(char(0x1A));
    writeFile(path, out);
}

} // namespace test
