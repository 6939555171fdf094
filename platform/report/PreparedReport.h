#pragma once
// A prepared report: the pages the engine produced, each a list of items placed in millimetres
// from the paper's top-left corner, with their texts already evaluated and broken into lines.
// Preview, printing, PDF and Excel output all draw from this one result, so they agree.

#include "platform/report/ReportTemplate.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QStringList>
#include <QVariant>

namespace report {

struct PreparedItem {
    ItemKind kind = ItemKind::Text;
    QRectF rect; // mm on the page
    QString text;
    QStringList lines;
    double lineHeight = 0; // mm
    QString fontFamily;
    double fontSize = 9;
    bool bold = false, italic = false, underline = false;
    QColor color = Qt::black;
    QColor fill;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    int borders = NoBorder;
    double lineWidth = 0.2;
    bool clip = true;
    QImage picture;
    bool keepAspect = true;
    // The value of a text that is one expression and nothing else (for the Excel export).
    QVariant value;
    QString format;
    // A text laid out by its program: line n is drawn inside the box from textLeft to
    // textRight (mm in from the box's sides), textTop + n × lineHeight below the box's top.
    bool placedText = false;
    double textLeft = 0, textRight = 0, textTop = 0;
    // What an export filter gets of the item, at page positions in mm; empty: its lines.
    struct TextOut {
        QPointF pos;
        QString text;
    };
    QList<TextOut> textOuts;

    QFont font() const;
};

struct PreparedPage {
    QSizeF size; // mm
    QList<PreparedItem> items;
    // The texts of the page's text items, top to bottom and left to right.
    QStringList texts() const;
};

struct PreparedReport {
    QString title;
    PageSettings page;
    QList<PreparedPage> pages;
    QString fontFamily = QStringLiteral("宋体"); // the report's font
    double fontSize = 9;
    // Names a template refers to that none of the data sets or variables had; printed empty.
    QStringList unresolved;
    // The run was stopped before its end; the pages are those finished by then.
    bool cancelled = false;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.isEmpty(); }
    // The texts of all pages, page by page in the order PreparedPage::texts gives.
    QStringList texts() const;
};

// Text measurement in millimetres, independent of the screen, so that line breaks and band
// heights come out the same for preview, printer and PDF.
class TextMeasure {
public:
    struct Layout {
        QStringList lines;
        double lineHeight = 0; // mm
        double height = 0;     // mm, all lines
    };
    static Layout layout(const QString& text, const QFont& font, double widthMm, bool wrap);
    static double textWidth(const QString& text, const QFont& font);
    // The height of the font's characters (ascent and descent, no leading).
    static double textHeight(const QFont& font);
    // Inner margins of a text item, mm.
    static constexpr double kPadX = 0.6;
    static constexpr double kPadY = 0.3;
};

} // namespace report
