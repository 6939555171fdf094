#pragma once
// The small pop-up calculator a number edit drops down under itself: digits, the four
// operations, per cent, change of sign, backspace and clear, typed or clicked. The edit shows
// the pad's display text while it changes; Enter (or "=" with nothing pending) accepts the
// result into the edit; Esc with nothing being typed, or a press elsewhere, gives the edit its
// old text back.
//
// What it keeps true: a division by zero shows "Error" and locks the pad until "C"; the
// calculator's state stays between openings, except that opening on a value other than 0
// starts a fresh entry.

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

namespace qv {

class TQvNumPad : public QWidget {
    Q_OBJECT
public:
    explicit TQvNumPad(QWidget* parent = nullptr);

    // The key a button sends; Enter is '\r', backspace '\b', change of sign '_'.
    static constexpr int ButtonCount = 19;
    static QString ButtonLabel(int button);
    static QChar ButtonKey(int button);
    // Button n's rectangle in the pad.
    static QRect ButtonRect(int button);
    // The button a point hits; -1 for none.
    static int ButtonAt(const QPoint& point);

    QColor Color() const { return m_color; }
    void SetColor(const QColor& value);

    QString Text() const { return m_text; }
    // Stores S and fires OnChange when it differs.
    void SetText(const QString& s);
    // 0 in the error state or for a text that is empty or no number.
    double Value() const;
    // "%31.16f" of x without trailing zeros, a trailing decimal point or blanks.
    void SetValue(double x);
    static QString ValueText(double x);
    // One calculator step (see the file's head); Ch is taken in upper case.
    void Press(QChar ch);
    // 0 the next digit starts a number, 1 a number is being typed, 2 error.
    int EntryState() const { return m_entryState; }
    QChar Pending() const { return m_pending; }
    double Accumulator() const { return m_accumulator; }

    // X, Y in the parent edit's coordinates: the pad's right edge at X + 1, its top at Y + 1,
    // moved to stay on the screen; shown and focused.
    void PopupAt(int x, int y);
    void Accept();
    void Cancel();

    std::function<void(TQvNumPad*)> OnAccept;
    std::function<void(TQvNumPad*)> OnCancel;
    std::function<void(TQvNumPad*)> OnChange;

    int HotButton() const { return m_hotButton; }
    int PressedButton() const { return m_pressedButton; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void beginEntry();
    void operation(QChar ch);
    void setPressed(int button, bool inside);
    void setHot(int button);
    void close(bool accept);

    QString m_text = QStringLiteral("0");
    int m_entryState = 0;
    QChar m_pending = u'=';
    double m_accumulator = 0;
    QColor m_color;
    int m_hotButton = -1;
    int m_pressedButton = -1;
    bool m_inside = false;
    bool m_mouseHeld = false;
    bool m_closing = false;
};

} // namespace qv
