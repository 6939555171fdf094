#include "library/grids/QvDBGridInplaceEdit.h"

#include "library/grids/GridArt.h"
#include "library/grids/PopupListbox.h"
#include "library/grids/QvDBGrid.h"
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

TQvDBGridInplaceEdit::TQvDBGridInplaceEdit(QWidget* parent) : TQvInplaceEdit(parent)
{
    m_buttonWidth = std::max(12, QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, clr::InfoBk);
    setPalette(pal);
    setMouseTracking(true);
}

TQvDBGridInplaceEdit::~TQvDBGridInplaceEdit()
{
    delete m_pickList;
}

TQvDBGrid* TQvDBGridInplaceEdit::dbGrid() const
{
    return qobject_cast<TQvDBGrid*>(Grid());
}

bool TQvDBGridInplaceEdit::booleanCell() const
{
    TQvDBGrid* g = dbGrid();
    db::Field* f = g ? g->SelectedField() : nullptr;
    return f && f->dataType() == db::FieldType::Boolean;
}

void TQvDBGridInplaceEdit::setStyle(TEditStyle style)
{
    if (style == m_style) return;
    m_style = style;
    if (style == TEditStyle::esPickList && !m_pickList) m_pickList = new TPopupListbox([this](bool accept) { CloseUp(accept); });
    update();
}

void TQvDBGridInplaceEdit::UpdateContents()
{
    TQvDBGrid* g = dbGrid();
    TQvColumn* c = g ? g->SelectedColumn() : nullptr;
    TEditStyle style = TEditStyle::esSimple;
    if (c) {
        switch (c->ButtonStyle()) {
        case TQvColumnButtonStyle::cbsEllipsis:
            style = TEditStyle::esEllipsis;
            break;
        case TQvColumnButtonStyle::cbsNone:
            break;
        case TQvColumnButtonStyle::cbsAuto:
            // This data set model has no lookup fields, so no data list.
            if (c->Field() && !c->PickList().isEmpty() && !c->ReadOnly())
                style = TEditStyle::esPickList;
            break;
        }
        setReadOnly(c->ReadOnly());
    }
    CloseUp(false);
    setStyle(style);
    TQvInplaceEdit::UpdateContents();
    if (c) {
        setFont(c->Font());
        ApplyImeMode(this, c->ImeMode());
    }
    QPalette pal = palette();
    pal.setColor(QPalette::Base, clr::InfoBk);
    setPalette(pal);
}

void TQvDBGridInplaceEdit::BoundsChanged()
{
    const int right = m_style == TEditStyle::esSimple ? 2 : 2 + m_buttonWidth;
    setTextMargins(2, 0, right, 0);
}

QRect TQvDBGridInplaceEdit::ButtonRect() const
{
    if (m_style == TEditStyle::esSimple) return QRect();
    return QRect(width() - m_buttonWidth, 0, m_buttonWidth, height());
}

void TQvDBGridInplaceEdit::paintEvent(QPaintEvent* event)
{
    if (booleanCell()) {
        // Library rule: a Boolean cell shows a flat check box, never its text.
        QPainter p(this);
        p.fillRect(rect(), clr::InfoBk);
        TQvDBGrid* g = dbGrid();
        db::Field* f = g->SelectedField();
        art::drawCheckBox(p, rect(), f && g->DataSet()->currentRow() >= 0 && f->asBoolean());
        return;
    }
    TQvInplaceEdit::paintEvent(event);
    if (m_style == TEditStyle::esSimple) return;
    QPainter p(this);
    const QRect b = ButtonRect();
    if (m_style == TEditStyle::esEllipsis) {
        art::drawButtonFace(p, b, m_pressed, clr::BtnFace);
        TQvColumn* c = dbGrid() ? dbGrid()->SelectedColumn() : nullptr;
        const QPixmap glyph =
            c && !c->Glyph.isNull() ? c->Glyph : art::resourceBitmap(QStringLiteral("QVBUTTONBMP"));
        p.drawPixmap(b.left() + (b.width() - glyph.width()) / 2 + (m_pressed ? 1 : 0),
                     b.top() + (b.height() - glyph.height()) / 2 + (m_pressed ? 1 : 0), glyph);
    } else {
        art::drawComboButton(p, b, m_pressed, m_pickList != nullptr);
    }
}

void TQvDBGridInplaceEdit::DropDown()
{
    if (m_listVisible || !m_pickList || m_style != TEditStyle::esPickList) return;
    TQvDBGrid* g = dbGrid();
    TQvColumn* c = g ? g->SelectedColumn() : nullptr;
    if (!c) return;
    m_pickList->clear();
    m_pickList->addItems(c->PickList());
    m_pickList->setFont(font());
    QPalette pal = m_pickList->palette();
    pal.setColor(QPalette::Base, clr::InfoBk);
    m_pickList->setPalette(pal);
    const int rows = std::max(1, std::min(int(m_pickList->count()), int(c->DropDownRows)));
    const int itemHeight = m_pickList->ItemHeight();
    int width = this->width();
    const QFontMetrics fm(font());
    for (const QString& s : c->PickList())
        width = std::max(width, fm.horizontalAdvance(s) + 2 * m_pickList->frameWidth() + 8 +
                                    (m_pickList->count() > rows ? m_buttonWidth : 0));
    m_pickList->setFixedSize(width, rows * itemHeight + 2 * m_pickList->frameWidth());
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

void TQvDBGridInplaceEdit::CloseUp(bool accept)
{
    if (!m_listVisible) return;
    QString value;
    bool has = false;
    if (m_pickList->currentRow() >= 0) {
        value = m_pickList->currentItem()->text();
        has = true;
    }
    m_pickList->hide();
    m_listVisible = false;
    m_tracking = m_pressed = false;
    update();
    if (accept && has && EditCanModify()) {
        if (db::Field* f = dbGrid()->SelectedField()) f->setText(value);
    }
}

bool TQvDBGridInplaceEdit::dropDownKeys(QKeyEvent* event)
{
    if (m_style != TEditStyle::esPickList && m_style != TEditStyle::esDataList) return false;
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    const QChar ch = gridCharOf(event);
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) &&
        !(mods & Qt::AltModifier)) {
        if (!m_listVisible) return false;
        CloseUp(key != Qt::Key_Escape);
        return true;
    }
    // The characters "(" and "k" carry the codes of Down and the numeric-pad plus.
    const bool plus = (key == Qt::Key_Plus && (mods & Qt::KeypadModifier)) || ch == u'k';
    const bool down = key == Qt::Key_Down || ch == u'(';
    if (!m_listVisible && (plus || down)) {
        DropDown();
        if (plus) return true;
    }
    if (m_listVisible) {
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(),
                       event->isAutoRepeat(), ushort(event->count()));
        QApplication::sendEvent(m_pickList, &copy);
        return true;
    }
    return false;
}

void TQvDBGridInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    bool taken = false;
    ui::runHandler([&] { taken = dropDownKeys(event); });
    if (taken) {
        event->accept();
        return;
    }
    TQvInplaceEdit::keyPressEvent(event);
}

void TQvDBGridInplaceEdit::keyReleaseEvent(QKeyEvent* event)
{
    TQvInplaceEdit::keyReleaseEvent(event);
    // Library rule: typing in an IMEControl column asks for candidates.
    if (TQvDBGrid* g = dbGrid(); g && IsInputHelpKey(event)) ui::runHandler([&] { g->ShowInputHelp(this); });
}

void TQvDBGridInplaceEdit::toggle()
{
    TQvDBGrid* g = dbGrid();
    db::Field* f = g->SelectedField();
    if (!f || !g->CanEditModify()) return;
    f->setValue(!f->asBoolean());
    update();
}

void TQvDBGridInplaceEdit::KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TQvDBGrid* g = dbGrid();
    if (!g) return TQvInplaceEdit::KeyDown(key, shift);
    const bool keypadPlus = key == Qt::Key_Plus && (shift & Qt::KeypadModifier);
    if (keypadPlus && (m_style == TEditStyle::esEllipsis || m_style == TEditStyle::esPickList)) {
        // Library rule: the numeric-pad plus works the cell's button.
        m_dropChar = true;
        key = 0;
        g->EditButtonClick();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        g->KeyDown(key, shift);
        key = 0;
        return;
    }
    if (booleanCell()) {
        if (key == Qt::Key_Space || key == Qt::Key_Control || keypadPlus) {
            // Library rule: Space, Ctrl and the numeric-pad plus turn the check box over.
            m_dropChar = true;
            key = 0;
            toggle();
            return;
        }
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            key = 0;
            return;
        }
    }
    if (key == Qt::Key_Left) {
        db::Field* f = g->SelectedField();
        if (f && f->text().isEmpty() && g->SelectedIndex() > 0)
            g->SetSelectedIndex(g->SelectedIndex() - 1);
    }
    const Qt::KeyboardModifiers mods = shift & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (key == Qt::Key_F && mods == Qt::ControlModifier) {
        g->KeyDown(key, shift);
        key = 0;
        return;
    }
    TQvInplaceEdit::KeyDown(key, shift);
}

void TQvDBGridInplaceEdit::KeyPress(QChar& key)
{
    TQvInplaceEdit::KeyPress(key);
    if (!key.isNull() && booleanCell() && key.unicode() != 13) key = QChar();
}

void TQvDBGridInplaceEdit::mousePressEvent(QMouseEvent* event)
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
            if (m_style == TEditStyle::esPickList) DropDown();
        });
        return;
    }
    if (event->button() == Qt::LeftButton && booleanCell()) {
        ui::runHandler([this] { toggle(); });
        return;
    }
    TQvInplaceEdit::mousePressEvent(event);
}

void TQvDBGridInplaceEdit::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (ButtonRect().contains(pos))
        setCursor(Qt::ArrowCursor);
    else
        setCursor(Qt::IBeamCursor);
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

void TQvDBGridInplaceEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_tracking) {
        m_tracking = false;
        const bool wasPressed = m_pressed;
        m_pressed = false;
        update();
        if (wasPressed && event->button() == Qt::LeftButton && m_style == TEditStyle::esEllipsis)
            ui::runHandler([this] { dbGrid()->EditButtonClick(); });
        return;
    }
    TQvInplaceEdit::mouseReleaseEvent(event);
}

void TQvDBGridInplaceEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (ButtonRect().contains(event->position().toPoint())) return;
    TQvInplaceEdit::mouseDoubleClickEvent(event);
}

void TQvDBGridInplaceEdit::focusInEvent(QFocusEvent* event)
{
    TQvInplaceEdit::focusInEvent(event);
    ui::runHandler([this] {
        TQvDBGrid* g = dbGrid();
        TQvColumn* c = g ? g->SelectedColumn() : nullptr;
        if (!c) return;
        // Library rule: the key help of the cell for the status line.
        QString hint;
        if (!c->PickList().isEmpty()) hint += QStringLiteral(" [↓键]:弹出下拉框 ");
        if (c->ButtonStyle() == TQvColumnButtonStyle::cbsEllipsis)
            hint += QStringLiteral(" [+键]: 功能相当于点击右边按钮(如弹出对话框选择等)");
        if (g->OnHotKeyHint) g->OnHotKeyHint(g, hint);
    });
}

void TQvDBGridInplaceEdit::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason)
        if (TQvDBGrid* g = dbGrid()) g->HideInputHelp();
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        ui::runHandler([this] {
            TQvDBGrid* g = dbGrid();
            if (g && g->OnHotKeyHint) g->OnHotKeyHint(g, QString());
            CloseUp(false);
        });
    }
    TQvInplaceEdit::focusOutEvent(event);
}

} // namespace qv
