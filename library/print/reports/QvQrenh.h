#pragma once
// The library's report labels, printables of the report engine that the grid printing places
// on its bands: a fixed caption (TsQRLabel), an expression (TsQRExpr) and a field of a data set
// (TsQRDBText). Each one breaks its text into lines by its own rules, centres the lines
// vertically in its box, keeps the text clear of its frame lines (0.7 mm from a left frame,
// 1.1 mm from a right one) and keeps its font size in points. While the report is built for
// the text export, a label gives the export filter its lines as character boxes of "-" and "|".
//
// A label stands in the template as a text item of its name; the engine hands the item back
// to Print, which lays it out. Positions and sizes are millimetres within the band.

#include "platform/report/ReportEngine.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QStringList>
#include <functional>

namespace db {
class DataSet;
class Field;
}

namespace qv {

class TQvValueReader;
class TQvValueWriter;

// How labels measure their texts, in millimetres. The default measures as the report engine
// lays out its pages; a test may give every character a fixed size.
class LabelMetrics {
public:
    virtual ~LabelMetrics() = default;
    virtual double textWidth(const QString& text, const QFont& font) const;
    // The height of "W".
    virtual double textHeight(const QFont& font) const;
    static const LabelMetrics& report();
};

struct TQRFrame {
    bool DrawTop = false;
    bool DrawBottom = false;
    bool DrawLeft = false;
    bool DrawRight = false;
    int Width = 1; // points
    QColor Color = Qt::black;
    bool any() const { return DrawTop || DrawBottom || DrawLeft || DrawRight; }
    double widthMm() const { return Width * 25.4 / 72.0; }
};

class TsQRCustomLabel {
public:
    explicit TsQRCustomLabel(const QString& name = QString());
    virtual ~TsQRCustomLabel();
    TsQRCustomLabel(const TsQRCustomLabel&) = delete;
    TsQRCustomLabel& operator=(const TsQRCustomLabel&) = delete;

    const QString& Name() const { return m_name; }
    // A caption that was empty or the old name follows the new name.
    virtual void SetName(const QString& name);

    QRectF Rect; // mm within the band
    Qt::Alignment Alignment = Qt::AlignLeft;
    // Placed against the band's width by its alignment (BandWidth, mm) instead of its left.
    bool AlignToBand = false;
    double BandWidth = 0;
    bool AutoSize = true;
    bool AutoStretch = false;
    bool WordWrap = true;
    bool Transparent = false;
    QColor Color = Qt::white;
    QFont Font;
    QColor FontColor = Qt::black;
    TQRFrame Frame;
    // May change the text for one print; the stored text stays.
    std::function<void(TsQRCustomLabel& sender, QString& text)> OnPrint;

    virtual bool UsesCaptionLines() const { return true; }
    // Breaks the text being printed (or the memo lines) into the formatted lines; inside a
    // report AutoSize then fits the box to them.
    void FormatLines(const LabelMetrics& metrics, bool inReport = true);
    const QStringList& FormattedLines() const { return m_formatted; }
    const QString& PrintText() const { return m_printText; }

    // The font size in points as stored with the label, so that it survives screens of other
    // pixel densities; a stored size above 0 replaces the font's.
    void WriteFontSize(TQvValueWriter& writer) const;
    void ReadFontSize(TQvValueReader& reader);

    // The text item the report template holds for the label.
    virtual report::ReportItem ToItem() const;
    // The font as the report draws and measures it.
    QFont PrintFont() const;
    // Lays the label out for one print: its box, its lines and where they stand; in text mode
    // its character boxes for the export filter instead.
    void Print(report::ItemPrint& print, bool textMode, const LabelMetrics& metrics = LabelMetrics::report());

protected:
    // What this print shows.
    virtual QString TextToPrint(const report::ItemPrint& print) = 0;
    // Extra characters of the box in text mode.
    virtual int ExtraBoxWidth(const QString&) const { return 0; }
    void SetPrintText(const QString& text) { m_printText = text; }

    QString m_name;
    QStringList m_memoLines;

private:
    int borders() const;
    void splitPiece(const QString& piece, double width, const LabelMetrics& metrics);
    QList<report::PreparedItem::TextOut> boxes(const QRectF& r, const QStringList& lines, double lineHeight,
                                               double textTop, const LabelMetrics& metrics) const;
    QString m_printText;
    QStringList m_formatted;
    // The print font of the last Font asked for.
    mutable QFont m_fontOf;
    mutable QFont m_printFont;
    mutable bool m_printFontKnown = false;
    // The height of "W" in the print font, as the last metrics measured it.
    QFont m_lineHeightFont;
    const LabelMetrics* m_lineHeightMetrics = nullptr;
    double m_lineHeight = 0;
    bool m_lineHeightKnown = false;
};

class TsQRLabel : public TsQRCustomLabel {
public:
    using TsQRCustomLabel::TsQRCustomLabel;
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    void SetName(const QString& name) override;
    report::ReportItem ToItem() const override;

protected:
    QString TextToPrint(const report::ItemPrint& print) override;

private:
    QString m_caption;
};

// The value is written as its kind wants: numbers through Mask as a float format, texts as
// they are (a text that reads as a number through Mask, keeping its blanks around it), True or
// False, and an error value as its text.
class TsQRExpr : public TsQRCustomLabel {
public:
    using TsQRCustomLabel::TsQRCustomLabel;
    QString Expression;
    QString Mask;
    QString Master; // the data band whose records drive its sums
    bool ResetAfterPrint = false;

    // The expression, or "(none)" without one.
    QString Caption() const;
    report::ReportItem ToItem() const override;
    static QString FormatValue(const QVariant& value, const QString& mask);

protected:
    QString TextToPrint(const report::ItemPrint& print) override;
    int ExtraBoxWidth(const QString& text) const override { return text == u" " ? 3 : 1; }
};

// The display text of a field of the current record; memo and blob fields print their lines.
class TsQRDBText : public TsQRCustomLabel {
public:
    using TsQRCustomLabel::TsQRCustomLabel;
    db::DataSet* DataSet = nullptr;
    QString DataSetName; // the name the report knows the data set by
    QString DataField;
    QString Mask; // kept, never applied

    QString Caption() const { return DataField.isEmpty() ? Name() : DataField; }
    bool UsesCaptionLines() const override;
    report::ReportItem ToItem() const override;

protected:
    QString TextToPrint(const report::ItemPrint& print) override;

private:
    bool m_memo = false;
    db::DataSet* m_fieldOf = nullptr;
    db::Field* m_field = nullptr;
    QString m_key; // the data set's name as the engine looks it up
};

} // namespace qv
