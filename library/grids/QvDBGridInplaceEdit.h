#pragma once
// The data grid's cell editor. Besides the text it shows a button at its right edge when the
// column asks for one: the drop-down of the column's pick list, or a button with the column's
// glyph that raises the grid's edit-button action. It toggles Boolean fields (Space, Ctrl, the
// numeric-pad plus, a click), passes the grid's help keys on, and in a column with IMEControl
// shows the grid's candidate pad under itself while the user types.
//
// What it keeps true: a Boolean cell is never given typed text (only toggled), and a picked
// list item is written only when the cell may be modified.

#include "library/grids/QvInplaceEdit.h"

namespace qv
{

class TPopupListbox;
class TQvDBGrid;

enum class TEditStyle { esSimple = 0, esEllipsis = 1, esPickList = 2, esDataList = 3 };

class TQvDBGridInplaceEdit : public TQvInplaceEdit
{
    Q_OBJECT
public:
    explicit TQvDBGridInplaceEdit(QWidget* parent = nullptr);
    ~TQvDBGridInplaceEdit() override;

    void UpdateContents() override;
    void BoundsChanged() override;
    TEditStyle EditStyle() const { return m_style; }
    TPopupListbox* PickList() const { return m_pickList; }
    bool ListVisible() const { return m_listVisible; }
    void DropDown();
    // Closes an open list; with accept the highlighted item is written into the field.
    void CloseUp(bool accept);
    QRect ButtonRect() const;

protected:
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar& key) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TQvDBGrid* dbGrid() const;
    bool booleanCell() const;
    void toggle();
    // The drop-down keys of list cells; true when the key was taken.
    bool dropDownKeys(QKeyEvent* event);
    void setStyle(TEditStyle style);

    TEditStyle m_style = TEditStyle::esSimple;
    TPopupListbox* m_pickList = nullptr;
    int m_buttonWidth = 16;
    bool m_listVisible = false;
    bool m_tracking = false;
    bool m_pressed = false;
};

} // namespace qv
