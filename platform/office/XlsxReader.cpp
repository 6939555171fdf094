/*
 * Opens the workbook as a zip archive and parses the XML parts it needs one after the other.
 * workbook.xml and its relationships lead to the active sheet's part; the shared strings and the
 * styles are loaded next, because cells refer to both by index. The sheet is then read as a
 * stream, and each cell becomes text according to its type and number format. The XML loops also
 * end on a parse error, so each is followed by checkXml(); without it, a damaged part would pass
 * for a short one.
 */
#include "platform/office/XlsxReader.h"

#include "platform/sys/Errors.h"
#include "platform/sys/Format.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <cmath>
#include <zip.h>

namespace office {

namespace {

// No part of a sane workbook comes near this; a bigger one is a broken or hostile file.
constexpr zip_uint64_t kMaxPartSize = 256u * 1024 * 1024;

// Owns the open zip file and hands out whole parts as byte arrays. It cannot be copied, because
// the destructor closes the handle.
class Archive {
public:
    explicit Archive(const QString& path)
    {
        int err = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
        if (!m_zip) throw sys::Error(QStringLiteral("文件不是Excel工作簿或已损坏。"));
    }
    // Closes the archive without writing anything back.
    ~Archive() { zip_discard(m_zip); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool has(const QString& name) const { return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0; }

    // Reads one part completely or throws; a partial read is never returned.
    QByteArray part(const QString& name) const
    {
        const QByteArray n = name.toUtf8();
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(m_zip, n.constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            throw sys::Error(QStringLiteral("工作簿缺少“%1”部分，文件已损坏。").arg(name));
        // Compared before the buffer is allocated, so an absurd declared size costs no memory.
        if (st.size > kMaxPartSize) throw sys::Error(QStringLiteral("工作簿的“%1”部分过大。").arg(name));
        zip_file_t* f = zip_fopen(m_zip, n.constData(), 0);
        if (!f) throw sys::Error(QStringLiteral("无法读取工作簿的“%1”部分，文件已损坏。").arg(name));
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        // Fewer bytes than the directory promises would leave the tail of the uninitialized buffer
        // undefined.
        if (got < 0 || zip_uint64_t(got) != st.size)
            throw sys::Error(QStringLiteral("无法读取工作簿的“%1”部分，文件已损坏。").arg(name));
        return data;
    }

private:
    zip_t* m_zip = nullptr;
};

[[noreturn]] void xmlError(const QString& part, const QXmlStreamReader& x)
{
    throw sys::Error(QStringLiteral("工作簿的“%1”部分格式错误（第%2行：%3）。")
                         .arg(part)
                         .arg(x.lineNumber())
                         .arg(x.errorString()));
}

void checkXml(const QString& part, const QXmlStreamReader& x)
{
    if (x.hasError()) xmlError(part, x);
}

// Text of an element whose text may be split into runs (<r><t>), skipping phonetic hints.
QString richText(QXmlStreamReader& x, const QString& part)
{
    QString text;
    // Copied, because x.name() changes with each token. The reader stands on the start of the
    // enclosing element ("si" or "is") and is left on its end.
    const QString end = x.name().toString();
    // Depth of open rPh elements; text inside them is a reading aid and not part of the cell.
    int skip = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"rPh") ++skip;
            else if (x.name() == u"t" && skip == 0) text += x.readElementText();
        } else if (x.isEndElement()) {
            if (x.name() == u"rPh") --skip;
            else if (x.name() == end) break;
        }
    }
    checkXml(part, x);
    return text;
}

// Turns a relationship target into a name inside the zip, where names have no leading slash.
// "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", "/xl/a.xml" becomes "xl/a.xml", and
// "../b.xml" leaves the xl folder and becomes "b.xml".
QString resolveTarget(const QString& target)
{
    if (target.startsWith(QLatin1Char('/'))) return target.mid(1);
    QString t = target;
    QString base = QStringLiteral("xl");
    while (t.startsWith(QStringLiteral("../"))) {
        t = t.mid(3);
        base.clear();
    }
    return base.isEmpty() ? t : base + QLatin1Char('/') + t;
}

enum class NumberKind { Number, Date, Time };

// Decides whether a number is shown as a date, a time or a plain number. Built-in format ids
// usually have no code in the file, so they are decided by number first: 14 gives Date, 20 gives
// Time. Other ids are judged by the letters of their format code.
NumberKind kindOfFormat(int id, const QString& code)
{
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
        (id >= 50 && id <= 58))
        return NumberKind::Date;
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47) || id == 32 || id == 33) return NumberKind::Time;
    if (code.isEmpty() || code.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0) return NumberKind::Number;
    // Letters inside quotes, brackets ([Red], [$-804]) and after a backslash are not date parts.
    QString bare;
    bool quoted = false;
    int bracket = 0;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (quoted) {
            if (c == u'"') quoted = false;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // Each of these characters takes the next one as a literal or as spacing, so that one
            // is skipped as well.
            ++i;
        } else if (c == u'[') {
            ++bracket;
        } else if (c == u']') {
            bracket = qMax(0, bracket - 1);
        } else if (bracket == 0) {
            // Collects in lower case what is left: yyyy"年"m"月" becomes "yyyym".
            bare += c.toLower();
        }
    }
    // The sections after a semicolon are for negative numbers, zero and text; the first one
    // decides.
    const int section = int(bare.indexOf(QLatin1Char(';')));
    if (section >= 0) bare.truncate(section);
    // The letter m means month or minute. Next to an h or s it is taken as minutes, so "h:mm" is a
    // Time, while "yyyy-mm" and a lone "mmm" are Dates.
    const bool date = bare.contains(u'y') || bare.contains(u'd') ||
                      (bare.contains(u'm') && !bare.contains(u'h') && !bare.contains(u's'));
    if (date) return NumberKind::Date;
    if (bare.contains(u'h') || bare.contains(u's')) return NumberKind::Time;
    return NumberKind::Number;
}

// Converts a day count with a fraction for the time of day. Serial 45000.5 gives 15 March 2023,
// 12:00; with date1904 the count starts at 0 for 1 January 1904.
QDateTime fromSerial(double serial, bool date1904)
{
    QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // Excel's 1900 system counts a 29 February 1900 that never was.
    if (!date1904 && serial < 61) base = QDate(1899, 12, 31);
    const qint64 days = qint64(std::floor(serial));
    // Rounded to whole milliseconds, as the fraction is seldom exact in binary. Adding them to
    // midnight lets a value rounded up to 24 hours roll over into the next day.
    const qint64 ms = qint64(std::llround((serial - double(days)) * 86400000.0));
    return QDateTime(base.addDays(days), QTime(0, 0)).addMSecs(ms);
}

// What the sheet reader needs from workbook.xml. This type is local to the unnamed namespace and
// has nothing to do with the class in Workbook.h; including that header here would make the name
// ambiguous in readActiveSheet().
struct Workbook {
    QString sheetPart;
    QString sheetName;
    bool date1904 = false;
};

// Works in two steps: workbook.xml gives the active sheet's name and relationship id, and the
// .rels part maps that id to the sheet's part.
Workbook readWorkbook(const Archive& zip)
{
    const QString wbPart = QStringLiteral("xl/workbook.xml");
    if (!zip.has(wbPart)) throw sys::Error(QStringLiteral("文件不是Excel工作簿或已损坏。"));
    QXmlStreamReader x(zip.part(wbPart));
    QList<std::pair<QString, QString>> sheets; // name, relationship id
    int active = 0;
    Workbook wb;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == u"workbookView") {
            // Index into the sheet list, counted from 0; a missing attribute gives 0, the first
            // sheet.
            active = x.attributes().value(QStringLiteral("activeTab")).toInt();
        } else if (x.name() == u"workbookPr") {
            const auto v = x.attributes().value(QStringLiteral("date1904"));
            wb.date1904 = v == u"1" || v == u"true";
        } else if (x.name() == u"sheet") {
            QString rid;
            // The id attribute carries a namespace prefix, so it is matched by its local name;
            // "sheetId" is a different name and does not match.
            for (const auto& a : x.attributes())
                if (a.name() == u"id") rid = a.value().toString();
            sheets.append({x.attributes().value(QStringLiteral("name")).toString(), rid});
        }
    }
    checkXml(wbPart, x);
    if (sheets.isEmpty()) throw sys::Error(QStringLiteral("工作簿中没有工作表。"));
    // An index outside the list falls back to the first sheet.
    if (active < 0 || active >= sheets.size()) active = 0;
    wb.sheetName = sheets[active].first;

    const QString relPart = QStringLiteral("xl/_rels/workbook.xml.rels");
    QXmlStreamReader r(zip.part(relPart));
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"Relationship" &&
            r.attributes().value(QStringLiteral("Id")) == sheets[active].second)
            wb.sheetPart = resolveTarget(r.attributes().value(QStringLiteral("Target")).toString());
    }
    checkXml(relPart, r);
    if (wb.sheetPart.isEmpty()) throw sys::Error(QStringLiteral("找不到工作表“%1”，文件已损坏。").arg(wb.sheetName));
    return wb;
}

QStringList readSharedStrings(const Archive& zip)
{
    QStringList strings;
    const QString part = QStringLiteral("xl/sharedStrings.xml");
    // A workbook without shared texts may lack this part. A cell that refers to a shared text all
    // the same is reported by readActiveSheet().
    if (!zip.has(part)) return strings;
    QXmlStreamReader x(zip.part(part));
    while (!x.atEnd()) {
        x.readNext();
        // Empty entries are appended too, since cells refer to the strings by position.
        if (x.isStartElement() && x.name() == u"si") strings.append(richText(x, part));
    }
    checkXml(part, x);
    return strings;
}

// Returns one kind per cell format, in file order, so that a cell's "s" attribute can be used
// directly as an index.
QList<NumberKind> readStyles(const Archive& zip)
{
    QList<NumberKind> kinds;
    const QString part = QStringLiteral("xl/styles.xml");
    if (!zip.has(part)) return kinds;
    QXmlStreamReader x(zip.part(part));
    QHash<int, QString> codes;
    // cellStyleXfs holds xf elements as well; counting those would shift the indexes the cells
    // use.
    bool inCellXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"numFmt") {
                codes.insert(x.attributes().value(QStringLiteral("numFmtId")).toInt(),
                             x.attributes().value(QStringLiteral("formatCode")).toString());
            } else if (x.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (x.name() == u"xf" && inCellXfs) {
                const int id = x.attributes().value(QStringLiteral("numFmtId")).toInt();
                // The numFmt elements come before cellXfs in the part, so the codes are known by
                // now. An id without a code passes an empty string, which means Number unless the
                // id itself is a date or time.
                kinds.append(kindOfFormat(id, codes.value(id)));
            }
        } else if (x.isEndElement() && x.name() == u"cellXfs") {
            inCellXfs = false;
        }
    }
    checkXml(part, x);
    return kinds;
}

// "BC12" -> row 12, column 55; false when the reference is not a cell reference.
bool parseRef(QStringView ref, int* row, int* col)
{
    int i = 0;
    int c = 0;
    while (i < ref.size() && ref[i].isLetter()) {
        // Base 26 with A as 1: B gives 2, then C gives 2 * 26 + 3 = 55.
        c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        // 16384 is Excel's last column, XFD. Testing after each letter also keeps a long run of
        // letters from overflowing c.
        if (c > 16384) return false;
        ++i;
    }
    // Letters alone or digits alone are not a cell address.
    if (i == 0 || i == ref.size()) return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    // The outputs are written only after this last test, so a rejected reference leaves the
    // caller's row and column unchanged.
    if (!ok || r < 1 || r > 1048576) return false;
    *row = r;
    *col = c;
    return true;
}

} // namespace

SheetCells XlsxReader::readActiveSheet(const QString& path)
{
    const Archive zip(path);
    const Workbook wb = readWorkbook(zip);
    const QStringList shared = readSharedStrings(zip);
    const QList<NumberKind> styles = readStyles(zip);

    SheetCells cells;
    cells.sheetName = wb.sheetName;
    const QString part = wb.sheetPart;
    QXmlStreamReader x(zip.part(part));
    int row = 0;
    int col = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == u"row") {
            const auto r = x.attributes().value(QStringLiteral("r"));
            // The row number is optional; a row without one follows the row before it.
            row = r.isEmpty() ? row + 1 : r.toInt();
            col = 0;
            if (row < 1) throw sys::Error(QStringLiteral("工作表中的行号无效，文件已损坏。"));
            continue;
        }
        if (x.name() != u"c") continue;
        const auto attrs = x.attributes();
        const auto ref = attrs.value(QStringLiteral("r"));
        // A cell's own address takes precedence over the row it stands in. A cell without one goes
        // to the column after the previous cell, so after C5 the next is column 4.
        int cellRow = row;
        if (ref.isEmpty()) {
            ++col;
        } else if (!parseRef(ref, &cellRow, &col)) {
            throw sys::Error(QStringLiteral("工作表中的单元格地址“%1”无效，文件已损坏。").arg(ref.toString()));
        }
        const QString type = attrs.value(QStringLiteral("t")).toString();
        const int style = attrs.value(QStringLiteral("s")).toInt();
        QString value;
        QString inlineText;
        bool hasInline = false;
        // Reads the cell's children up to its end tag. Formulas and other elements are skipped
        // whole, so only the stored result counts.
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == u"v") value = x.readElementText();
                else if (x.name() == u"is") {
                    inlineText = richText(x, part);
                    hasInline = true;
                } else x.skipCurrentElement();
            } else if (x.isEndElement() && x.name() == u"c") {
                break;
            }
        }
        // Checked before the value is used, since an error may have cut the cell short.
        checkXml(part, x);

        QString text;
        // The value is an index into the shared strings, so "3" means shared[3].
        if (type == u"s") {
            bool ok = false;
            const int i = value.toInt(&ok);
            if (!ok || i < 0 || i >= shared.size())
                throw sys::Error(QStringLiteral("单元格引用了不存在的共享文本，文件已损坏。"));
            text = shared[i];
        } else if (type == u"inlineStr") {
            text = hasInline ? inlineText : value;
        } else if (type == u"b") {
            // A Boolean cell without a value stays empty and does not become FALSE.
            if (!value.isEmpty()) text = value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type == u"str" || type == u"e") {
            // Text results of formulas and error values such as #N/A are stored as written.
            text = value;
        } else if (type == u"d") {
            const QDateTime d = QDateTime::fromString(value, Qt::ISODate);
            text = d.isValid() ? sys::dateTimeToStr(d) : value;
        } else if (!value.isEmpty()) {
            bool ok = false;
            const double d = value.toDouble(&ok);
            if (!ok) throw sys::Error(QStringLiteral("单元格中的数值“%1”无效，文件已损坏。").arg(value));
            // A style index outside the list is treated as a plain number.
            const NumberKind kind = style >= 0 && style < styles.size() ? styles[style] : NumberKind::Number;
            // Serial 2958465 is 31 December 9999 in the 1900 system, the last day Excel knows.
            // Numbers outside the range are shown as numbers, and so is a time of a day or more:
            // 0.75 becomes 18:00, but 1.5 stays 1.5.
            if (kind == NumberKind::Date && d >= 0 && d < 2958466) text = sys::dateTimeToStr(fromSerial(d, wb.date1904));
            else if (kind == NumberKind::Time && d >= 0 && d < 1) text = sys::timeToStr(fromSerial(d, wb.date1904).time());
            else text = sys::floatToStr(d);
        }
        cells.setText(cellRow, col, text);
    }
    checkXml(part, x);
    return cells;
}

} // namespace office
