#pragma once
// A column of the data grid and its title. Every display attribute has a default taken from the
// grid or the bound field and an assigned value that overrides it; a column is either stored
// (built by the program) or a default column made from a dataset field by the grid's layout.
//
// What it keeps true: the bound field is resolved from the grid's open dataset by name on every
// use, so a dataset closed and opened again (new field objects) never leaves a column holding a
// field that no longer exists.

#include "library/grids/QvColumnTitle.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <memory>

class QMenu;
class QWidget;

namespace db
{
class Field;
class DataSet;
} // namespace db

namespace qv
{

class TQvColumn;
class TQvDBGrid;
class TQvDBGridColumns;

enum class TQvColumnButtonStyle { cbsAuto, cbsEllipsis, cbsNone };

// Input-method modes as the forms name them; only imDisable maps to anything on this desktop.
enum class TImeMode {
    imDisable,
    imClose,
    imOpen,
    imDontCare,
    imSAlpha,
    imAlpha,
    imHira,
    imSKata,
    imKata,
    imChinese,
    imSHanguel,
    imHanguel
};

// Which column values are assigned (read from the column, not from its default).
enum TColumnValue : quint16 {
    cvColor = 1 << 0,
    cvWidth = 1 << 1,
    cvFont = 1 << 2,
    cvAlignment = 1 << 3,
    cvReadOnly = 1 << 4,
    cvTitleColor = 1 << 5,
    cvTitleCaption = 1 << 6,
    cvTitleAlignment = 1 << 7,
    cvTitleFont = 1 << 8,
    cvImeMode = 1 << 9,
    cvImeName = 1 << 10,
};

class TQvColumn
{
public:
    explicit TQvColumn(TQvDBGridColumns* collection);
    virtual ~TQvColumn();
    TQvColumn(const TQvColumn&) = delete;
    TQvColumn& operator=(const TQvColumn&) = delete;

    TQvDBGridColumns* Collection() const { return m_collection; }
    TQvDBGrid* Grid() const;
    int Index() const;
    void SetIndex(int value);
    // The field of the grid's open dataset with this column's name; none when there is none.
    db::Field* Field() const;
    virtual void SetField(db::Field* field);
    const QString& FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& value);
    QString DisplayName() const;

    QColor Color() const;
    virtual void SetColor(const QColor& value);
    // -1 while the column is not showing; the assigned width; else the default width.
    int GetWidth() const;
    int Width() const { return GetWidth(); }
    virtual void SetWidth(int value);
    int DefaultWidth() const;
    QFont Font() const;
    void SetFont(const QFont& value);
    Qt::Alignment Alignment() const;
    virtual void SetAlignment(Qt::Alignment value);
    bool ReadOnly() const;
    virtual void SetReadOnly(bool value);
    TImeMode ImeMode() const;
    virtual void SetImeMode(TImeMode value);
    QString ImeName() const;
    virtual void SetImeName(const QString& value);

    TQvColumnTitle* Title() const { return m_title.get(); }
    void SetTitle(const TQvColumnTitle& title) { m_title->Assign(title); }
    // The drop-down list of the cell editor, created empty on first use.
    QStringList& GetPickList() { return m_pickList; }
    const QStringList& PickList() const { return m_pickList; }
    void SetPickList(const QStringList& items) { m_pickList = items; }
    QMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu* menu) { m_popupMenu = menu; }
    TQvColumnButtonStyle ButtonStyle() const { return m_buttonStyle; }
    void SetButtonStyle(TQvColumnButtonStyle value);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    bool Expanded() const { return m_expanded; }
    void SetExpanded(bool value);
    // Visible and not a collapsed sub-column (this dataset model has no object fields).
    bool Showing() const { return m_visible; }
    bool Stored() const { return m_stored; }
    void SetStored(bool value) { m_stored = value; }
    quint16 AssignedValues() const { return m_assigned; }

    unsigned DropDownRows = 7;
    bool TabStop = true;
    bool FixedColumns = false;
    QPixmap Glyph;
    // Input help for the column; the pad that shows it comes with the input-method helpers.
    bool IMEControl = false;

    virtual void RestoreDefaults();
    virtual void Assign(const TQvColumn& source);

    // Tells the grid that this column (or, with all, every column) changed.
    void Changed(bool all = false);

protected:
    virtual std::unique_ptr<TQvColumnTitle> CreateTitle();

private:
    friend class TQvColumnTitle;
    friend class TQvDBGridColumns;
    friend class TQvDBGrid;
    bool linkActiveWithField() const;

    TQvDBGridColumns* m_collection;
    QString m_fieldName;
    mutable int m_fieldIndex = -1;
    std::unique_ptr<TQvColumnTitle> m_title;
    QColor m_color;
    int m_width = 0;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_readOnly = false;
    TImeMode m_imeMode = TImeMode::imDontCare;
    QString m_imeName;
    QStringList m_pickList;
    QPointer<QMenu> m_popupMenu;
    TQvColumnButtonStyle m_buttonStyle = TQvColumnButtonStyle::cbsAuto;
    quint16 m_assigned = 0;
    bool m_visible = true;
    bool m_expanded = true;
    bool m_stored = true;
};

// The part of an input-method mode this desktop can honour: closed or disabled switches the
// input method off for the control, the alphanumeric modes ask for Latin input only; names,
// Japanese and Korean modes and keyboard layouts have no counterpart and change nothing.
void ApplyImeMode(QWidget* control, TImeMode mode);

// The first column whose FieldName equals fieldName without regard to case; none when none.
TQvColumn* FindGridColumn(const TQvDBGrid* grid, const QString& fieldName);
// The first column whose title caption equals caption without regard to case.
TQvColumn* FindColumnByTitle(const TQvDBGrid* grid, const QString& caption);

} // namespace qv
