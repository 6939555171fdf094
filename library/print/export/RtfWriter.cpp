/*
 * Writes RTF piece by piece to a device. WriteHeader opens the document group and stores the font
 * table, FontSpec turns fonts and colours into indexes into the header's tables, and Finish closes
 * the group. Callers therefore write the header first, with each font they will use, and call
 * Finish last. Text goes through Escape, while WriteControl passes its bytes on unchanged.
 */
#include "library/print/export/RtfWriter.h"

#include "platform/sys/Gbk.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// familyOf returns positions in this table, so the order of the two must stay in step.
const char* const kFamilies[] = {"\\fnil", "\\froman", "\\fswiss", "\\fmodern", "\\fscript", "\\fdecor", "\\ftech", "\\fbidi"};

// 1440 twips make an inch: 25.4 mm gives 1440, and the 210 mm of an A4 width give 11906.
int twipsOfMm(double mm)
{
    return int(std::lround(mm / 25.4 * 1440));
}

// The RTF family of a face: fixed pitch is modern, then the face's style, then its name.
int familyOf(const QString& face)
{
    if (QFontDatabase::isFixedPitch(face)) return 3;
    switch (QFontInfo(QFont(face)).styleHint()) {
    case QFont::Serif:
        return 1;
    case QFont::SansSerif:
        return 2;
    case QFont::TypeWriter:
        return 3;
    case QFont::Cursive:
        return 4;
    case QFont::Decorative:
    case QFont::Fantasy:
        return 5;
    default:
        break;
    }
    const QString f = face.toLower();
    // "Sans Serif" contains "serif" too, hence the second condition. The name tests run when the
    // style hint has decided nothing.
    if (f.contains(u"serif") && !f.contains(u"sans")) return 1;
    if (f.contains(u"sans") || f.contains(u"gothic") || face.contains(u'黑')) return 2;
    if (f.contains(u"mono") || f.contains(u"courier")) return 3;
    if (face.contains(u'楷') || f.contains(u"script")) return 4;
    if (face.contains(u'宋') || f.contains(u"song") || f.contains(u"ming")) return 1;
    return 0;
}

void sortFonts(QList<RtfFont>& fonts)
{
    std::stable_sort(fonts.begin(), fonts.end(), [](const RtfFont& a, const RtfFont& b) {
        return a.face.compare(b.face, Qt::CaseInsensitive) < 0;
    });
}

} // namespace

// The device is held by reference, so it must be open and outlive the writer.
RtfWriter::RtfWriter(QIODevice& out) : m_out(out) {}

// The position in this list is the number after \cf, so reordering it changes the colours of the
// text. Two greys occur twice, and FontSpec takes the first match: 0xC0C0C0 is 8, not 15.
const QList<QColor>& RtfWriter::Colors()
{
    static const QList<QColor> colors = {
        QColor(0, 0, 0),       QColor(0x80, 0, 0),    QColor(0, 0x80, 0),    QColor(0x80, 0x80, 0),
        QColor(0, 0, 0x80),    QColor(0x80, 0, 0x80), QColor(0, 0x80, 0x80), QColor(0x80, 0x80, 0x80),
        QColor(0xC0, 0xC0, 0xC0), QColor(0xFF, 0, 0), QColor(0, 0xFF, 0),    QColor(0xFF, 0xFF, 0),
        QColor(0, 0, 0xFF),    QColor(0xFF, 0, 0xFF), QColor(0, 0xFF, 0xFF), QColor(0xC0, 0xC0, 0xC0),
        QColor(0x80, 0x80, 0x80), QColor(0xFF, 0xFF, 0xFF)};
    return colors;
}

QList<RtfFont> RtfWriter::InstalledFonts()
{
    QList<RtfFont> fonts;
    for (const QString& face : QFontDatabase::families()) {
        // Compares with the previous entry, so it drops names differing in case when they are
        // neighbours.
        if (!fonts.isEmpty() && fonts.last().face.compare(face, Qt::CaseInsensitive) == 0) continue;
        fonts.append({face, familyOf(face)});
    }
    sortFonts(fonts);
    return fonts;
}

// Adds the used fonts that are absent, ignoring case as FontSpec does when it looks them up. A
// font left out of the list would be written as font 0.
QList<RtfFont> RtfWriter::FontListWith(QList<RtfFont> fonts, const QList<QFont>& used)
{
    for (const QFont& f : used) {
        const QString face = f.family();
        const bool known = std::any_of(fonts.begin(), fonts.end(), [&](const RtfFont& r) {
            return r.face.compare(face, Qt::CaseInsensitive) == 0;
        });
        if (!known && !face.isEmpty()) fonts.append({face, familyOf(face)});
    }
    sortFonts(fonts);
    return fonts;
}

// Bytes from 0x80 up are written as hex pairs: 中 is D6 D0 in GBK and becomes \'d6\'d0. Backslash
// and braces get a backslash in front, since RTF would read them as syntax.
QByteArray RtfWriter::Escape(const QString& text)
{
    const QByteArray bytes = gbk::encode(text);
    QByteArray out;
    out.reserve(bytes.size() * 2);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes[i]);
        if (c >= 0x80) {
            // Both bytes of the character: a second byte may be "\", "{" or "}".
            out += "\\'" + QByteArray::number(c, 16).rightJustified(2, '0');
            // Guards against a lead byte that ends the text without a second byte.
            if (i + 1 < bytes.size()) {
                ++i;
                out += "\\'" + QByteArray::number(uchar(bytes[i]), 16).rightJustified(2, '0');
            }
        } else if (c == '\\' || c == '{' || c == '}') {
            out += '\\';
            out += char(c);
        } else {
            out += char(c);
        }
    }
    return out;
}

void RtfWriter::line(const QByteArray& text)
{
    m_out.write(text);
    m_out.write("\r\n");
}

// The opening brace written here stays open until Finish. The fonts are kept because their order
// in the table gives the numbers FontSpec writes.
void RtfWriter::WriteHeader(const RtfPage& page, const QList<RtfFont>& fonts)
{
    m_fonts = fonts;
    QByteArray h = "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052\\deftab720";
    // A paper length of 0 leaves the paper size out, and the margins are written in either case.
    if (page.paperLength > 0)
        h += "\\paperh" + QByteArray::number(twipsOfMm(page.paperLength)) + "\\paperw" +
             QByteArray::number(twipsOfMm(page.paperWidth)) + "\\psz" + QByteArray::number(page.paperSizeCode);
    h += "\\margl" + QByteArray::number(twipsOfMm(page.left)) + "\\margr" + QByteArray::number(twipsOfMm(page.right)) +
         "\\margt" + QByteArray::number(twipsOfMm(page.top)) + "\\margb" + QByteArray::number(twipsOfMm(page.bottom));
    if (page.landscape) h += "\\landscape";
    h += "{\\fonttbl";
    // An out-of-range family is clamped to the table's 8 entries, so it can't read past the end.
    for (qsizetype i = 0; i < fonts.size(); ++i)
        h += "{\\f" + QByteArray::number(i) + kFamilies[qBound(0, fonts[i].family, 7)] + " " + Escape(fonts[i].face) + ";}";
    h += "}";
    line(h);
    QByteArray colors = "{\\colortbl";
    for (const QColor& c : Colors())
        colors += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                  QByteArray::number(c.blue()) + ";";
    colors += "}";
    line(colors);
    line("\\deflang2052");
    line("\\viewkind4\\uc1");
}

QByteArray RtfWriter::FontSpec(const QFont& font, const QColor& color) const
{
    int index = -1;
    for (qsizetype i = 0; i < m_fonts.size(); ++i)
        if (m_fonts[i].face.compare(font.family(), Qt::CaseInsensitive) == 0) {
            index = int(i);
            break;
        }
    // \fs counts half points: 10.5 points give 21. A font sized in pixels has no point size and is
    // written as 9 points, which is 18. A font missing from the table falls back to number 0.
    QByteArray spec = "\\f" + QByteArray::number(qMax(0, index)) + "\\fs" +
                      QByteArray::number(int(std::lround(2 * (font.pointSizeF() > 0 ? font.pointSizeF() : 9))));
    if (font.bold()) spec += "\\b";
    if (font.italic()) spec += "\\i";
    if (font.underline()) spec += "\\ul";
    if (font.strikeOut()) spec += "\\strike";
    // Starts at 1 because entry 0 is black, the colour that \cf0 sets. Red is entry 9, and a
    // colour outside the table adds nothing.
    for (qsizetype n = 1; n < Colors().size(); ++n)
        if (Colors()[n].rgb() == color.rgb()) {
            spec += "\\cf" + QByteArray::number(n) + " ";
            break;
        }
    return spec;
}

void RtfWriter::WriteParagraph(const QString& text, const QFont& font)
{
    if (text.isEmpty()) return;
    // Character formatting carries over in RTF, so the previous text's style is switched off
    // before this font's own is set.
    line("\\pard\\nowidctlpar\\cf0\\i0\\b0\\ul0\\strike0" + FontSpec(font) + " " + Escape(text) + "\\f0\\par");
}

// Unlike WriteParagraph, this keeps empty lines as blank paragraphs. The font is set once for the
// whole block, and an empty list writes nothing.
void RtfWriter::WriteBlock(const QStringList& lines, const QFont& font)
{
    if (lines.isEmpty()) return;
    QByteArray block = "\\pard\\nowidctlpar\\cf0\\i0\\b0\\ul0\\strike0" + FontSpec(font);
    for (const QString& l : lines) block += " " + Escape(l) + "\\par\r";
    line(block);
}

void RtfWriter::WriteControl(const QByteArray& control)
{
    line(control);
}

// The leading space ends the preceding control word and isn't shown. Blank text needs just the
// cell mark, which still holds the column's place.
QByteArray RtfWriter::Cell(const QString& text)
{
    if (text.trimmed().isEmpty()) return "\\cell";
    return " " + Escape(text) + "\\cell";
}

// 96 pixels at 96 dpi are one inch, 1440 twips. dpi must not be 0.
int RtfWriter::Twips(double pixels, double dpi)
{
    return int(std::lround(pixels / dpi * 1440));
}

// Borders on all four sides, then the right edge. The edge comes last because \cellx completes a
// cell's definition, and edges have to grow from cell to cell.
QByteArray RtfWriter::CellDefinition(int rightTwips)
{
    return "\\clbrdrt\\brdrw15\\brdrs\\clbrdrl\\brdrw15\\brdrs\\clbrdrb\\brdrw15\\brdrs\\clbrdrr\\brdrw15\\brdrs\\cellx" +
           QByteArray::number(rightTwips);
}

// Closes the group opened by WriteHeader; without it the document is incomplete. The device itself
// stays open for its owner.
void RtfWriter::Finish()
{
    line("}");
}

} // namespace qv
