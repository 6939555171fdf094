#pragma once
// The style through which the menu and control painter reaches Qt's widgets. It is set only on
// the menus, tool bars and controls the painter serves and hands each drawing and measuring
// request to the handlers those hold: an owner-drawn menu's items to their draw and measure
// events, a tool bar's buttons and separators to its custom draw, a tool bar's grip to its main
// window's band draw, a hooked control's face to its hook. Everything else, and everything while
// no handler is assigned, is the application style's.
//
// What it keeps true: a widget it is taken off gets back the style it had before.

#include <QHash>
#include <QPointer>
#include <QProxyStyle>

class QAction;

namespace qv {

class TQvXPMenu;

class TQvXPStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit TQvXPStyle(TQvXPMenu& painter);

    // Sets the style on widget, remembering the one it had.
    void Adopt(QWidget* widget);
    // Gives widget back its previous style when it has this one.
    void Release(QWidget* widget);
    // The widgets that have this style from Adopt and still exist.
    QList<QWidget*> Adopted() const;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    bool DrawMenuItem(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool MeasureMenuItem(const QStyleOption* option, const QWidget* widget, QSize& size) const;
    bool DrawToolButton(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    bool DrawToolBarSeparator(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    bool DrawToolBarGrip(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    // The item an option of the menu describes while the menu measures its items in order.
    QAction* MeasuredItem(const QWidget* menu, const QString& text, bool separator) const;
    // A menu or menu bar of the painter's whose items are owner-drawn.
    bool IsOwnerDrawnMenu(const QWidget* widget) const;

    TQvXPMenu& m_painter;
    QHash<const QWidget*, QPointer<QStyle>> m_previous;
    mutable QHash<const QWidget*, int> m_measuredIndex;
};

} // namespace qv
