#pragma once
// The data set of the dataset model that record sets, memory tables and every grid and
// data-aware control build on: fields, a cursor over records held in memory, browse/edit/insert
// states, bookmarks, locate and lookup, filter and sort, events, and the data links through
// which grids and edits follow the current record.
//
// What it keeps true:
// - Moving off a record that is being edited posts it first when it was modified and cancels
//   it otherwise; a failed post leaves the data set in its edit state with the typed values.
// - A descendant that stores records elsewhere (a record set writing to its table) sees every
//   insert, update and delete before the records in memory change, so a refusal changes nothing.
// - While controls are disabled no link hears anything; enabling them again tells each link
//   once that everything may have changed.
// - A descendant that keeps its records itself (a RecordSource) gets the same cursor, states,
//   events and links; the data set then holds only the record being edited.

#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/RecordCells.h"

#include <QFlags>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class DataSource;
class FilterExpression;

enum class DataSetState { Inactive, Browse, Edit, Insert };

enum class DataEvent {
    ActiveChanged,
    DataSetChanged,
    DataSetScrolled,
    RecordChanged,
    EditingChanged,
    UpdateData,
    LayoutChanged,
};

enum class LocateOption { CaseInsensitive = 1, PartialKey = 2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

struct Bookmark {
    qint64 id = -1;
    bool isValid() const { return id >= 0; }
    bool operator==(const Bookmark&) const = default;
};

// Compares two values of one field type the way sort, filter and locate do: null first,
// numbers as numbers, dates as dates, texts by their GBK bytes with ASCII case folded when
// caseInsensitive is set.
int compareValues(const QVariant& a, const QVariant& b, FieldType type, bool caseInsensitive);

class DataSet {
public:
    using Event = std::function<void(DataSet&)>;

    DataSet();
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    QString name;

    // Field definitions: filled by the descendant at open, or by the program before opening a
    // data set that it fills itself.
    QList<FieldDef>& fieldDefs() { return m_fieldDefs; }
    const QList<FieldDef>& fieldDefs() const { return m_fieldDefs; }
    void addFieldDef(const QString& name, FieldType type, int size = 0, bool required = false);
    int fieldCount() const { return int(m_fields.size()); }
    Field* field(int index) const { return m_fields[size_t(index)].get(); }
    Field* findField(const QString& name) const;
    Field& fieldByName(const QString& name) const;
    QStringList fieldNames() const;

    void open();
    void close();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    DataSetState state() const { return m_state; }
    bool isEditing() const
    {
        return m_state == DataSetState::Edit || m_state == DataSetState::Insert;
    }

    // Navigation. bof() is true after first() and after moving back past the first record;
    // eof() after last() and after moving on past the last one.
    void first();
    void last();
    void next() { moveBy(1); }
    void prior() { moveBy(-1); }
    int moveBy(int distance);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty() const { return viewSize() == 0; }
    int recordCount() const;
    int recNo() const { return m_cur + 1; } // 0 when there is no record
    virtual void setRecNo(int recNo) { moveToRow(recNo - 1); }

    Bookmark bookmark() const;
    // The bookmark of any row in the current order (invalid for a new record not yet posted),
    // so a grid can tell selected rows apart without moving the cursor.
    Bookmark rowBookmark(int row) const;
    virtual void gotoBookmark(const Bookmark& bookmark);
    virtual bool bookmarkValid(const Bookmark& bookmark) const;

    // keyFields are separated by ';'; keyValues is one value or a list of one per field.
    virtual bool locate(const QString& keyFields, const QVariant& keyValues,
                        LocateOptions options = {});
    // The result field(s) of the first record that matches, without moving; null when none.
    virtual QVariant lookup(const QString& keyFields, const QVariant& keyValues,
                            const QString& resultFields);

    // Filter expression: comparisons (= <> < > <= >=), like with % and _, and/or/not,
    // parentheses, quoted texts, numbers and dates ('2024-03-01' or #2024-03-01#). A syntax
    // error raises DbError and leaves the old filter in place.
    const QString& filter() const { return m_filterText; }
    void setFilter(const QString& expression);
    bool filtered() const { return m_filtered; }
    void setFiltered(bool filtered);
    // Called per record while the filter applies; the fields show the record being tested.
    std::function<bool(DataSet&)> onFilterRecord;

    // "Field [ASC|DESC], ..."; empty for the order the records were read in.
    const QString& sort() const { return m_sortText; }
    void setSort(const QString& sortText);

    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    void checkBrowseMode();
    // Asks every linked control to write its pending text into its field now (as a post does
    // first), so checks made before a post see what the user typed.
    void updateRecord();
    bool modified() const { return m_modified; }
    void appendRecord(const QVariantList& values);
    // Undoes the last post in memory and returns to the edit or insert state with the values as
    // they were typed. A caller whose transaction rolled back after the post uses it so that the
    // records in memory again match the table and the user keeps his entries.
    void reopenLastPost();
    // Reapplies filter and sort to the records in memory, keeping the current record.
    void refreshView();
    // Removes every record (held changes included) without touching any table.
    void emptyRecords();

    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // Grid access: rows in the current order, including a new record not yet posted.
    int rowCount() const { return viewSize(); }
    int currentRow() const { return m_cur; }
    QVariant rowValue(int row, int fieldIndex) const;
    // rowValue(row, fieldIndex).toDouble() without building the value where it can (footer
    // sums over every row); false for a null value.
    bool rowNumber(int row, int fieldIndex, double* out) const;
    void moveToRow(int row);

    // Held changes (batch updates); see the record set.
    bool batchUpdates() const { return m_batchUpdates; }
    bool hasPendingUpdates() const;
    UpdateStatus updateStatus() const;
    void cancelUpdates();

    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, beforeEdit, afterEdit, beforePost, afterPost;
    Event beforeCancel, afterCancel, beforeDelete, afterDelete, beforeScroll, afterScroll;
    Event onNewRecord;

protected:
    // A record as read stays in the set's cells (`cells` is its row there) until something
    // changes it; from then on, and for every record the program adds, `values` holds it. A
    // record with a held change always has its values.
    struct Row {
        QVector<QVariant> values;
        std::unique_ptr<QVector<QVariant>> original; // as read, while a change is held
        UpdateStatus status = UpdateStatus::Unmodified;
        qint64 id = 0;
        int cells = -1;
    };
    enum class RowChange { Insert, Update, Delete };

    // Fill m_fieldDefs and the records (addStoredRow); the default opens an empty data set on
    // the definitions given by the program.
    virtual void doOpen() {}
    virtual void doClose() {}
    // A record is about to change. `row` is the stored record (null for an insert); `values`
    // holds the new values and may be adjusted (defaults read back). Raising refuses the change.
    // Not called while changes are held as a batch.
    virtual void applyRowChange(RowChange change, const Row* row, QVector<QVariant>& values) {}

    void addStoredRow(QVector<QVariant> values);
    // Stores every record of `cells` (one column per field definition, in order), read lazily
    // in the type of its field.
    void addStoredCells(RecordCells cells);
    void setBatchUpdates(bool on) { m_batchUpdates = on; }
    // The stored records in reading order, held deletions included.
    const std::vector<std::unique_ptr<Row>>& storedRows() const { return m_store; }
    // After a batch was written: forget originals and statuses, drop deleted records.
    void acceptUpdates();
    void setRowValues(Row& row, const QVector<QVariant>& values) { row.values = values; }
    void notify(DataEvent event, Field* field = nullptr, int info = 0);

    // Records a descendant keeps in its own storage and order instead of the rows above (the
    // memory table). Rows are positions in the current order; the new record of an insert is
    // not among them, the data set shows it in between. A record's id stays while it lives.
    class RecordSource {
    public:
        virtual ~RecordSource() = default;
        virtual int count() const = 0;
        virtual QVariant value(int row, int field) const = 0;
        virtual void read(int row, QVector<QVariant>& values) const = 0;
        virtual qint64 recordId(int row) const = 0;
        // The row of a record in the current order; -1 when the order does not show it.
        virtual int rowOf(qint64 id) const = 0;
        virtual Bookmark bookmark(int row) const { return Bookmark{recordId(row)}; }
        // Stores a new record begun in front of `before` (count() when appended) and returns its
        // id; update and remove change a stored record. Raising refuses the change.
        virtual qint64 insert(int before, const QVector<QVariant>& values) = 0;
        virtual void update(qint64 id, const QVector<QVariant>& values) = 0;
        virtual void remove(qint64 id) = 0;
        virtual void clear() = 0;
        // The filter or the sort changed: make the current order again.
        virtual void reorder() = 0;
    };
    // Set before opening, by the descendant that owns the source.
    void setRecordSource(RecordSource* source) { m_source = source; }

    // Open and browsing, before the links hear of it and before afterOpen; raising closes
    // the data set again. doBeforeClose runs first when closing.
    virtual void doAfterOpen() {}
    virtual void doBeforeClose() {}
    // The new record of an insert is set up; runs before onNewRecord.
    virtual void initNewRecord() {}
    // Checks that the field may take a value now and converts it to what the field holds.
    virtual QVariant writableValue(const Field& field, const QVariant& value) const;
    // False refuses edit, insert and delete.
    virtual bool canModify() const { return true; }
    // Whether filter and onFilterRecord accept a record with these values.
    bool acceptValues(const QVector<QVariant>& values);
    bool filterActive() const;
    // The parsed sort: field index and descending, in order.
    const std::vector<std::pair<int, bool>>& sortFields() const { return m_sortFields; }

private:
    friend class Field;
    friend class DataSource;
    friend class FilterExpression;

    void createFields();
    void checkActive() const;
    void loadBuffer();
    void setState(DataSetState state);
    void setFieldValue(Field& field, const QVariant& value);
    const QVariant& bufferValue(int index) const;
    void beginInsert(bool atEnd);
    void rebuildView(Row* keep);
    bool acceptRow(const Row& row);
    void scrolled(int oldRow);
    std::vector<int> resolveFields(const QString& names) const;
    std::vector<std::pair<int, bool>> parseSort(const QString& sortText) const;
    int findRow(const QString& keyFields, const QVariant& keyValues, LocateOptions options);
    void removeStored(Row* row);
    QVariant cellValue(const Row& row, int field) const;
    void readRow(const Row& row, QVector<QVariant>& values) const;
    // The record's values in `values` from now on (before it changes).
    Row& materialize(Row& row) const;
    int viewSize() const
    {
        return m_source ? m_source->count() + (m_pendingRow >= 0 ? 1 : 0) : int(m_view.size());
    }
    // The source's row of a view row other than the new record's.
    int sourceRow(int row) const { return m_pendingRow >= 0 && row > m_pendingRow ? row - 1 : row; }
    void reorderSource(qint64 keepId);
    void postToSource();
    void abortOpen();

    QList<FieldDef> m_fieldDefs;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<std::unique_ptr<Row>> m_store;
    RecordCells m_cells; // the records as read; Row::cells points in
    std::vector<FieldType> m_cellTypes; // each field's type, as its cells are read
    std::vector<Row*> m_view;
    int m_cur = -1;
    bool m_bof = true;
    bool m_eof = true;
    DataSetState m_state = DataSetState::Inactive;
    QVector<QVariant> m_buf;
    std::unique_ptr<Row> m_pending; // the new record while inserting
    struct LastPost {
        Row* row = nullptr;
        bool inserted = false;
        QVector<QVariant> typed;  // the buffer as the user left it
        QVector<QVariant> before; // the stored values before an edit
        UpdateStatus status = UpdateStatus::Unmodified;
        bool hadOriginal = false;
    } m_lastPost;
    const QVector<QVariant>* m_testing = nullptr; // record under the filter test
    bool m_modified = false;
    bool m_batchUpdates = false;
    qint64 m_nextId = 1;
    QString m_filterText;
    bool m_filtered = false;
    std::unique_ptr<FilterExpression> m_filter;
    QString m_sortText;
    std::vector<std::pair<int, bool>> m_sortFields; // field index, descending
    int m_disableCount = 0;
    std::vector<DataSource*> m_sources;
    RecordSource* m_source = nullptr;
    int m_pendingRow = -1;  // the new record's row, with a record source
    qint64 m_editId = -1;   // the record being edited, with a record source
};

} // namespace db

Q_DECLARE_OPERATORS_FOR_FLAGS(db::LocateOptions)
