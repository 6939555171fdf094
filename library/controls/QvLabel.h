#pragma once
// The library's label: paints its caption on one line, vertically centred, with an optional
// raised, recessed or shadowed look and one-pixel lines along chosen edges. As a link it turns
// bold and underlined under the mouse and recessed once clicked.

#include <QFlags>
#include <QLabel>
#include <functional>

namespace qv {

enum class TTextStyle { tsNone, tsRaised, tsRecessed, tsShadow, tsFrame };

enum TFrameEdge { fsTop = 1, fsBottom = 2, fsLeft = 4, fsRight = 8 };
Q_DECLARE_FLAGS(TFrameStyle, TFrameEdge)

class TQvLabel : public QLabel {
    Q_OBJECT
public:
    explicit TQvLabel(QWidget* parent = nullptr);
    explicit TQvLabel(const QString& caption, QWidget* parent = nullptr);

    QColor ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(const QColor& value);
    int ShadowDepth() const { return m_shadowDepth; }
    void SetShadowDepth(int value);
    TTextStyle TextStyle() const { return m_textStyle; }
    void SetTextStyle(TTextStyle value);
    bool LinkControl() const { return m_linkControl; }
    void SetLinkControl(bool value) { m_linkControl = value; }
    TFrameStyle FrameStyle() const { return m_frameStyle; }
    void SetFrameStyle(TFrameStyle value);
    // Without it the label fills its area with its background colour first.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool value);
    // "&" marks the next character as a hot key; off, it is shown as it stands.
    bool ShowAccelChar() const { return m_showAccelChar; }
    void SetShowAccelChar(bool value);

    std::function<void()> OnClick;
    // What a click does: the click handler, then a link shows recessed.
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_shadowColor;
    int m_shadowDepth = 1;
    TTextStyle m_textStyle = TTextStyle::tsNone;
    bool m_linkControl = false;
    TFrameStyle m_frameStyle;
    bool m_transparent = false;
    bool m_showAccelChar = true;
    bool m_pressed = false;
};

} // namespace qv

Q_DECLARE_OPERATORS_FOR_FLAGS(qv::TFrameStyle)
