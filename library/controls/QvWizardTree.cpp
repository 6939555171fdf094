/*
 * Works out each position from the spacing fields and the step's index, so painting and clicks
 * share one geometry and no layout is stored. A mouse press goes to ClickAt, which asks
 * OnChanging, sets the index, queues a repaint and then calls OnChange. SetItemIndex sets the
 * index without either callback.
 */
#include "library/controls/QvWizardTree.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

TQvWizardTree::TQvWizardTree(QWidget* parent) : QWidget(parent)
{
    m_items = {QStringLiteral("Start"), QStringLiteral("First Page"), QStringLiteral("Second Page"),
               QStringLiteral("Finish")};
    resize(133, 140);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
}

void TQvWizardTree::SetItems(const QStringList& items)
{
    // The current index stays as it was. SetItemIndex checks against the list in place, so new
    // items have to be set before an index meant for them.
    m_items = items;
    update();
}

void TQvWizardTree::SetItemIndex(int index)
{
    if (index < -1 || index >= m_items.size() || index == m_itemIndex) return;
    m_itemIndex = index;
    update();
}

int TQvWizardTree::ItemX(int index) const
{
    // With the default fields the outer steps start at x = 8 and the indented ones at 28.
    const bool outer = index == 0 || index == m_items.size() - 1;
    return outer ? LeftMargin + HorizontalSpace : LeftMargin + BoxWidth + 2 * HorizontalSpace;
}

int TQvWizardTree::ItemY(int index) const
{
    // The defaults give 12 + 33 * index, so four steps start at 12, 45, 78 and 111.
    return TopMargin + VerticalSpace + index * (2 * VerticalSpace + BoxHeight);
}

QRect TQvWizardTree::BoxRect(int index) const
{
    return QRect(ItemX(index), ItemY(index), BoxWidth, BoxHeight);
}

QRect TQvWizardTree::HitRect(int index) const
{
    QFont f = font();
    // The current step is painted bold, so its wider text must be measured in bold too.
    f.setBold(index == m_itemIndex);
    const int textWidth = QFontMetrics(f).horizontalAdvance(m_items.value(index));
    return QRect(QPoint(ItemX(index), ItemY(index)),
                 QPoint(ItemX(index) + BoxWidth + HorizontalSpace + textWidth, ItemY(index) + BoxHeight));
}

void TQvWizardTree::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Color);
    const int n = int(m_items.size());
    // Lines first, so the boxes sit on them.
    p.setPen(LineColor);
    if (n > 1) {
        // The centre of the indented boxes, 36 by default. The first line leaves the first box at
        // x = 24, runs to 36 and then turns down.
        const int indentCentre = LeftMargin + BoxWidth + 2 * HorizontalSpace + BoxWidth / 2;
        const QRect first = BoxRect(0);
        p.drawLine(first.left() + BoxWidth, first.top() + VerticalSpace, indentCentre, first.top() + VerticalSpace);
        p.drawLine(indentCentre, first.top() + VerticalSpace, indentCentre, ItemY(1) + VerticalSpace);
        for (int i = 1; i < n - 1; ++i) {
            const QRect box = BoxRect(i);
            const int cx = box.left() + BoxWidth / 2;
            if (i < n - 2) {
                p.drawLine(cx, box.top() + BoxHeight, cx, ItemY(i + 1));
            } else {
                // The last step lies below and to the left, so the line goes down to its level and
                // then left to x = 11, inside the box at 8 to 23 that is painted over its end.
                const int y = ItemY(i + 1) + VerticalSpace;
                p.drawLine(cx, box.top() + BoxHeight, cx, y);
                p.drawLine(cx, y, box.left() - BoxWidth - 1, y);
            }
        }
        const int leftCentre = first.left() + BoxWidth / 2;
        p.drawLine(leftCentre, first.top() + BoxHeight, leftCentre, ItemY(n - 1));
    }
    for (int i = 0; i < n; ++i) {
        const QRect box = BoxRect(i);
        p.fillRect(box, i == m_itemIndex ? SelectedBoxColor : BoxColor);
        QFont f = font();
        f.setBold(i == m_itemIndex);
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        int x = box.left() + BoxWidth + HorizontalSpace;
        // Outer captions move 12 further, to x = 40 by default, to clear the vertical line at 36.
        if (i == 0 || i == n - 1) x += BoxWidth / 2 + HorizontalSpace;
        p.drawText(QRect(x, box.top(), width() - x, BoxHeight), Qt::AlignVCenter | Qt::AlignLeft, m_items[i]);
    }
}

void TQvWizardTree::ClickAt(const QPoint& point)
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (!HitRect(i).contains(point)) continue;
        if (i == m_itemIndex) return;
        // Stays true when OnChanging is not set; a handler refuses the step by clearing it.
        bool allow = true;
        if (OnChanging) OnChanging(i, allow);
        if (!allow) return;
        m_itemIndex = i;
        update();
        // Called after the index is set, so the handler reads the new step from ItemIndex.
        if (OnChange) OnChange();
        return;
    }
}

void TQvWizardTree::mousePressEvent(QMouseEvent* event)
{
    ClickAt(event->position().toPoint());
    QWidget::mousePressEvent(event);
}
