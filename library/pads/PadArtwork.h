#pragma once
// The library's own pictures, drawn as SVG in resources/artwork (the lines named "pads.") and
// rendered into the library at build time: the edit button's glyphs "QVCALBMP", "QVDATEBMP",
// "QVFINDBMP" and the calendar's today mark "TodayBmp".

#include <QImage>
#include <QString>

namespace qv {

// The picture of that name; a null image for an unknown name.
QImage PadArtworkImage(const QString& name);

} // namespace qv
