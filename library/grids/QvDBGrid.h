#pragma once
// The library's data grid: one record per row, one column per TQvColumn, over a data set reached
// through a data source. It follows the classic data grid (a window of buffered records, columns
// mapped to fields, edited text written to the field when the data set asks for it) with the
// library's decisions: frozen columns, vertically centred text, flat check boxes for Boolean
// fields, per-cell text and colour from OnGetCellTextStyle, a light bar for selected rows, Enter
// moving like Tab, Delete asking "您是否确定删除?", adding rows only with dgAllowAdd, and the
// column-exit check OnColExit that can refuse any move with a message.
//
// What it keeps true:
// - Cell values are read from the data set row by row while painting (only visible cells); the
//   grid never copies the data.
// - A refused column-exit check leaves the current cell and record where they were.
// - Every message goes through the library's message boxes (and so through the dialog service).

#include "library/dialogs/QvMessageBoxes.h"
#include "library/grids/QvCustomGrid.h"
#include "library/grids/QvDBGridColumns.h"
#include "platform/db/DataSet.h"

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QVector>
#include <functional>
#include <memory>

class QLineEdit;

namespace db
{
class DataSource;
} // namespace db

namespace qv
{

class TBookmarkList;
class TGridDataLink;
class THeadTreeNode;
class TFindEdit;
class TQvIMEPad;

enum TQvDBGridOption : quint32 {
    dgEditing = 1 << 0,
    dgAlwaysShowEditor = 1 << 1,
    dgTitles = 1 << 2,
    dgIndicator = 1 << 3,
    dgColumnResize = 1 << 4,
    dgColLines = 1 << 5,
    dgRowLines = 1 << 6,
    dgTabs = 1 << 7,
    dgRowSelect = 1 << 8,
    dgAlwaysShowSelection = 1 << 9,
    dgConfirmDelete = 1 << 10,
    dgCancelOnExit = 1 << 11,
    dgMultiSelect = 1 << 12,
    dgAllowDelete = 1 << 13,
    dgAllowAdd = 1 << 14,
    dgReceiptMode = 1 << 15,
    dgSelectedBar = 1 << 16,
};
Q_DECLARE_FLAGS(TQvDBGridOptions, TQvDBGridOption)

class TQvDBGrid : public TQvCustomGrid, public Localisable
{
    Q_OBJECT
public:
    explicit TQvDBGrid(QWidget* parent = nullptr);
    ~TQvDBGrid() override;

    // --- published surface ---
    db::DataSource* DataSource() const;
    db::DataSource* GetDataSource() const { return DataSource(); }
    void SetDataSource(db::DataSource* source);
    TQvDBGridColumns* Columns() const { return m_columns.get(); }
    void SetColumns(const TQvDBGridColumns& columns);
    TQvDBGridOptions Options() const { return m_dbOptions; }
    void SetOptions(TQvDBGridOptions value);
    int FrozenCols() const { return m_frozenCols; }
    void SetFrozenCols(int value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    QFont TitleFont() const { return m_titleFont; }
    void SetTitleFont(const QFont& value);
    bool DefaultDrawing() const { return m_dbDefaultDrawing; }
    void SetDefaultDrawing(bool value);
    TImeMode ImeMode() const { return m_imeMode; }
    void SetImeMode(TImeMode value) { m_imeMode = value; }
    QString ImeName() const { return m_imeName; }
    void SetImeName(const QString& value) { m_imeName = value; }

    // --- what windows and library dialogs read ---
    TBookmarkList* SelectedRows() const { return m_bookmarks.get(); }
    // Data index of the current column.
    int SelectedIndex() const;
    void SetSelectedIndex(int value);
    db::Field* SelectedField() const;
    TQvColumn* SelectedColumn() const;
    db::DataSet* DataSet() const;
    TGridDataLink* DataLink() const { return m_dataLink.get(); }
    int TitleOffset() const { return m_titleOffset; }
    int IndicatorOffset() const { return m_indicatorOffset; }
    // The data set row being painted (-1 outside painting); OnGetCellTextStyle and the owner
    // drawing events read other fields of that row with DataSet()->rowValue(DrawingRow(), i).
    int DrawingRow() const { return m_drawingRow; }
    // The data set row shown in a grid row; -1 for title and footer rows.
    int DataSetRowOf(int gridRow) const;
    // The grid row of a data set row; -1 when it is not in the buffered window.
    int GridRowOf(int dataSetRow) const;

    // The multi-level title tree of the last layout and the leaf of a column (none while the
    // column is hidden).
    const THeadTreeNode* TitleTree() const;
    THeadTreeNode* TitleLeaf(int dataCol) const;

    void LayoutChanged();
    // The layout with the next turn of the event loop (once, however often asked).
    void DeferLayout();
    void BeginLayout();
    void EndLayout();
    void BeginUpdate() { ++m_updateLock; }
    void EndUpdate() { --m_updateLock; }
    bool LayingOutFromDataset() const { return m_layoutFromDataset; }
    bool UpdateFields() const { return m_updateFields; }

    // Raised by the editor's button and its keys. Without OnEditButtonClick a date column's
    // button opens the date dialog for its field, any other the layout tables' field lookup.
    virtual void EditButtonClick();

    // --- the title row's facilities ---
    // Starts the incremental find over the current column (Ctrl+F, "数据定位"); beeps when the
    // data set has no record.
    void StartFind();
    // The find box; none before the first find.
    TFindEdit* FindEdit() const;
    // The title menu as it was last opened (it is built again at every opening) and its
    // commands by their tags: 0 and 1 the column dialog, 2 the find, 3 "全部选定", 4 "清除所选",
    // 5 "保存设置", 8 the export dialog, 9 the chart dialog.
    QMenu* TitleMenu() const;
    void PopupTitleMenu(const QPoint& at);
    void TitleMenuClick(int tag);
    // The export dialog of "数据输出"; the print library enters it at start-up (it lies above
    // the grids).
    static void SetExportDialog(std::function<void(TQvDBGrid*)> show);
    // The column-exit check; shows the refusal message. True when the column may be left.
    bool ColExit();

    // Deletes the current record or the selected ones after the confirmation (Delete key).
    void DeleteRecords(bool listOrder);

    // --- events ---
    std::function<void(TQvColumn* column)> OnCellClick;
    std::function<void(TQvColumn* column)> OnTitleClick;
    std::function<void(QObject* sender)> OnColEnter;
    std::function<void(QObject* sender, bool& canExit, QString& err)> OnColExit;
    std::function<void(QObject* sender, const QString& hint)> OnHotKeyHint;
    std::function<void(QObject* sender, const QString& fieldName, QString& text, QColor& color)>
        OnGetCellTextStyle;
    std::function<void(QObject* sender, int fromIndex, int toIndex)> OnColumnMoved;
    std::function<void(QObject* sender, const QRect& rect, db::Field* field,
                       TSWGridDrawState state)>
        OnDrawDataCell;
    std::function<void(QObject* sender, const QRect& rect, int dataCol, TQvColumn* column,
                       TSWGridDrawState state)>
        OnDrawColumnCell;
    std::function<void(QObject* sender)> OnEditButtonClick;
    // The title menu's "保存设置"; the menu comes with the title-menu facilities.
    std::function<void(QObject* sender)> OnSaveTitleClick;
    // Input help of the columns with IMEControl: fills the grid's candidate pad for the text in
    // the cell editor.
    std::function<void(QObject* sender, const QString& text, TQvIMEPad* pad)> OnCellTextChange;
    // The code for the line picked from the pad (from 1); an empty code empties the field.
    std::function<void(QObject* sender, int index, QString& code)> OnCellImeCode;

    // --- input help (the cell editor calls these) ---
    // The grid's candidate pad, made on first need.
    TQvIMEPad* ImePad();
    // After an input-help key in an IMEControl column: the pad emptied, filled by
    // OnCellTextChange and shown under the editor.
    void ShowInputHelp(QLineEdit* editor);
    void HideInputHelp();

    // The editor's hooks.
    bool CanEditAcceptKey(QChar key) override;
    bool CanEditModify() override;
    QString GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const QString& value) override;
    QString GetEditMask(int col, int row) override;
    int GetEditLimit() override;

    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar& key) override;

    // Column titles through the caption hook, then the columns laid out again.
    void Localise(const std::function<QString(const QString&)>& hook) override;

protected:
    // Replaces the column collection (descendants install their own column class).
    void InstallColumns(std::unique_ptr<TQvDBGridColumns> columns);
    // --- data link events (TGridDataLink calls these) ---
    friend class TGridDataLink;
    friend class TQvColumn;
    friend class TQvDBGridColumns;
    friend class TBookmarkList;
    virtual void LinkActive(bool value);
    virtual void DataChanged();
    virtual void Scroll(int distance);
    virtual void RecordChanged(db::Field* field);
    virtual void EditingChanged();
    virtual void UpdateData();
    void columnChanged(TQvColumn* column);

    // --- layout ---
    virtual void DefineFieldMap();
    virtual void InternalLayout();
    virtual void SetColumnAttributes();
    virtual void UpdateRowCount();
    void UpdateActive();
    void UpdateScrollBar();
    void UpdateVertScrollBar(const DrawInfo& info, const TGridCoord& maxTopLeft,
                             bool range) override;
    // The vertical bar is the data set's: it shows the record position whatever ScrollBars
    // says about the horizontal one (only ssNone takes it away).
    bool HasVertScrollBar() const override;
    // Rows that fit below the titles at the default row height.
    int RowsThatFit() const;
    // Rows after the data rows (the footers of the grid pack's grid).
    virtual int FooterRowCount() const { return 0; }
    virtual void MeasureTitles();
    // Whether captions with "_" group their columns under shared bands and the title row has
    // its menu: the library's own grid does, the grid pack's grid keeps single titles.
    virtual bool LibraryTitles() const { return true; }
    // Whether captions group their columns under shared bands, and the character that joins the
    // words of a caption: "_" in the library's grid, "|" in the grid pack's.
    virtual bool GroupedTitles() const { return LibraryTitles(); }
    virtual QChar TitleSeparator() const { return u'_'; }
    // Whether a column's caption, width or visibility differs from the titles' last layout.
    bool TitlesOutdated(TQvColumn* column) const;
    bool AcquireLayoutLock();

    // --- drawing ---
    void DrawCell(int col, int row, const QRect& rect, TSWGridDrawState state) override;
    virtual void DrawTitleCell(int dataCol, const QRect& rect, TSWGridDrawState state);
    // The slices of the group bands above a title cell, from the leaf's band upward.
    void DrawTitleBands(THeadTreeNode* leaf, int dataCol, const QRect& cell, const QRect& leafBand);
    virtual void DrawIndicatorCell(int row, const QRect& rect, TSWGridDrawState state);
    virtual void DrawDataCellAt(int dataCol, int dataRow, const QRect& rect,
                                TSWGridDrawState state);
    // Draws a Boolean cell's check box, or the text; descendants add their own cell kinds.
    virtual void DrawCellContent(TQvColumn* column, db::Field* field, const QVariant& value,
                                 const QString& text, const QRect& rect);
    virtual bool HighlightCell(int dataCol, int dataRow, TSWGridDrawState state, bool rowSelected);
    virtual QString CellText(TQvColumn* column, db::Field* field, const QVariant& value) const;
    void WriteText(const QRect& rect, int inset, const QString& text, Qt::Alignment alignment);
    virtual void DrawDataCell(const QRect& rect, db::Field* field, TSWGridDrawState state);
    virtual void DrawColumnCell(const QRect& rect, int dataCol, TQvColumn* column,
                                TSWGridDrawState state);
    virtual void GetCellTextStyle(const QString& fieldName, QString& text, QColor& color);
    bool IsRowSelected(int dataSetRow) const;

    // --- input ---
    virtual void CellClick(TQvColumn* column);
    virtual void TitleClick(TQvColumn* column);
    virtual void CellTextChange(const QString& text, TQvIMEPad* pad);
    virtual void CellImeCode(int index, QString& code);
    // A press on the pad: the selected line's code goes into the field and the editor.
    void PickFromImePad(TQvIMEPad* pad);
    virtual void ColEnter();
    virtual void HotKeyHint(const QString& hint);
    void MoveCol(int rawCol, int direction);
    void NextRow(bool select, Qt::KeyboardModifiers shift);
    void PriorRow(bool select, Qt::KeyboardModifiers shift);
    void Tab(bool goForward);
    void ClearSelection();
    // Moves the record by distance, extending or clearing the selection; false when refused.
    bool DoSelection(bool select, int direction, Qt::KeyboardModifiers shift);
    bool CanModifyData() const;
    TQvInplaceEdit* CreateInplaceEditor() override;
    bool CanShowEditor() override;
    void ColumnMoved(int fromIndex, int toIndex) override;
    void ColWidthsChanged() override;
    void TopLeftChanged() override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool doubleClick, int x,
                   int y) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    bool MouseWheel(int steps, Qt::KeyboardModifiers shift) override;
    void DoExit() override;
    void ScrollAction(Qt::Orientation orientation, int action, int sliderPosition) override;
    void ClientResized() override;
    void focusInEvent(QFocusEvent* event) override;
    // The first data column that is not hidden.
    int FirstDataColumn() const;
    void changeEvent(QEvent* event) override;

    int RawToDataColumn(int rawCol) const { return rawCol - m_indicatorOffset; }
    int DataToRawColumn(int dataCol) const { return dataCol + m_indicatorOffset; }

private:
    // Writing a column's width into ColWidths must not write it back into the column.
    bool BeginLayoutForWidth();
    void EndWidthLayout();

    std::unique_ptr<TQvDBGridColumns> m_columns;
    std::unique_ptr<TGridDataLink> m_dataLink;
    std::unique_ptr<TBookmarkList> m_bookmarks;
    TQvDBGridOptions m_dbOptions;
    QFont m_titleFont;
    bool m_titleFontAssigned = false;
    bool m_readOnly = false;
    bool m_dbDefaultDrawing = true;
    bool m_layoutFromDataset = false;
    int m_titleOffset = 1;
    int m_indicatorOffset = 1;
    int m_updateLock = 0;
    int m_layoutLock = 0;
    bool m_layoutPending = false;
    bool m_inColExit = false;
    bool m_selecting = false;
    int m_selRow = 0;
    QString m_editText;
    db::Bookmark m_selectionAnchor;
    int m_pressedIndicatorRow = -1;
    bool m_indicatorPressed = false;
    bool m_titleRightClicked = false;
    QString m_colExitMessage;
    int m_frozenCols = 0;
    bool m_updateFields = true;
    bool m_acquireFocus = true;
    bool m_escapePressed = false;
    TImeMode m_imeMode = TImeMode::imDontCare;
    QString m_imeName;
    int m_drawingRow = -1;
    QVector<QPixmap> m_indicators;
    std::unique_ptr<THeadTreeNode> m_titleRoot;
    QPointer<TFindEdit> m_findEdit;
    QPointer<QMenu> m_titleMenu;
    QVector<THeadTreeNode*> m_titleLeaves;
    QStringList m_titleCaptions;
    QPointer<TQvIMEPad> m_imePad;
};

} // namespace qv

Q_DECLARE_OPERATORS_FOR_FLAGS(qv::TQvDBGridOptions)
