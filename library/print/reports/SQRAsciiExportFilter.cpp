/*
 * Lays texts on a page of GBK text lines, turns the dashes and bars among them into box-drawing
 * characters and writes the result to a file. start opens the file and fixes the size of a text
 * cell, textOut collects text in m_slots, and endPage flattens the slots, runs DrawBoxes over them
 * and empties the page; finish closes the file. Columns count bytes, so a Chinese character takes
 * two, and a search for a bar or dash must first rule out the second byte of such a character.
 */
#include "library/print/reports/SQRAsciiExportFilter.h"

#include "platform/sys/Errors.h"
#include "platform/sys/Gbk.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <cmath>

namespace qv {

namespace {

constexpr double kTenthsPerPoint = 3.5277777777777777778;
const QByteArray kCrLf("\r\n");

// Each character is encoded once and kept in a static cache. The reference points into the hash,
// where a later insert can move entries, so use it before the next call.
const QByteArray& box(const char* utf8)
{
    static QHash<QByteArray, QByteArray> cache;
    auto it = cache.find(utf8);
    if (it == cache.end()) it = cache.insert(utf8, gbk::encode(QString::fromUtf8(utf8)));
    return *it;
}

// Which bytes of a GBK line are the second byte of a double-byte character.
QList<bool> trailBytes(const QByteArray& line)
{
    QList<bool> trail(line.size(), false);
    // A lead byte takes the next byte with it, whatever that is: B0 7C 7C gives false, true,
    // false, so only the last 7C is a real bar. A lead byte ending the line marks nothing.
    for (qsizetype i = 0; i < line.size(); ++i)
        if (uchar(line[i]) >= 0x81 && i + 1 < line.size()) trail[++i] = true;
    return trail;
}

// The single-byte character at e of line b, or 0 outside the lines and inside a double-byte
// character.
class Page {
public:
    explicit Page(QList<QByteArray>& lines) : m_lines(lines), m_trail(lines.size()), m_known(lines.size(), false) {}

    char at(qsizetype b, qsizetype e)
    {
        if (b < 0 || b >= m_lines.size() || e < 0 || e >= m_lines[b].size()) return 0;
        const QByteArray& l = m_lines[b];
        if (uchar(l[e]) >= 0x80) return 0;
        // The marks of a line are worked out on first need and kept until an edit clears m_known;
        // an edit that left it set would have positions judged by the old layout.
        if (!m_known[b]) {
            m_trail[b] = trailBytes(l);
            m_known[b] = true;
        }
        return m_trail[b][e] ? 0 : l[e];
    }

    void replace(qsizetype b, qsizetype e, qsizetype count, const QByteArray& with)
    {
        m_lines[b].replace(e, count, with);
        m_known[b] = false;
    }

    // One blank into line b at its nearest blank at or left of e; nothing without one.
    void insertBlank(qsizetype b, qsizetype e)
    {
        if (b >= m_lines.size()) return;
        for (qsizetype p = qMin(e, m_lines[b].size() - 1); p >= 0; --p)
            if (at(b, p) == ' ') {
                m_lines[b].insert(p, ' ');
                m_known[b] = false;
                return;
            }
    }

    void insertDash(qsizetype b, qsizetype e)
    {
        if (b >= m_lines.size()) return;
        QByteArray& l = m_lines[b];
        if (l.size() < e) l.append(QByteArray(e - l.size(), ' '));
        l.insert(e, '-');
        m_known[b] = false;
    }

private:
    QList<QByteArray>& m_lines;
    QList<QList<bool>> m_trail;
    QList<bool> m_known;
};

// Lays piece over line from byte column col on; a double-byte character cut at either edge
// gives way to a blank, so no half character is left behind.
void overlay(QByteArray& line, qsizetype col, const QByteArray& piece)
{
    if (line.size() < col) line.append(QByteArray(col - line.size(), ' '));
    QList<bool> trail = trailBytes(line);
    if (col < line.size() && trail[col]) line[col - 1] = ' ';
    const qsizetype end = col + piece.size();
    if (end < line.size() && trail[end]) line[end] = ' ';
    line.replace(col, qMin(piece.size(), line.size() - col), piece);
}

} // namespace

TsQRAsciiExportFilter::TsQRAsciiExportFilter(const QString& fileName) : m_fileName(fileName) {}

TsQRAsciiExportFilter::~TsQRAsciiExportFilter() = default;

report::ExportFilterEntry TsQRAsciiExportFilter::Entry()
{
    report::ExportFilterEntry e;
    e.description = QStringLiteral("文本输出过滤");
    e.extension = QStringLiteral("TXT");
    e.extensionDescription = QStringLiteral("文本文件");
    e.create = [](const QString& fileName) { return std::make_unique<TsQRAsciiExportFilter>(fileName); };
    return e;
}

void TsQRAsciiExportFilter::start(double, double, const QFont& font)
{
    // Asked before open, which itself creates a missing file; the answer picks the wording of the
    // error.
    const bool exists = QFileInfo::exists(m_fileName);
    m_file.setFileName(m_fileName);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw sys::Error((exists ? QStringLiteral("打开文件:") : QStringLiteral("生成文件:")) +
                         QDir::toNativeSeparators(m_fileName) + QStringLiteral("出错！"));
    // A font sized in pixels has no point size, and 9 stands in: 9 points give 31.75, used both as
    // line height and as base for columns.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    m_lineHeight = m_columnBase = points * kTenthsPerPoint;
    m_slots.clear();
}

void TsQRAsciiExportFilter::newPage()
{
    m_slots.clear();
}

void TsQRAsciiExportFilter::textOut(double x, double y, Qt::Alignment alignment, const QString& text)
{
    const QByteArray bytes = gbk::encode(text);
    // One line height is 1.7 columns wide: at 9 points, x = 317.5 gives 317.5 / 31.75 * 1.7 =
    // column 17 and y = 63.5 gives slot 2. Right-aligned text of 6 bytes then starts at column 11.
    double c = m_columnBase > 0 ? x / m_columnBase * 1.7 : 0;
    const double l = m_lineHeight > 0 ? y / m_lineHeight : 0;
    if (alignment & Qt::AlignRight) c -= bytes.size();
    const qsizetype slot = qMax<qsizetype>(0, std::lround(l));
    const qsizetype col = qMax<qsizetype>(0, std::lround(c));
    // The page grows with its texts: nothing placed below its last line is lost.
    while (m_slots.size() <= slot) m_slots.append(QByteArray());
    QList<QByteArray> lines = m_slots[slot].isEmpty() ? QList<QByteArray>() : m_slots[slot].split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    const QList<QByteArray> pieces = QByteArray(bytes).replace(kCrLf, "\n").split('\n');
    // Further lines of a text become extra physical lines of the same slot, from the same column,
    // so they push later slots down instead of writing over them.
    for (qsizetype j = 0; j < pieces.size(); ++j) {
        if (lines.size() <= j) lines.append(QByteArray());
        overlay(lines[j], col, pieces[j]);
    }
    m_slots[slot] = lines.join(kCrLf);
}

// Junctions are settled first, while bars are still '|' for neighbouring lines to test; corners
// come next, plain lines last. Example: "-----", "|  |", "-----" first get "┬--┬-" above and
// "┴--┴-" below, then "┌--┐" and "└--┘", and end as "┌─┐", "│  │", "└─┘", each six bytes wide.
QList<QByteArray> TsQRAsciiExportFilter::DrawBoxes(QList<QByteArray> lines)
{
    for (QByteArray& line : lines) {
        const QList<bool> trail = trailBytes(line);
        // Of bars side by side only the last stays: "|||" becomes "  |", with the columns
        // unchanged.
        for (qsizetype i = 0; i + 1 < line.size(); ++i)
            if (line[i] == '|' && line[i + 1] == '|' && !trail[i]) line[i] = ' ';
    }
    Page page(lines);
    // Junctions: a dash meeting bars above or below. A box character takes two bytes, so each
    // line is walked from its end and what lies below is shifted to stay under it.
    for (qsizetype b = 0; b < lines.size(); ++b)
        for (qsizetype e = lines[b].size() - 1; e >= 0; --e) {
            if (page.at(b, e) != '-') continue;
            const bool up = page.at(b - 1, e) == '|';
            const bool down = page.at(b + 1, e) == '|';
            if (up && down) {
                page.replace(b, e, 1, box("┼"));
            } else if (down) {
                page.replace(b, e, 1, box("┬"));
            } else if (up) {
                page.replace(b, e, 1, box("┴"));
                // A dash two lines down in the same column gets the lines beneath widened by a
                // byte to match this junction. Line b + 2 gets no extra dash when a bar lies under
                // it, as a dash over a bar becomes a junction and widens by itself.
                if (page.at(b + 2, e) == '-') {
                    page.insertBlank(b + 1, e);
                    if (page.at(b + 3, e) != '|') page.insertDash(b + 2, e);
                    if (page.at(b + 4, e) == '-' && page.at(b + 3, e) != '|') {
                        page.insertBlank(b + 3, e);
                        page.insertDash(b + 4, e);
                    }
                }
            }
        }
    // Edges: the junctions at either end of a line become corners and sides; bars and pairs of
    // dashes become lines.
    const struct {
        const char* junction;
        const char* leading;
        const char* trailing;
    } edges[] = {{"┼", "├", "┤"}, {"┬", "┌", "┐"}, {"┴", "└", "┘"}};
    for (QByteArray& line : lines) {
        for (const auto& edge : edges)
            if (line.startsWith(box(edge.junction))) {
                line.replace(0, 2, box(edge.leading));
                break;
            }
        // The right edge is known by exactly one dash after the junction; these three bytes become
        // a two-byte corner.
        for (const auto& edge : edges)
            if (line.endsWith(box(edge.junction) + '-')) {
                line.replace(line.size() - 3, 3, box(edge.trailing));
                break;
            }
        const QList<bool> trail = trailBytes(line);
        // Going from the right keeps the marks valid for the bytes still to come. Dashes pair up
        // from the right too: of three the leftmost stays '-', as does a lone one such as a minus
        // sign.
        for (qsizetype i = line.size() - 1; i >= 0; --i) {
            if (trail[i] || uchar(line[i]) >= 0x80) continue;
            if (line[i] == '|') {
                line.replace(i, 1, box("│"));
            } else if (line[i] == '-' && i > 0 && line[i - 1] == '-' && !trail[i - 1]) {
                line.replace(i - 1, 2, box("─"));
                --i;
            }
        }
    }
    return lines;
}

void TsQRAsciiExportFilter::endPage()
{
    QList<QByteArray> lines;
    for (const QByteArray& slot : m_slots) {
        // Slots without text vanish, so lines with only empty slots between them become neighbours
        // here, and DrawBoxes can join their dashes and bars.
        if (slot.isEmpty()) continue;
        for (QByteArray line : slot.split('\n')) {
            if (line.endsWith('\r')) line.chop(1);
            lines.append(line);
        }
    }
    bool written = false;
    for (const QByteArray& line : DrawBoxes(lines)) {
        if (line.isEmpty()) continue;
        m_file.write(line + kCrLf);
        written = true;
    }
    if (written) m_file.write(" \r\n \r\n");
    m_slots.clear();
}

void TsQRAsciiExportFilter::finish()
{
    m_file.close();
}

} // namespace qv
