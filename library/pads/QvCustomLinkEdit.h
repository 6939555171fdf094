#pragma once
// An edit with a small button at its right edge that drops a pad (a calculator, a calendar) or
// runs a lookup. The button is worked by the mouse, by the numeric pad's plus key and, in the
// edits that derive from this one, by a double click; while it shows, a typed "+" never
// becomes text.
//
// What it keeps true: a button without a glyph, or hidden, has no area, so the mouse cannot
// work it; the pad-open flag is set only while a pad this edit opened is up.

#include "library/pads/QvCustomEdit.h"

#include <QImage>
#include <functional>

namespace qv {

class TQvCustomLinkEdit;

class TQvEditButton {
public:
    explicit TQvEditButton(TQvCustomLinkEdit* edit) : m_edit(edit) {}
    virtual ~TQvEditButton() = default;

    Qt::CursorShape Cursor = Qt::PointingHandCursor;
    const QImage& Glyph() const { return m_glyph; }
    void SetGlyph(const QImage& value);
    QString Hint = QStringLiteral(" [+键]: 弹出对话框选择 ");
    bool ShowHint = true;
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    bool Pressed() const { return m_pressed; }
    void SetPressed(bool value);
    // The key that works the button: the numeric pad's plus.
    static constexpr int HotKey = Qt::Key_Plus;

    // The edit lays its text out again and the button repaints.
    virtual void Changed();

private:
    TQvCustomLinkEdit* m_edit;
    QImage m_glyph;
    bool m_visible = true;
    bool m_pressed = false;
};

class TQvCustomLinkEdit : public TQvCustomEdit {
    Q_OBJECT
public:
    explicit TQvCustomLinkEdit(QWidget* parent = nullptr);
    ~TQvCustomLinkEdit() override;

    TQvEditButton* Button() const { return m_button.get(); }
    // The button's rectangle; empty while it is hidden or has no glyph.
    QRect ButtonRect() const;
    bool PadVisible() const { return m_padVisible; }

    // Receives the key help on entry (empty when the button is hidden) and an empty text on exit.
    std::function<void(QObject* sender, const QString& hint)> OnHotKeyHint;

    virtual void AcceptPad();
    virtual void CancelPad();
    virtual void ButtonClick() = 0;
    virtual void ShowPad(bool show) = 0;

    void GetEditRect(QRect& rect) override;
    void DrawFrame(QPainter& painter) override;

protected:
    void setPadVisible(bool value) { m_padVisible = value; }
    bool KeyDown(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::unique_ptr<TQvEditButton> m_button;
    bool m_padVisible = false;
    bool m_overButton = false;
};

} // namespace qv
