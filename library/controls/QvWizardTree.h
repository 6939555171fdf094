#pragma once
// The steps of a wizard painted as a chain of boxes with captions and connecting lines: the first
// and the last step in the left column, the steps between indented; the current step's box in its
// own colour and its caption bold. A click on a step asks OnChanging and then makes it current.

#include <QColor>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class TQvWizardTree : public QWidget {
    Q_OBJECT
public:
    explicit TQvWizardTree(QWidget* parent = nullptr);

    const QStringList& Items() const { return m_items; }
    void SetItems(const QStringList& items);
    int ItemIndex() const { return m_itemIndex; }
    // Accepts -1 up to the last index; other values are ignored.
    void SetItemIndex(int index);

    QColor LineColor = Qt::red;
    QColor SelectedBoxColor = Qt::green; // clLime
    QColor BoxColor = Qt::yellow;
    QColor Color = QColor(0x00, 0x80, 0x80); // clTeal
    int HorizontalSpace = 4;
    int VerticalSpace = 8;
    int BoxHeight = 17;
    int BoxWidth = 16;
    int LeftMargin = 4;
    int TopMargin = 4;

    std::function<void(int newIndex, bool& allowChange)> OnChanging;
    std::function<void()> OnChange;

    // Each step's box and hit rectangle as the last paint laid them out.
    QRect BoxRect(int index) const;
    QRect HitRect(int index) const;
    // A click at the point (what a mouse press does).
    void ClickAt(const QPoint& point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int ItemX(int index) const;
    int ItemY(int index) const;
    QStringList m_items;
    int m_itemIndex = 0;
};
