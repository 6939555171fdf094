/*
 * Sets up the application's icon, font substitutions and default font, and builds the fonts that
 * windows ask for by name. initAppearance looks up installed faces and registers them as
 * substitutes, which kaiTi then relies on. The application object must exist before any of this,
 * because the font database and pixmaps need it.
 */
#include "platform/ui/Appearance.h"

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace ui {

namespace {

// The order of the candidates is the order of preference; the result is empty when none is
// installed.
QString firstInstalled(const QStringList& candidates)
{
    const QStringList families = QFontDatabase::families();
    for (const QString& c : candidates)
        if (families.contains(c, Qt::CaseInsensitive)) return c;
    return QString();
}

} // namespace

QString cjkFamily()
{
    // Looked up once and kept for the rest of the run, so the font list is not searched for each
    // font made.
    static const QString family =
        firstInstalled({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"),
                        QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("AR PL UMing CN")});
    return family;
}

namespace {

// The program's icon: a "V" on the panel colour, drawn so the installation needs no picture.
QIcon programIcon()
{
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 90, 170));
    p.setPen(Qt::NoPen);
    // Starting at 1 with a size of 30 leaves one transparent pixel on each side of the 32-pixel
    // picture.
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(22);
    p.setFont(f);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("V"));
    return QIcon(pix);
}

} // namespace

void initAppearance()
{
    QApplication::setWindowIcon(programIcon());
    const QString sans = cjkFamily();
    // Without the serif face the sans one takes its place; if that is missing too, no substitution
    // is made.
    const QString serif = firstInstalled({QStringLiteral("Noto Serif CJK SC"), sans});
    if (!sans.isEmpty()) {
        for (const QString& name : {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("新宋体"),
                                    QStringLiteral("黑体"), QStringLiteral("Arial"), QStringLiteral("MS Sans Serif")})
            QFont::insertSubstitution(name, sans);
    }
    if (!serif.isEmpty()) {
        QFont::insertSubstitution(QStringLiteral("楷体_GB2312"), serif);
        QFont::insertSubstitution(QStringLiteral("楷体"), serif);
    }
    QApplication::setFont(songTi(9));
}

QFont songTi(int pointSize)
{
    QFont f(QStringLiteral("宋体"), pointSize);
    // The installed face is also named directly as second family, so characters the first cannot
    // supply are looked for there.
    if (!cjkFamily().isEmpty()) f.setFamilies({QStringLiteral("宋体"), cjkFamily()});
    return f;
}

QFont kaiTi(int pointSize)
{
    QFont f(QStringLiteral("楷体_GB2312"), pointSize);
    return f;
}

} // namespace ui
