#pragma once
// The layout-driven table: a memory table built from a stored layout (field sections with
// caption, lookup, default, read-only and required flags, width and input action; search
// conditions; the statement the data come from and the table they go back to). It builds its
// fields from the layout's statement, a data grid's columns from the sections, puts defaults
// into new records, fills dependent fields when a code is typed (the lookup cascade), numbers
// its lines and writes its records back, all through the library data module.
//
// What it keeps true:
// - Table and column names taken from a layout are checked against the module's schema before
//   a statement uses them; every value is bound.
// - WriteBack runs in one library transaction: a failure at any statement leaves the table as
//   it was.
// - Without a module, layouts load empty and nothing reads or writes the library database; what
//   touches only the memory table still works.

#include "library/data/QvMemTable.h"
#include "library/data/QvStream.h"
#include "platform/db/Condition.h"

#include <QString>
#include <functional>
#include <vector>

namespace db {
class Query;
}

namespace qv {

class TQvDBGrid;

struct TMstSection {
    QString FieldName;
    QString CFieldName;
    QString TableName;
    QString LookUp;
    QString DefaultValue;
    bool IsReadOnly = false;
    bool CanNull = true;
    QString MaxValue;
    QString MinValue;
    bool Visible = false;
    QString LookupKey;
    QString ActionType;
    int displaySize = 0;
    QString RightField;
    QString DBControl;

    // The name its field goes by: the text after " as " in FieldName, else FieldName.
    QString AliasName() const;
    // The name statements use: the text before " as " (up to and with the blank before it),
    // else the name in square brackets of LookUp, else FieldName.
    QString ColumnName() const;
    // LookUp before its "[" (all of it without one).
    QString LookupTable() const;
};

class TMstSections {
public:
    int Count() const { return int(m_items.size()); }
    TMstSection& Add();
    void Delete(int index);
    void Exchange(int a, int b);
    TMstSection& GetItem(int index) { return m_items[size_t(index)]; }
    const TMstSection& GetItem(int index) const { return m_items[size_t(index)]; }
    TMstSection& operator[](int index) { return GetItem(index); }
    const TMstSection& operator[](int index) const { return GetItem(index); }
    void Assign(const TMstSections& source) { m_items = source.m_items; }
    void Clear() { m_items.clear(); }

private:
    std::vector<TMstSection> m_items;
};

struct TFindsection {
    QString FieldName;
    QString CFieldName;
    QString TableName;
    QString OperateChar;
    QString logicChar;
    QString FieldValue;
    QString FieldType;
    QString InPutType;
};

class TFindsections {
public:
    int Count() const { return int(m_items.size()); }
    TFindsection& Add();
    TFindsection& GetItem(int index) { return m_items[size_t(index)]; }
    const TFindsection& GetItem(int index) const { return m_items[size_t(index)]; }
    TFindsection& operator[](int index) { return GetItem(index); }
    const TFindsection& operator[](int index) const { return GetItem(index); }
    void Assign(const TFindsections& source) { m_items = source.m_items; }
    void Clear() { m_items.clear(); }

private:
    std::vector<TFindsection> m_items;
};

// The index of the section whose alias name is name (without regard to case); -1 when none.
int IndexOfMstSection(const TMstSections& sections, const QString& name);
// The field takes the value (none clears it) as if the user had typed it: its data set goes into
// edit state first, then its text handler runs with the new text (which starts the lookup cascade).
void GiveField(db::Field& field, const QVariant& value);

// A statement with a row limit after its first six characters ("Select") and a condition
// inserted after its WHERE (followed by " and ") or appended after " Where ".
QString StatementWithCondition(const QString& sql, const QString& condition, const QString& topText);

class TQvRctStr : public TQvMemTable, public TQvStreamComponent {
public:
    TQvRctStr();

    using GetTextHandler = std::function<void(db::Field& sender, QString& text, bool displayText)>;
    using SetTextHandler = std::function<void(db::Field& sender, const QString& text)>;
    // Given to every field the table creates.
    GetTextHandler OnQvGetText;
    SetTextHandler OnQvSetText;
    // The table keeps the data set's afterInsert and afterDelete for itself; these run in their
    // place (after the defaults of a new record, before its line number).
    Event QvAfterInsert, QvAfterDelete;

    TMstSections& MstSections() { return m_mstSections; }
    const TMstSections& MstSections() const { return m_mstSections; }
    TFindsections& FindSections() { return m_findSections; }
    const TFindsections& FindSections() const { return m_findSections; }
    QString MstTableName;
    QString MstCondition;
    QString GenCondition;
    // Reading MstSQL gives SQLMstSQL, the statement that delivers the data.
    QString MstSQL() const { return SQLMstSQL; }
    void SetMstSQL(const QString& value) { m_mstSql = value; }
    QString SQLMstSQL;
    QString GenMstSQL;
    // The line-number field; empty: no numbering.
    QString ItemField;
    QString ConditionRemark;
    // The code of the layout last loaded.
    QString LayoutCode() const { return m_layoutCode; }

    void LoadLayout(const QString& code);
    void SaveLayout(const QString& code);
    void LoadLayoutFromRow(db::DataSet& row);
    void SaveLayoutToRow(db::DataSet& row, const QString& name);
    void AssignLayout(const TQvRctStr& source);
    void ClearLayout();

    // Loads the layout of code and builds the table's fields from its statement (no rows read);
    // withItemIndex adds the line-number index "Itemidx" on ItemIndex.
    void PrepareTable(const QString& code, bool withItemIndex);
    // Opens query with the layout's statement, the row limit (such as "Top 100") and condition.
    void OpenWithCondition(const db::Condition& condition, db::Query& query, const QString& topText);
    // Fills the grid's columns from the sections (of source when given).
    void BuildGridColumns(TQvDBGrid& grid, TQvRctStr* source = nullptr);
    // The lookup cascade for a code typed into field.
    void ApplyLookup(db::Field& field, const QString& text);
    // The default values of the new record.
    void ApplyDefaults();
    // Writes the records (or only the current one into the row that matches) to MstTableName.
    bool WriteBack(const db::Condition& condition, bool singleRecord);

    // --- the component stream ---
    QString ClassName() const override { return QStringLiteral("TQvRctStr"); }
    void WriteProperties(TQvValueWriter& writer) const override;
    bool ReadProperty(const QString& name, TQvValueReader& reader) override;

protected:
    void doAfterOpen() override;

private:
    void renumber();
    void numberNewLine();
    void readLayoutRow(db::Query& query, const QString& code);

    TMstSections m_mstSections;
    TFindsections m_findSections;
    QString m_mstSql;
    QString m_layoutCode;
};

// Takes column order, widths and hidden columns of grid into table's layout and saves it under
// code; with askHide each hidden column is asked about first.
void SaveGridLayout(TQvDBGrid& grid, TQvRctStr& table, const QString& code, bool askHide);

} // namespace qv
