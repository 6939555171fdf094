// The drawing of the menu and tool-bar painter: menu items with their icon column, highlight,
// check marks and shortcut, the menu bar's highlighted item, tool buttons and their separators,
// tool-bar grips and the flat frame of pop-up menus.

#include "library/controls/painters/QvXPMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QBitmap>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

namespace qv {

namespace {

// The menu bar or menu that shows item: the one being painted when it holds the item.
QWidget* menuOfItem(QAction* item, QPaintDevice* device)
{
    // An action can sit in several menus at once. The one under the painter wins even when it
    // comes late in the list; otherwise the first menu or menu bar serves. With none the result is
    // null, which RenderMenuItem treats as a left-to-right pop-up item.
    QWidget* found = nullptr;
    for (QObject* o : item->associatedObjects()) {
        if (!qobject_cast<QMenu*>(o) && !qobject_cast<QMenuBar*>(o)) continue;
        if (o == static_cast<QObject*>(static_cast<QWidget*>(device))) return static_cast<QWidget*>(o);
        if (!found) found = static_cast<QWidget*>(o);
    }
    return found;
}

bool isRadioItem(const QAction* item)
{
    // Membership of an exclusive group makes the item a radio item, whether or not the group also
    // lets its last member be unchecked. A group with the policy None leaves its items as plain
    // check items.
    const QActionGroup* group = item->actionGroup();
    return group && group->exclusionPolicy() != QActionGroup::ExclusionPolicy::None;
}

bool isDefaultItem(QAction* item, QWidget* menu)
{
    // A menu bar or a null menu fails the cast, so bar items do not get the default item's shaded
    // text.
    auto* popup = qobject_cast<QMenu*>(menu);
    return popup && popup->defaultAction() == item;
}

QImage bitmapOf(const QIcon& icon, const QSize& size, QIcon::Mode mode = QIcon::Normal)
{
    // A null icon gives a null image, and callers test for that instead of the icon. The fixed
    // ratio of 1.0 keeps image pixels equal to the layout's units, and ARGB32 gives the picture an
    // alpha channel, so drawTransparent draws it directly.
    if (icon.isNull()) return QImage();
    return icon.pixmap(size, 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

QSize naturalIconSize(const QIcon& icon)
{
    // The first listed size decides the picture's width, and with it the text offset in
    // RenderMenuItem. An icon that lists no sizes is asked for at 16 by 16.
    const QList<QSize> sizes = icon.availableSizes();
    return sizes.isEmpty() ? QSize(16, 16) : sizes.first();
}

// A picture drawn without its transparent pixels: its alpha, or else the colour of its
// bottom-left pixel.
void drawTransparent(QPainter& painter, int x, int y, const QImage& bitmap)
{
    if (bitmap.hasAlphaChannel()) {
        painter.drawImage(x, y, bitmap);
        return;
    }
    QPixmap picture = QPixmap::fromImage(bitmap);
    picture.setMask(QBitmap::fromImage(bitmap.createMaskFromColor(bitmap.pixel(0, bitmap.height() - 1))));
    painter.drawPixmap(x, y, picture);
}

} // namespace

// Paints from the ground up: background, highlight, check mark, picture, then separator line or
// text. The order matters because the later steps draw over the earlier ones, and the default
// item's text reads back pixels already painted.
void TQvXPMenu::RenderMenuItem(QAction* item, QPainter& painter, const QRect& itemRect, bool selected)
{
    TCanvas canvas(painter);
    // Must run before the colours are read. d refers to m_derived itself, so it shows the values
    // made for this canvas and not those of the previous paint.
    RefreshDerivedColors(canvas.ColorDepth());
    const TXPDerivedColors& d = m_derived;
    QWidget* menu = menuOfItem(item, painter.device());
    const bool separator = item->isSeparator();
    const bool topLevel = qobject_cast<QMenuBar*>(menu) != nullptr;
    const bool rtl = menu && menu->layoutDirection() == Qt::RightToLeft;
    const bool enabled = item->isEnabled();
    canvas.Font = m_font;
    TRect r(itemRect);
    // All that follows, the check box and the text centring included, is measured on a rectangle
    // one row taller than the item's own.
    r.Bottom += 1;
    const QString text = QStringLiteral(" ") + MenuItemCaption(item);

    QImage bitmap = bitmapOf(item->icon(), naturalIconSize(item->icon()));
    const int imageWidth = bitmap.isNull() ? 0 : bitmap.width();

    const TRect icon = rtl ? TRect(r.Right - IconWidth, r.Top, r.Right, r.Bottom) : TRect(r.Left, r.Top, r.Left + IconWidth, r.Bottom);
    TRect box;
    // With a picture the box surrounds it: an icon column of 24 gives a box 20 wide. Without one
    // it is a 10 by 10 square centred in the column, here starting 7 pixels in. RenderCheckMark's
    // tick is laid out for that small square.
    if (!bitmap.isNull()) {
        box = TRect(icon.Left + 1, icon.Top + 2, icon.Right - 3, icon.Bottom - 2);
    } else {
        const int left = icon.Left + (icon.Width() - 10) / 2;
        const int top = icon.Top + (icon.Height() - 10) / 2;
        box = TRect(left, top, left + 10, top + 10);
    }
    // A picture wider than the column stretches the box to its own width, so 32 pixels in a column
    // of 24 give a box 32 wide.
    if (imageWidth > IconWidth) box.Right = box.Left + imageWidth;
    if (topLevel) {
        box.Top -= 1;
        box.Bottom -= 1;
    }

    TRect textRect;
    if (!rtl) {
        // The text starts after the column or after the picture, whichever reaches further. In a
        // pop-up with a column of 24, a 16 pixel picture gives max(24, 20) = 24, and a 32 pixel
        // one gives max(24, 36) = 36.
        const int left = std::max(r.Left + (topLevel ? 4 : IconWidth), r.Left + imageWidth + 4);
        textRect = TRect(left, r.Top, r.Right, r.Bottom);
    } else {
        const int right = std::min(r.Right - (topLevel ? 4 : IconWidth), r.Right - imageWidth - 8);
        textRect = TRect(r.Left, r.Top, right, r.Bottom);
    }
    // A bar item has no icon column, so without a picture its text gets the whole rectangle. With
    // a 16 pixel picture the text's left edge goes from 20 back to 15, before the 3 pixels of
    // padding added further down.
    if (topLevel) {
        if (bitmap.isNull()) textRect = r;
        else if (rtl) textRect.Right += 5;
        else textRect.Left -= 5;
    }

    if (topLevel) {
        canvas.FillRect(r, d.BarColor);
    } else if (Gradient && m_highColor) {
        // The band runs two pixels past the item's right edge.
        RenderGradientBand(canvas, TRect(r.Left, r.Top, r.Right + 2, r.Bottom), rtl);
    } else {
        canvas.FillRect(r, d.MenuFace);
        canvas.FillRect(icon, d.IconColumn);
    }
    canvas.BrushColor = topLevel ? d.BarColor : d.MenuFace;

    // The disabled choice made here does not reach the screen, since RenderItemText replaces it
    // with the derived DisabledText. Change that colour to alter disabled captions.
    const QColor fontColor = enabled ? ColorToRGB(m_fontColor) : ColorToRGB(DisabledColor);

    // A disabled bar item still gets its frame, while a disabled pop-up item gets no band. Turning
    // DrawSelect off removes only this ground; the check mark, picture and text below are still
    // told that the item is selected.
    if (selected && DrawSelect) {
        if (topLevel) {
            RenderBarItemFrame(item, canvas, rtl, ColorToRGB(m_menuBarColor), r, false);
            canvas.BrushColor = d.HighlightFill;
        } else if (enabled) {
            const TRect band(r.Left, r.Top + 1, r.Right - (FlatMenu ? 1 : 0), r.Bottom - 1);
            canvas.FillRect(band, d.HighlightFill);
            canvas.FrameRect(band, d.HighlightFrame);
            canvas.BrushColor = d.HighlightFill;
        }
    }

    // The check box is filled, so it has to come before the picture that sits on it.
    RenderCheckMark(item, selected, box, canvas, !bitmap.isNull(), enabled);
    RenderItemIcon(TIconOwner::MenuItem, canvas, rtl, topLevel, item->isChecked(), enabled, false, selected, icon, bitmap);

    if (separator) {
        const int y = textRect.Top + int(std::nearbyint(textRect.Height() / 2.0));
        canvas.PenColor = d.Separator;
        if (rtl) {
            canvas.MoveTo(textRect.Left, y);
            canvas.LineTo(textRect.Right - 7, y);
        } else {
            canvas.MoveTo(textRect.Left + 7, y);
            canvas.LineTo(textRect.Right, y);
        }
    } else {
        if (rtl) textRect.Right -= 3;
        else textRect.Left += 3;
        const int flags = rtl ? int(Qt::AlignRight) : int(Qt::AlignLeft);
        RenderItemText(TIconOwner::MenuItem, text, flags, m_font, fontColor, rtl, topLevel, isDefaultItem(item, menu),
                       enabled, selected, textRect, canvas, MenuItemShortcut(item));
    }
    // The result is ignored: newly found items get their handlers, but no new layout is requested
    // from here.
    HookNewItems(item);
}

void TQvXPMenu::RenderBarItemFrame(QAction*, TCanvas& canvas, bool rightToLeft, const QColor& color, const TRect& r,
                                   bool toolButton)
{
    const TXPDerivedColors& d = m_derived;
    canvas.FillRect(r, d.HighlightFill);
    canvas.PenColor = d.HighlightFrame;
    // The plain form leaves the bottom edge of the frame open and keeps two columns at the right
    // for the shadow. With Right at 50 the frame's side is at 47 and the shadow fills 48 and 49,
    // starting two rows down because the top two rows are painted in the bar's colour.
    if (rightToLeft || !m_highColor || toolButton) {
        canvas.Polyline({{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right - 3, r.Top}, {r.Right - 3, r.Bottom}});
        canvas.FillRect(TRect(r.Right - 2, r.Top + 2, r.Right, r.Bottom), Darken(color, 70));
        canvas.FillRect(TRect(r.Right - 2, r.Top, r.Right, r.Top + 2), color);
        return;
    }
    // Here the frame's side moves in to Right - 8, leaving seven columns for a graded shadow. This
    // form shades from BarColor and ignores the color argument.
    canvas.Polyline({{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right - 8, r.Top}, {r.Right - 8, r.Bottom}});
    const QColor bar = d.BarColor;
    const int R = r.Right;
    const int T = r.Top;
    // The four fills overlap, each starting lower, ending no further right and darker than the one
    // before. Their order makes the steps: reversed, the wide pale fill would cover the dark core.
    canvas.FillRect(TRect(R - 7, T, R, r.Bottom), Darken(bar, 10));
    canvas.FillRect(TRect(R - 7, T + 3, R - 2, r.Bottom), Darken(bar, 30));
    canvas.FillRect(TRect(R - 7, T + 5, R - 3, r.Bottom), Darken(bar, 60));
    canvas.FillRect(TRect(R - 7, T + 6, R - 5, r.Bottom), Darken(bar, 100));
    // Repaints the outer top corner in the bar's own colour, which cuts the square fills back to a
    // stepped corner. The short lines after it smooth the changes between the shades.
    canvas.PenColor = bar;
    canvas.Polyline({{R - 5, T + 1}, {R - 1, T + 1}, {R - 1, T + 6}});
    canvas.SetPixel(R - 3, T + 2, bar);
    canvas.SetPixel(R - 2, T + 2, bar);
    canvas.SetPixel(R - 2, T + 3, bar);
    canvas.PenColor = Darken(bar, 10);
    canvas.Polyline({{R - 6, T + 3}, {R - 3, T + 3}, {R - 3, T + 6}, {R - 6, T + 6}, {R - 6, T + 3}});
    canvas.PenColor = Darken(bar, 30);
    canvas.Polyline({{R - 5, T + 5}, {R - 4, T + 5}, {R - 4, T + 9}});
    canvas.PenColor = Darken(bar, 40);
    canvas.Polyline({{R - 6, T + 5}, {R - 6, T + 7}});
}

void TQvXPMenu::RenderCheckMark(QAction* item, bool selected, const TRect& box, TCanvas& canvas, bool hasImage,
                                bool enabled)
{
    // An item that is not checked returns before the canvas is touched, so its brush and pen stay
    // as the caller set them.
    if (!item->isCheckable() || !item->isChecked()) return;
    const TXPDerivedColors& d = m_derived;
    canvas.BrushClear = false;
    canvas.BrushColor = selected ? d.CheckedHighlightFill : d.CheckedFill;
    // Radio items are told apart by shape alone: a disc without a picture, a rounded box behind
    // one. No tick is drawn for them.
    if (isRadioItem(item)) {
        canvas.PenColor = enabled ? d.HighlightFrame : d.DisabledText;
        if (hasImage) canvas.RoundRect(box, 6, 6);
        else canvas.Ellipse(box);
        return;
    }
    // With a picture the filled box itself is the mark, as a tick would be hidden under the
    // picture drawn next.
    if (hasImage) {
        canvas.PenColor = enabled ? d.HighlightFrame : d.DisabledText;
        canvas.Rectangle(box);
        return;
    }
    canvas.PenColor = enabled ? d.CheckColor : d.DisabledText;
    canvas.Rectangle(box);
    canvas.PenColor = enabled ? QColor(Qt::black) : d.DisabledText;
    // The strokes hang on the box's corners. For a box from (7, 6) to (17, 16) the short arm
    // starts from (8, 11) to (11, 14), and the long arm runs from (11, 13) to (19, 5), beyond the
    // box at the top right.
    const int L = box.Left, T = box.Top, R = box.Right, B = box.Bottom;
    canvas.Polyline({{L + 1, T + 5}, {L + 4, B - 2}});
    canvas.Polyline({{L + 2, T + 5}, {L + 4, B - 3}});
    canvas.Polyline({{L + 2, T + 4}, {L + 5, B - 3}});
    canvas.Polyline({{L + 4, B - 3}, {R + 2, T - 1}});
    canvas.Polyline({{L + 4, B - 2}, {R - 2, T + 3}});
}

// The bitmap comes by value, so the fading and greying below work on this call's own picture and
// leave the caller's unchanged.
void TQvXPMenu::RenderItemIcon(TIconOwner owner, TCanvas& canvas, bool rightToLeft, bool topLevel, bool checked,
                               bool enabled, bool pressed, bool hot, const TRect& rect, QImage bitmap)
{
    if (bitmap.isNull() || bitmap.width() <= 0) return;
    int x;
    int y;
    // Menu pictures are placed within the icon column: one of 16 in a column of 24 starts (24 -
    // 16) / 2 - 1 = 3 pixels in. The top offset is fixed, not centred. For a tool button the
    // caller has already worked out the left edge.
    if (owner == TIconOwner::MenuItem) {
        y = rect.Top + 3;
        if (bitmap.width() < IconWidth) x = rect.Left + (IconWidth - bitmap.width()) / 2 - 1;
        else x = rightToLeft ? rect.Right - bitmap.width() - 2 : rect.Left + 2;
    } else {
        x = rect.Left;
        y = rect.Top + 1;
    }
    // Replaces only the horizontal place; a bar item keeps the vertical one found above.
    if (topLevel) x = rightToLeft ? rect.Right - bitmap.width() - 5 : rect.Left + 1;
    // A hot picture is lifted one pixel up and left, while its shadow goes two pixels down and
    // right of the new place. A picture resting at x = 3 is thus drawn at 2 with its shadow at 4.
    // A pressed or bar item is not lifted but still gets the shadow.
    if (hot && !topLevel && enabled && !checked && !pressed) {
        --x;
        --y;
    }
    // Idle pictures are dimmed so that the hot one stands out at full strength. Checked pictures
    // are not dimmed.
    if (!hot && enabled && !checked && m_highColor) FadeBitmap(bitmap, DimLevel);
    if (!enabled) {
        GrayOutBitmap(bitmap, GrayLevel);
        FadeBitmap(bitmap, 40);
    }
    if (hot && enabled && !checked) {
        // Under custom colours a hot tool button's shadow is based on SelectColor lightened again
        // for this canvas, not on the shared HighlightFill.
        const QColor base = owner == TIconOwner::ToolButton && m_highColor && !m_useSystemColors
                                ? Lighten(ColorToRGB(SelectColor), 68, canvas.ColorDepth())
                                : m_derived.HighlightFill;
        RenderBitmapShadow(bitmap, canvas.Painter(), x + 2, y + 2, Darken(base, 50));
    }
    drawTransparent(canvas.Painter(), x, y, bitmap);
}

void TQvXPMenu::RenderItemText(TIconOwner owner, const QString& text, int flags, const QFont& font,
                               const QColor& fontColor, bool rightToLeft, bool topLevel, bool isDefault, bool enabled,
                               bool selected, TRect rect, TCanvas& canvas, const QString& shortcut)
{
    const TXPDerivedColors& d = m_derived;
    canvas.Font = font;
    QColor color = fontColor;
    // The later tests win: disabled beats selected, and a selected bar item under system colours
    // takes the contrast colour even when it is disabled.
    if (selected) color = d.HighlightText;
    if (!enabled) color = d.DisabledText;
    if (selected && topLevel && m_useSystemColors) color = ContrastTextColor(d.IconColumn, ColorToRGB(m_fontColor));
    canvas.FontColor = color;
    const int textFlags = flags | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;

    // Centring on the height of a W and not of the caption keeps neighbouring captions on one
    // line, whatever letters they hold. A height of 23 with text 15 high moves the top down by 4.
    rect.Top += (rect.Height() - canvas.TextHeight(QStringLiteral("W"))) / 2;
    if (owner == TIconOwner::ToolButton && !enabled) {
        // Drawn on its own ground and copied, so the caption never blends with what lay there.
        const TRect ground(rect.Left, rect.Top, rect.Right, rect.Top + canvas.TextHeight(text));
        // BrushColor must hold the face last painted under the caption. RenderToolButton updates
        // it after its fills for this reason; a stale value would show as a patch behind the text.
        canvas.FillRect(ground, canvas.BrushColor);
        canvas.DrawText(rect, textFlags, text);
        return;
    }
    // The default item gets four offset copies of its caption beneath the real one. Each takes its
    // shade from the pixel at its own top-left corner, so the ground must be painted before this
    // method is called.
    if (isDefault && enabled) {
        struct Pass {
            int dx, dy, grow, amount;
        } passes[] = {{1, 0, 0, 30}, {1, 2, 1, 30}, {0, 1, 0, 40}, {1, 1, 0, 60}};
        for (const Pass& p : passes) {
            const TRect at(rect.Left + p.dx, rect.Top + p.dy, rect.Right + p.dx + p.grow, rect.Bottom + p.dy);
            canvas.FontColor = Darken(canvas.Pixel(at.Left, at.Top), p.amount);
            canvas.DrawText(at, textFlags, text);
        }
        canvas.FontColor = color;
    }
    canvas.DrawText(rect, textFlags, text);
    if (!shortcut.isEmpty()) {
        canvas.FontColor = m_highColor ? Darken(color, -40) : color;
        // The shortcut stands at the side away from the caption, 10 pixels and a trailing space
        // from the edge. The mnemonic flag is left out, so an ampersand that is itself the
        // shortcut key stays visible.
        if (rightToLeft)
            canvas.DrawText(TRect(rect.Left + 10, rect.Top, rect.Right, rect.Bottom), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                            shortcut + QStringLiteral(" "));
        else
            canvas.DrawText(TRect(rect.Left, rect.Top, rect.Right - 10, rect.Bottom), Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine,
                            shortcut + QStringLiteral(" "));
        canvas.FontColor = color;
    }
}

void TQvXPMenu::RenderGradientBand(TCanvas& canvas, const TRect& r, bool rightToLeft)
{
    const QColor base = m_derived.IconColumn;
    const int depth = canvas.ColorDepth();
    // k is raised after each column is painted, so the first column shows the plain IconColumn
    // colour. Left to right with IconWidth 24, k is 1 at column 1, climbs by 3 to reach 85 at
    // column 29, then by 1 until it stops at 96 in column 40.
    int k = 0;
    for (int i = 0; i < r.Width(); ++i) {
        const int x = rightToLeft ? r.Right - 1 - i : r.Left + i;
        canvas.FillRect(TRect(x, r.Top, x + 1, r.Bottom), Lighten(base, k, depth));
        const bool inBand = rightToLeft ? (x < r.Right && x > r.Right - IconWidth + 5) : (x > r.Left && x < r.Left + IconWidth + 5);
        k = std::min(96, k + (inBand ? 3 : 1));
    }
}

void TQvXPMenu::RenderFlatMenuFrame(QPainter& painter, const QRect& windowRect, bool rightToLeft)
{
    TCanvas canvas(painter);
    RefreshDerivedColors(canvas.ColorDepth());
    const TXPDerivedColors& d = m_derived;
    const TRect full(windowRect);
    // The last two columns and rows are kept for the shadow. A window of 100 by 60 gets a frame 98
    // by 58, with the shadow in columns 98 and 99 and rows 58 and 59.
    const TRect r(full.Left, full.Top, full.Right - 2, full.Bottom - 2);
    canvas.FrameRect(r, d.MenuFrame);
    // Two rows under the top line carry on the ground of the items, gradient or plain. The fills
    // after it carry on the icon column at the side where it lies.
    const TRect band(r.Left + 1, r.Top + 1, r.Right - 1, r.Top + 3);
    if (Gradient && m_highColor) RenderGradientBand(canvas, band, rightToLeft);
    else canvas.FillRect(band, d.MenuFace);
    if (!rightToLeft) {
        canvas.FillRect(TRect(r.Left + 1, r.Top + 1, r.Left + IconWidth + 3, r.Top + 3), d.IconColumn);
        canvas.FillRect(TRect(r.Left + 1, r.Top + 1, r.Left + 3, r.Bottom - 1), d.IconColumn);
    } else {
        canvas.FillRect(TRect(r.Left + 1, r.Top + 1, r.Left + 3, r.Bottom - 1), d.MenuFace);
        canvas.FillRect(TRect(r.Right - 3, r.Top + 1, r.Right - 1, r.Bottom - 1), d.IconColumn);
        canvas.FillRect(TRect(r.Right - IconWidth - 1, r.Top + 1, r.Right - 1, r.Top + 3), d.IconColumn);
    }
    canvas.FillRect(TRect(full.Left + 2, full.Bottom - 2, full.Right, full.Bottom), d.MenuShadow);
    canvas.FillRect(TRect(full.Right - 2, full.Top + 2, full.Right, full.Bottom), d.MenuShadow);
    // The shadow starts two pixels in, which leaves a 2 by 2 square at the bottom left and another
    // at the top right. They take the button face colour, so the shadow looks offset from the
    // frame.
    const QColor face = ColorToRGB(tc::clBtnFace);
    canvas.FillRect(TRect(full.Left, full.Bottom - 2, full.Left + 2, full.Bottom), face);
    canvas.FillRect(TRect(full.Right - 2, full.Top, full.Right, full.Top + 2), face);
}

void TQvXPMenu::RenderToolButton(QToolBar* bar, QAction* button, QPainter& painter, const QRect& bounds,
                                 const TToolButtonState& state, bool& defaultDraw)
{
    TCanvas canvas(painter);
    RefreshDerivedColors(canvas.ColorDepth());
    const TXPDerivedColors& d = m_derived;
    const QColor hotColor = d.HighlightFill;
    const TRect B(bounds);
    const QColor barColor = bar->palette().color(QPalette::Button);
    const QColor background = m_highColor ? Lighten(barColor, 16, canvas.ColorDepth()) : barColor;
    // A dynamic property that was not set reads as false, so such a bar gets its background
    // painted.
    const bool transparent = bar->property("Transparent").toBool();
    // The action may have no QToolButton, for instance when the bar shows another widget for it.
    // The two drop-down tests below depend on this null check.
    auto* widget = qobject_cast<QToolButton*>(bar->widgetForAction(button));
    const bool hasMenuItem = button->menu() != nullptr;
    const bool dropDown = widget && widget->popupMode() == QToolButton::MenuButtonPopup && widget->menu();
    const bool hasDropMenu = widget && widget->menu();
    const bool emptyState = !state.Selected && !state.Disabled && !state.Checked && !state.Hot && !state.Indeterminate;

    if (!transparent) canvas.FillRect(B, background);
    canvas.BrushColor = transparent ? barColor : background;

    const TRect overlay(B.Left, B.Top + 1, B.Right, B.Bottom);
    std::optional<QColor> fill;
    bool framed = false;
    // The order ranks the states: hot, then checked, then indeterminate, which is filled but not
    // framed. An idle button with a menu goes back to the unlightened bar colour.
    if (state.Hot) {
        fill = state.Checked || state.Selected ? d.CheckedHighlightFill : hotColor;
        framed = true;
    } else if (state.Checked) {
        fill = d.CheckedFill;
        framed = true;
    } else if (state.Indeterminate) {
        fill = hotColor;
    } else if (hasMenuItem && emptyState && !transparent) {
        fill = barColor;
    }
    if (fill) {
        canvas.FillRect(overlay, *fill);
        canvas.BrushColor = *fill;
    }
    if (framed) {
        canvas.FrameRect(TRect(B.Left, B.Top + 1, B.Right - 1, B.Bottom - 1), d.HighlightFrame);
        if (dropDown) canvas.FrameRect(TRect(B.Right - 1 - 13, B.Top + 1, B.Right - 1, B.Bottom - 1), d.HighlightFrame);
    }
    // A pressed button with a menu is redrawn like an open menu bar item, covering the fill and
    // frame just painted.
    if (state.Selected && (hasMenuItem || hasDropMenu)) {
        RenderBarItemFrame(button, canvas, bar->layoutDirection() == Qt::RightToLeft, barColor, B, true);
        canvas.BrushColor = d.HighlightFill;
    }
    // Tells the caller that the button is fully drawn here.
    defaultDraw = false;

    if (dropDown) {
        const int x = B.Right - 10;
        const int y = B.Top + (B.Height() - 3) / 2 + 1;
        // The arrow is three rows of 5, 3 and 1 pixels. With B.Right at 60 they cover 50 to 54, 51
        // to 53 and 52.
        for (int row = 0; row < 3; ++row) canvas.FillRect(TRect(x + row, y + row, x + row + 5 - 2 * row, y + row + 1), Qt::black);
    }

    const bool rtl = bar->layoutDirection() == Qt::RightToLeft;
    const bool list = bar->toolButtonStyle() == Qt::ToolButtonTextBesideIcon;
    // Picture and caption share what is left of the arrow's 12 pixels, so centring does not run
    // under it.
    const int right = B.Right - (dropDown ? 12 : 0);
    int imageWidth = 0;
    if (!button->icon().isNull() && bar->toolButtonStyle() != Qt::ToolButtonTextOnly) {
        const QIcon::Mode mode = state.Hot ? QIcon::Active : state.Disabled ? QIcon::Disabled : QIcon::Normal;
        const QImage bitmap = bitmapOf(button->icon(), bar->iconSize(), mode);
        imageWidth = bitmap.width();
        int x;
        if (!list) x = B.Left + (right - B.Left - bitmap.width()) / 2;
        else x = rtl ? right - 3 - bitmap.width() : B.Left + 3;
        // RenderItemIcon uses only this rectangle's left and top for a tool button and adds one
        // row, so the picture rests 3 pixels below the button's top edge.
        const TRect place(x, B.Top + 2, x + bitmap.width(), B.Top + 2 + bitmap.height() + 6);
        RenderItemIcon(TIconOwner::ToolButton, canvas, rtl, false, state.Checked, !state.Disabled, state.Selected,
                       state.Hot, place, bitmap);
    }

    if (bar->toolButtonStyle() != Qt::ToolButtonIconOnly) {
        const QString caption = button->iconText();
        const int textHeight = canvas.TextHeight(caption);
        TRect place;
        int flags = Qt::AlignHCenter;
        // A button with a menu has its caption at the bottom even when the bar sets text beside
        // icons. The 6 spare rows are halved by the centring in RenderItemText.
        if (!list || hasMenuItem) {
            place = TRect(B.Left, B.Bottom - textHeight - 6, right, B.Bottom);
        } else if (rtl) {
            place = TRect(B.Left, B.Top, right - imageWidth - 7, B.Bottom);
            flags = Qt::AlignRight;
        } else {
            place = TRect(B.Left + imageWidth + 7, B.Top, right, B.Bottom);
            flags = Qt::AlignLeft;
        }
        if (hasMenuItem) flags = Qt::AlignHCenter;
        if (rtl) flags |= Qt::TextForceRightToLeft;
        // The selected argument stays false, so a hot or pressed button's caption keeps the normal
        // font colour.
        RenderItemText(TIconOwner::ToolButton, caption, flags, m_font, ColorToRGB(m_fontColor), rtl, false, false,
                       !state.Disabled, false, place, canvas, QString());
    }

    // The first action is enough, because HookNewItems goes on to its siblings and their
    // sub-items.
    if (hasMenuItem && (m_controls & SetBit(TXPControl::xcMainMenu)))
        if (QMenu* menu = button->menu(); menu && !menu->actions().isEmpty()) HookNewItems(menu->actions().first());
}

void TQvXPMenu::RenderToolBarSeparator(QToolBar* bar, QAction* separator, QPainter& painter, const QRect& bounds)
{
    TCanvas canvas(painter);
    RefreshDerivedColors(canvas.ColorDepth());
    const QColor barColor = bar->palette().color(QPalette::Button);
    const TRect B(bounds);
    // The same lightening by 16 as in RenderToolButton, so the separator does not stand out from
    // the buttons beside it.
    if (!bar->property("Transparent").toBool())
        canvas.FillRect(B, m_highColor ? Lighten(barColor, 16, canvas.ColorDepth()) : barColor);
    if (Tag(separator) <= 0) return;
    canvas.PenColor = Darken(barColor, 30);
    if (bar->orientation() == Qt::Horizontal) {
        const int x = B.Left + B.Width() / 2;
        canvas.MoveTo(x, B.Top + 2);
        canvas.LineTo(x, B.Bottom - 1);
    } else {
        const int y = B.Top + B.Height() / 2;
        canvas.MoveTo(B.Left + 2, y);
        canvas.LineTo(B.Right - 1, y);
    }
}

void TQvXPMenu::RenderControlBand(QMainWindow* window, QToolBar*, QPainter& painter, QRect& rect, bool& defaultDraw)
{
    TCanvas canvas(painter);
    RefreshDerivedColors(canvas.ColorDepth());
    defaultDraw = false;
    const QColor barColor = window->palette().color(QPalette::Button);
    const TRect r(rect);
    canvas.FillRect(r, m_highColor ? Lighten(barColor, 6, canvas.ColorDepth()) : barColor);
    QColor grip = Darken(barColor, 30);
    // Dashes fall on even rows of the canvas, not of the band. From Top 0 to Bottom 26 the loop
    // covers 5 to 21 and draws 8 dashes, at rows 6 to 20, each derived darker from the last. A
    // band less than 10 high gets none.
    for (int y = r.Top + 5; y <= r.Bottom - 5; ++y) {
        if (y % 2 != 0) continue;
        canvas.PenColor = grip;
        canvas.MoveTo(r.Left + 3, y);
        canvas.LineTo(r.Left + 6, y);
        grip = Darken(grip, 7);
    }
}

} // namespace qv
