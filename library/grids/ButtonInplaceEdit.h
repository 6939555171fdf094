#pragma once
// The part the data grids' cell editors share: the button at the editor's right edge (three dots
// or a picture that raise the grid's edit-button action, or the arrow of a drop-down pick list),
// the pick list itself with its keys and mouse, the flat check box of a Boolean field, the hot-key
// hint when the editor takes the focus, and the input-help pad asked for while the user types.
// Each grid's editor says what its selected column holds and decides its own keys.
//
// What it keeps true: a Boolean cell never paints its text, and a picked list item is written
// only when the cell may be modified.

#include "library/grids/QvColumn.h"
#include "library/grids/QvInplaceEdit.h"

#include <QStringList>

class QPainter;

namespace db
{
class Field;
}

namespace qv
{

class TPopupListbox;

enum class TEditStyle { esSimple = 0, esEllipsis = 1, esPickList = 2, esDataList = 3 };

class TQvButtonInplaceEdit : public TQvInplaceEdit
{
    Q_OBJECT
public:
    explicit TQvButtonInplaceEdit(QWidget* parent = nullptr);
    ~TQvButtonInplaceEdit() override;

    // The style from the selected column, then the base loading, the column's font and input
    // method.
    void UpdateContents() override;
    TEditStyle EditStyle() const { return m_style; }
    TPopupListbox* PickList() const { return m_pickList; }
    bool ListVisible() const { return m_listVisible; }
    void DropDown();
    // Closes an open list; with accept the highlighted item is written into the field.
    void CloseUp(bool accept);
    QRect ButtonRect() const;

protected:
    // What the grid's selected column says about the cell.
    struct Cell {
        bool exists = false;
        db::Field* field = nullptr;
        QStringList pickList;
        int dropDownRows = 7;
        TQvColumnButtonStyle buttonStyle = TQvColumnButtonStyle::cbsAuto;
        bool readOnly = false;
        QFont font;
        TImeMode imeMode = TImeMode::imDontCare;
    };
    virtual Cell SelectedCell() const = 0;
    // The grid's edit-button action, its CanEditModify, its input-help pad and hint line.
    virtual void ButtonClick() = 0;
    virtual bool CellCanModify() = 0;
    virtual void ShowInputHelp() = 0;
    virtual void HideInputHelp() = 0;
    virtual void HotKeyHint(const QString& hint) = 0;
    // The face of the ellipsis button (the button's edge is drawn already).
    virtual void PaintEllipsis(QPainter& painter, const QRect& button, bool pressed) = 0;
    // Turns a Boolean field over when the cell may be modified; true when it did.
    virtual bool ToggleBoolean();

    bool BooleanCell() const;
    int ButtonWidth() const { return m_buttonWidth; }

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

// The hooks for a grid whose selected column and field, edit button, CanEditModify and input help
// go by the same names (the data grid and the vertical data grid).
template <typename GridClass> class TGridButtonInplaceEdit : public TQvButtonInplaceEdit
{
public:
    using TQvButtonInplaceEdit::TQvButtonInplaceEdit;

protected:
    GridClass* OwnerGrid() const { return qobject_cast<GridClass*>(Grid()); }

    Cell SelectedCell() const override
    {
        Cell cell;
        GridClass* g = OwnerGrid();
        const auto* c = g ? g->SelectedColumn() : nullptr;
        if (!c) return cell;
        cell.exists = true;
        cell.field = g->SelectedField();
        cell.pickList = c->PickList();
        cell.dropDownRows = int(c->DropDownRows);
        cell.buttonStyle = c->ButtonStyle();
        cell.readOnly = c->ReadOnly();
        cell.font = c->Font();
        cell.imeMode = c->ImeMode();
        return cell;
    }
    void ButtonClick() override
    {
        if (GridClass* g = OwnerGrid()) g->EditButtonClick();
    }
    bool CellCanModify() override
    {
        GridClass* g = OwnerGrid();
        return g && g->CanEditModify();
    }
    void ShowInputHelp() override
    {
        if (GridClass* g = OwnerGrid()) g->ShowInputHelp(this);
    }
    void HideInputHelp() override
    {
        if (GridClass* g = OwnerGrid()) g->HideInputHelp();
    }
};

} // namespace qv
