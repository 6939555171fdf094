#pragma once
// The library's self-painted button: a caption and a glyph placed by Layout, flat until the
// mouse is over it, and with ButtonStyle sbsRightButton a 9-pixel arrow part at the right that
// pops up the button's menu instead of clicking (sbsButtonMenu: every press pops the menu).
// Disabled, its glyph, caption and arrow are drawn engraved and the mouse is ignored.
//
// What it keeps true: OnClick runs only for a press and release on the main part of a visible,
// enabled button; a press on the arrow part never clicks.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

class QMenu;

namespace qv {

enum class TQvButtonStyle { sbsRightButton, sbsNormal, sbsButtonMenu };
enum class TSWLayOut { GlyphTop, GlyphBottom, GlyphLeft, GlyphRight };
// How the face is framed: raised, none, main part sunk (arrow raised), arrow part sunk.
enum class TButtonFrame { Raised, None, MainSunk, ArrowSunk };

class TQvCustomButton : public QWidget {
    Q_OBJECT
public:
    explicit TQvCustomButton(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& value);
    QColor Color() const { return m_color; }
    void SetColor(const QColor& value);
    const QImage& Glyph() const { return m_glyph; }
    void SetGlyph(const QImage& value);
    TQvButtonStyle ButtonStyle() const { return m_style; }
    void SetButtonStyle(TQvButtonStyle value);
    TSWLayOut Layout() const { return m_layout; }
    void SetLayout(TSWLayOut value);
    QMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu* menu) { m_popupMenu = menu; }

    std::function<void()> OnClick;
    // The click: runs OnClick when the button is visible and enabled and the press (if any) was
    // on its main part.
    void Click();

    // The state the face is painted from.
    bool Hot() const { return m_hot; }
    bool MouseDown() const { return m_mouseDown; }
    int ArrowWidth() const { return m_style == TQvButtonStyle::sbsNormal ? 0 : 9; }
    QRect MainArea() const;
    QRect ArrowArea() const;
    TButtonFrame FrameKind() const;
    // Where the glyph goes for the current layout and caption.
    QPoint GlyphPosition() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void PaintFace(QPainter& p, TButtonFrame frame);
    void DrawArrow(QPainter& p, bool enabled);
    void DrawCaptionByLayout(QPainter& p, bool enabled);
    void DrawDisabledGlyph(QPainter& p, const QPoint& at);
    void PopUp();

    QString m_caption;
    QColor m_color;
    QImage m_glyph;
    TQvButtonStyle m_style = TQvButtonStyle::sbsNormal;
    TSWLayOut m_layout = TSWLayOut::GlyphTop;
    QPointer<QMenu> m_popupMenu;
    bool m_hot = false;
    bool m_mouseDown = false;
    bool m_mainPressed = true;
};

} // namespace qv
