/*
 * Saves a prepared report as a fixed-size header followed by a QDataStream of settings, pages and
 * items, and loads it again. The stream has no field names, so write and read, like writeItem and
 * readItem, must handle the same fields in the same order. The page count stands in the header,
 * where pageCount finds it without loading pages, and again in the stream, where read compares the
 * two. Implausible values met while reading mark the stream as corrupt, which ends the loops and
 * leads to a single error.
 */
#include "platform/report/PageFile.h"

#include "platform/report/FunctionLibrary.h"
#include "platform/sys/Errors.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace report {

namespace {

const QByteArray kMark("VELMO-QRP\x1a", 10);
constexpr quint16 kVersion = 1;
// The mark fills bytes 0 to 9, the version 10 and 11, the count 16 to 19; the remaining header
// bytes are zero.
constexpr int kCountOffset = 16;

QByteArray header(int pages)
{
    QByteArray h(PageFile::kHeaderSize, '\0');
    h.replace(0, kMark.size(), kMark);
    h[kMark.size()] = char(kVersion & 0xFF);
    h[kMark.size() + 1] = char(kVersion >> 8);
    // Lowest byte first, whatever the machine: 300 pages (0x012C) are stored as 2C 01 00 00.
    for (int b = 0; b < 4; ++b) h[kCountOffset + b] = char((quint32(pages) >> (8 * b)) & 0xFF);
    return h;
}

// The page count of a header; -1 when the bytes are no header of ours.
int headerCount(const QByteArray& h)
{
    // The size test comes first, so the fixed offsets read below lie inside the array.
    if (h.size() < PageFile::kHeaderSize || !h.startsWith(kMark)) return -1;
    const quint16 version = quint16(uchar(h[kMark.size()])) | quint16(uchar(h[kMark.size() + 1]) << 8);
    // Another version is refused like a foreign file; a change to the stream's fields therefore
    // calls for a new kVersion.
    if (version != kVersion) return -1;
    quint32 count = 0;
    for (int b = 0; b < 4; ++b) count |= quint32(uchar(h[kCountOffset + b])) << (8 * b);
    return count > 1000000 ? -1 : int(count);
}

void writeItem(QDataStream& out, const PreparedItem& i)
{
    // Enums and flags go out as qint32, which fixes their width in the file. Any field added here
    // needs its counterpart at the same place in readItem.
    out << qint32(i.kind) << i.rect << i.text << i.lines << i.lineHeight << i.fontFamily << i.fontSize << i.bold
        << i.italic << i.underline << i.color << i.fill << qint32(i.alignment) << qint32(i.borders) << i.lineWidth
        << i.clip << i.keepAspect << i.format << i.placedText << i.textLeft << i.textRight << i.textTop;
    // An error value has no stored form: it printed as its text, which the item keeps.
    out << (isError(i.value) ? QVariant() : i.value);
    // The flag tells readItem whether image data follows, so an item without a picture costs one
    // byte.
    out << bool(!i.picture.isNull());
    if (!i.picture.isNull()) out << i.picture;
    out << qint32(i.textOuts.size());
    for (const PreparedItem::TextOut& t : i.textOuts) out << t.pos << t.text;
}

void readItem(QDataStream& in, PreparedItem& i)
{
    qint32 kind = 0, alignment = 0, borders = 0;
    in >> kind >> i.rect >> i.text >> i.lines >> i.lineHeight >> i.fontFamily >> i.fontSize >> i.bold >> i.italic >>
        i.underline >> i.color >> i.fill >> alignment >> borders >> i.lineWidth >> i.clip >> i.keepAspect >> i.format >>
        i.placedText >> i.textLeft >> i.textRight >> i.textTop;
    // Relies on Text being the first and Ellipse the last ItemKind; a kind added outside that
    // range would be refused here.
    if (kind < int(ItemKind::Text) || kind > int(ItemKind::Ellipse)) in.setStatus(QDataStream::ReadCorruptData);
    i.kind = ItemKind(kind);
    i.alignment = Qt::Alignment(alignment);
    i.borders = borders;
    in >> i.value;
    bool hasPicture = false;
    in >> hasPicture;
    if (hasPicture) in >> i.picture;
    qint32 outs = 0;
    in >> outs;
    // Checked before the loop, so a damaged count cannot make the list grow without bound.
    if (outs < 0 || outs > 100000) {
        in.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    // Testing the status on each turn ends the loop soon after a truncated file runs out, not
    // after the full count.
    for (qint32 n = 0; n < outs && in.status() == QDataStream::Ok; ++n) {
        PreparedItem::TextOut t;
        in >> t.pos >> t.text;
        i.textOuts.append(t);
    }
}

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

void PageFile::write(const PreparedReport& report, const QString& path)
{
    // QSaveFile collects the data in a temporary file and replaces the target only in commit;
    // leaving by an exception before that discards the temporary file.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        throw sys::Error(QStringLiteral("无法写入报表文件“%1”：%2").arg(shown(path), f.errorString()));
    // Written to the device directly, before the stream starts, so the stream's data begins at
    // byte 128.
    f.write(header(report.pageCount()));
    QDataStream out(&f);
    // Pins the encoding of Qt's types, so files do not depend on the Qt release in use. read must
    // set the same version.
    out.setVersion(QDataStream::Qt_6_0);
    const PageSettings& p = report.page;
    out << report.title << p.width << p.height << p.landscape << p.left << p.top << p.right << p.bottom
        << report.fontFamily << report.fontSize << qint32(report.pageCount());
    for (const PreparedPage& page : report.pages) {
        out << page.size << qint32(page.items.size());
        for (const PreparedItem& i : page.items) writeItem(out, i);
    }
    // A stream error skips the commit, and commit itself reports failed writes to the device.
    if (out.status() != QDataStream::Ok || !f.commit())
        throw sys::Error(QStringLiteral("无法写入报表文件“%1”：%2").arg(shown(path), f.errorString()));
}

PreparedReport PageFile::read(const QString& path)
{
    QFile f(path);
    if (!f.exists()) throw sys::Error(QStringLiteral("报表文件“%1”不存在。").arg(shown(path)));
    if (!f.open(QIODevice::ReadOnly))
        throw sys::Error(QStringLiteral("无法打开报表文件“%1”：%2").arg(shown(path), f.errorString()));
    // Reading the header also moves the file to where the stream begins.
    const int count = headerCount(f.read(kHeaderSize));
    const QString notOurs = QStringLiteral("“%1”不是报表文件或已损坏。").arg(shown(path));
    if (count < 0) throw sys::Error(notOurs);
    QDataStream in(&f);
    in.setVersion(QDataStream::Qt_6_0);
    PreparedReport r;
    PageSettings& p = r.page;
    qint32 pages = 0;
    in >> r.title >> p.width >> p.height >> p.landscape >> p.left >> p.top >> p.right >> p.bottom >> r.fontFamily >>
        r.fontSize >> pages;
    // Equality with the header's count also brings this one into the range headerCount allows, 0
    // to 1000000, before it drives the loop.
    if (pages != count) throw sys::Error(notOurs);
    for (qint32 n = 0; n < pages && in.status() == QDataStream::Ok; ++n) {
        PreparedPage page;
        qint32 items = 0;
        in >> page.size >> items;
        // The corrupt status set here stops both the item loop and the page loop.
        if (items < 0 || items > 10000000) in.setStatus(QDataStream::ReadCorruptData);
        for (qint32 k = 0; k < items && in.status() == QDataStream::Ok; ++k) {
            PreparedItem i;
            readItem(in, i);
            page.items.append(std::move(i));
        }
        r.pages.append(std::move(page));
    }
    // A page cut short has already been appended by now; the exception keeps such a partial report
    // from the caller.
    if (in.status() != QDataStream::Ok) throw sys::Error(notOurs);
    return r;
}

int PageFile::pageCount(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    // Zero is a valid answer, for a report without pages; only -1 means failure.
    return headerCount(f.read(kHeaderSize));
}

} // namespace report
