/*
 * Implements a data set whose records live in a MemRecordStore that attached tables share, while
 * each table has its own indexes made of slot numbers. The base class reads and writes through
 * Rows, which turns row numbers into slots and passes changes to storeRecord, updateRecord and
 * removeRecord. Those change the store, bring the indexes of the sharing tables up to date and
 * invalidate their views. The visible rows are the current index's entries, or a copy narrowed by
 * master key and filter and then sorted. Opening must fix the definitions and the record layout
 * before the indexes are built.
 */
#include "library/data/QvCustomMemTable.h"

#include "library/data/MemFieldText.h"
#include "library/data/MemRecordStore.h"
#include "library/data/QvBlobStream.h"
#include "library/data/QvIndexes.h"
#include "platform/db/SqlValue.h"
#include "platform/sys/Gbk.h"

#include <QFile>
#include <algorithm>
#include <cstring>

namespace qv {

namespace {

// A record id holds the slot in its low 32 bits and the slot's sequence number above them.
// Sequence 3 in slot 5 gives 3 * 4294967296 + 5 = 12884901893.
constexpr qint64 SlotMask = 0xFFFFFFFF;

// Decides which fields may stand in an index or in a search list; resolveKeyFields refuses the
// types that end in the default branch, blobs and memos among them.
bool isKeyType(TFieldType t)
{
    using T = TFieldType;
    switch (t) {
    case T::ftString: case T::ftSmallint: case T::ftInteger: case T::ftWord: case T::ftBoolean:
    case T::ftFloat: case T::ftCurrency: case T::ftBCD: case T::ftDate: case T::ftTime:
    case T::ftDateTime: case T::ftBytes: case T::ftAutoInc: case T::ftFixedChar:
    case T::ftWideString: case T::ftLargeint: case T::ftADT: case T::ftArray:
        return true;
    default:
        return false;
    }
}

// The display width a field has when its definition gives none.
int defaultDisplayWidth(TFieldType t, int size)
{
    using T = TFieldType;
    switch (t) {
    // Only text types take their width from the size; the numbers below are fixed, such as 11 for
    // an integer, enough for -2147483648.
    case T::ftString: case T::ftFixedChar: case T::ftWideString: return size;
    case T::ftSmallint: case T::ftWord: return 6;
    case T::ftInteger: case T::ftAutoInc: return 11;
    case T::ftLargeint: return 15;
    case T::ftBoolean: return 5;
    case T::ftDateTime: return 18;
    default: return 10;
    }
}

// Gives the limits that convertValue enforces. For a type without limits here it returns false and
// leaves lo and hi untouched.
bool rangeOf(TFieldType t, qint64* lo, qint64* hi)
{
    switch (t) {
    case TFieldType::ftSmallint: *lo = -32768; *hi = 32767; return true;
    case TFieldType::ftWord: *lo = 0; *hi = 65535; return true;
    case TFieldType::ftInteger:
    // The lower limit is a subtraction because the literal 2147483648 does not fit an int.
    case TFieldType::ftAutoInc: *lo = -2147483647 - 1; *hi = 2147483647; return true;
    default: return false;
    }
}

} // namespace

// The rows of the current order as the data set sees them.
class TQvCustomMemTable::Rows : public RecordSource {
public:
    explicit Rows(TQvCustomMemTable* table) : t(table) {}

    int count() const override { return int(t->view().size()); }
    QVariant value(int row, int field) const override
    {
        // Rows and fields past the end read as null, so a caller holding an outdated row number
        // gets an empty value and no access outside the store.
        if (row < 0 || row >= count() || field >= int(t->m_store->fields().size())) return QVariant();
        return t->m_store->value(t->m_store->record(t->slotAt(row)), field);
    }
    void read(int row, QVector<QVariant>& values) const override
    {
        if (row < 0 || row >= count()) {
            // The caller still gets one null for each field, not an empty vector.
            values = QVector<QVariant>(t->fieldCount());
            return;
        }
        t->m_store->read(t->m_store->record(t->slotAt(row)), values);
    }
    qint64 recordId(int row) const override
    {
        if (row < 0 || row >= count()) return -1;
        const int slot = t->slotAt(row);
        return (qint64(t->m_store->sequence(slot)) << 32) | slot;
    }
    int rowOf(qint64 id) const override
    {
        const int slot = t->liveSlot(id);
        // A live record can also give -1 here, when the master link or the filter hides it.
        return slot < 0 ? -1 : t->rowOfSlot(slot);
    }
    // Bookmarks count from 1 and name a position in the current order, not a record; gotoBookmark
    // takes the 1 off again.
    db::Bookmark bookmark(int row) const override { return db::Bookmark{row + 1}; }
    qint64 insert(int before, const QVector<QVariant>& values) override { return t->storeRecord(before, values); }
    void update(qint64 id, const QVector<QVariant>& values) override { t->updateRecord(id, values); }
    void remove(qint64 id) override { t->removeRecord(id); }
    void clear() override { t->clearRecords(); }
    void reorder() override
    {
        // selectIndex leaves the wanted index in m_switchTo. It is cleared first so that the
        // switch happens once, and the master key is dropped because it was built for the key
        // fields of the old index.
        if (t->m_switchTo) {
            TQvIndex* ix = t->m_switchTo;
            t->m_switchTo = nullptr;
            t->m_current = ix;
            t->m_indexFieldNames = ix->rowOrder ? QString() : ix->fieldNames;
            t->m_indexName = ix->rowOrder ? QString() : ix->name;
            t->m_masterKeyValid = false;
        }
        t->invalidateView();
    }

private:
    TQvCustomMemTable* t;
};

// Listens to the master data set and has the detail table rebuild its key and rows when the master
// opens, closes, scrolls or changes a linked field.
class TQvCustomMemTable::MasterLink : public db::DataLink {
public:
    explicit MasterLink(TQvCustomMemTable* table) : t(table) {}

protected:
    void activeChanged() override { t->masterChanged(); }
    void dataSetChanged() override { t->masterChanged(); }
    void dataSetScrolled(int) override { t->masterChanged(); }
    void recordChanged(db::Field* field) override
    {
        // A null field stands for a change that is not tied to one field, so it counts as a change
        // of the link.
        if (!field) return t->masterChanged();
        // Only the fields named in the link matter; with "ID; Name" an edit of a price leaves the
        // detail rows alone.
        for (const QString& name : t->m_masterFields.split(u';', Qt::SkipEmptyParts))
            if (name.trimmed().compare(field->fieldName(), Qt::CaseInsensitive) == 0) return t->masterChanged();
    }

private:
    TQvCustomMemTable* t;
};

TQvCustomMemTable::TQvCustomMemTable()
    : m_store(std::make_shared<MemRecordStore>()), m_indexes(std::make_unique<TQvIndexes>(this)),
      m_rows(std::make_unique<Rows>(this)), m_masterLink(std::make_unique<MasterLink>(this))
{
    // From here on m_current points to an index at all times, which is why the code below uses it
    // without a null check. Whatever clears the index list must set it back to the row order.
    m_current = m_indexes->rowOrder();
    m_store->tables.push_back(this);
    setRecordSource(m_rows.get());
}

TQvCustomMemTable::~TQvCustomMemTable()
{
    // Saving comes first, while the table is still active and its records, indexes and
    // registration are intact.
    if (isActive() && Persistent && !PersistentFile.isEmpty()) {
        // A persistent table keeps its records when its window goes; nothing may escape here.
        try {
            doBeforeClose();
        } catch (...) {
        }
    }
    // Cutting the link now keeps later events of the master from reaching a table that is being
    // taken apart.
    m_masterLink->setDataSource(nullptr);
    auto& tables = m_store->tables;
    tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
    // Tables attached to this one keep the store alive through their shared pointer. With the
    // pointer to this table gone they count as its owners, so closing one of them clears the
    // records.
    for (TQvCustomMemTable* t : tables)
        if (t->m_attachedTo == this) t->m_attachedTo = nullptr;
    // The base class must let go of m_rows before that member is destroyed.
    setRecordSource(nullptr);
}

// ---- Definitions and layout -------------------------------------------------------------

void TQvCustomMemTable::addFieldDef(const QString& name, TFieldType type, int size, bool required)
{
    // Both definition lists must have equal length before each grows by one, because position i
    // has to mean the same field in both.
    syncDefs();
    db::DataSet::addFieldDef(name, dataSetFieldType(type), size, required);
    TQvFieldDef def;
    def.name = name;
    def.type = type;
    def.size = size;
    def.required = required;
    m_defs.append(def);
}

void TQvCustomMemTable::addIndexDef(const QString& name, const QString& fields, TIndexOptions options)
{
    // Only notes the definition; the index itself is made by buildIndexes when the table opens or
    // by UpdateIndexes on an open table.
    m_indexDefs.append(TQvIndexDef{name, fields, options});
}

TFieldType TQvCustomMemTable::fieldType(int fieldIndex) const
{
    return fieldIndex >= 0 && fieldIndex < m_defs.size() ? m_defs[fieldIndex].type : TFieldType::ftUnknown;
}

// The data set's definitions may have been changed directly (its addFieldDef, or a loader
// that clears them): the table's own definitions follow them, keeping the table's type and
// display properties where name and kind still match.
void TQvCustomMemTable::syncDefs()
{
    QList<TQvFieldDef> defs;
    const QList<db::FieldDef>& base = fieldDefs();
    for (int i = 0; i < base.size(); ++i) {
        const db::FieldDef& d = base[i];
        TQvFieldDef m;
        // Definitions are matched by position. If A is put in front of B and C, no position
        // matches any more and all three get the default type of their kind and lose their display
        // settings.
        if (i < m_defs.size() && m_defs[i].name.compare(d.name, Qt::CaseInsensitive) == 0
            && dataSetFieldType(m_defs[i].type) == d.type) {
            m = m_defs[i];
        } else {
            m.type = memFieldType(d.type);
        }
        // Name, size and required flag come from the data set in either case, so a changed size is
        // taken over even when the rest is kept.
        m.name = d.name;
        m.size = d.size;
        m.required = d.required;
        defs.append(m);
    }
    m_defs = defs;
}

void TQvCustomMemTable::layOut()
{
    std::vector<MemField> fields;
    for (const TQvFieldDef& d : m_defs) {
        // Every type is checked before the store is touched, so an unsupported one leaves the old
        // layout standing.
        if (!isSupportedFieldType(d.type)) {
            const QString display = d.displayLabel.isEmpty() ? d.name : d.displayLabel;
            throw EMemTableError(QStringLiteral("Fielddef %1 (%2) Datatype %3 not supported.)")
                                     .arg(d.name, display).arg(int(d.type)));
        }
        MemField f;
        f.type = d.type;
        f.size = d.size;
        fields.push_back(f);
    }
    if (m_attachedTo) {
        // An attached table uses the layout its target has set. It sets one itself only while the
        // target is closed and the store holds no live record that could be in the old layout.
        if (m_store->liveCount() == 0 && !m_attachedTo->isActive()) m_store->setLayout(std::move(fields));
        return;
    }
    // With this flag set the store stays exactly as it is, layout and records included.
    if (m_reuseStore) return;
    // Attached tables follow a new layout only by opening again.
    for (TQvCustomMemTable* t : std::vector<TQvCustomMemTable*>(m_store->tables))
        if (t != this && t->isActive()) t->close();
    m_store->setLayout(std::move(fields));
}

std::vector<int> TQvCustomMemTable::resolveKeyFields(const QString& names) const
{
    // The result follows the order of the names, not of the fields: with fields ID, Name, Date the
    // text "Date; ID" gives 2, 0. Names are trimmed and compared without case, and an empty text
    // gives an empty list.
    std::vector<int> out;
    for (const QString& part : names.split(u';', Qt::SkipEmptyParts)) {
        const QString n = part.trimmed();
        int found = -1;
        for (int i = 0; i < m_defs.size(); ++i)
            if (m_defs[i].name.compare(n, Qt::CaseInsensitive) == 0) {
                found = i;
                break;
            }
        if (found < 0) {
            const QString owner = name.isEmpty() ? QString() : name + QStringLiteral(": ");
            throw db::DbError(owner + QStringLiteral("Field '%1' not found").arg(n));
        }
        if (!isKeyType(m_defs[found].type)) {
            const QString label = m_defs[found].displayLabel.isEmpty() ? m_defs[found].name : m_defs[found].displayLabel;
            throw db::DbError(QStringLiteral("Can't index on field %1").arg(label));
        }
        out.push_back(found);
    }
    return out;
}

std::vector<int> TQvCustomMemTable::parseFieldList(const QString& names) const
{
    std::vector<int> out = resolveKeyFields(names);
    // A text such as ";" has no names in it and ends here too, so a search has at least one field
    // to compare.
    if (out.empty()) throw EMemTableError(QStringLiteral("There must be at least one field"));
    return out;
}

void TQvCustomMemTable::buildIndexes()
{
    m_indexes->clear();
    // The old current index went with the list, so the pointer is set to the row order before
    // anything reads it.
    m_current = m_indexes->rowOrder();
    m_indexes->rowOrder()->rebuild();
    for (const TQvIndexDef& def : m_indexDefs) {
        TQvIndex* ix = m_indexes->addFromDefinition(def);
        // An index that is already in order after being added is not built a second time.
        if (!ix->ordered) ix->rebuild();
    }
}

void TQvCustomMemTable::doOpen()
{
    if (m_attachedTo) {
        TQvCustomMemTable* target = m_attachedTo;
        // A closed target may have definitions that were changed since its last open, so they are
        // brought up to date before being copied. An open target's definitions already match its
        // records.
        if (!target->isActive()) target->syncDefs();
        m_defs = target->m_defs;
        fieldDefs() = target->fieldDefs();
        // The target may have moved to another store since it was attached; this table then leaves
        // the old store's list and joins the new one.
        if (m_store != target->m_store) {
            auto& old = m_store->tables;
            old.erase(std::remove(old.begin(), old.end(), this), old.end());
            m_store = target->m_store;
            m_store->tables.push_back(this);
        }
    } else {
        syncDefs();
    }
    // The data set's definitions take the table's rules: sizes only for texts and bytes.
    QList<db::FieldDef>& base = fieldDefs();
    for (int i = 0; i < m_defs.size(); ++i) base[i].type = dataSetFieldType(m_defs[i].type);
    // The layout must be in place before the indexes are built, since building them reads fields
    // out of the records.
    layOut();
    buildIndexes();
    m_masterKeyValid = false;
    // A switch left over from before would point to an index that buildIndexes has just removed.
    m_switchTo = nullptr;
    invalidateView();
}

void TQvCustomMemTable::doAfterOpen()
{
    for (int i = 0; i < fieldCount() && i < m_defs.size(); ++i) {
        const TQvFieldDef& d = m_defs[i];
        db::Field* f = field(i);
        if (!d.displayLabel.isEmpty()) f->setDisplayLabel(d.displayLabel);
        // A width in the definition wins; 0 or less means that the type's default is used.
        f->setDisplayWidth(d.displayWidth > 0 ? d.displayWidth : defaultDisplayWidth(d.type, d.size));
        f->setReadOnly(d.readOnly);
        f->setVisible(d.visible);
        if (d.type == TFieldType::ftDate) f->setDisplayFormat(QStringLiteral("yyyy-mm-dd"));
        if (d.type == TFieldType::ftTime) {
            f->setDisplayFormat(QStringLiteral("hh:nn:ss"));
            f->setEditFormat(QStringLiteral("hh:nn:ss"));
        }
    }
    if (!m_indexFieldNames.isEmpty()) {
        // The name is taken out of the property before it is set again, so the property stays
        // empty if no index fits and is filled by the switch itself if one does.
        const QString names = m_indexFieldNames;
        m_indexFieldNames.clear();
        SetIndexFieldNames(names);
    } else if (!m_indexName.isEmpty()) {
        const QString n = m_indexName;
        m_indexName.clear();
        SetIndexName(n);
    } else if (m_attachedTo) {
        UpdateIndexes();
    }
    // Without a file, as on the first run, the table simply opens empty. Loading comes last
    // because it needs an open table with its fields and order ready.
    if (Persistent && !PersistentFile.isEmpty() && QFile::exists(PersistentFile)) {
        if (PersistentSaveFormat == TQvMemTableSaveFormat::mtsfBinary) LoadFromBinaryFile(PersistentFile);
        else LoadFromFile(PersistentFile);
        first();
    }
}

void TQvCustomMemTable::doBeforeClose()
{
    // Saving belongs before the close because doClose clears the records. The order in the file is
    // left to the save routines.
    if (!Persistent || PersistentFile.isEmpty()) return;
    QFile::remove(PersistentFile);
    if (PersistentSaveFormat == TQvMemTableSaveFormat::mtsfBinary)
        SaveToBinaryFile(PersistentFile, PersistentSaveOptions);
    else
        SaveToFile(PersistentFile, PersistentSaveOptions);
}

void TQvCustomMemTable::doClose()
{
    // The records of an attached table belong to its target and stay when only the attached one
    // closes.
    if (!m_attachedTo) clearRecords();
    m_indexes->clear();
    m_current = m_indexes->rowOrder();
    m_masterKeyValid = false;
    invalidateView();
}

bool TQvCustomMemTable::CreateTable()
{
    if (isActive()) throw db::DbError(QStringLiteral("Cannot perform this operation on an open dataset"));
    syncDefs();
    if (m_defs.isEmpty()) {
        // Definitions from the fields a previous open left (none survive a close here).
        for (int i = 0; i < fieldCount(); ++i) {
            const db::Field* f = field(i);
            addFieldDef(f->fieldName(), memFieldType(f->dataType()), f->size(), f->required());
        }
    }
    QList<db::FieldDef>& base = fieldDefs();
    for (int i = 0; i < m_defs.size(); ++i) {
        // Wide strings become plain strings and BCD becomes currency. The data set's list is
        // changed along with it, or syncDefs would see two different kinds and drop the field's
        // display settings.
        if (m_defs[i].type == TFieldType::ftWideString) m_defs[i].type = TFieldType::ftString;
        if (m_defs[i].type == TFieldType::ftBCD) m_defs[i].type = TFieldType::ftCurrency;
        base[i].type = dataSetFieldType(m_defs[i].type);
    }
    m_indexes->clear();
    m_current = m_indexes->rowOrder();
    // The result tells whether the table has an auto-increment field and is no sign of success; a
    // table of strings only gives false.
    return std::any_of(m_defs.begin(), m_defs.end(), [](const TQvFieldDef& d) { return d.type == TFieldType::ftAutoInc; });
}

void TQvCustomMemTable::EmptyTable()
{
    if (!isActive()) {
        // A closed table can still have records in its store; a closed attached table leaves those
        // of its target alone.
        if (!m_attachedTo) clearRecords();
        return;
    }
    disableControls();
    try {
        // An unfinished edit is given up first, since its record is about to disappear.
        if (isEditing()) cancel();
        emptyRecords();
    } catch (...) {
        enableControls();
        throw;
    }
    enableControls();
    first();
}

void TQvCustomMemTable::DeleteFields()
{
    if (isActive()) throw db::DbError(QStringLiteral("Cannot perform this operation on an open dataset"));
    // Both lists are emptied together so that they keep describing the same fields.
    fieldDefs().clear();
    m_defs.clear();
}

int TQvCustomMemTable::RecordSize() const
{
    return m_store->dataSize();
}

int TQvCustomMemTable::FieldOffset(int fieldIndex) const
{
    // at() throws std::out_of_range for a bad index; a negative one becomes a huge unsigned number
    // and ends the same way.
    return m_store->fields().at(size_t(fieldIndex)).offset;
}

int TQvCustomMemTable::FieldDataSize(int fieldIndex) const
{
    // The size counts one byte beyond the width of the value, so a field of width 4 takes 5.
    return 1 + m_store->fields().at(size_t(fieldIndex)).width;
}

int TQvCustomMemTable::CurrentSlot() const
{
    // A record being inserted has no slot until storeRecord gives it one.
    if (!isActive() || state() == db::DataSetState::Insert) return -1;
    const int row = currentRow();
    return row >= 0 && row < int(view().size()) ? slotAt(row) : -1;
}

// ---- Field values -----------------------------------------------------------------------

QVariant TQvCustomMemTable::convertValue(const db::Field& f, const QVariant& value) const
{
    if (value.isNull()) return QVariant();
    const TFieldType t = fieldType(f.index());
    switch (t) {
    case TFieldType::ftTime: {
        if (value.metaType().id() == QMetaType::QString) {
            // A time typed alone ("10:30"); anything else is read as a date and time.
            try {
                // Only strings are tried this way. If the text is no plain time, the error is
                // swallowed and the general conversion below has the last word.
                return memFieldValue(TFieldType::ftTime, value.toString());
            } catch (const sys::Error&) {
            }
        }
        const QVariant v = f.convert(value);
        // The date part is replaced by one fixed day, so two times compare by the clock alone:
        // 10:30 of any day is stored as 1899-12-30 10:30.
        return v.isNull() ? v : QVariant(QDateTime(QDate(1899, 12, 30), v.toDateTime().time()));
    }
    case TFieldType::ftDate: {
        const QVariant v = f.convert(value);
        // The time is set to midnight, so that equal dates are also equal as keys.
        return v.isNull() ? v : QVariant(QDateTime(v.toDateTime().date(), QTime(0, 0)));
    }
    case TFieldType::ftString:
    case TFieldType::ftFixedChar:
    case TFieldType::ftWideString: {
        QString text = f.convert(value).toString();
        // Text ends at its first zero character; the rest is dropped before the length is
        // measured.
        const qsizetype zero = text.indexOf(QChar(0));
        if (zero >= 0) text.truncate(zero);
        // The size counts GBK bytes, not characters: a field of size 4 holds four ASCII letters or
        // two Chinese characters, and longer text is cut without an error.
        if (gbk::byteLength(text) > f.size()) text = gbk::truncateToBytes(text, f.size());
        return text;
    }
    default:
        break;
    }
    const QVariant v = f.convert(value);
    qint64 lo = 0, hi = 0;
    // Out-of-range numbers are refused, not wrapped: 65535 fits a word field, 70000 raises the
    // error with the limits 0 and 65535.
    if (!v.isNull() && rangeOf(t, &lo, &hi) && (v.toLongLong() < lo || v.toLongLong() > hi))
        throw db::DbError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                              .arg(v.toLongLong()).arg(f.displayLabel()).arg(lo).arg(hi));
    return v;
}

QVariant TQvCustomMemTable::writableValue(const db::Field& f, const QVariant& value) const
{
    if (!isEditing()) throw EMemTableError(QStringLiteral("Dataset is not in edit mode."));
    // Loading may write to read-only tables and fields, but it too needs the edit or insert state
    // tested above.
    if (!m_loading && (m_readOnly || f.readOnly()))
        throw EMemTableError(QStringLiteral("Field %1 is read only").arg(f.displayLabel()));
    return convertValue(f, value);
}

bool TQvCustomMemTable::canModify() const
{
    return m_loading || !m_readOnly;
}

// ---- Records ----------------------------------------------------------------------------

int TQvCustomMemTable::liveSlot(qint64 id) const
{
    // Negative ids, such as the -1 that recordId gives for a row outside the view, never name a
    // record.
    if (id < 0) return -1;
    const int slot = int(id & SlotMask);
    // The sequence number tells apart records that used the same slot one after the other. An id
    // made of sequence 3 and slot 5 gives -1 once slot 5 carries sequence 9.
    return m_store->isLive(slot) && m_store->sequence(slot) == quint32(id >> 32) ? slot : -1;
}

qint64 TQvCustomMemTable::recordIdAt(int row) const
{
    return m_rows->recordId(row);
}

int TQvCustomMemTable::rowOfRecord(qint64 id) const
{
    return m_rows->rowOf(id);
}

std::vector<TQvCustomMemTable*> TQvCustomMemTable::sharingTables() const
{
    // Collects the open tables on this store, this one included while it is open. The list is a
    // copy, so callers can loop over it while tables change their state.
    std::vector<TQvCustomMemTable*> out;
    for (TQvCustomMemTable* t : m_store->tables)
        if (t->isActive()) out.push_back(t);
    return out;
}

void TQvCustomMemTable::encode(QByteArray& rec, const QVector<QVariant>& values) const
{
    // Builds a record image outside the store, for checking before anything is changed. Fields
    // without a value keep their zero bytes.
    rec = QByteArray(m_store->dataSize(), '\0');
    for (int i = 0; i < int(m_store->fields().size()) && i < values.size(); ++i)
        m_store->write(reinterpret_cast<uchar*>(rec.data()), i, values[i], false);
}

void TQvCustomMemTable::checkUnique(const QByteArray& rec, int self, bool withAttached) const
{
    const uchar* key = reinterpret_cast<const uchar*>(rec.constData());
    for (TQvCustomMemTable* t : sharingTables()) {
        // An insert checks only the indexes of this table; an update also checks those of the
        // other open tables on the store. self is the slot being edited, which may not count as
        // its own duplicate, and -1 for a new record.
        if (t != this && !withAttached) continue;
        for (int i = 0; i < t->m_indexes->count(); ++i) {
            const TQvIndex* ix = t->m_indexes->at(i);
            if (ix->options.testFlag(TIndexOption::ixUnique) && ix->maintained() && ix->hasDuplicate(key, self))
                throw EMemTableError(QStringLiteral("Duplicate index value. Operation aborted."));
        }
    }
}

qint64 TQvCustomMemTable::storeRecord(int before, const QVector<QVariant>& values)
{
    QByteArray rec;
    encode(rec, values);
    // The check works on the image, before a slot is taken, so a duplicate leaves store and
    // indexes unchanged.
    checkUnique(rec, -1, false);
    // Where an insert into the row order goes: in front of the record it was begun on.
    int rowOrderPos = -1;
    // Under a filter or sort the row number belongs to the view and must be turned into a place in
    // the full order. If the order holds slots 2, 4, 7 and the view shows 2 and 7, row 1 means
    // slot 7 and gives position 2.
    if (m_current->rowOrder && before >= 0 && before < int(view().size()))
        rowOrderPos = viewActive() ? m_current->find(slotAt(before)) : before;

    const int slot = m_store->allocate();
    uchar* stored = m_store->record(slot);
    std::memcpy(stored, rec.constData(), size_t(rec.size()));
    // Blob fields are written again straight into the stored record, with the last argument true,
    // because the image was built with false there.
    for (int i = 0; i < int(m_store->fields().size()) && i < values.size(); ++i)
        if (isBlobFieldType(m_store->fields()[size_t(i)].type)) m_store->write(stored, i, values[i], true);

    int hintRow = -1;
    for (TQvCustomMemTable* t : sharingTables()) {
        for (int i = 0; i < t->m_indexes->count(); ++i) {
            TQvIndex* ix = t->m_indexes->at(i);
            // An index that is not kept up to date is only marked as out of order; UpdateIndexes
            // rebuilds it later.
            if (!ix->maintained() || !ix->ordered) {
                ix->ordered = false;
                continue;
            }
            int pos = int(ix->entries.size());
            // The key position is looked up by slot, which works only because the record is
            // already in the store. In a row order the new record goes to the end, except at the
            // place chosen above in this table's current order.
            if (!ix->rowOrder) pos = ix->insertPosition(slot);
            else if (t == this && ix == m_current && rowOrderPos >= 0) pos = rowOrderPos;
            ix->insertAt(pos, slot);
            if (t == this && ix == m_current) hintRow = pos;
        }
        t->invalidateView();
    }
    // The hint must be set after the loop, since invalidateView clears it. It is left out when a
    // view is active, because hintRow counts positions in the index and not in the view.
    if (!viewActive()) {
        m_hintSlot = slot;
        m_hintRow = hintRow;
    }
    const qint64 id = (qint64(m_store->sequence(slot)) << 32) | slot;
    refreshAttached();
    if (m_store->counterOverflow())
        throw EMemTableError(QStringLiteral("Bookmark counter is out of range. Please close and reopen table."));
    return id;
}

void TQvCustomMemTable::updateRecord(qint64 id, const QVector<QVariant>& values)
{
    const int slot = liveSlot(id);
    if (slot < 0) throw EMemTableError(QStringLiteral("Could'nt perform operation since key fields changed."));
    uchar* stored = m_store->record(slot);
    // Works on a copy of the stored record, so that fields beyond the given values keep their
    // content and a duplicate found below changes nothing.
    QByteArray rec(reinterpret_cast<const char*>(stored), m_store->dataSize());
    for (int i = 0; i < int(m_store->fields().size()) && i < values.size(); ++i)
        m_store->write(reinterpret_cast<uchar*>(rec.data()), i, values[i], false);
    checkUnique(rec, slot, true);

    struct Move {
        TQvIndex* index;
        int pos;
    };
    // Positions are collected while the store still holds the old key values, because each index
    // has to be searched by the order it is in now. A missing entry also raises its error before
    // the record is written.
    std::vector<Move> moves;
    for (TQvCustomMemTable* t : sharingTables())
        for (int i = 0; i < t->m_indexes->count(); ++i) {
            TQvIndex* ix = t->m_indexes->at(i);
            // An edit does not move a record in the row order, so there is nothing to take out and
            // put back.
            if (ix->rowOrder) continue;
            if (!ix->maintained() || !ix->ordered) {
                ix->ordered = false;
                continue;
            }
            const int pos = ix->find(slot);
            if (pos < 0) throw EMemTableError(QStringLiteral("Could'nt perform operation since key fields changed."));
            moves.push_back({ix, pos});
        }
    for (int i = 0; i < int(m_store->fields().size()) && i < values.size(); ++i)
        m_store->write(stored, i, values[i], true);
    int hintRow = -1;
    for (const Move& m : moves) {
        // The entry is removed before the new place is sought. In an index over 1, 5, 9 an edit of
        // 1 to 7 leaves 5, 9 and then inserts at position 1.
        m.index->erase(m.pos);
        const int pos = m.index->insertPosition(slot);
        m.index->insertAt(pos, slot);
        if (m.index == m_current) hintRow = pos;
    }
    for (TQvCustomMemTable* t : sharingTables()) t->invalidateView();
    // In the row order an edited record keeps its place: the row it was edited on.
    const int row = currentRow();
    // The place is taken from the current row only if that row still holds the edited slot.
    if (m_current->rowOrder && row >= 0 && row < int(m_current->entries.size()) && m_current->entries[size_t(row)] == slot)
        hintRow = row;
    if (!viewActive() && hintRow >= 0) {
        m_hintSlot = slot;
        m_hintRow = hintRow;
    }
    refreshAttached();
}

void TQvCustomMemTable::removeRecord(qint64 id)
{
    const int slot = liveSlot(id);
    // An id whose record is already gone is ignored here, whereas updateRecord raises an error for
    // it.
    if (slot >= 0) removeSlot(slot);
}

void TQvCustomMemTable::removeSlot(int slot)
{
    // Closed tables on the store are visited too, so that no index anywhere keeps a slot that is
    // about to be released.
    for (TQvCustomMemTable* t : m_store->tables) {
        for (int i = 0; i < t->m_indexes->count(); ++i) {
            TQvIndex* ix = t->m_indexes->at(i);
            if (ix->entries.empty()) continue;
            const int pos = ix->find(slot);
            if (pos >= 0) ix->erase(pos);
        }
        t->invalidateView();
    }
    // The slot is released last, after the searches above, which may still need its key values.
    m_store->release(slot);
    refreshAttached();
}

void TQvCustomMemTable::clearRecords()
{
    m_store->clearRecords();
    // The indexes of all registered tables are emptied along with the store, since their slot
    // numbers no longer stand for records.
    for (TQvCustomMemTable* t : m_store->tables) {
        t->m_indexes->emptyAll();
        t->invalidateView();
    }
    refreshAttached();
}

void TQvCustomMemTable::refreshAttached()
{
    // The setting of the table that made the change decides, not that of the tables to be
    // refreshed.
    if (!AttachedAutoRefresh) return;
    for (TQvCustomMemTable* t : std::vector<TQvCustomMemTable*>(m_store->tables))
        if (t != this && t->isActive() && t->state() == db::DataSetState::Browse) t->refreshView();
}

// ---- The current order ------------------------------------------------------------------

bool TQvCustomMemTable::masterActive() const
{
    // The master link limits the rows only while the current index has key fields to compare with.
    return m_masterLink->dataSource() && !m_masterFields.isEmpty() && !m_current->keyFields.empty();
}

bool TQvCustomMemTable::viewActive() const
{
    // If none of the three applies, rows and index positions are the same thing, and the code
    // takes shorter ways that rely on it.
    return masterActive() || filterActive() || !sortFields().empty();
}

void TQvCustomMemTable::invalidateView()
{
    m_viewDirty = true;
    // The hint goes with the view, so callers that know the new row must set it after this call.
    m_hintSlot = -1;
}

const std::vector<qint32>& TQvCustomMemTable::view() const
{
    // Without a filter, sort or master link no copy is made; the index's own entries are the rows.
    if (!viewActive()) return m_current->entries;
    if (m_viewDirty) {
        auto* self = const_cast<TQvCustomMemTable*>(this);
        // The mark is cleared before the records are tested, so that a call to view() from within
        // a filter does not start the work again without end.
        m_viewDirty = false;
        m_view.clear();
        for (int slot : m_current->entries)
            if (self->accept(slot)) m_view.push_back(slot);
        const auto& sort = sortFields();
        if (!sort.empty()) {
            const MemRecordStore& s = *m_store;
            // The stable sort leaves records that are equal in all sort fields in the order of the
            // current index. Sorting ignores case whatever the index does.
            std::stable_sort(m_view.begin(), m_view.end(), [&](int a, int b) {
                for (const auto& [f, desc] : sort) {
                    const int c = s.compare(s.record(a), s.record(b), &f, 1,
                                            TQvMemTableCompareOption::mtcoCaseInsensitive);
                    // The first field that differs decides. With city ascending and date
                    // descending, two records of one city go on to the date, where the later one
                    // comes first.
                    if (c != 0) return desc ? c > 0 : c < 0;
                }
                return false;
            });
        }
    }
    return m_view;
}

int TQvCustomMemTable::rowOfSlot(int slot) const
{
    const std::vector<qint32>& v = view();
    // The hint saves a search right after a record was stored or edited. It is trusted only if
    // that row still holds the slot.
    if (slot == m_hintSlot) {
        if (m_hintRow < 0) return -1;
        if (m_hintRow < int(v.size()) && v[size_t(m_hintRow)] == slot) return m_hintRow;
    }
    // An index is searched by its own method; a view has its own order, so it is walked from the
    // start.
    if (!viewActive()) return m_current->find(slot);
    const auto at = std::find(v.begin(), v.end(), slot);
    return at == v.end() ? -1 : int(at - v.begin());
}

bool TQvCustomMemTable::accept(int slot)
{
    const uchar* rec = m_store->record(slot);
    if (masterActive()) {
        // The key is built at the first record tested after it became invalid and serves all the
        // others.
        if (!m_masterKeyValid) buildMasterKey();
        // Only the leading key fields that have a master field are compared. An index on customer
        // and date with one master field shows all dates of the customer.
        const int n = std::min(m_masterCount, int(m_current->keyFields.size()));
        // Only the case option of the index is passed on, so its other options have no influence
        // on which records belong to the master.
        if (m_store->compare(reinterpret_cast<const uchar*>(m_masterKey.constData()), rec,
                             m_current->keyFields.data(), n,
                             m_current->compareOptions & TQvMemTableCompareOption::mtcoCaseInsensitive) != 0)
            return false;
    }
    if (!filterActive()) return true;
    // The whole record is read only when a filter needs it and the master key has already let it
    // through.
    QVector<QVariant> values;
    m_store->read(rec, values);
    return acceptValues(values);
}

// ---- Indexes ----------------------------------------------------------------------------

void TQvCustomMemTable::selectIndex(TQvIndex* index)
{
    // Null stands for the row order, so clearing either index property leads back to it.
    if (!index) index = m_indexes->rowOrder();
    if (index == m_current) return;
    // On a closed table there are no rows to move, so pointer and properties are set directly;
    // doAfterOpen applies the properties again at the next open.
    if (!isActive()) {
        m_current = index;
        m_indexFieldNames = index->rowOrder ? QString() : index->fieldNames;
        m_indexName = index->rowOrder ? QString() : index->name;
        return;
    }
    checkBrowseMode();
    // The switch happens inside the refresh, so the current record is found again in the
    // new order.
    m_switchTo = index;
    try {
        refreshView();
    } catch (...) {
        // After a failed refresh it is open which order the rows have, so the table is closed and
        // the error passed on.
        m_switchTo = nullptr;
        close();
        throw;
    }
}

void TQvCustomMemTable::SetIndexFieldNames(const QString& names)
{
    if (!isActive()) {
        m_indexFieldNames = names;
        // The two index properties exclude each other: setting one clears the other, unless the
        // new value is empty.
        if (!names.isEmpty()) m_indexName.clear();
        return;
    }
    if (names.isEmpty()) return selectIndex(nullptr);
    // If no index covers these fields, the current order simply stays.
    if (TQvIndex* ix = m_indexes->byFieldNames(names)) selectIndex(ix);
}

void TQvCustomMemTable::SetIndexName(const QString& indexName)
{
    if (!isActive()) {
        m_indexName = indexName;
        if (!indexName.isEmpty()) m_indexFieldNames.clear();
        return;
    }
    if (indexName.isEmpty()) return selectIndex(nullptr);
    selectIndex(m_indexes->byName(indexName));
}

void TQvCustomMemTable::UpdateIndexes()
{
    if (!isActive()) return;
    bool resync = false;
    // Runs downwards because a removal shifts the indexes behind it, and stops at 1 because
    // position 0 is the row order, which has no definition.
    for (int i = m_indexes->count() - 1; i >= 1; --i) {
        TQvIndex* ix = m_indexes->at(i);
        const bool defined = std::any_of(m_indexDefs.begin(), m_indexDefs.end(), [&](const TQvIndexDef& d) {
            return d.name.compare(ix->name, Qt::CaseInsensitive) == 0;
        });
        if (defined) continue;
        // The current index must be replaced before it is removed, or m_current would point to a
        // destroyed object.
        if (ix == m_current) {
            m_current = m_indexes->rowOrder();
            m_indexFieldNames.clear();
            m_indexName.clear();
            resync = true;
        }
        m_indexes->remove(ix);
    }
    for (const TQvIndexDef& def : m_indexDefs)
        if (!m_indexes->findByName(def.name)) m_indexes->addFromDefinition(def);
    std::exception_ptr failure;
    for (int i = 0; i < m_indexes->count(); ++i) {
        TQvIndex* ix = m_indexes->at(i);
        if (ix->ordered) continue;
        try {
            ix->rebuild();
        } catch (...) {
            // Only the first error is kept and the loop goes on, so one index that cannot be built
            // does not keep the others from being rebuilt.
            if (!failure) failure = std::current_exception();
        }
        resync = resync || ix == m_current;
    }
    if (resync) {
        invalidateView();
        // Outside browse state the view is only marked as outdated, so an edit in progress keeps
        // its record.
        if (state() == db::DataSetState::Browse) refreshView();
    }
    // The error is passed on last, when the rows already match the indexes.
    if (failure) std::rethrow_exception(failure);
}

// ---- Attach -----------------------------------------------------------------------------

void TQvCustomMemTable::SetAttachedTo(TQvCustomMemTable* target)
{
    if (target == this) throw EMemTableError(QStringLiteral("Cant attach memorytable to it self."));
    if (target == m_attachedTo) return;
    // The table must be closed before its store changes, since its indexes hold slots of the old
    // one.
    close();
    // Works on the store that m_store points to at the moment of the call, so it has to run before
    // m_store is replaced.
    auto unregister = [this] {
        auto& tables = m_store->tables;
        tables.erase(std::remove(tables.begin(), tables.end(), this), tables.end());
    };
    if (m_attachedTo) {
        unregister();
        // A table that is detached starts with an empty store of its own; the records stay with
        // the former target.
        m_store = std::make_shared<MemRecordStore>();
        m_store->tables.push_back(this);
        m_attachedTo = nullptr;
    }
    if (!target) return;
    // Attachments are one level deep, so the table in m_attachedTo is always one that owns its
    // records when the link is made.
    if (target->m_attachedTo)
        throw EMemTableError(QStringLiteral("Cant attach to another table which itself is an attachment."));
    unregister();
    m_store = target->m_store;
    m_store->tables.push_back(this);
    m_attachedTo = target;
    if (!target->isActive()) target->syncDefs();
    m_defs = target->m_defs;
    fieldDefs() = target->fieldDefs();
}

// ---- Master and detail ------------------------------------------------------------------

db::DataSource* TQvCustomMemTable::MasterSource() const
{
    return m_masterLink->dataSource();
}

void TQvCustomMemTable::SetMasterSource(db::DataSource* source)
{
    // Only a source that points directly to this table is caught here.
    if (source && source->dataSet() == this)
        throw db::DbError(QStringLiteral("Selfreferencing master/detail relations not allowed."));
    m_masterLink->setDataSource(source);
    linkChanged();
}

void TQvCustomMemTable::SetMasterFields(const QString& fields)
{
    m_masterFields = fields;
    linkChanged();
}

void TQvCustomMemTable::linkChanged()
{
    m_masterKeyValid = false;
    if (!isActive()) return;
    // An active link goes through the full path, which checks the field count and moves to the
    // first record. Without one a refresh brings back the rows that the old link was hiding.
    if (masterActive()) return masterChanged();
    checkBrowseMode();
    refreshView();
}

void TQvCustomMemTable::buildMasterKey()
{
    const QStringList names = m_masterFields.split(u';', Qt::SkipEmptyParts);
    // The key has the layout of a full record, so the store can compare it with one directly; only
    // the linked fields are filled in.
    m_masterKey = QByteArray(m_store->dataSize(), '\0');
    m_masterCount = int(names.size());
    // The key counts as valid even when the master is closed and nothing is filled in, so accept
    // does not try again for each record.
    m_masterKeyValid = true;
    db::DataSet* master = m_masterLink->dataSource() ? m_masterLink->dataSource()->dataSet() : nullptr;
    if (!master || !master->isActive()) return;
    for (int i = 0; i < names.size() && i < int(m_current->keyFields.size()); ++i) {
        // Fields are paired by position, not by name: the first master field fills the first key
        // field, whatever the two are called.
        const int f = m_current->keyFields[size_t(i)];
        QVariant v;
        try {
            // The value goes through the detail field's own conversion, so cut texts and
            // normalised dates match what is stored.
            v = convertValue(*field(f), master->fieldByName(names[i].trimmed()).value());
        } catch (const std::exception&) {
            v = QVariant(); // a master value this field cannot hold matches no record
        }
        m_store->write(reinterpret_cast<uchar*>(m_masterKey.data()), f, v, false);
    }
}

void TQvCustomMemTable::masterChanged()
{
    if (!isActive() || m_masterFields.isEmpty() || !m_masterLink->dataSource()) return;
    if (!m_masterLink->active()) {
        // A disabled or closed master keeps the last key; the cursor goes to the first record.
        checkBrowseMode();
        first();
        return;
    }
    const int count = int(m_masterFields.split(u';', Qt::SkipEmptyParts).size());
    // Fewer master fields than key fields are allowed, more are not: two names with an index on
    // one field raise the error.
    if (count > int(m_current->keyFields.size()))
        throw db::DbError(QStringLiteral("Number of masterfields doesn't correspond to number of indexfields."));
    checkBrowseMode();
    // The key has to be ready before the refresh, which tests each record against it.
    buildMasterKey();
    refreshView();
    first();
}

void TQvCustomMemTable::initNewRecord()
{
    if (!masterActive()) return;
    db::DataSet* master = m_masterLink->dataSource()->dataSet();
    if (!master || !master->isActive()) return;
    const QStringList names = m_masterFields.split(u';', Qt::SkipEmptyParts);
    // A new record takes over the master's values in the linked key fields; without them it would
    // not match the master key and would drop out of the view once posted.
    for (int i = 0; i < names.size() && i < int(m_current->keyFields.size()); ++i)
        field(m_current->keyFields[size_t(i)])->setValue(master->fieldByName(names[i].trimmed()).value());
}

// ---- Search -----------------------------------------------------------------------------

QVariantList TQvCustomMemTable::keyValues(const std::vector<int>& fields, const QVariant& values) const
{
    QVariantList list;
    // A list supplies one value for each field, anything else is a single value. Surplus values
    // are ignored, while too few raise an error.
    if (values.metaType().id() == QMetaType::QVariantList || values.metaType().id() == QMetaType::QStringList) {
        list = values.toList();
        for (const QVariant& v : list)
            if (v.metaType().id() == QMetaType::QVariantList)
                throw EMemTableError(QStringLiteral("Values variant array has invalid dimension count"));
    } else {
        list << values;
    }
    if (list.size() < qsizetype(fields.size())) throw EMemTableError(QStringLiteral("More fields than values"));
    return list;
}

bool TQvCustomMemTable::buildKey(QByteArray& key, const std::vector<int>& fields, const QVariantList& values) const
{
    key = QByteArray(m_store->dataSize(), '\0');
    for (size_t i = 0; i < fields.size(); ++i) {
        const QVariant& v = values[qsizetype(i)];
        // Nulls and empty strings both leave the key field in its initial zero state, so searching
        // for either gives the same result.
        if (v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty())) continue;
        QVariant converted;
        try {
            converted = convertValue(*field(fields[i]), v);
        } catch (const std::exception&) {
            // A value that the field cannot hold, such as 70000 for a word field, cannot be in any
            // record; search then reports no match instead of an error.
            return false;
        }
        m_store->write(reinterpret_cast<uchar*>(key.data()), fields[i], converted, false);
    }
    return true;
}

int TQvCustomMemTable::search(const std::vector<int>& fields, const QVariant& values, TQvMemTableCompareOptions options)
{
    const QVariantList list = keyValues(fields, values);
    QByteArray key;
    if (!buildKey(key, fields, list)) return -1;
    const uchar* k = reinterpret_cast<const uchar*>(key.constData());
    const bool ci = options.testFlag(TQvMemTableCompareOption::mtcoCaseInsensitive);
    const bool indexCi = m_current->compareOptions.testFlag(TQvMemTableCompareOption::mtcoCaseInsensitive);
    // The index can be searched directly only if its entries are the visible rows, it has exactly
    // these fields in this order and it treats case the same way. A search on Name, ID with an
    // index on ID, Name takes the walk below.
    if (!viewActive() && m_current->sorted && m_current->ordered && m_current->keyFields == fields && ci == indexCi)
        return m_current->findKey(k, int(fields.size()), options);
    // Any other order is searched from its first record; only records the table shows count.
    const std::vector<qint32>& v = view();
    for (size_t row = 0; row < v.size(); ++row)
        if (m_store->compare(k, m_store->record(v[row]), fields.data(), int(fields.size()), options) == 0)
            return int(row);
    return -1;
}

bool TQvCustomMemTable::locate(const QString& keyFields, const QVariant& keyValues, db::LocateOptions options)
{
    if (!isActive()) return db::DataSet::locate(keyFields, keyValues, options);
    checkBrowseMode();
    TQvMemTableCompareOptions opts;
    if (options.testFlag(db::LocateOption::CaseInsensitive)) opts |= TQvMemTableCompareOption::mtcoCaseInsensitive;
    if (options.testFlag(db::LocateOption::PartialKey)) opts |= TQvMemTableCompareOption::mtcoPartialKey;
    const std::vector<int> fields = parseFieldList(keyFields);
    const int row = search(fields, keyValues, opts);
    if (row < 0) {
        // A miss still fires beforeScroll, although the cursor stays where it is.
        if (beforeScroll) beforeScroll(*this);
        return false;
    }
    moveToRow(row);
    return true;
}

QVariant TQvCustomMemTable::lookup(const QString& keyFields, const QVariant& keyValues, const QString& resultFields)
{
    if (!isActive()) return db::DataSet::lookup(keyFields, keyValues, resultFields);
    checkBrowseMode();
    const std::vector<int> fields = parseFieldList(keyFields);
    const int row = search(fields, keyValues, {});
    QList<int> result;
    // The result fields are looked up even when no record was found, and before the null is
    // returned.
    for (const QString& n : resultFields.split(u';', Qt::SkipEmptyParts)) result << fieldByName(n.trimmed()).index();
    if (row < 0) return QVariant();
    const uchar* rec = m_store->record(slotAt(row));
    // One result field gives its bare value, several give a list in the order asked for. The
    // values come straight from the store, so the cursor does not move.
    if (result.size() == 1) return m_store->value(rec, result[0]);
    QVariantList out;
    for (int f : result) out << m_store->value(rec, f);
    return out;
}

void TQvCustomMemTable::setRecNo(int recNo)
{
    if (!isActive()) return;
    // Record numbers start at 1, so 1 leads to row 0. Numbers outside the view and the current one
    // are ignored without an error.
    if (recNo >= 1 && recNo <= int(view().size()) && recNo != this->recNo()) moveToRow(recNo - 1);
}

bool TQvCustomMemTable::bookmarkValid(const db::Bookmark& bookmark) const
{
    return isActive() && bookmark.id >= 1 && bookmark.id <= m_store->slotCount();
}

void TQvCustomMemTable::gotoBookmark(const db::Bookmark& bookmark)
{
    if (!isActive()) return db::DataSet::gotoBookmark(bookmark);
    checkBrowseMode();
    // An invalid bookmark is turned into -200, which fails the next test and appears as that
    // number in the message.
    const qint64 value = bookmark.isValid() ? bookmark.id : -200;
    if (value < 1 || value > m_store->slotCount())
        throw EMemTableError(QStringLiteral("Bookmark %1 not found.").arg(value));
    moveToRow(int(value - 1));
}

// ---- Copies -----------------------------------------------------------------------------

int TQvCustomMemTable::CopyRecords(db::DataSet* source, TQvCustomMemTable* dest, int limit)
{
    if (!source || !dest || source == dest) return 0;
    std::vector<db::Field*> mapped(size_t(dest->fieldCount()), nullptr);
    // Fields are matched by name. A destination field without a counterpart has a null entry and
    // is not assigned from the source.
    for (int i = 0; i < dest->fieldCount(); ++i) mapped[size_t(i)] = source->findField(dest->field(i)->fieldName());
    int count = 0;
    source->first();
    while (!source->eof()) {
        bool accept = true;
        // Which handlers run depends on the role of this table: the save handlers when it is the
        // source, the load handlers when it is the destination.
        if (this == source && OnSaveRecord) OnSaveRecord(*this, accept);
        if (!accept) {
            source->next();
            continue;
        }
        dest->append();
        try {
            for (int i = 0; i < dest->fieldCount(); ++i) {
                db::Field* to = dest->field(i);
                if (this == source && OnSaveField) OnSaveField(*this, i, mapped[size_t(i)]);
                // Auto-increment fields are left out of the copy, so the source's numbers are not
                // carried over.
                if (mapped[size_t(i)] && dest->fieldType(i) != TFieldType::ftAutoInc)
                    to->setValue(mapped[size_t(i)]->value());
                if (this == dest && OnLoadField) OnLoadField(*this, i, to);
            }
            accept = true;
            if (this == dest && OnLoadRecord) OnLoadRecord(*this, accept);
            if (accept) dest->post();
            else dest->cancel();
        } catch (...) {
            // The unfinished record is given up before the error goes on; records posted before it
            // stay in the destination.
            dest->cancel();
            throw;
        }
        source->next();
        // The count covers records that OnLoadRecord turned down and leaves out those refused by
        // OnSaveRecord. A limit of 0 or less copies to the end.
        ++count;
        if (limit > 0 && count >= limit) break;
    }
    return count;
}

int TQvCustomMemTable::CopyRecordsQuiet(db::DataSet* source, TQvCustomMemTable* dest, int limit)
{
    Event* const events[] = {&afterInsert, &afterEdit, &beforeEdit, &afterDelete, &beforeDelete,
                             &afterPost, &beforePost, &afterScroll, &beforeScroll};
    Event held[std::size(events)];
    // The handlers of this table are moved out and replaced by null for the time of the copy. The
    // save and load handlers are not on the list and still run.
    for (size_t i = 0; i < std::size(events); ++i) held[i] = std::exchange(*events[i], nullptr);
    struct Restore {
        Event* const* events;
        Event* held;
        ~Restore()
        {
            // The 9 must match the length of the events array; an event added there and not here
            // would stay switched off after the copy. As a destructor this also runs when the copy
            // throws.
            for (size_t i = 0; i < 9; ++i) *events[i] = std::move(held[i]);
        }
    } restore{events, held};
    return CopyRecords(source, dest, limit);
}

// ---- Blobs ------------------------------------------------------------------------------

std::unique_ptr<TQvBlobStream> TQvCustomMemTable::CreateBlobStream(db::Field* f, QIODevice::OpenMode mode)
{
    // The caller owns the stream. A written one stores its bytes when it is destroyed, so it has
    // to go before the record is posted and before the table or field does.
    return std::make_unique<TQvBlobStream>(this, f, mode);
}

} // namespace qv
