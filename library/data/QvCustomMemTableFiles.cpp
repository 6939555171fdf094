// The memory table's file operations: the frames around the text and binary readers and
// writers, and the rollback that leaves the table as it was when a file cannot be read.

#include "library/data/QvCustomMemTable.h"

#include "library/data/MemRecordStore.h"
#include "library/data/MemTableBinaryFile.h"
#include "library/data/MemTableTextFile.h"
#include "library/data/QvIndexes.h"

#include <QBuffer>
#include <QFile>
#include <algorithm>

namespace qv {

// The state a load can fall back to. There are two ways back: if the definitions were replaced,
// the old store is put back whole through oldStore; if the store stayed, the slots listed in added
// are released. Record contents are therefore never copied here, only definitions, settings and
// index orders.
struct TQvCustomMemTable::Snapshot {
    bool wasActive = false;
    // Identifies the current record by id, because its row number may differ once the view has
    // been rebuilt; -1 when the table was closed.
    qint64 currentId = -1;
    int currentRow = -1;
    bool persistent = false;
    bool enableIndexes = true;
    QList<db::FieldDef> fieldDefs;
    QList<TQvFieldDef> defs;
    QList<TQvIndexDef> indexDefs;
    QString indexFieldNames;
    QString indexName;
    QString currentIndex;
    // A full copy of one index's slot list and its two order flags, so a rollback restores the
    // exact order without sorting again.
    struct IndexState {
        QString name;
        std::vector<qint32> entries;
        bool ordered;
        bool slotOrdered;
    };
    std::vector<IndexState> indexes;
    struct FieldProps {
        QString label;
        int width;
        bool visible, readOnly, required;
        QString displayFormat, editFormat;
    };
    QList<FieldProps> fields;
    // The records of before, when the file's definitions replaced the table's.
    std::shared_ptr<MemRecordStore> oldStore;
    // Also set for a table attached to another one. Such a table keeps the shared store, so
    // oldStore stays null and the rollback goes by the added slots.
    bool defsReplaced = false;
    // Slots the read added to a store that stays.
    std::vector<int> added;
};

// Fills one flag per field, in field order. The kind of field picks the flag that admits it, then
// visibility can only take it out again: a hidden blob field needs both mtfSaveBlobs and
// mtfSaveNonVisible.
void TQvCustomMemTable::saveFlags(TQvMemTableSaveFlags flags, std::vector<bool>& saved) const
{
    using Flag = TQvMemTableSaveFlag;
    saved.assign(size_t(fieldCount()), false);
    for (int i = 0; i < fieldCount(); ++i) {
        const db::Field* f = field(i);
        bool flag = false;
        if (isBlobFieldType(fieldType(i))) flag = flags.testFlag(Flag::mtfSaveBlobs);
        else flag = flags.testFlag(Flag::mtfSaveData); // every field here is a data field
        if (!f->visible() && !flags.testFlag(Flag::mtfSaveNonVisible)) flag = false;
        saved[size_t(i)] = flag;
    }
}

// ---- Writers ----------------------------------------------------------------------------

void TQvCustomMemTable::writeFrame(QIODevice& target, TQvMemTableSaveFlags flags, bool text)
{
    if (!isActive()) throw db::DbError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    checkBrowseMode();
    // The record is remembered by id because switching the filter off and on renumbers the rows.
    const qint64 keep = recordIdAt(currentRow());
    // With mtfSaveFiltered the filter is lifted during the write, so records it hides are written
    // too. Without an active filter there is nothing to lift or to put back.
    const bool unfilter = flags.testFlag(TQvMemTableSaveFlag::mtfSaveFiltered) && filtered();
    disableControls();
    std::exception_ptr failure;
    try {
        if (unfilter) setFiltered(false);
        // The whole output is built in memory first, so an error in the format writer comes before
        // this function has written anything to the target.
        const QByteArray out = text ? MemTableTextFile::write(*this, flags) : MemTableBinaryFile::write(*this, flags);
        // The handler gets the finished bytes as a readable device and does the writing to the
        // target itself.
        if (OnCompressSave) {
            QByteArray plainBytes = out;
            QBuffer plain(&plainBytes);
            plain.open(QIODevice::ReadOnly);
            OnCompressSave(plain, target);
        } else if (target.write(out) != out.size()) {
            throw sys::Error(QStringLiteral("Stream write error"));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Every step of the way back runs, whatever failed before it.
    try {
        if (unfilter) setFiltered(true);
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    try {
        const int row = rowOfRecord(keep);
        // A negative row means the record is not in the view; the cursor then stays where the
        // filter change left it.
        if (row >= 0 && row != currentRow()) moveToRow(row);
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    // Reached on success and failure alike, since the errors above were caught; this keeps the
    // call balanced with disableControls. The earliest error is the one rethrown.
    enableControls();
    if (failure) std::rethrow_exception(failure);
}

void TQvCustomMemTable::SaveToStream(QIODevice& stream, TQvMemTableSaveFlags flags)
{
    writeFrame(stream, flags, true);
}

void TQvCustomMemTable::SaveToBinaryStream(QIODevice& stream, TQvMemTableSaveFlags flags)
{
    writeFrame(stream, flags, false);
}

namespace {

// Opens the file or raises with the system's reason. A mode with the write bit reports a file that
// cannot be created, a read-only mode one that cannot be opened.
void openFile(QFile& file, QIODevice::OpenMode mode)
{
    if (file.open(mode)) return;
    if (mode & QIODevice::WriteOnly)
        throw sys::Error(QStringLiteral("Cannot create file \"%1\". %2").arg(file.fileName(), file.errorString()));
    throw sys::Error(QStringLiteral("Cannot open file \"%1\". %2").arg(file.fileName(), file.errorString()));
}

} // namespace

void TQvCustomMemTable::SaveToFile(const QString& fileName, TQvMemTableSaveFlags flags)
{
    QFile file(fileName);
    openFile(file, QIODevice::WriteOnly | QIODevice::Truncate);
    // The handler runs on the open, emptied file before the table writes, so whatever it writes
    // comes ahead of the table's text.
    if (OnSave) OnSave(*this, TQvMemTableStorageType::mtstTextFile, file);
    SaveToStream(file, flags);
}

void TQvCustomMemTable::SaveToBinaryFile(const QString& fileName, TQvMemTableSaveFlags flags)
{
    QFile file(fileName);
    openFile(file, QIODevice::WriteOnly | QIODevice::Truncate);
    if (OnSave) OnSave(*this, TQvMemTableStorageType::mtstBinaryFile, file);
    SaveToBinaryStream(file, flags);
}

// ---- Readers ----------------------------------------------------------------------------

void TQvCustomMemTable::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    openFile(file, QIODevice::ReadOnly);
    // The handler sees the file before the reader does. Bytes it consumes are gone for the load,
    // which continues from the current position.
    if (OnLoad) OnLoad(*this, TQvMemTableStorageType::mtstTextFile, file);
    LoadFromStream(file);
}

void TQvCustomMemTable::LoadFromBinaryFile(const QString& fileName)
{
    QFile file(fileName);
    openFile(file, QIODevice::ReadOnly);
    if (OnLoad) OnLoad(*this, TQvMemTableStorageType::mtstBinaryFile, file);
    LoadFromBinaryStream(file);
}

void TQvCustomMemTable::LoadFromStream(QIODevice& stream)
{
    loadFrame(stream, true);
}

void TQvCustomMemTable::LoadFromBinaryStream(QIODevice& stream)
{
    loadFrame(stream, false);
}

// Copies what a load may change. The lists of index entries grow with the record count, so the
// cost is one slot number per record and index, not the records themselves.
std::unique_ptr<TQvCustomMemTable::Snapshot> TQvCustomMemTable::takeSnapshot() const
{
    auto s = std::make_unique<Snapshot>();
    s->wasActive = isActive();
    s->currentRow = currentRow();
    s->currentId = isActive() ? recordIdAt(currentRow()) : -1;
    s->persistent = Persistent;
    s->enableIndexes = m_enableIndexes;
    s->fieldDefs = fieldDefs();
    s->defs = m_defs;
    s->indexDefs = m_indexDefs;
    s->indexFieldNames = m_indexFieldNames;
    s->indexName = m_indexName;
    // Kept as a name and not a pointer, because the load may free the index object and the
    // rollback looks up its successor.
    s->currentIndex = m_current->name;
    for (int i = 0; i < m_indexes->count(); ++i) {
        const TQvIndex* ix = m_indexes->at(i);
        s->indexes.push_back({ix->name, ix->entries, ix->ordered, ix->slotOrdered});
    }
    for (int i = 0; i < fieldCount(); ++i) {
        const db::Field* f = field(i);
        s->fields.append({f->displayLabel(), f->displayWidth(), f->visible(), f->readOnly(), f->required(),
                          f->displayFormat(), f->editFormat()});
    }
    return s;
}

// Empties the definitions so that a reader can add those from the file. A second call during the
// same load clears them again but leaves oldStore alone, so it still refers to the records from
// before the load.
void TQvCustomMemTable::replaceDefinitions(Snapshot& snapshot)
{
    if (!snapshot.defsReplaced && !m_attachedTo) {
        // The records of before stay in their store until the read has succeeded; tables
        // attached to this one close and take the new store when they open again.
        for (TQvCustomMemTable* t : std::vector<TQvCustomMemTable*>(m_store->tables))
            if (t != this && t->isActive()) t->close();
        // Logging ends here because the new store needs none: a rollback discards it whole instead
        // of releasing single slots.
        m_store->addedLog = nullptr;
        auto& old = m_store->tables;
        old.erase(std::remove(old.begin(), old.end(), this), old.end());
        // The snapshot must take its share before m_store is reassigned, otherwise the old records
        // could be freed with the last reference.
        snapshot.oldStore = m_store;
        m_store = std::make_shared<MemRecordStore>();
        m_store->tables.push_back(this);
    }
    snapshot.defsReplaced = true;
    // A pending edit is dropped and the table closed before the definitions its fields were made
    // from are cleared.
    if (isEditing()) cancel();
    close();
    fieldDefs().clear();
    m_defs.clear();
}

// Adds the definition to both lists so that they run in parallel: the base class gets the mapped
// field type, m_defs keeps the table's own.
void TQvCustomMemTable::addLoadedFieldDef(const TQvFieldDef& def)
{
    db::DataSet::addFieldDef(def.name, dataSetFieldType(def.type), def.size, def.required);
    m_defs.append(def);
}

// Ends the record a reader has just filled. It is kept unless an OnLoadRecord handler turns accept
// off, in which case the edit is cancelled and nothing is stored.
void TQvCustomMemTable::postLoadedRecord()
{
    bool accept = true;
    if (OnLoadRecord) OnLoadRecord(*this, accept);
    if (accept) post();
    else cancel();
}

// Removes every index but the row order, together with the definitions.
void TQvCustomMemTable::dropIndexDefinitions()
{
    if (isActive()) checkBrowseMode();
    if (!m_current->rowOrder) {
        // The current index must be switched before the clear below frees it, or m_current would
        // point to a deleted object.
        m_current = m_indexes->rowOrder();
        m_indexFieldNames.clear();
        m_indexName.clear();
        invalidateView();
    }
    m_indexes->clear();
    // The clear also emptied the row order, so it is filled again from the stored records, in slot
    // order.
    if (isActive()) m_indexes->rowOrder()->rebuild();
    m_indexDefs.clear();
}

// Creates the indexes that are defined but do not exist yet. On a closed table it does nothing.
void TQvCustomMemTable::buildLoadedIndexes()
{
    if (!isActive()) return;
    for (const TQvIndexDef& def : m_indexDefs) {
        if (m_indexes->findByName(def.name)) continue;
        TQvIndex* ix = m_indexes->addFromDefinition(def);
        // A new index counts as ordered only when the store held no records at its creation;
        // otherwise it starts empty and must be filled. For a unique index this can raise on
        // duplicate keys.
        if (!ix->ordered) ix->rebuild();
    }
}

// Runs a reader between a snapshot and either a rollback or a repositioning. Both formats pass
// through here, so they share the same guarantees on failure.
void TQvCustomMemTable::loadFrame(QIODevice& source, bool text)
{
    QByteArray data;
    // The source is read to the end before the snapshot and before any state changes, so an error
    // while reading or decompressing leaves the table untouched.
    if (OnDecompressLoad) {
        QBuffer plain(&data);
        plain.open(QIODevice::WriteOnly);
        OnDecompressLoad(source, plain);
    } else {
        data = source.readAll();
    }
    const std::unique_ptr<Snapshot> snapshot = takeSnapshot();
    Persistent = false;
    // While this is off, the indexes report themselves as not maintained; they are brought up to
    // date once, after the read.
    m_enableIndexes = false;
    m_loading = true;
    disableControls();
    // Points into the snapshot, which lives only as long as this call, so the pointer has to be
    // cleared before returning.
    m_store->addedLog = &snapshot->added;
    std::exception_ptr failure;
    try {
        if (text) MemTableTextFile::read(*this, data, *snapshot);
        else MemTableBinaryFile::read(*this, data, *snapshot);
    } catch (...) {
        failure = std::current_exception();
    }
    // Every step of the way back runs, whatever failed before it.
    m_store->addedLog = nullptr;
    // If the definitions were replaced, m_store is now the new store, so the old one is cleared
    // separately.
    if (snapshot->oldStore) snapshot->oldStore->addedLog = nullptr;
    try {
        // An error in the middle of a record leaves the table editing; that unfinished record is
        // dropped.
        if (isEditing()) cancel();
    } catch (...) {
        if (!failure) failure = std::current_exception();
    }
    m_loading = false;
    // Has to precede UpdateIndexes, because an index asks this switch whether it is maintained.
    m_enableIndexes = snapshot->enableIndexes;
    if (!failure) {
        try {
            // An error here counts as a failed load and takes the rollback below, even though all
            // records were read.
            UpdateIndexes();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (failure) {
        try {
            // An error during the rollback is swallowed so that the caller gets the one that
            // caused it.
            restoreSnapshot(*snapshot);
        } catch (...) {
        }
    } else if (isActive()) {
        try {
            const int n = int(view().size());
            const int row = snapshot->currentRow;
            // New definitions or no earlier row lead to the first record. Otherwise the old row
            // number is used if it still exists: with 5 rows in view, row 3 is taken up again,
            // while row 7 causes no move.
            if (snapshot->defsReplaced || row < 0) first();
            else if (row < n) moveToRow(row);
        } catch (...) {
            // An error while positioning is reported, but the loaded records stay.
            if (!failure) failure = std::current_exception();
        }
    }
    Persistent = snapshot->persistent;
    enableControls();
    if (snapshot->defsReplaced || failure) notify(db::DataEvent::ActiveChanged);
    if (failure) std::rethrow_exception(failure);
}

// Puts the table back in stages that depend on each other: first the store, then definitions, then
// open fields and indexes, and last the saved orders and the cursor.
void TQvCustomMemTable::restoreSnapshot(Snapshot& s)
{
    if (isEditing()) cancel();
    if (s.defsReplaced && s.oldStore) {
        // Closed while the new store is still in place; only then are the stores exchanged.
        close();
        auto& tables = m_store->tables;
        tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
        m_store = s.oldStore;
        m_store->tables.insert(m_store->tables.begin(), this);
    } else if (!s.added.empty()) {
        // Records the read added to a store that stays are taken out of every index again.
        std::vector<bool> added(size_t(m_store->slotCount()), false);
        // One mark per slot, so the passes over the indexes test each entry directly instead of
        // searching the added list.
        for (int slot : s.added)
            if (slot >= 0 && slot < int(added.size())) added[size_t(slot)] = true;
        for (TQvCustomMemTable* t : m_store->tables) {
            for (int i = 0; i < t->m_indexes->count(); ++i) {
                auto& e = t->m_indexes->at(i)->entries;
                // Every table sharing the store may list the added slots, so they leave all those
                // indexes before being released below. No index is left naming a released slot.
                e.erase(std::remove_if(e.begin(), e.end(), [&](qint32 slot) { return added[size_t(slot)]; }), e.end());
            }
            t->invalidateView();
        }
        // Released last added first.
        for (auto it = s.added.rbegin(); it != s.added.rend(); ++it) m_store->release(*it);
    }
    const bool defsChanged = s.defsReplaced;
    if (defsChanged) {
        if (isActive()) close();
        fieldDefs() = s.fieldDefs;
        m_defs = s.defs;
    }
    m_indexDefs = s.indexDefs;
    // Both names stay empty while the table opens and its indexes are built; the saved ones return
    // at the end, when the indexes exist.
    m_indexFieldNames.clear();
    m_indexName.clear();
    if (s.wasActive && !isActive()) {
        // Raised for this one open and lowered on both ways out, so no later open finds it set.
        m_reuseStore = true;
        try {
            open();
        } catch (...) {
            m_reuseStore = false;
            throw;
        }
        m_reuseStore = false;
    } else if (isActive()) {
        // The table stayed open, but the read may have dropped its indexes, so they are built from
        // the restored definitions.
        buildIndexes();
    }
    if (isActive()) {
        for (const Snapshot::IndexState& state : s.indexes) {
            TQvIndex* ix = m_indexes->findByName(state.name);
            if (!ix) continue;
            // Overwrites whatever order was just built. The saved slots are valid again, because
            // the store now holds the records of before.
            ix->entries = state.entries;
            ix->ordered = state.ordered;
            ix->slotOrdered = state.slotOrdered;
        }
        m_current = m_indexes->findByName(s.currentIndex);
        // The row order stands in when no index has the saved name.
        if (!m_current) m_current = m_indexes->rowOrder();
        // Reopening after changed definitions gives new fields, so their display settings are
        // copied back by position.
        if (defsChanged)
            for (int i = 0; i < fieldCount() && i < s.fields.size(); ++i) {
                db::Field* f = field(i);
                const Snapshot::FieldProps& p = s.fields[i];
                f->setDisplayLabel(p.label);
                f->setDisplayWidth(p.width);
                f->setVisible(p.visible);
                f->setReadOnly(p.readOnly);
                f->setRequired(p.required);
                f->setDisplayFormat(p.displayFormat);
                f->setEditFormat(p.editFormat);
            }
    }
    m_indexFieldNames = s.indexFieldNames;
    m_indexName = s.indexName;
    if (isActive()) {
        invalidateView();
        refreshView();
        // Looked up by id in the refreshed view; without a match the cursor is not moved.
        const int row = rowOfRecord(s.currentId);
        if (row >= 0) moveToRow(row);
    }
}

} // namespace qv
