/*
 * Gives a grid's cell editor a button, a pick list and a check box, driven by the Cell that
 * SelectedCell builds afresh on each call. UpdateContents turns that Cell into a style, and the
 * style decides what painting, keys and mouse do. DropDown fills and shows the list; CloseUp hides
 * it and, when accepting, writes the chosen text into the field. m_listVisible guards both, so
 * repeated calls do nothing. m_tracking and m_pressed follow a press on the button from mouse down
 * to mouse up.
 */
#include "library/grids/ButtonInplaceEdit.h"

#include "library/controls/SystemColors.h"
#include "library/grids/GridArt.h"
#include "library/grids/PopupListbox.h"
#include "library/grids/QvCustomGrid.h"
#include "library/grids/QvIMEPad.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Handlers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

namespace qv
{

TQvButtonInplaceEdit::TQvButtonInplaceEdit(QWidget* parent) : TQvInplaceEdit(parent)
{
    // As wide as the style's scroll bar but at least 12 pixels: an extent of 9 gives 12, one of 17
    // gives 17.
    m_buttonWidth = std::max(12, QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Without tracking, moves arrive only while a mouse button is held, and the cursor could not
    // change over the edit button.
    setMouseTracking(true);
}

TQvButtonInplaceEdit::~TQvButtonInplaceEdit()
{
    // The list is built from a callback alone, with no parent passed to it, so the editor deletes
    // it.
    delete m_pickList;
}

bool TQvButtonInplaceEdit::BooleanCell() const
{
    const Cell c = SelectedCell();
    return c.field && c.field->dataType() == db::FieldType::Boolean;
}

void TQvButtonInplaceEdit::setStyle(TEditStyle style)
{
    if (style == m_style) return;
    m_style = style;
    // Made once, at the first switch to the pick-list style, and kept through later style changes.
    // Its callback leads back to CloseUp.
    if (style == TEditStyle::esPickList && !m_pickList)
        m_pickList = new TPopupListbox([this](bool accept) { CloseUp(accept); });
    update();
}

void TQvButtonInplaceEdit::UpdateContents()
{
    const Cell c = SelectedCell();
    // With no selected column the style falls back to plain, while the read-only flag, font and
    // input method keep their previous values.
    TEditStyle style = TEditStyle::esSimple;
    if (c.exists) {
        switch (c.buttonStyle) {
        case TQvColumnButtonStyle::cbsEllipsis:
            style = TEditStyle::esEllipsis;
            break;
        case TQvColumnButtonStyle::cbsNone:
            break;
        case TQvColumnButtonStyle::cbsAuto:
            // This data set model has no lookup fields, so there is no data list.
            if (c.field && !c.pickList.isEmpty() && !c.readOnly) style = TEditStyle::esPickList;
            break;
        }
        setReadOnly(c.readOnly);
    }
    // Closed without accepting, because SelectedCell may already answer for another cell and the
    // old choice would be written there.
    CloseUp(false);
    setStyle(style);
    TQvInplaceEdit::UpdateContents();
    if (c.exists) {
        setFont(c.font);
        ApplyImeMode(this, c.imeMode);
    }
}

QRect TQvButtonInplaceEdit::ButtonRect() const
{
    // An empty rectangle contains no point, so the mouse handlers need no separate test for a
    // plain cell.
    if (m_style == TEditStyle::esSimple) return QRect();
    return QRect(width() - m_buttonWidth, 0, m_buttonWidth, height());
}

void TQvButtonInplaceEdit::paintEvent(QPaintEvent* event)
{
    if (BooleanCell()) {
        // Library rule: a Boolean cell shows a flat check box, never its text.
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
        const Cell c = SelectedCell();
        const db::DataSet* ds = c.field->dataSet();
        // Without a data set or a current row the field is not read and the box is drawn
        // unchecked.
        art::drawCheckBox(p, rect(), ds && ds->currentRow() >= 0 && c.field->asBoolean());
        return;
    }
    TQvInplaceEdit::paintEvent(event);
    if (m_style == TEditStyle::esSimple) return;
    // Opened only after the base class has finished painting, since a widget takes one active
    // painter at a time; the button then lies over the text.
    QPainter p(this);
    const QRect b = ButtonRect();
    if (m_style == TEditStyle::esEllipsis) {
        art::drawButtonFace(p, b, m_pressed, clr::BtnFace);
        PaintEllipsis(p, b, m_pressed);
    } else {
        art::drawComboButton(p, b, m_pressed, m_pickList != nullptr);
    }
}

void TQvButtonInplaceEdit::DropDown()
{
    if (m_listVisible || !m_pickList || m_style != TEditStyle::esPickList) return;
    const Cell c = SelectedCell();
    if (!c.exists) return;
    m_pickList->clear();
    m_pickList->addItems(c.pickList);
    m_pickList->setFont(font());
    QPalette pal = m_pickList->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Base));
    m_pickList->setPalette(pal);
    // With a limit of 7, 3 items give 3 rows, 20 items give 7 and an empty list still gives 1.
    const int rows = std::max(1, std::min(int(m_pickList->count()), c.dropDownRows));
    // Never narrower than the editor; the longest item can widen it, with room for a scroll bar
    // only when there are more items than rows.
    int width = this->width();
    const QFontMetrics fm(font());
    for (const QString& s : c.pickList)
        width = std::max(width, fm.horizontalAdvance(s) + 2 * m_pickList->frameWidth() + 8 +
                                    (m_pickList->count() > rows ? m_buttonWidth : 0));
    m_pickList->setFixedSize(width, rows * m_pickList->ItemHeight() + 2 * m_pickList->frameWidth());
    // Starts with no row chosen, so CloseUp has nothing to write unless the search below or the
    // user picks one.
    m_pickList->setCurrentRow(-1);
    db::Field* f = c.field;
    if (f && f->dataSet()->currentRow() >= 0 && !f->isNull()) {
        const QString text = f->text();
        for (int i = 0; i < m_pickList->count(); ++i)
            if (m_pickList->item(i)->text() == text) {
                m_pickList->setCurrentRow(i);
                break;
            }
    }
    // Opens below the editor, or above it when it would pass the screen's bottom. An editor at y
    // 700, 20 high, with a list of 200 on a screen ending at 799: 720 + 200 is too far, so the
    // list goes to 500.
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen())
        if (pos.y() + m_pickList->height() > screen->geometry().bottom())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - m_pickList->height());
    m_pickList->move(pos);
    m_pickList->show();
    m_listVisible = true;
    update();
}

void TQvButtonInplaceEdit::CloseUp(bool accept)
{
    if (!m_listVisible) return;
    // The choice is read before the list is hidden, and the state is cleared before the field is
    // written, so a CloseUp reached again from that write returns at the first test.
    const bool has = m_pickList->currentRow() >= 0;
    const QString value = has ? m_pickList->currentItem()->text() : QString();
    m_pickList->hide();
    m_listVisible = false;
    m_tracking = m_pressed = false;
    update();
    // EditCanModify is asked last, so closing without a choice never asks to modify the cell.
    if (accept && has && EditCanModify())
        if (db::Field* f = SelectedCell().field) {
            f->setText(value);
            // Read back from the field instead of taken from the item, so the editor shows what
            // the field made of it.
            setText(f->text());
        }
}

bool TQvButtonInplaceEdit::dropDownKeys(QKeyEvent* event)
{
    if (m_style != TEditStyle::esPickList && m_style != TEditStyle::esDataList) return false;
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const QChar ch = gridCharOf(event);
    // Enter and Escape belong to the list only while it is open; otherwise they go on to the base
    // class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) &&
        !(mods & Qt::AltModifier)) {
        if (!m_listVisible) return false;
        CloseUp(key != Qt::Key_Escape);
        return true;
    }
    // The characters "(" and "k" carry the codes of Down and the numeric-pad plus.
    const bool plus = (key == Qt::Key_Plus && (mods & Qt::KeypadModifier)) || ch == u'k';
    const bool down = key == Qt::Key_Down || ch == u'(';
    // If DropDown opens nothing, plus still counts as taken, but Down is handed on to the base
    // class.
    if (!m_listVisible && (plus || down)) {
        DropDown();
        if (plus) return true;
    }
    // Down itself goes on to the list it has just opened.
    if (m_listVisible) {
        // While the list is open each remaining key goes to it and counts as taken, whether or not
        // the list accepts the copy.
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(),
                       event->isAutoRepeat(), ushort(event->count()));
        QApplication::sendEvent(m_pickList, &copy);
        return true;
    }
    return false;
}

void TQvButtonInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    bool taken = false;
    ui::runHandler([&] { taken = dropDownKeys(event); });
    if (taken) {
        event->accept();
        return;
    }
    TQvInplaceEdit::keyPressEvent(event);
}

void TQvButtonInplaceEdit::keyReleaseEvent(QKeyEvent* event)
{
    TQvInplaceEdit::keyReleaseEvent(event);
    // Library rule: typing in an IMEControl column asks for candidates.
    if (Grid() && IsInputHelpKey(event)) ui::runHandler([this] { ShowInputHelp(); });
}

bool TQvButtonInplaceEdit::ToggleBoolean()
{
    db::Field* f = SelectedCell().field;
    // A refusal leaves the value as it was, and false tells the caller nothing was turned over.
    if (!f || !CellCanModify()) return false;
    f->setValue(!f->asBoolean());
    update();
    return true;
}

void TQvButtonInplaceEdit::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && ButtonRect().contains(pos)) {
        ui::runHandler([&] {
            // A second press on the button closes the list without taking its item. Tracking stays
            // off, so the matching release is not treated as a button click.
            if (m_listVisible) {
                CloseUp(false);
                return;
            }
            m_tracking = true;
            m_pressed = true;
            update();
            if (m_style == TEditStyle::esPickList) DropDown();
        });
        return;
    }
    // Tested after the button, so in a Boolean cell with an ellipsis a press on the button does
    // not turn the value over.
    if (event->button() == Qt::LeftButton && BooleanCell()) {
        ui::runHandler([this] { ToggleBoolean(); });
        return;
    }
    TQvInplaceEdit::mousePressEvent(event);
}

void TQvButtonInplaceEdit::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    const bool inside = ButtonRect().contains(pos);
    setCursor(inside ? Qt::ArrowCursor : Qt::IBeamCursor);
    if (m_tracking) {
        // Dragging off the held button lifts its face and dragging back presses it again, with a
        // repaint only on a change.
        if (inside != m_pressed) {
            m_pressed = inside;
            update();
        }
        return;
    }
    TQvInplaceEdit::mouseMoveEvent(event);
}

void TQvButtonInplaceEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_tracking) {
        m_tracking = false;
        // Saved before it is cleared: a release outside the button cancels the click. The state is
        // reset before ButtonClick, so a dialog opened there does not find the button still
        // tracking. A pick list has already acted on the press.
        const bool wasPressed = m_pressed;
        m_pressed = false;
        update();
        if (wasPressed && event->button() == Qt::LeftButton && m_style == TEditStyle::esEllipsis)
            ui::runHandler([this] { ButtonClick(); });
        return;
    }
    TQvInplaceEdit::mouseReleaseEvent(event);
}

void TQvButtonInplaceEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt reports the second press of a double click as this event; over the button it is dropped.
    if (ButtonRect().contains(event->position().toPoint())) return;
    TQvInplaceEdit::mouseDoubleClickEvent(event);
}

void TQvButtonInplaceEdit::focusInEvent(QFocusEvent* event)
{
    TQvInplaceEdit::focusInEvent(event);
    ui::runHandler([this] {
        const Cell c = SelectedCell();
        if (!c.exists) return;
        // Library rule: the key help of the cell for the status line.
        QString hint;
        if (!c.pickList.isEmpty()) hint += QStringLiteral(" [↓键]:弹出下拉框 ");
        if (c.buttonStyle == TQvColumnButtonStyle::cbsEllipsis)
            hint += QStringLiteral(" [+键]: 功能相当于点击右边按钮(如弹出对话框选择等)");
        // An empty hint is passed on too, so the grid also hears of a cell without special keys.
        HotKeyHint(hint);
    });
}

void TQvButtonInplaceEdit::focusOutEvent(QFocusEvent* event)
{
    // A popup taking the focus changes nothing here. Switching to another window hides the help
    // pad but keeps list and hint; any other loss of focus ends all three.
    if (event->reason() != Qt::PopupFocusReason && Grid()) HideInputHelp();
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        ui::runHandler([this] {
            if (Grid()) HotKeyHint(QString());
            CloseUp(false);
        });
    }
    TQvInplaceEdit::focusOutEvent(event);
}

} // namespace qv
