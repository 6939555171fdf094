#pragma once
// The library's flat single-line edit: the tooltip colour while it has the keyboard, frame
// lines on chosen sides (when it has no border of its own), a set of the only characters that
// may be typed, Enter and Down to the next control and Up to the previous one, and an optional
// candidate pad that helps with codes while typing.
//
// What it keeps true: Enter and Esc never become text; Enter still moves on; leaving the edit
// gives it back its own colour and frees the shared candidate pad.

#include "library/controls/QvLabel.h"

#include <QLineEdit>
#include <QPointer>
#include <functional>

namespace qv {

class TQvIMEPad;

enum class TEditBorderStyle { bsNone, bsSingle };

class TQvCustomEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TQvCustomEdit(QWidget* parent = nullptr);

    // --- published ---
    QChar passwordchar() const { return m_passwordChar; }
    void SetPasswordChar(QChar value);
    Qt::Alignment Alignment() const { return alignment() & Qt::AlignHorizontal_Mask; }
    void SetAlignment(Qt::Alignment value);
    bool ImePadVisible = false;
    // Free text kept with the edit.
    QString ImeText;
    TFrameStyle FrameStyle() const { return m_frameStyle; }
    void SetFrameStyle(TFrameStyle value);
    QColor LineColor() const { return m_lineColor; }
    void SetLineColor(const QColor& value);
    QString ValidChars;
    QString InPutType;
    QString InPutField;
    TEditBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TEditBorderStyle value);
    bool Ctl3D() const { return m_ctl3D; }
    void SetCtl3D(bool value);
    // The background colour (clWindow unless set).
    QColor Color() const;
    void SetColor(const QColor& value);

    // Asked to fill the candidate pad for the typed text; the pad is empty while none exists,
    // and the handler may make it.
    std::function<void(TQvCustomEdit* sender, const QString& text, QPointer<TQvIMEPad>& pad)> OnImeTextChange;
    // Asked on Enter for the value that replaces the typed text; an empty code leaves it.
    std::function<void(TQvCustomEdit* sender, const QString& imeCode, QString& code)> OnImeCode;

    // --- operations ---
    // Lays the text out in GetEditRect.
    virtual void SetEditRect();
    virtual bool CanEdit();
    // False for Enter and Esc; otherwise true when ValidChars is empty or holds the character.
    virtual bool IsValidChar(QChar key);
    // The text rectangle, in the client area's coordinates.
    virtual void GetEditRect(QRect& rect);
    bool IsActive() const;
    virtual void DrawFrame(QPainter& painter);
    // The area inside the border.
    QRect ClientRect() const;
    bool MouseInside() const { return m_mouseInside; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // A key the edit handled itself (moves, the button's key): its release asks for no help.
    void consumeKey() { m_keyConsumed = true; }
    // Runs before a typed character is checked; true when it was taken.
    virtual bool KeyDown(QKeyEvent* event);

private:
    void showCandidates();

    QChar m_passwordChar;
    TFrameStyle m_frameStyle;
    QColor m_lineColor;
    TEditBorderStyle m_borderStyle = TEditBorderStyle::bsSingle;
    bool m_ctl3D = true;
    QColor m_savedColor;
    bool m_mouseInside = false;
    bool m_keyConsumed = false;
};

} // namespace qv
