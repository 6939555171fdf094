/*
 * Builds a dialog with a fixed-height button bar on top and a stretching work area below, and
 * makes it free itself on closing. The constructor nests the panels in layouts without margins and
 * draws the exit button's picture in code. The exit button calls close, which arrives at
 * closeEvent like any other close request, so the choice to free the dialog is made in one place.
 */
#include "library/dialogs/FrmDlgBase.h"

#include "library/controls/QvButton.h"
#include "library/controls/QvPanel.h"
#include "platform/ui/Handlers.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qv
{

namespace
{

// The exit button's 16-colour glyph: an open door with an arrow leaving through it, on a
// transparent ground.
QImage exitGlyph()
{
    // A new QImage holds undefined pixels, so it is filled before painting. The shapes go from
    // back to front: the knob at (8, 10) lies on the leaf and would vanish if drawn before it.
    QImage g(20, 20, QImage::Format_ARGB32);
    g.fill(Qt::transparent);
    QPainter p(&g);
    const QColor maroon(128, 0, 0), olive(128, 128, 0), gray(128, 128, 128), green(0, 128, 0);
    p.fillRect(QRect(3, 1, 10, 18), gray);       // the door frame
    p.fillRect(QRect(4, 2, 8, 16), Qt::black);   // the way out
    const QPoint leaf[] = {{4, 2}, {9, 4}, {9, 19}, {4, 17}};
    p.setPen(maroon);
    p.setBrush(olive);
    p.drawPolygon(leaf, 4);                      // the open door leaf
    p.fillRect(QRect(8, 10, 1, 2), Qt::yellow);  // its knob
    p.fillRect(QRect(11, 9, 6, 2), green);       // the arrow's shaft
    const QPoint head[] = {{16, 6}, {19, 10}, {16, 13}};
    p.setPen(green);
    p.setBrush(green);
    p.drawPolygon(head, 3);
    return g;
}

TQvPanel* innerPanel(QWidget* parent, const char* name, TAlign align)
{
    auto* panel = new TQvPanel(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->SetAlign(align);
    panel->SetBevelOuter(TPanelBevel::bvNone);
    return panel;
}

} // namespace

TFrmDlgBase::TFrmDlgBase(QWidget* parent) : TFrmBase(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    PnlTop = new TQvPanel(this);
    PnlTop->setObjectName(QStringLiteral("PnlTop"));
    PnlTop->SetAlign(TAlign::alTop);
    PnlTop->setFixedHeight(39);
    PnlLeft = innerPanel(PnlTop, "PnlLeft", TAlign::alLeft);
    PnlLeft->setFixedWidth(56);
    Pnlcenter = innerPanel(PnlTop, "Pnlcenter", TAlign::alClient);
    PnlRight = innerPanel(PnlTop, "PnlRight", TAlign::alRight);
    PnlRight->setFixedWidth(73);
    auto* bar = new QHBoxLayout(PnlTop);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bar->addWidget(PnlLeft);
    // The stretch of 1 gives the centre panel what the fixed sides leave: at the starting width of
    // 544 that is 544 - 56 - 73 = 415 pixels.
    bar->addWidget(Pnlcenter, 1);
    bar->addWidget(PnlRight);

    BtnClose = new TQvButton(PnlRight);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->SetCaption(QStringLiteral("退出"));
    BtnClose->setToolTip(QStringLiteral("退出当前模块"));
    BtnClose->SetGlyph(exitGlyph());
    BtnClose->SetButtonStyle(TQvButtonStyle::sbsNormal);
    BtnClose->SetLayout(TSWLayOut::GlyphTop);
    // In the bar of 39 pixels the height of 37 leaves one pixel above and below.
    BtnClose->setFixedSize(54, 37);
    BtnClose->OnClick = [this] { BtnCloseClick(); };
    auto* right = new QHBoxLayout(PnlRight);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addStretch(1);
    right->addWidget(BtnClose, 0, Qt::AlignVCenter);

    PnlClient = new QWidget(this);
    PnlClient->setObjectName(QStringLiteral("PnlClient"));
    outer->addWidget(PnlTop);
    outer->addWidget(PnlClient, 1);
    // Changing a window flag hides a window that is already showing, so this is done before the
    // first show.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void TFrmDlgBase::BtnCloseClick()
{
    close();
}

void TFrmDlgBase::FormClose()
{
    setAttribute(Qt::WA_DeleteOnClose, true);
}

void TFrmDlgBase::closeEvent(QCloseEvent* event)
{
    // The attribute has to be set before the close event is finished, because Qt looks at it
    // afterwards to decide whether to delete the dialog.
    ui::runHandler([this] { FormClose(); });
    TFrmBase::closeEvent(event);
}

} // namespace qv
