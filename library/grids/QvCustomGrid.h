#pragma once
// The component library's cell grid: a focusable scroll area that shows a rectangle of cells,
// the first columns and rows of which may be fixed. It owns no data; a descendant draws each cell
// in DrawCell and supplies the editor's text through the edit hooks. It follows the cell-grid
// model of the classic desktop grid (coordinates, selection, scrolling, sizing, moving, in-place
// editing) with the library's own decisions: one line colour everywhere, flat fixed cells,
// selected cells on the tooltip colour, rows 30 pixels high, and "+" never typed.
//
// What it keeps true:
// - Only cells inside the paint region are drawn; scrolling shifts the pixels already on screen
//   and repaints only what is uncovered.
// - A fault (EInvalidGridOperation) leaves the grid as it was; a count change that fails part
//   way rolls back to the old counts and raises the fault again.
// - The current cell, the anchor and the editor cell always lie inside the counts (the editor
//   cell may be (-1, -1): nothing loaded).

#include "library/grids/GridTypes.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRect>
#include <functional>
#include <optional>
#include <vector>

class QKeyEvent;
class QPainter;
class QTimer;

namespace qv
{

class TQvInplaceEdit;

// Key codes as the grids see them: Shift+Tab arrives as Backtab and is turned back into Tab.
int gridKeyOf(const QKeyEvent* event);
// The character a key event types, if any (Delete types none, as on the desktop).
QChar gridCharOf(const QKeyEvent* event);

class TQvCustomGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TQvCustomGrid(QWidget* parent = nullptr);
    ~TQvCustomGrid() override;

    // --- counts and cells ---
    int ColCount() const { return m_colCount; }
    void SetColCount(int value);
    int RowCount() const { return m_rowCount; }
    void SetRowCount(int value);
    int FixedCols() const { return m_fixedCols; }
    void SetFixedCols(int value);
    int FixedRows() const { return m_fixedRows; }
    void SetFixedRows(int value);
    int Col() const { return m_current.X; }
    void SetCol(int value);
    int Row() const { return m_current.Y; }
    void SetRow(int value);
    int LeftCol() const { return m_topLeft.X; }
    void SetLeftCol(int value);
    int TopRow() const { return m_topLeft.Y; }
    void SetTopRow(int value);
    TGridCoord Anchor() const { return m_anchor; }
    TGridRect Selection() const;
    int VisibleColCount() const;
    int VisibleRowCount() const;

    // --- dimension arrays ---
    int ColWidths(int index) const;
    void SetColWidths(int index, int value);
    int RowHeights(int index) const;
    void SetRowHeights(int index, int value);
    bool TabStops(int index) const;
    void SetTabStops(int index, bool value);
    bool HasColWidthArray() const { return m_colWidths.has_value(); }
    bool HasRowHeightArray() const { return m_rowHeights.has_value(); }
    int DefaultColWidth() const { return m_defaultColWidth; }
    void SetDefaultColWidth(int value);
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int value);

    // --- looks ---
    QColor Color() const { return m_color; }
    void SetColor(const QColor& value);
    QColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(const QColor& value);
    QColor LineColor() const { return m_lineColor; }
    // Stores the colour and repaints every time, changed or not.
    void SetLineColor(const QColor& value);
    int GridLineWidth() const { return m_gridLineWidth; }
    void SetGridLineWidth(int value);
    TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TBorderStyle value);
    TScrollStyle ScrollBars() const { return m_scrollBars; }
    void SetScrollBars(TScrollStyle value);
    bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool value) { m_defaultDrawing = value; }
    TSWGridOptions Options() const { return m_options; }
    void SetOptions(TSWGridOptions value);
    TGridState GridState() const { return m_gridState; }

    // --- editor ---
    bool EditorMode() const { return m_editorMode; }
    void SetEditorMode(bool value);
    TQvInplaceEdit* InplaceEditor() const { return m_editor; }
    void ShowEditor();
    void HideEditor();
    void ShowEditorChar(QChar ch);
    void InvalidateEditor();
    void UpdateEdit();
    void UpdateText();
    // Saves the editor's text, unloads it and hides it.
    void HideEdit();

    // --- geometry and moves ---
    // The cell's rectangle on screen; empty when the cell is not visible.
    QRect CellRect(int col, int row) const;
    // The cell under a client point; (-1, -1) when the point is on no cell.
    TGridCoord MouseCoord(int x, int y) const;
    void FocusCell(int col, int row, bool moveAnchor);
    void MoveCurrent(int col, int row, bool moveAnchor, bool show);
    void MoveAnchor(const TGridCoord& cell);
    void MoveTopLeft(int left, int top);
    void MoveColumn(int fromIndex, int toIndex);
    void MoveRow(int fromIndex, int toIndex);
    virtual void DeleteColumn(int col);
    virtual void DeleteRow(int row);
    void InvalidateCell(int col, int row);
    void InvalidateCol(int col);
    void InvalidateRow(int row);
    void InvalidateGrid();

    // The grid's own key handling, also reached from its editor.
    virtual void KeyDown(int& key, Qt::KeyboardModifiers shift);
    virtual void KeyPress(QChar& key);
    virtual void KeyUp(int& key, Qt::KeyboardModifiers shift);
    // The grid or its editor has the keyboard.
    bool IsActiveControl() const;
    // Set while the grid paints; DrawCell and the owner-drawing events draw with it. Its pen
    // colour is the font colour, its brush the cell's fill.
    QPainter* Canvas() const { return m_canvas; }

    // Events (each is optional). Key codes are Qt::Key values; the numeric-pad keys carry
    // Qt::KeypadModifier. A handler clears a key by setting it to 0.
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
    std::function<void(QObject* sender, QChar& key)> OnKeyPress;
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)> OnKeyUp;
    std::function<void(QObject* sender)> OnClick;
    std::function<void(QObject* sender)> OnDblClick;
    std::function<void(QObject* sender)> OnEnter;
    std::function<void(QObject* sender)> OnExit;
    std::function<void(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                       int y)>
        OnMouseDown;
    std::function<void(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                       int y)>
        OnMouseUp;
    std::function<void(QObject* sender, Qt::KeyboardModifiers shift, int x, int y)> OnMouseMove;
    // Kept for descendants; no grid of the library draws a footer through it.
    std::function<void(QObject* sender, int col, int row, QRect rect, TSWGridDrawState state)>
        OnDrawFooter;

    // The editor's hooks, called by TQvInplaceEdit.
    virtual bool CanEditAcceptKey(QChar key);
    virtual bool CanEditModify();
    virtual QString GetEditText(int col, int row);
    virtual void SetEditText(int col, int row, const QString& value);
    virtual QString GetEditMask(int col, int row);
    // 0: no limit; -1: the text cannot be changed.
    virtual int GetEditLimit();

protected:
    // Per-axis layout of what is on screen (columns: horizontal, rows: vertical).
    struct AxisInfo {
        bool rows = false;
        int lineWidth = 0;
        int fixedBoundary = 0;
        int fixedCellCount = 0;
        int firstGridCell = 0;
        int gridCellCount = 0;
        int gridExtent = 0;
        int gridBoundary = 0;
        int lastFullVisibleCell = 0;
        int fullVisBoundary = 0;
    };
    struct DrawInfo {
        AxisInfo horz;
        AxisInfo vert;
    };
    DrawInfo CalcDrawInfo() const;
    int Extent(const AxisInfo& axis, int index) const;
    // The first scrolling cell that still shows `start` (default: the last cell) fully.
    int CalcMaxCell(const AxisInfo& axis, int start) const;
    TGridCoord CalcMaxTopLeft(const TGridCoord& coord, const DrawInfo& info) const;
    TGridCoord CalcCoordFromPoint(int x, int y, const DrawInfo& info) const;
    // Screen rectangle of a cell range; includeLine adds the trailing grid line.
    QRect BoxRect(const TGridRect& range, bool includeLine) const;
    void InvalidateRange(const TGridRect& range);

    // --- hooks for descendants ---
    virtual void DrawCell(int col, int row, const QRect& rect, TSWGridDrawState state) = 0;
    virtual bool SelectCell(int col, int row);
    virtual bool CanShowEditor();
    virtual TQvInplaceEdit* CreateInplaceEditor();
    virtual bool CanGridAcceptKey(int key, Qt::KeyboardModifiers shift);
    virtual void AdjustAxis(int index, int amount, bool rows);
    virtual void ColumnMoved(int fromIndex, int toIndex) {}
    virtual void RowMoved(int fromIndex, int toIndex) {}
    virtual void DoDrawFooter(int col, int row, const QRect& rect, TSWGridDrawState state);
    virtual void SizeChanged(int oldColCount, int oldRowCount) {}
    virtual void TopLeftChanged();
    virtual void TimedScroll(bool left, bool right, bool up, bool down);
    virtual void ColWidthsChanged();
    virtual void RowHeightsChanged();
    virtual bool BeginColumnDrag(int& origin, int& destination, const QPoint& mouse);
    virtual bool BeginRowDrag(int& origin, int& destination, const QPoint& mouse);
    virtual bool CheckColumnDrag(int& origin, int& destination, const QPoint& mouse);
    virtual bool CheckRowDrag(int& origin, int& destination, const QPoint& mouse);
    virtual bool EndColumnDrag(int& origin, int& destination, const QPoint& mouse);
    virtual bool EndRowDrag(int& origin, int& destination, const QPoint& mouse);
    // Sizing hit test: the state (row or column sizing, else normal), the index of the sized
    // cell, the border position and the point's offset from it.
    virtual void SizingStateAt(int x, int y, TGridState& state, int& index, int& sizingPos,
                               int& sizingOffset, const DrawInfo& info);
    // The mouse operations of the grid, after the event was translated.
    virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool doubleClick,
                           int x, int y);
    virtual void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    virtual void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // The wheel turned by steps notches (down when positive); true when handled.
    virtual bool MouseWheel(int steps, Qt::KeyboardModifiers shift);
    // A character message to the grid itself (not one typed into the editor).
    virtual void CharMessage(QChar ch);
    // Focus left the grid and its editor.
    virtual void DoExit();
    // Focus came from outside the grid and its editor.
    virtual void DoEnter();
    // Whether the vertical bar may show (it then shows while its range is not empty).
    virtual bool HasVertScrollBar() const;
    // The vertical or horizontal scroll bar asked to move (a QAbstractSlider action).
    virtual void ScrollAction(Qt::Orientation orientation, int action, int sliderPosition);
    virtual void UpdateScrollRange();
    virtual void UpdateScrollPos();
    // The vertical bar's range (when range is set) and position.
    virtual void UpdateVertScrollBar(const DrawInfo& info, const TGridCoord& maxTopLeft,
                                     bool range);
    // The client area changed size.
    virtual void ClientResized() {}

    void ChangeSize(int newColCount, int newRowCount);
    void ClampInView(const TGridCoord& coord);
    void TopLeftMoved(const TGridCoord& oldTopLeft);
    void FillRect(const QRect& rect, const QColor& color);
    void DrawFocusRect(const QRect& rect);
    // The next character of the key being handled is dropped (the key handler took it).
    void RemovePendingChar() { m_dropPendingChar = true; }
    bool VirtualView() const { return m_virtualView; }
    void SetVirtualView(bool value) { m_virtualView = value; }
    TSWGridDrawState FixedDrawState() const { return m_fixedDrawState; }
    void SetFixedDrawState(TSWGridDrawState value) { m_fixedDrawState = value; }

    // Qt events.
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Scrolling is the grid's own (MoveTopLeft); the scroll area must not shift anything.
    void scrollContentsBy(int dx, int dy) override {}

private:
    // Loads the current cell into the editor.
    void loadEditor();
    void editorRegainsFocus();
    friend class TQvInplaceEdit;
    // Focus moved between the grid, its editor and the rest of the window.
    void editorFocusIn();
    void editorFocusOut(QWidget* next);

    void setExtent(std::optional<std::vector<int>>& array, int count, int defaultValue, int index,
                   int value, bool rows);
    static void resizeArray(std::optional<std::vector<int>>& array, int index, int amount,
                            int defaultValue);
    void paintGrid(const QRegion& clip);
    void drawCells(const DrawInfo& info, const QRegion& clip, int col, int row, int startX,
                   int startY, int stopX, int stopY, const QColor& color,
                   TSWGridDrawState includeState);
    void drawLines(const DrawInfo& info, bool doHorz, bool doVert, int col, int row,
                   const QRect& bounds, const QColor& offColor);
    void selectionMoved(const TGridRect& oldSelection);
    void moveAndScroll(int mouse, int cellHit, const DrawInfo& info, const AxisInfo& axis,
                       bool rows, const QPoint& point);
    void cancelMode();
    void scrollData(int dx, int dy, const DrawInfo& info);
    void onScrollAction(Qt::Orientation orientation, int action);
    void onSliderReleased(Qt::Orientation orientation);
    void onTimer();
    void setColumnOffset(int offset);
    void updateCursor(int x, int y);
    QRect moveLineRect() const;
    QRect sizingLineRect() const;

    int m_colCount = 5;
    int m_rowCount = 5;
    int m_fixedCols = 1;
    int m_fixedRows = 1;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 30;
    std::optional<std::vector<int>> m_colWidths;
    std::optional<std::vector<int>> m_rowHeights;
    std::optional<std::vector<int>> m_tabStops;
    TGridCoord m_current{1, 1};
    TGridCoord m_anchor{1, 1};
    TGridCoord m_topLeft{1, 1};
    TBorderStyle m_borderStyle = TBorderStyle::bsSingle;
    QColor m_color = clr::Window;
    QColor m_fixedColor = clr::BtnFace;
    QColor m_lineColor = QColor(0, 0, 0);
    int m_gridLineWidth = 1;
    TSWGridOptions m_options =
        goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    TScrollStyle m_scrollBars = TScrollStyle::ssBoth;
    bool m_canEditModify = true;
    bool m_defaultDrawing = true;
    bool m_editorMode = false;
    bool m_virtualView = false;
    TSWGridDrawState m_fixedDrawState;
    TGridState m_gridState = TGridState::gsNormal;
    TQvInplaceEdit* m_editor = nullptr;
    int m_editorCol = -1;
    int m_editorRow = -1;
    int m_colOffset = 0;
    int m_sizingIndex = -1;
    int m_sizingPos = 0;
    int m_sizingOffset = 0;
    int m_moveIndex = -1;
    int m_movePos = -1;
    QPoint m_lastMouse;
    QTimer* m_timer = nullptr;
    QPainter* m_canvas = nullptr;
    bool m_dropPendingChar = false;
    bool m_inScrollUpdate = false;
    bool m_focusWithin = false; // the grid or its editor has the focus
    // The keyboard comes back from the editor (it is being hidden or left): the grid must not
    // place and show the editor again while it goes, or the editor would take the keyboard back
    // and hiding it would throw the keyboard out of the grid.
    bool m_focusFromEditor = false;
};

} // namespace qv
