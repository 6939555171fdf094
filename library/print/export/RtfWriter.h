#pragma once
// Writes RTF documents in the Chinese code page, as the grid printing and the data grid's Word
// export produce them: the header with page size, margins and font table, the colour table of
// the eighteen standard colours, paragraphs and blocks of lines in a font, and table rows with
// bordered cells. Every text goes in escaped: "\", "{" and "}" get their backslash and each byte
// of a Chinese character is written as \'hh, so that no name or value can break the document's
// structure; control words are written as they stand. Lines end with CR LF.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

struct RtfFont {
    QString face;
    int family = 0; // 0 nil, 1 roman, 2 swiss, 3 modern, 4 script, 5 decor, 6 tech, 7 bidi
};

struct RtfPage {
    // Paper in mm; a length of 0 writes no paper size (the page's own is used).
    double paperWidth = 0, paperLength = 0;
    int paperSizeCode = 0;
    double left = 0, right = 0, top = 0, bottom = 0; // mm
    bool landscape = false;
};

class RtfWriter {
public:
    // Writes to the device (opened for writing); text only goes out through the functions below.
    explicit RtfWriter(QIODevice& out);

    // The installed font faces with their family, sorted without regard to case, each face once.
    static QList<RtfFont> InstalledFonts();
    // The font list with the faces of the given fonts added where they are missing (faces the
    // machine maps to another font are still named, for the reader's machine to find).
    static QList<RtfFont> FontListWith(QList<RtfFont> fonts, const QList<QFont>& used);

    // Lines 1 to 4: header with page and font table, colour table, default languages and view.
    void WriteHeader(const RtfPage& page, const QList<RtfFont>& fonts);
    // "\f" font index, "\fs" half points, bold, italic, underline, strike-out and the colour
    // number when the colour is one of the table's.
    QByteArray FontSpec(const QFont& font, const QColor& color = Qt::black) const;
    // One paragraph in the font; nothing for an empty text.
    void WriteParagraph(const QString& text, const QFont& font);
    // The lines as one block of paragraphs in the font; nothing without lines.
    void WriteBlock(const QStringList& lines, const QFont& font);
    // Control words as they stand, as one line.
    void WriteControl(const QByteArray& control);
    // A cell's text in its row: " text\cell", or "\cell" alone for a blank text.
    static QByteArray Cell(const QString& text);
    // A right edge in twips from pixels of a screen of the given density.
    static int Twips(double pixels, double dpi);
    // The cell borders and right edge of one cell of a row definition.
    static QByteArray CellDefinition(int rightTwips);
    void Finish();

    static QByteArray Escape(const QString& text);
    static const QList<QColor>& Colors();

private:
    void line(const QByteArray& text);
    QIODevice& m_out;
    QList<RtfFont> m_fonts;
};

} // namespace qv
