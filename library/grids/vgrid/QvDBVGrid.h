#pragma once
// The vertical data grid: the current record of a data set as a two-column table, the field
// titles down the fixed titles column and the values beside them, one row per field. It is a
// record form in grid shape: each row is edited in place (pick lists, check boxes for Boolean
// fields, an ellipsis button that opens a picker, the input-help pad), and DBGridMode decides
// which keys may change the data set (move, append, insert, delete).
//
// What it keeps true:
// - Row 0 (the indicator row) is never visible; the column count is always titles + 1.
// - Every data set change made from the keyboard passes DBGridMode first; a refused column exit
//   leaves the current field and record where they were.
// - Cell values are read from the data set while painting; nothing is copied.

#include "library/dialogs/QvMessageBoxes.h"
#include "library/grids/QvCustomGrid.h"
#include "library/grids/vgrid/VColumns.h"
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

class TQvIMEPad;
class TDBVGridInplaceEdit;

enum class TDBVGridOption : quint16 {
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
    dgReceiptMode = 1 << 13,
};
Q_DECLARE_FLAGS(TDBVGridOptions, TDBVGridOption)

// What the keys may do to the data set.
enum class TDBGridModeItem : quint8 { dmDelete = 1, dmAppend = 2, dmInsert = 4, dmNext = 8 };
Q_DECLARE_FLAGS(TDBGridMode, TDBGridModeItem)

class TQvCustomDBVGrid : public TQvCustomGrid, public Localisable
{
    Q_OBJECT
public:
    explicit TQvCustomDBVGrid(QWidget* parent = nullptr);
    ~TQvCustomDBVGrid() override;

    static const TDBVGridOptions DefaultOptions;

    // --- published surface ---
    db::DataSource* DataSource() const;
    db::DataSource* GetDataSource() const { return DataSource(); }
    void SetDataSource(db::DataSource* source);
    db::DataSet* DataSet() const;
    TQvDBVGridColumns* Columns() const { return m_columns.get(); }
    TDBVGridOptions Options() const { return m_options; }
    void SetOptions(TDBVGridOptions value);
    TDBGridMode DBGridMode() const { return m_mode; }
    void SetDBGridMode(TDBGridMode value) { m_mode = value; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    QFont TitleFont() const { return m_titleFont; }
    void SetTitleFont(const QFont& value);
    int TitlesWidth() const { return m_titlesWidth; }
    void SetTitlesWidth(int value);
    bool DefaultDrawing() const { return m_dbDefaultDrawing; }
    void SetDefaultDrawing(bool value);
    TImeMode ImeMode() const { return m_imeMode; }
    void SetImeMode(TImeMode value) { m_imeMode = value; }
    QString ImeName() const { return m_imeName; }
    void SetImeName(const QString& value) { m_imeName = value; }

    int TitleOffset() const { return m_titleOffset; }
    int IndicatorOffset() const { return m_indicatorOffset; }
    // The field row selected: Row - indicator offset.
    int SelectedIndex() const { return Row() - m_indicatorOffset; }
    void SetSelectedIndex(int value) { MoveCol(value + m_indicatorOffset); }
    TVColumn* SelectedColumn() const;
    db::Field* SelectedField() const;
    void SetSelectedField(db::Field* field);
    // The multi-selected records (with dgMultiSelect).
    const QVector<db::Bookmark>& SelectedRecords() const { return m_bookmarks; }

    void LayoutChanged();
    void BeginLayout();
    void EndLayout();
    void BeginUpdate() { ++m_updateLock; }
    void EndUpdate() { --m_updateLock; }

    // Moves to a field row (the pending text written first, the column-exit check asked).
    void MoveCol(int rawRow);
    // The editor's button: OnEditButtonClick, else (unless the grid is read-only) the date
    // dialog for a date field and the layout tables' field lookup for any other.
    virtual void EditButtonClick();
    // Writes the editor's pending text into the field now.
    void UpdateRecord();

    // --- events ---
    std::function<void(QObject* sender)> OnColEnter;
    std::function<void(QObject* sender, bool& canExit)> OnColExit;
    std::function<void(QObject* sender, const QString& cellText, TQvIMEPad*& pad)> OnCellTextChange;
    std::function<void(QObject* sender, int itemIndex, QString& code)> OnCellImeCode;
    std::function<void(QObject* sender, const QRect& rect, db::Field* field, TSWGridDrawState state)>
        OnDrawDataCell;
    std::function<void(QObject* sender, const QString& hint)> OnHotKeyHint;
    std::function<void(QObject* sender, const QRect& rect, int dataCol, TVColumn* column,
                       TSWGridDrawState state)>
        OnDrawColumnCell;
    std::function<void(QObject* sender)> OnEditButtonClick;
    std::function<void(QObject* sender, int fromIndex, int toIndex)> OnColumnMoved;
    std::function<void(TVColumn* column)> OnCellClick;
    std::function<void(TVColumn* column)> OnTitleClick;

    // --- input help (the editor calls these) ---
    TQvIMEPad* ImePad();
    void ShowInputHelp(QLineEdit* editor);
    void HideInputHelp();
    void CellTextChange(const QString& text, TQvIMEPad*& pad);
    void CellImeCode(int index, QString& code);
    void HotKeyHint(const QString& hint);

    // The editor's hooks.
    bool CanEditAcceptKey(QChar key) override;
    bool CanEditModify() override;
    QString GetEditText(int col, int row) override;
    void SetEditText(int col, int row, const QString& value) override;
    QString GetEditMask(int col, int row) override;
    int GetEditLimit() override;

    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar& key) override;

    // The form's localising: input mode don't-care, the titles through the hook; with a library
    // data module the theme's line colour.
    void Localise(const std::function<QString(const QString&)>& hook) override;
    void ApplyTheme(const TQvSysControl& theme) override;

protected:
    friend class TVColumn;
    friend class TQvDBVGridColumns;
    class Link;
    friend class Link;

    // --- data link events ---
    virtual void LinkActive(bool value);
    virtual void DataChanged();
    virtual void Scroll(int distance);
    virtual void RecordChanged(db::Field* field);
    virtual void EditingChanged();
    virtual void UpdateData();

    virtual void DefineFieldMap();
    virtual void InternalLayout();
    virtual void SetColumnAttributes();
    virtual bool HighlightCell(int dataCol, int dataRow, const QString& value, TSWGridDrawState state);
    void UpdateRowCount();
    void UpdateActive();
    void columnChanged(TVColumn* column);

    void DrawCell(int col, int row, const QRect& rect, TSWGridDrawState state) override;
    void WriteText(const QRect& rect, int dx, int dy, const QString& text, Qt::Alignment alignment);
    virtual void DrawDataCell(const QRect& rect, db::Field* field, TSWGridDrawState state);
    virtual void DrawColumnCell(const QRect& rect, int dataCol, TVColumn* column, TSWGridDrawState state);

    virtual void CellClick(TVColumn* column);
    virtual void TitleClick(TVColumn* column);
    virtual void ColEnter();
    // The column-exit check; false keeps the field.
    virtual void ColExit(bool& canExit);

    // The keyboard's moves between records.
    bool SelectionStep(int distance, bool extend, Qt::KeyboardModifiers shift);
    void NextRecord(bool extend, Qt::KeyboardModifiers shift);
    void PriorRecord(bool extend, Qt::KeyboardModifiers shift);
    void Tab(bool goForward);
    bool FieldRowEditable(int rawRow) const;
    void DeleteAction();
    void ClearSelection();
    bool CanModifyData() const;

    TQvInplaceEdit* CreateInplaceEditor() override;
    bool CanShowEditor() override;
    void ColumnMoved(int fromIndex, int toIndex) override;
    void RowMoved(int fromIndex, int toIndex) override;
    void ColWidthsChanged() override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, bool doubleClick, int x,
                   int y) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void DoExit() override;
    void changeEvent(QEvent* event) override;

private:
    void pickFromImePad(TQvIMEPad* pad);

    std::unique_ptr<TQvDBVGridColumns> m_columns;
    std::unique_ptr<Link> m_link;
    TDBVGridOptions m_options;
    TDBGridMode m_mode;
    QFont m_titleFont;
    bool m_titleFontAssigned = false;
    bool m_readOnly = false;
    bool m_dbDefaultDrawing = true;
    int m_titleOffset = 1;
    int m_indicatorOffset = 1;
    int m_updateLock = 0;
    int m_layoutLock = 0;
    bool m_inColExit = false;
    bool m_selecting = false;
    int m_titlesWidth = 100;
    QString m_editText;
    QVector<db::Bookmark> m_bookmarks;
    db::Bookmark m_selectionAnchor;
    TImeMode m_imeMode = TImeMode::imDontCare;
    QString m_imeName;
    QVector<QPixmap> m_indicators;
    QPointer<TQvIMEPad> m_imePad;
};

class TQvDBVGrid : public TQvCustomDBVGrid
{
    Q_OBJECT
public:
    explicit TQvDBVGrid(QWidget* parent = nullptr) : TQvCustomDBVGrid(parent) {}
};

} // namespace qv

Q_DECLARE_OPERATORS_FOR_FLAGS(qv::TDBVGridOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(qv::TDBGridMode)
