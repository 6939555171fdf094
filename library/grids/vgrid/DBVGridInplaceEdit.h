#pragma once
// The vertical grid's cell editor. Per row it offers a button with three dots that raises the
// grid's edit-button action, a drop-down pick list, a flat check box for Boolean fields (Space
// or a click turns it over, typing does nothing), a hint about its hot keys when it takes the
// focus, and, in a row with IMEControl, the grid's input-help pad while the user types.
//
// What it keeps true: a Boolean field is never given typed text, and a picked list item is
// written only when the row may be modified.

#include "library/grids/QvInplaceEdit.h"

namespace qv
{

class TPopupListbox;
class TQvCustomDBVGrid;

class TDBVGridInplaceEdit : public TQvInplaceEdit
{
    Q_OBJECT
public:
    // 0 simple, 1 ellipsis button, 2 pick list, 3 data list.
    enum class Style { Simple = 0, Ellipsis = 1, PickList = 2, DataList = 3 };

    explicit TDBVGridInplaceEdit(QWidget* parent = nullptr);
    ~TDBVGridInplaceEdit() override;

    void UpdateContents() override;
    void BoundsChanged() override;
    Style EditStyle() const { return m_style; }
    TPopupListbox* PickList() const { return m_pickList; }
    bool ListVisible() const { return m_listVisible; }
    void DropDown();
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
    TQvCustomDBVGrid* vgrid() const;
    bool booleanCell() const;
    void toggle();
    bool dropDownKeys(QKeyEvent* event);
    void setStyle(Style style);

    Style m_style = Style::Simple;
    TPopupListbox* m_pickList = nullptr;
    int m_buttonWidth = 16;
    bool m_listVisible = false;
    bool m_tracking = false;
    bool m_pressed = false;
};

} // namespace qv
