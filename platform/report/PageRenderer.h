#pragma once
// Draws prepared pages: on a printer, a PDF writer or an image for the preview. Positions are
// millimetres turned into the device's own pixels, and fonts are given in points, so each
// device renders at its full resolution and the pages look alike everywhere.

#include "platform/report/PreparedReport.h"

#include <QImage>
#include <QPainter>

namespace report {

class PageRenderer {
public:
    // Draws the page with its top-left corner at the painter's origin, at the resolution of
    // the painter's device.
    static void render(QPainter& painter, const PreparedPage& page);
    // The page as a white image at the given resolution.
    static QImage renderImage(const PreparedPage& page, double dpi);
    // Writes every page into a PDF file; raises sys::Error when the file cannot be written.
    static void writePdf(const PreparedReport& report, const QString& path);
    // Qt's PDF writer gives each glyph the lowest code point that shows it, so text copied or
    // searched in the PDF turns "日" into the radical "⽇" wherever the CJK font draws both
    // alike. This rewrites those entries of the file's text maps to the ideographs, in place
    // (same length, so the file's offsets stay valid).
    static void fixPdfText(const QString& path);
};

} // namespace report
