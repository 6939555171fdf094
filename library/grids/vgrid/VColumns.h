#pragma once
// The rows of the vertical data grid: TVColumn describes one field row (its field, title, font,
// colour, pick list, button and input help), TVColumnTitle the title in the titles column, and
// TQvDBVGridColumns the grid's list of them. Every attribute reads its assigned value when one
// was assigned, else its default from the grid or the bound field.
//
// What it keeps true: the bound field is looked up by name in the grid's open data set on every
// use, so a data set closed and opened again never leaves a row holding a field that is gone.

#include "library/grids/QvColumn.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

class QMenu;

namespace db
{
class Field;
} // namespace db

namespace qv
{

class TQvCustomDBVGrid;
class TQvDBVGridColumns;
class TVColumn;

class TVColumnTitle
{
public:
    explicit TVColumnTitle(TVColumn* column) : m_column(column) {}

    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment value);
    QString GetCaption() const;
    QString Caption() const { return GetCaption(); }
    virtual void SetCaption(const QString& value);
    QColor Color() const;
    void SetColor(const QColor& value);
    QFont Font() const;
    void SetFont(const QFont& value);
    virtual void RestoreDefaults();
    void Assign(const TVColumnTitle& source);
    virtual ~TVColumnTitle() = default;

private:
    friend class TVColumn;
    TVColumn* m_column;
    QString m_caption;
    QColor m_color;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

class TVColumn
{
public:
    explicit TVColumn(TQvDBVGridColumns* collection);
    virtual ~TVColumn() = default;
    TVColumn(const TVColumn&) = delete;
    TVColumn& operator=(const TVColumn&) = delete;

    TQvDBVGridColumns* Collection() const { return m_collection; }
    TQvCustomDBVGrid* Grid() const;
    int Index() const;
    void SetIndex(int value);

    // The field of the grid's open data set named FieldName; none when there is none.
    db::Field* Field() const;
    virtual void SetField(db::Field* field);
    const QString& FieldName() const { return m_fieldName; }
    void SetFieldName(const QString& value);

    QColor Color() const;
    void SetColor(const QColor& value);
    int Width() const;
    virtual void SetWidth(int value);
    QFont Font() const;
    void SetFont(const QFont& value);
    Qt::Alignment Alignment() const;
    virtual void SetAlignment(Qt::Alignment value);
    // True when assigned so, or when the grid is read-only or the field is.
    bool GetReadOnly() const;
    bool ReadOnly() const { return GetReadOnly(); }
    virtual void SetReadOnly(bool value);
    TImeMode ImeMode() const;
    virtual void SetImeMode(TImeMode value);
    QString ImeName() const;
    virtual void SetImeName(const QString& value);

    TVColumnTitle* Title() const { return m_title.get(); }
    void SetTitle(const TVColumnTitle& title) { m_title->Assign(title); }
    const QStringList& PickList() const { return m_pickList; }
    void SetPickList(const QStringList& items) { m_pickList = items; }
    QMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu* menu) { m_popupMenu = menu; }
    TQvColumnButtonStyle ButtonStyle() const { return m_buttonStyle; }
    void SetButtonStyle(TQvColumnButtonStyle value);
    unsigned DropDownRows = 7;
    // The row offers the grid's input-help pad while the user types.
    bool IMEControl = false;

    quint16 AssignedValues() const { return m_assigned; }
    // A default column the grid made for a field itself (no columns were designed).
    bool IsDefault() const { return m_default; }

    virtual void RestoreDefaults();
    void Assign(const TVColumn& source);
    // Tells the grid that this row changed.
    void Changed();

private:
    friend class TQvDBVGridColumns;
    friend class TQvCustomDBVGrid;
    friend class TVColumnTitle;

    TQvDBVGridColumns* m_collection;
    QString m_fieldName;
    std::unique_ptr<TVColumnTitle> m_title;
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
    bool m_default = false;
};

class TQvDBVGridColumns
{
public:
    explicit TQvDBVGridColumns(TQvCustomDBVGrid* grid) : m_grid(grid) {}

    TQvCustomDBVGrid* Grid() const { return m_grid; }
    int Count() const { return int(m_items.size()); }
    TVColumn* GetColumn(int index) const { return m_items[size_t(index)].get(); }
    TVColumn* operator[](int index) const { return GetColumn(index); }
    TVColumn* Add();
    void Clear();
    void Delete(int index);
    // Designed columns follow the program's list; default ones the data set's fields.
    bool Designed() const { return !m_items.empty() && !m_items.front()->IsDefault(); }
    int IndexOf(const TVColumn* column) const;
    void Move(int from, int to);
    void Assign(const TQvDBVGridColumns& source);
    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate();

private:
    friend class TQvCustomDBVGrid;
    friend class TVColumn;
    TVColumn* AddDefault();
    void changed(TVColumn* column);

    TQvCustomDBVGrid* m_grid;
    std::vector<std::unique_ptr<TVColumn>> m_items;
    int m_updateCount = 0;
    bool m_changedInUpdate = false;
};

} // namespace qv
