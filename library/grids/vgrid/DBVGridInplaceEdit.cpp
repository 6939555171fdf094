#include "library/grids/vgrid/DBVGridInplaceEdit.h"

#include "library/grids/GridArt.h"
#include "library/grids/PopupListbox.h"
#include "library/grids/QvIMEPad.h"
#include "library/grids/vgrid/QvDBVGrid.h"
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

TDBVGridInplaceEdit::TDBVGridInplaceEdit(QWidget* parent) : TQvInplaceEdit(parent)
{
    m_buttonWidth = std::max(12, QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    setMouseTracking(true);
}

TDBVGridInplaceEdit::~TDBVGridInplaceEdit()
{
    delete m_pickList;
}

TQvCustomDBVGrid* TDBVGridInplaceEdit::vgrid() const
{
    return qobject_cast<TQvCustomDBVGrid*>(Grid());
}

bool TDBVGridInplaceEdit::booleanCell() const
{
    TQvCustomDBVGrid* g = vgrid();
    db::Field* f = g ? g->SelectedField() : nullptr;
    return f && f->dataType() == db::FieldType::Boolean;
}

void TDBVGridInplaceEdit::setStyle(Style style)
{
    if (style == m_style) return;
    m_style = style;
    if (style == Style::PickList && !m_pickList)
        m_pickList = new TPopupListbox([this](bool accept) { CloseUp(accept); });
    if (TVColumn* c = vgrid() ? vgrid()->SelectedColumn() : nullptr) setReadOnly(c->ReadOnly());
    update();
}

void TDBVGridInplaceEdit::UpdateContents()
{
    TQvCustomDBVGrid* g = vgrid();
    TVColumn* c = g ? g->SelectedColumn() : nullptr;
    Style style = Style::Simple;
    if (c) {
        switch (c->ButtonStyle()) {
        case TQvColumnButtonStyle::cbsEllipsis:
            style = Style::Ellipsis;
            break;
        case TQvColumnButtonStyle::cbsNone:
            break;
        case TQvColumnButtonStyle::cbsAuto:
            // This data set model has no lookup fields, so there is no data list.
            if (c->Field() && !c->PickList().isEmpty() && !c->ReadOnly()) style = Style::PickList;
            break;
        }
        setReadOnly(c->ReadOnly());
    }
    CloseUp(false);
    setStyle(style);
    TQvInplaceEdit::UpdateContents();
    if (booleanCell()) setText(QString());
    if (c) {
        setFont(c->Font());
        ApplyImeMode(this, c->ImeMode());
    }
    BoundsChanged();
}

void TDBVGridInplaceEdit::BoundsChanged()
{
    const int right = m_style == Style::Simple ? 2 : 2 + m_buttonWidth;
    setTextMargins(2, 2, right, 0);
}

QRect TDBVGridInplaceEdit::ButtonRect() const
{
    if (m_style == Style::Simple) return QRect();
    return QRect(width() - m_buttonWidth, 0, m_buttonWidth, height());
}

void TDBVGridInplaceEdit::paintEvent(QPaintEvent* event)
{
    if (booleanCell()) {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
        TQvCustomDBVGrid* g = vgrid();
        db::Field* f = g->SelectedField();
        art::drawCheckBox(p, rect(), f && g->DataSet()->currentRow() >= 0 && f->asBoolean());
        return;
    }
    TQvInplaceEdit::paintEvent(event);
    if (m_style == Style::Simple) return;
    QPainter p(this);
    const QRect b = ButtonRect();
    if (m_style == Style::Ellipsis) {
        art::drawButtonFace(p, b, m_pressed, clr::BtnFace);
        // Three square dots, the middle one at half the button width less one.
        const int side = height() < 8 ? 1 : height() / 8;
        const int d = b.width() / 2 - 1 + (m_pressed ? 1 : 0);
        const int x = b.left() + d, y = b.top() + (b.height() - side) / 2 + (m_pressed ? 1 : 0);
        for (int dx : {-2 * side, 0, 2 * side})
            p.fillRect(QRect(x + dx, y, side, side), Qt::black);
    } else {
        art::drawComboButton(p, b, m_pressed, m_pickList != nullptr);
    }
}

void TDBVGridInplaceEdit::DropDown()
{
    if (m_listVisible || !m_pickList || m_style != Style::PickList) return;
    TQvCustomDBVGrid* g = vgrid();
    TVColumn* c = g ? g->SelectedColumn() : nullptr;
    if (!c) return;
    m_pickList->clear();
    m_pickList->addItems(c->PickList());
    m_pickList->setFont(font());
    const int rows = std::max(1, std::min(int(m_pickList->count()), int(c->DropDownRows)));
    int width = this->width();
    const QFontMetrics fm(font());
    for (const QString& s : c->PickList())
        width = std::max(width, fm.horizontalAdvance(s) + 2 * m_pickList->frameWidth() + 8 +
                                    (m_pickList->count() > rows ? m_buttonWidth : 0));
    m_pickList->setFixedSize(width, rows * m_pickList->ItemHeight() + 2 * m_pickList->frameWidth());
    m_pickList->setCurrentRow(-1);
    db::Field* f = c->Field();
    if (f && g->DataSet()->currentRow() >= 0 && !f->isNull()) {
        const QString text = f->text();
        for (int i = 0; i < m_pickList->count(); ++i)
            if (m_pickList->item(i)->text() == text) {
                m_pickList->setCurrentRow(i);
                break;
            }
    }
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen())
        if (pos.y() + m_pickList->height() > screen->geometry().bottom())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - m_pickList->height());
    m_pickList->move(pos);
    m_pickList->show();
    m_listVisible = true;
    update();
}

void TDBVGridInplaceEdit::CloseUp(bool accept)
{
    if (!m_listVisible) return;
    const bool has = m_pickList->currentRow() >= 0;
    const QString value = has ? m_pickList->currentItem()->text() : QString();
    m_pickList->hide();
    m_listVisible = false;
    m_tracking = m_pressed = false;
    update();
    if (accept && has && EditCanModify())
        if (db::Field* f = vgrid()->SelectedField()) {
            f->setText(value);
            setText(f->text());
        }
}

bool TDBVGridInplaceEdit::dropDownKeys(QKeyEvent* event)
{
    if (m_style != Style::PickList && m_style != Style::DataList) return false;
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const QChar ch = gridCharOf(event);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) && !(mods & Qt::AltModifier)) {
        if (!m_listVisible) return false;
        CloseUp(key != Qt::Key_Escape);
        return true;
    }
    // The characters "(" and "k" carry the codes of Down and the numeric-pad plus.
    const bool plus = (key == Qt::Key_Plus && (mods & Qt::KeypadModifier)) || ch == u'k';
    const bool down = key == Qt::Key_Down || ch == u'(';
    if (!m_listVisible && (plus || down)) {
        DropDown();
        return plus;
    }
    if (m_listVisible) {
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(),
                       event->isAutoRepeat(), ushort(event->count()));
        QApplication::sendEvent(m_pickList, &copy);
        return true;
    }
    return false;
}

void TDBVGridInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    bool taken = false;
    ui::runHandler([&] { taken = dropDownKeys(event); });
    if (taken) {
        event->accept();
        return;
    }
    TQvInplaceEdit::keyPressEvent(event);
}

void TDBVGridInplaceEdit::keyReleaseEvent(QKeyEvent* event)
{
    TQvInplaceEdit::keyReleaseEvent(event);
    // Insert, Delete, digits and letters (and the numeric pad) ask for candidates.
    const int key = event->key();
    const bool helpKey = key == Qt::Key_Insert || key == Qt::Key_Delete || (key >= Qt::Key_0 && key <= Qt::Key_9) ||
                         (key >= Qt::Key_A && key <= Qt::Key_Z) || (event->modifiers() & Qt::KeypadModifier);
    if (TQvCustomDBVGrid* g = vgrid(); g && helpKey) ui::runHandler([&] { g->ShowInputHelp(this); });
}

void TDBVGridInplaceEdit::toggle()
{
    TQvCustomDBVGrid* g = vgrid();
    db::Field* f = g->SelectedField();
    if (!f || !g->CanEditModify()) return;
    f->setValue(!f->asBoolean());
    setText(QString());
    update();
}

void TDBVGridInplaceEdit::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TQvCustomDBVGrid* g = vgrid();
    if (!g) return TQvInplaceEdit::KeyDown(key, shift);
    const bool keypadPlus = key == Qt::Key_Plus && (shift & Qt::KeypadModifier);
    if (m_style == Style::Ellipsis && (key == Qt::Key_Down || keypadPlus)) {
        // The picker opens, and the key types nothing.
        m_dropChar = true;
        key = 0;
        g->EditButtonClick();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        TVColumn* c = g->SelectedColumn();
        TQvIMEPad* pad = g->ImePad();
        if (c && c->IMEControl && pad->isVisible() && pad->Selected > 0) {
            QString code;
            g->CellImeCode(pad->Selected, code);
            if (!code.isEmpty())
                if (db::Field* f = g->SelectedField(); f && g->CanEditModify()) {
                    f->setText(code);
                    setText(f->text());
                }
        }
        g->HideInputHelp();
        g->KeyDown(key, shift);
        key = 0;
        return;
    }
    if (booleanCell()) {
        if (key == Qt::Key_Space) toggle();
        // Every key on a Boolean field stops here (its character too).
        m_dropChar = true;
        key = 0;
        return;
    }
    TQvInplaceEdit::KeyDown(key, shift);
}

void TDBVGridInplaceEdit::KeyPress(QChar& key)
{
    TQvInplaceEdit::KeyPress(key);
    if (!key.isNull() && booleanCell()) {
        key = QChar();
        setText(QString());
    }
}

void TDBVGridInplaceEdit::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && ButtonRect().contains(pos)) {
        ui::runHandler([&] {
            if (m_listVisible) {
                CloseUp(false);
                return;
            }
            m_tracking = true;
            m_pressed = true;
            update();
            if (m_style == Style::PickList) DropDown();
        });
        return;
    }
    if (event->button() == Qt::LeftButton && booleanCell()) {
        ui::runHandler([this] { toggle(); });
        return;
    }
    TQvInplaceEdit::mousePressEvent(event);
}

void TDBVGridInplaceEdit::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    setCursor(ButtonRect().contains(pos) ? Qt::ArrowCursor : Qt::IBeamCursor);
    if (m_tracking) {
        const bool inside = ButtonRect().contains(pos);
        if (inside != m_pressed) {
            m_pressed = inside;
            update();
        }
        return;
    }
    TQvInplaceEdit::mouseMoveEvent(event);
}

void TDBVGridInplaceEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_tracking) {
        m_tracking = false;
        const bool wasPressed = m_pressed;
        m_pressed = false;
        update();
        if (wasPressed && event->button() == Qt::LeftButton && m_style == Style::Ellipsis)
            ui::runHandler([this] { vgrid()->EditButtonClick(); });
        return;
    }
    TQvInplaceEdit::mouseReleaseEvent(event);
}

void TDBVGridInplaceEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (ButtonRect().contains(event->position().toPoint())) return;
    TQvInplaceEdit::mouseDoubleClickEvent(event);
}

void TDBVGridInplaceEdit::focusInEvent(QFocusEvent* event)
{
    TQvInplaceEdit::focusInEvent(event);
    ui::runHandler([this] {
        TQvCustomDBVGrid* g = vgrid();
        TVColumn* c = g ? g->SelectedColumn() : nullptr;
        if (!c) return;
        QString hint;
        if (!c->PickList().isEmpty()) hint += QStringLiteral(" [↓键]:弹出下拉框 ");
        if (c->ButtonStyle() == TQvColumnButtonStyle::cbsEllipsis)
            hint += QStringLiteral(" [+键]: 功能相当于点击右边按钮(如弹出对话框选择等)");
        g->HotKeyHint(hint);
    });
}

void TDBVGridInplaceEdit::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason)
        if (TQvCustomDBVGrid* g = vgrid()) g->HideInputHelp();
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        ui::runHandler([this] {
            if (TQvCustomDBVGrid* g = vgrid()) g->HotKeyHint(QString());
            CloseUp(false);
        });
    }
    TQvInplaceEdit::focusOutEvent(event);
}

} // namespace qv
