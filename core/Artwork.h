#pragma once
// The program's built-in pictures (the navigation page's background, flow pictures and buttons, the
// wizard's header), drawn as SVG in resources/artwork and rendered into the program at build time.

#include <QImage>
#include <QString>

namespace core {

// The picture of that name (e.g. "SBtOut.up", "nav.background"); a null image for an unknown name.
QImage ArtworkImage(const QString& name);

} // namespace core
