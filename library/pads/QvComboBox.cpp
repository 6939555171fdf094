/*
 * Draws the picture and text of combo box items through one routine, DrawItem, which serves both
 * the open list and the closed field. In the list a delegate passes on the row, rectangle and
 * selection colours; in the closed field PaintContent lets the style draw the box and then adds
 * the current item.
 */
#include "library/pads/QvComboBox.h"

#include "library/controls/ImageList.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace qv {

namespace {

// The list's items, drawn by the combo box itself.
class ItemPainter : public QStyledItemDelegate {
public:
    // The combo box is made the delegate's parent to free it, as a view takes no ownership of its
    // delegate.
    explicit ItemPainter(TQvComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = option.palette;
        m_combo->DrawItem(*p, index.row(), option.rect, selected ? pal.highlight() : pal.base(),
                          selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    }

private:
    TQvComboBox* m_combo;
};

} // namespace

TQvComboBox::TQvComboBox(QWidget* parent) : TQvCustomComboBox(parent)
{
    setEditable(false);
    view()->setItemDelegate(new ItemPainter(this));
}

void TQvComboBox::SetImageList(ImageList* list)
{
    m_images = list;
    update();
}

void TQvComboBox::DrawItem(QPainter& p, int index, const QRect& rect, const QBrush& fill, const QColor& text)
{
    p.fillRect(rect, fill);
    // Index -1, a box with no current item, leaves just the fill.
    if (index < 0 || index >= count()) return;
    int x = rect.left() + 6;
    // Without an image list the text starts 6 pixels in; with pictures 16 wide it starts at 6 + 16
    // = 22. Drawing item 3 first pads an empty index list to four entries.
    if (m_images) {
        while (m_indexes.size() <= index) m_indexes << QStringLiteral("0");
        const int image = m_indexes[index].toInt();
        m_images->Draw(p, rect.left(), rect.top() + (rect.height() - m_images->Height()) / 2, image);
        x += m_images->Width();
    }
    p.setPen(text);
    p.drawText(QRect(x, rect.top(), rect.right() - x, rect.height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextHideMnemonic, itemText(index));
}

void TQvComboBox::keyPressEvent(QKeyEvent* event)
{
    // The numeric pad's plus is let through to the base class, which opens the list with it.
    if (event->text() == u"+" && !isPlusKey(event)) {
        event->accept();
        return;
    }
    TQvCustomComboBox::keyPressEvent(event);
}

void TQvComboBox::PaintContent(QPaintEvent* event)
{
    if (isEditable()) return TQvCustomComboBox::PaintContent(event);
    QStylePainter p(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Emptied so that the style adds no text or picture of its own to what DrawItem paints.
    option.currentText.clear();
    option.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    DrawItem(p, currentIndex(), field, Color(), palette().color(QPalette::Text));
}

} // namespace qv
