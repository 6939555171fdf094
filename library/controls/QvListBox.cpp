/*
 * Keeps a check mark, a picture, a number and a disabled flag for the rows of a list, paints them
 * and lets the user toggle them. State, number and flag sit in one record stored on the item:
 * getters read a copy of it, setters read it, change it and write it back. The view paints through
 * the delegate, which calls DrawItem; that takes the check and picture columns off the left and
 * hands the rest to paintText for the stock text drawing. Clicks and keys end in ToggleItemCheck,
 * which steps the state and then tells the handler.
 */
#include "library/controls/QvListBox.h"

#include "library/controls/ImageList.h"
#include "library/controls/QvCheckBox.h"
#include "library/controls/SystemColors.h"
#include "platform/ui/FieldNavigator.h"
#include "platform/ui/Handlers.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace qv {

namespace {

// The item role the record is stored under; one past Qt::UserRole, so that Qt::UserRole itself
// stays free for other data.
constexpr int WrapperRole = Qt::UserRole + 1;

} // namespace

// Paints every item through the box, which always draws its items itself.
class QvListBoxDelegate : public QStyledItemDelegate {
public:
    // The box is also the QObject parent, so the delegate dies with it and m_box needs no check.
    explicit QvListBoxDelegate(TQvListBox* box) : QStyledItemDelegate(box), m_box(box) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_box->DrawItem(*painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_box->ItemHeight());
    }
    // Names the base class's paint outright: a call of the delegate's own paint would lead back to
    // DrawItem and recurse without end.
    void paintText(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        QStyledItemDelegate::paint(painter, option, index);
    }

private:
    TQvListBox* m_box;
};

TQvListBox::TQvListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new QvListBoxDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Lets the view measure one row for all; this holds because ItemHeight depends on the font
    // alone, not on the item.
    setUniformItemSizes(true);
}

void TQvListBox::SetListBoxStyle(TListBoxStyle value)
{
    m_style = value;
    viewport()->update();
}

void TQvListBox::SetImageList(ImageList* value)
{
    m_imageList = value;
    viewport()->update();
}

void TQvListBox::SetFlat(bool value)
{
    m_flat = value;
    viewport()->update();
}

int TQvListBox::ItemHeight() const
{
    return fontMetrics().height();
}

// Returns a copy, and the default record both for a missing item and for one never written.
// Setters must therefore test item(index) themselves when the difference matters.
TCheckListBoxDataWrapper TQvListBox::Wrapper(int index) const
{
    const QListWidgetItem* it = item(index);
    if (!it) return {};
    const QVariant v = it->data(WrapperRole);
    return v.isValid() ? v.value<TCheckListBoxDataWrapper>() : TCheckListBoxDataWrapper{};
}

void TQvListBox::WriteWrapper(int index, const TCheckListBoxDataWrapper& wrapper)
{
    if (QListWidgetItem* it = item(index)) it->setData(WrapperRole, QVariant::fromValue(wrapper));
}

// Grayed counts as checked here, so feeding the result back into SetChecked turns a grayed item
// into a checked one.
bool TQvListBox::GetChecked(int index) const
{
    return GetState(index) != TCheckBoxState::cbUnchecked;
}

void TQvListBox::SetChecked(int index, bool checked)
{
    SetState(index, checked ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

TCheckBoxState TQvListBox::GetState(int index) const
{
    return Wrapper(index).State;
}

// Does not fire OnClickCheck, so changes made by the program stay silent. The record is written
// before the repaint because DrawItem reads the state back from the item, and repaint draws at
// once, so the new mark is up before ToggleItemCheck calls the handler.
void TQvListBox::SetState(int index, TCheckBoxState state)
{
    TCheckListBoxDataWrapper w = Wrapper(index);
    if (!item(index) || w.State == state) return;
    w.State = state;
    WriteWrapper(index, w);
    viewport()->repaint(CheckArea(index));
}

bool TQvListBox::ItemEnabled(int index) const
{
    return !Wrapper(index).Disabled;
}

void TQvListBox::SetItemEnabled(int index, bool enabled)
{
    TCheckListBoxDataWrapper w = Wrapper(index);
    // The record keeps the opposite sense: disabling a fresh item compares false with true, finds
    // a change and writes it.
    if (!item(index) || w.Disabled == !enabled) return;
    w.Disabled = !enabled;
    WriteWrapper(index, w);
    viewport()->update(ItemRect(index));
}

int TQvListBox::ItemData(int index) const
{
    return Wrapper(index).Data;
}

void TQvListBox::SetItemData(int index, int data)
{
    TCheckListBoxDataWrapper w = Wrapper(index);
    w.Data = data;
    WriteWrapper(index, w);
}

// Indices are kept as decimal strings. Asking an empty list for index 2 stores three "0" entries
// and returns 0; this padding during a const read is why the list is mutable. A negative index
// returns 0 and stores nothing.
int TQvListBox::GetItemImageIndex(int index) const
{
    if (index < 0) return 0;
    while (m_imageIndices.size() <= index) m_imageIndices << QStringLiteral("0");
    return m_imageIndices[index].toInt();
}

void TQvListBox::SetItemImageIndex(int index, int imageIndex)
{
    if (index < 0) return;
    while (m_imageIndices.size() <= index) m_imageIndices << QStringLiteral("0");
    m_imageIndices[index] = QString::number(imageIndex);
    viewport()->update(ItemRect(index));
}

// Takes -1 from currentRow() without harm, since no item has that row. OnClickCheck runs last and
// so sees the new state.
void TQvListBox::ToggleItemCheck(int index)
{
    if (!item(index) || !ItemEnabled(index)) return;
    switch (GetState(index)) {
    case TCheckBoxState::cbUnchecked:
        SetState(index, m_allowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbChecked);
        break;
    case TCheckBoxState::cbGrayed:
        SetState(index, TCheckBoxState::cbChecked);
        break;
    case TCheckBoxState::cbChecked:
        SetState(index, TCheckBoxState::cbUnchecked);
        break;
    }
    if (OnClickCheck) ui::runHandler(OnClickCheck);
}

QRect TQvListBox::ItemRect(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? visualItemRect(it) : QRect();
}

QRect TQvListBox::CheckArea(int index) const
{
    const QRect r = ItemRect(index);
    return QRect(r.left(), r.top(), CheckWidth, r.height());
}

// With both columns on, a row starting at 0 and pictures 16 wide, the check takes pixels 0 to 14,
// the picture 15 to 30, and the text starts at 31. A column that is switched off takes no room.
void TQvListBox::DrawItem(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    const bool enabled = isEnabled() && ItemEnabled(row);
    QStyleOptionViewItem textOption = option;
    // A reference into textOption, so each setLeft below also narrows the rectangle the stock
    // drawing gets.
    QRect& text = textOption.rect;
    QRect check, image;
    if (m_style & lbsCheckBox) {
        check = QRect(text.left(), text.top(), CheckWidth, text.height());
        text.setLeft(text.left() + CheckWidth);
    }
    if ((m_style & lbsBitmap) && m_imageList) {
        image = QRect(text.left(), text.top(), m_imageList->Width(), text.height());
        text.setLeft(text.left() + m_imageList->Width());
    }
    // Both colours are set so that a disabled row stays gray while it is selected too.
    if (!enabled) {
        textOption.palette.setColor(QPalette::Text, clr::GrayText);
        textOption.palette.setColor(QPalette::HighlightedText, clr::GrayText);
    }
    // The cast relies on the delegate installed by the constructor; another delegate set on the
    // box would break it.
    static_cast<const QvListBoxDelegate*>(itemDelegate())->paintText(&painter, textOption, index);
    if (!check.isNull()) DrawItemCheck(painter, check, GetState(row), enabled);
    if (!image.isNull()) {
        const int imageIndex = GetItemImageIndex(row);
        m_imageList->Draw(painter, image.left(), image.top() + (image.height() - m_imageList->Height()) / 2, imageIndex);
    }
}

// Centres the square by height: a row 19 high puts it 2 pixels down, one 13 high lets it stand out
// a pixel above and below.
void TQvListBox::DrawItemCheck(QPainter& painter, const QRect& area, TCheckBoxState state, bool enabled) const
{
    const QRect square(area.left() + (area.width() - CheckWidth) / 2, area.top() + (area.height() - CheckWidth) / 2,
                       CheckWidth, CheckWidth);
    QStyleOptionButton o;
    o.rect = square;
    o.state = state == TCheckBoxState::cbUnchecked ? QStyle::State_Off
        : state == TCheckBoxState::cbChecked       ? QStyle::State_On
                                                   : QStyle::State_NoChange;
    if (enabled) o.state |= QStyle::State_Enabled;
    painter.save();
    if (m_flat) {
        // The style's raised border is cut off; a plain line one pixel inside keeps the square
        // visible against a white list.
        const QRect inner = square.adjusted(2, 2, -2, -2);
        painter.setClipRect(inner);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &painter, this);
        // The line lies outside the clipped inner part and would not show with the clip still on.
        // drawRect covers one pixel more than its rectangle to the right and below, hence -2 there
        // against 1 at the left and top.
        painter.setClipping(false);
        painter.setPen(clr::BtnShadow);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(square.adjusted(1, 1, -2, -2));
    } else {
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &painter, this);
    }
    painter.restore();
}

void TQvListBox::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first, so the clicked row is already current when OnClickCheck runs.
    QListWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const QPoint at = event->position().toPoint();
    const int row = indexAt(at).row();
    if (row >= 0 && CheckArea(row).contains(at)) ToggleItemCheck(row);
}

// Qt sends this in place of a second press, so two fast clicks on a square toggle twice, while a
// double-click on the caption toggles once.
void TQvListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    ToggleItemCheck(currentRow());
}

void TQvListBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The base class is not called, so the list does not treat Enter as activating the item.
        ui::focusNeighbour(this, true);
        return;
    case Qt::Key_Space:
        QListWidget::keyPressEvent(event);
        ToggleItemCheck(currentRow());
        return;
    default:
        break;
    }
    if (isToggleKey(event) && isEnabled()) {
        ToggleItemCheck(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void TQvListBox::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    // The item height follows the font.
    if (event->type() == QEvent::FontChange) doItemsLayout();
}

} // namespace qv
