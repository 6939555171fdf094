#pragma once
// A report template: the page, and the bands in printing order, each with its items (texts with
// [expressions], lines, frames, ellipses, pictures). Positions and sizes are millimetres, an
// item's relative to the top-left corner of its band. The template is plain data; the engine
// gives it meaning, and the file format (ReportFile) reads and writes it.
//
// Besides the fixed master/detail layout a template may hang further bands on named bands:
// sub-details run once per record of the data band they name (over a data set, or as long as
// the program's need-data event asks for another record), with their own header, footer and
// groups, and child bands follow the band they name each time it is offered.

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

namespace report {

enum class BandType {
    ReportTitle,
    PageHeader,
    MasterHeader,
    MasterGroupHeader,
    MasterData,
    DetailHeader,
    DetailGroupHeader,
    DetailData,
    DetailGroupFooter,
    DetailFooter,
    MasterGroupFooter,
    MasterFooter,
    ReportSummary,
    PageFooter,
    SubDetail,            // parent: the data band whose records it follows
    SubDetailHeader,      // parent: its sub-detail
    SubDetailGroupHeader, // parent: its sub-detail; condition as a group header's
    SubDetailGroupFooter, // parent: the group header it closes
    SubDetailFooter,      // parent: its sub-detail
    Child,                // parent: the band it follows
};

// The name a band type has in the file and the caption the designer shows.
QString bandTypeName(BandType type);
QString bandTypeCaption(BandType type);
bool bandTypeFromName(const QString& name, BandType* type);
bool isDataBand(BandType type);
bool isGroupBand(BandType type);

enum class ItemKind { Text, Line, Frame, Picture, Ellipse };

enum Border { NoBorder = 0, LeftBorder = 1, TopBorder = 2, RightBorder = 4, BottomBorder = 8, AllBorders = 15 };

struct ReportItem {
    ItemKind kind = ItemKind::Text;
    QString name;
    QRectF rect; // mm within the band; a line runs from the top-left to the bottom-right corner
    QString text;
    QString fontFamily = QStringLiteral("宋体");
    double fontSize = 9; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    QColor fill; // invalid: no background
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = true;
    bool stretch = false; // grows downwards with its text, and with its band
    QString format;       // number mask ("0.00") or date pattern ("yyyy-mm-dd") for values
    int borders = NoBorder;
    double lineWidth = 0.2; // mm
    QImage picture;
    QByteArray pictureData; // the picture as stored (JPEG, BMP or PNG bytes)
    bool keepAspect = true;
    // Aggregates of this item advance with the records of the data band so named (empty: the
    // band's own level) and, with resetAfterPrint, start again once the item has printed.
    QString aggregateMaster;
    bool resetAfterPrint = false;
};

struct ReportBand {
    BandType type = BandType::MasterData;
    QString name;
    double height = 8;
    QString dataSet;      // data bands; empty: a master band printed once
    QString condition;    // group bands: the expression whose change starts a group
    QString masterField;  // detail band: its rows are those whose detailField equals
    QString detailField;  //   the master row's masterField; both empty: all rows
    bool repeatOnNewPage = true;  // headers of data bands
    bool printOnFirstPage = true; // page header and footer
    bool startNewPage = false;    // group headers: each group on a page of its own
    QString parent;               // sub-details and their bands, child bands (see above)
    bool printIfEmpty = true;     // sub-details: header and footer also without records
    QList<ReportItem> items;
};

struct PageSettings {
    double width = 210; // paper, portrait, mm
    double height = 297;
    bool landscape = false;
    double left = 10, top = 10, right = 10, bottom = 10;

    QSizeF size() const { return landscape ? QSizeF(height, width) : QSizeF(width, height); }
    double printableWidth() const { return size().width() - left - right; }
    double printableHeight() const { return size().height() - top - bottom; }
};

struct ReportTemplate {
    QString title;
    PageSettings page;
    QList<ReportBand> bands;
    // The report's own font, which export filters lay their text grid by.
    QString fontFamily = QStringLiteral("宋体");
    double fontSize = 9;
    bool lastPageFooter = true; // the page footer also on the last page

    ReportBand* band(BandType type);
    const ReportBand* band(BandType type) const;
    ReportBand* bandNamed(const QString& name);
    const ReportBand* bandNamed(const QString& name) const;
    // Bands in the order the designer shows them and the engine expects them.
    void sortBands();
    // A name not yet used by any band or item: prefix followed by a number.
    QString uniqueName(const QString& prefix) const;
};

} // namespace report
