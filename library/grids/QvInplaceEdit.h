#pragma once
// The single-line edit box a cell grid lays over its current cell. It decides nothing about the
// data: it asks the grid for the text, the mask, the length limit and whether the text may
// change, and hands every key it does not handle to the grid, so the grid's rules ("+" never
// typed, Enter toggling the editor, the descendant's key tests) hold for text typed here too.
//
// What it keeps true: while the grid says the text may not change (a limit of -1, or
// CanEditModify false), no key, paste, cut, delete, drop or input-method commit changes it.

#include <QLineEdit>

namespace qv
{

class TQvCustomGrid;

class TQvInplaceEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TQvInplaceEdit(QWidget* parent = nullptr);

    void SetGridOwner(TQvCustomGrid* grid);
    TQvCustomGrid* Grid() const { return m_grid; }

    // Loads the mask, text and limit of the grid's current cell.
    virtual void UpdateContents();
    // Lays out the text area after the editor moved or resized.
    virtual void BoundsChanged();
    // Moves without a forced repaint; an empty rectangle hides the editor.
    void UpdateLoc(const QRect& rect);
    // Moves and repaints; an empty rectangle hides the editor.
    void Move(const QRect& rect);
    void Hide();
    bool Visible() const { return isVisible(); }
    void Deselect();
    void SelectAll() { selectAll(); }
    // The grid's limit when the editor was loaded: 0 none, -1 unchangeable.
    int EditLimit() const { return m_limit; }
    // A character as if it was typed (how the grid starts editing with a typed character).
    void CharMessage(QChar ch);
    // The message time of the grid's last left-button press.
    qint64 ClickTime() const { return m_clickTime; }
    void SetClickTime(qint64 time) { m_clickTime = time; }

protected:
    virtual bool EditCanModify();
    virtual void KeyDown(int& key, Qt::KeyboardModifiers shift);
    // Steps of a typed character; a null key means it was dropped.
    virtual void KeyPress(QChar& key);
    // The character survived KeyPress: put it into the text.
    virtual void TakeChar(QChar ch, QKeyEvent* event);
    void doMove(const QRect& rect, bool redraw);

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    TQvCustomGrid* m_grid = nullptr;
    int m_limit = 0;
    qint64 m_clickTime = 0;
    bool m_dropChar = false;
    bool m_loading = false;

private:
    void handleKey(QKeyEvent* event);
};

} // namespace qv
