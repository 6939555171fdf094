#pragma once
// The memory table: a data set whose records live in memory in fixed-size blocks, walked in the
// order of its current index, with unique and case-insensitive indexes, key search, filters,
// master/detail links, attached tables that share its records, record copies from any data
// set, and two file formats (GBK text and "TPF0" binary). Grids, sum lists and reports show it
// like any other data set.
//
// What it keeps true:
// - Every index of every table sharing the records follows each post and delete; a post that
//   would break a unique index is refused before anything changes.
// - A file that cannot be read (truncated, malformed, an unknown field type) raises a clear
//   error and leaves the table as it was before the load: definitions, records, indexes and
//   position.
// - Bookmarks and RecNo are positions in the current order.

#include "library/data/MemTableTypes.h"
#include "platform/db/DataLink.h"
#include "platform/db/DataSet.h"

#include <QIODevice>
#include <functional>
#include <memory>

namespace qv {

class MemRecordStore;
class TQvIndex;
class TQvIndexes;
class TQvBlobStream;
class MemTableTextFile;
class MemTableBinaryFile;

class TQvCustomMemTable : public db::DataSet {
public:
    TQvCustomMemTable();
    ~TQvCustomMemTable() override;

    // Definitions. The data set's own addFieldDef works too (its types map to the table's).
    using db::DataSet::addFieldDef;
    void addFieldDef(const QString& name, TFieldType type, int size = 0, bool required = false);
    // The table's own definitions, in step with fieldDefs() once open.
    const QList<TQvFieldDef>& memFieldDefs() const { return m_defs; }
    TFieldType fieldType(int fieldIndex) const;
    QList<TQvIndexDef>& IndexDefs() { return m_indexDefs; }
    void SetIndexDefs(const QList<TQvIndexDef>& defs) { m_indexDefs = defs; }
    void addIndexDef(const QString& name, const QString& fields, TIndexOptions options = {});

    // Closed table only: re-creates the fields from the definitions (or the definitions from
    // the fields); true when the table has an AutoInc field.
    bool CreateTable();
    // Cancels a pending edit and frees every record.
    void EmptyTable();
    // Closed table only: forgets the fields and their display properties.
    void DeleteFields();

    // Record layout of an open table.
    int RecordSize() const;
    int FieldOffset(int fieldIndex) const;
    int FieldDataSize(int fieldIndex) const;
    // The slot of the current record (-1 without one); slots are reused after deletes.
    int CurrentSlot() const;

    // Indexes.
    QString IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString& names);
    QString IndexName() const { return m_indexName; }
    void SetIndexName(const QString& name);
    bool EnableIndexes() const { return m_enableIndexes; }
    void SetEnableIndexes(bool on) { m_enableIndexes = on; }
    void UpdateIndexes();
    TQvIndexes& Indexes() const { return *m_indexes; }
    TQvIndex* CurrentIndex() const { return m_current; }
    bool RecalcOnIndex = false;
    QString SortFields;
    TQvMemTableCompareOptions SortOptions;

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on) { m_readOnly = on; }

    // Attached tables share the records of their target and keep their own indexes and cursor.
    TQvCustomMemTable* AttachedTo() const { return m_attachedTo; }
    void SetAttachedTo(TQvCustomMemTable* target);
    bool AttachedAutoRefresh = true;

    // Master/detail: the table shows the records whose leading key fields of the current
    // index equal the master fields (separated by ';') of the master's current record.
    db::DataSource* MasterSource() const;
    void SetMasterSource(db::DataSource* source);
    QString MasterFields() const { return m_masterFields; }
    void SetMasterFields(const QString& fields);

    // The data set's operations with the table's rules (see the engine's header comment).
    bool locate(const QString& keyFields, const QVariant& keyValues,
                db::LocateOptions options = {}) override;
    QVariant lookup(const QString& keyFields, const QVariant& keyValues,
                    const QString& resultFields) override;
    void setRecNo(int recNo) override;
    void gotoBookmark(const db::Bookmark& bookmark) override;
    bool bookmarkValid(const db::Bookmark& bookmark) const override;

    // Copies Source's records into Dest by field name; this table's load and save events
    // fire. Returns the records appended (posted or refused); Limit > 0 stops after that many.
    int CopyRecords(db::DataSet* source, TQvCustomMemTable* dest, int limit = 0);
    // The same with this table's scroll, insert, edit, post and delete events held back.
    int CopyRecordsQuiet(db::DataSet* source, TQvCustomMemTable* dest, int limit = 0);

    // Files.
    void SaveToFile(const QString& fileName, TQvMemTableSaveFlags flags);
    void LoadFromFile(const QString& fileName);
    void SaveToBinaryFile(const QString& fileName, TQvMemTableSaveFlags flags);
    void LoadFromBinaryFile(const QString& fileName);
    void SaveToStream(QIODevice& stream, TQvMemTableSaveFlags flags);
    void LoadFromStream(QIODevice& stream);
    void SaveToBinaryStream(QIODevice& stream, TQvMemTableSaveFlags flags);
    void LoadFromBinaryStream(QIODevice& stream);
    bool Persistent = false;
    QString PersistentFile;
    TQvMemTableSaveFlags PersistentSaveOptions = TQvMemTableSaveFlag::mtfSaveData
                                                 | TQvMemTableSaveFlag::mtfSaveNonVisible;
    TQvMemTableSaveFormat PersistentSaveFormat = TQvMemTableSaveFormat::mtsfBinary;
    TQvMemTableSaveFlags CommaTextOptions = TQvMemTableSaveFlag::mtfSaveData;
    bool IsLoading() const { return m_loading; }

    // A stream over a blob field of the current record; one opened for writing stores its
    // bytes into the field when it is destroyed.
    std::unique_ptr<TQvBlobStream> CreateBlobStream(db::Field* field, QIODevice::OpenMode mode);

    std::function<void(TQvCustomMemTable&, bool& accept)> OnLoadRecord, OnSaveRecord;
    std::function<void(TQvCustomMemTable&, int fieldNo, db::Field*)> OnLoadField, OnSaveField;
    std::function<void(QIODevice& uncompressed, QIODevice& compressed)> OnCompressSave, OnCompressBlobStream;
    std::function<void(QIODevice& compressed, QIODevice& decompressed)> OnDecompressLoad, OnDecompressBlobStream;
    std::function<void(TQvCustomMemTable&, TQvMemTableStorageType, QIODevice&)> OnSave, OnLoad;

protected:
    void doOpen() override;
    void doClose() override;
    void doAfterOpen() override;
    void doBeforeClose() override;
    void initNewRecord() override;
    QVariant writableValue(const db::Field& field, const QVariant& value) const override;
    bool canModify() const override;

private:
    friend class TQvIndex;
    friend class TQvBlobStream;
    friend class MemTableTextFile;
    friend class MemTableBinaryFile;
    class Rows;
    class MasterLink;
    struct Snapshot;

    void syncDefs();
    void layOut();
    std::vector<int> resolveKeyFields(const QString& names) const;
    void buildIndexes();
    void selectIndex(TQvIndex* index);
    void refreshAttached();
    std::vector<TQvCustomMemTable*> sharingTables() const;
    bool masterActive() const;
    bool viewActive() const;
    const std::vector<qint32>& view() const;
    int slotAt(int row) const { return view()[size_t(row)]; }
    int rowOfSlot(int slot) const;
    // The slot of a record id; -1 when that record is gone.
    int liveSlot(qint64 id) const;
    qint64 recordIdAt(int row) const;
    int rowOfRecord(qint64 id) const;
    void buildMasterKey();
    void invalidateView();
    bool accept(int slot);
    void masterChanged();
    void linkChanged();
    // Key records: the values put into the key fields; false when a value does not convert.
    bool buildKey(QByteArray& key, const std::vector<int>& fields, const QVariantList& values) const;
    QVariantList keyValues(const std::vector<int>& fields, const QVariant& values) const;
    int search(const std::vector<int>& fields, const QVariant& values, TQvMemTableCompareOptions options);
    std::vector<int> parseFieldList(const QString& names) const;
    QVariant convertValue(const db::Field& field, const QVariant& value) const;
    int copyRecords(db::DataSet* source, TQvCustomMemTable* dest, int limit);

    // Records.
    qint64 storeRecord(int before, const QVector<QVariant>& values);
    void updateRecord(qint64 id, const QVector<QVariant>& values);
    void removeRecord(qint64 id);
    void clearRecords();
    void encode(QByteArray& rec, const QVector<QVariant>& values) const;
    void checkUnique(const QByteArray& rec, int self, bool withAttached) const;

    void removeSlot(int slot);

    // Files.
    void writeFrame(QIODevice& target, TQvMemTableSaveFlags flags, bool text);
    void loadFrame(QIODevice& source, bool text);
    void saveFlags(TQvMemTableSaveFlags flags, std::vector<bool>& saved) const;
    std::unique_ptr<Snapshot> takeSnapshot() const;
    void restoreSnapshot(Snapshot& snapshot);
    // Steps of the readers: new definitions replace the table (its records set aside until
    // the read succeeds), index definitions are dropped and built again.
    void replaceDefinitions(Snapshot& snapshot);
    void addLoadedFieldDef(const TQvFieldDef& def);
    // A record a reader filled: OnLoadRecord decides whether it is posted or cancelled.
    void postLoadedRecord();
    void dropIndexDefinitions();
    void buildLoadedIndexes();

    QList<TQvFieldDef> m_defs;
    QList<TQvIndexDef> m_indexDefs;
    std::shared_ptr<MemRecordStore> m_store;
    std::unique_ptr<TQvIndexes> m_indexes;
    TQvIndex* m_current = nullptr;
    TQvIndex* m_switchTo = nullptr; // the index a running refresh switches to
    std::unique_ptr<Rows> m_rows;
    std::unique_ptr<MasterLink> m_masterLink;
    QString m_masterFields;
    QByteArray m_masterKey;
    int m_masterCount = 0;
    bool m_masterKeyValid = false;
    TQvCustomMemTable* m_attachedTo = nullptr;
    QString m_indexFieldNames;
    QString m_indexName;
    bool m_enableIndexes = true;
    bool m_readOnly = false;
    bool m_loading = false;
    bool m_reuseStore = false;
    mutable std::vector<qint32> m_view;
    mutable bool m_viewDirty = true;
    mutable int m_hintSlot = -1;
    mutable int m_hintRow = -1;
};

} // namespace qv
