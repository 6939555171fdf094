/*
 * Holds records in memory with a cursor, a filtered and sorted view and one edit buffer, m_buf.
 * Rows live either in m_store, with m_view pointing at those shown, or in a record source,
 * m_source, and many methods branch on that. A change runs from edit or insert through
 * setFieldValue into m_buf and then to post. Calls that move the cursor go through checkBrowseMode
 * first, which posts or cancels an open edit. For stored rows, post and deleteRecord write through
 * applyRowChange at once, or with batch updates just mark the row and keep its original values.
 */
#include "platform/db/DataSet.h"

#include "platform/db/DataLink.h"
#include "platform/db/FilterExpression.h"
#include "platform/db/SqlValue.h"
#include "platform/sys/Gbk.h"

#include <algorithm>

namespace db {

// Gives -1, 0 or 1. Null comes before every value and equals null. Text is ordered by its GBK
// form, not by Unicode, and types without a case of their own are compared as doubles.
int compareValues(const QVariant& a, const QVariant& b, FieldType type, bool caseInsensitive)
{
    const bool an = a.isNull(), bn = b.isNull();
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: {
        if (caseInsensitive) return gbk::compare(a.toString(), b.toString());
        const QByteArray x = gbk::encode(a.toString()), y = gbk::encode(b.toString());
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case FieldType::DateTime: {
        const QDateTime x = dateTimeFromSql(a), y = dateTimeFromSql(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case FieldType::Blob: {
        const QByteArray x = a.toByteArray(), y = b.toByteArray();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    default: {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    }
}

DataSet::DataSet() = default;

DataSet::~DataSet()
{
    // Sources may outlive the data set; their pointer is cleared without an event.
    for (DataSource* s : m_sources) s->m_dataSet = nullptr;
}

void DataSet::addFieldDef(const QString& fieldName, FieldType type, int size, bool required)
{
    FieldDef def;
    def.name = fieldName;
    def.type = type;
    def.size = size;
    def.required = required;
    m_fieldDefs.append(def);
}

Field* DataSet::findField(const QString& fieldName) const
{
    // Names are compared without case, and with duplicate names the first field wins.
    for (const auto& f : m_fields)
        if (f->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

Field& DataSet::fieldByName(const QString& fieldName) const
{
    Field* f = findField(fieldName);
    if (!f) {
        // With the name "Orders" the text reads "Orders: Field 'Qty' not found".
        const QString owner = name.isEmpty() ? QString() : name + QStringLiteral(": ");
        throw DbError(owner + QStringLiteral("Field '%1' not found").arg(fieldName));
    }
    return *f;
}

QStringList DataSet::fieldNames() const
{
    QStringList out;
    for (const auto& f : m_fields) out << f->fieldName();
    return out;
}

void DataSet::checkActive() const
{
    if (m_state == DataSetState::Inactive) {
        const QString owner = name.isEmpty() ? QString() : name + QStringLiteral(": ");
        throw DbError(owner + QStringLiteral("Cannot perform this operation on a closed dataset"));
    }
}

void DataSet::createFields()
{
    m_fields.clear();
    m_cellTypes.clear();
    for (int i = 0; i < m_fieldDefs.size(); ++i) {
        // The index i is also the field's position in m_buf, in Row::values and in m_cellTypes, so
        // all of them must keep the order of m_fieldDefs.
        m_fields.push_back(std::make_unique<Field>(this, m_fieldDefs[i], i));
        m_cellTypes.push_back(m_fieldDefs[i].type);
    }
}

void DataSet::open()
{
    if (isActive()) return;
    if (beforeOpen) beforeOpen(*this);
    // m_lastPost points at a row in m_store, so it is dropped before the rows are freed.
    m_lastPost = LastPost{};
    m_store.clear();
    m_cells.clear();
    m_view.clear();
    try {
        doOpen();
        // Comes after doOpen, so that definitions added there count, and before the filter and the
        // sort, which look up fields by name.
        createFields();
        if (!m_filterText.isEmpty())
            m_filter = std::make_unique<FilterExpression>(m_filterText, *this);
        // A sort left from an earlier statement whose fields are gone is dropped, not fatal.
        try {
            m_sortFields = parseSort(m_sortText);
        } catch (const DbError&) {
            m_sortText.clear();
            m_sortFields.clear();
        }
    } catch (...) {
        m_store.clear();
        m_cells.clear();
        m_fields.clear();
        m_filter.reset();
        doClose();
        throw;
    }
    // Set before the view is built, because a filter handler that reads fields through bufferValue
    // needs an active data set.
    m_state = DataSetState::Browse;
    m_modified = false;
    try {
        rebuildView(nullptr);
        doAfterOpen();
    } catch (...) {
        abortOpen();
        throw;
    }
    notify(DataEvent::ActiveChanged);
    if (afterOpen) afterOpen(*this);
}

// Takes back an open that failed once the state was Browse. It sends no ActiveChanged and calls no
// close handlers, since the links have not yet heard of the opening.
void DataSet::abortOpen()
{
    if (m_source && m_pendingRow >= 0) m_pendingRow = -1;
    m_state = DataSetState::Inactive;
    m_modified = false;
    m_view.clear();
    m_store.clear();
    m_cells.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    m_buf.clear();
    m_filter.reset();
    m_fields.clear();
    doClose();
}

void DataSet::close()
{
    if (!isActive()) return;
    doBeforeClose();
    if (beforeClose) beforeClose(*this);
    // An insert still pending after the handlers is dropped, not posted. Its row leaves m_view
    // before m_pending frees it, so the view holds no dangling pointer.
    if (m_state == DataSetState::Insert) {
        if (m_source) m_pendingRow = -1;
        else m_view.erase(m_view.begin() + m_cur);
        m_pending.reset();
    }
    m_state = DataSetState::Inactive;
    m_modified = false;
    doClose();
    m_view.clear();
    m_store.clear();
    m_cells.clear();
    m_lastPost = LastPost{};
    m_cur = -1;
    m_bof = m_eof = true;
    m_buf.clear();
    m_filter.reset();
    // The links react while the state is already Inactive but the Field objects still exist.
    // Freeing the fields first would leave handlers with dangling pointers.
    notify(DataEvent::ActiveChanged);
    m_fields.clear();
    if (afterClose) afterClose(*this);
}

int DataSet::recordCount() const
{
    // The pending row is part of the view: five records and an open insert give a viewSize of 6
    // and a count of 5.
    return viewSize() - (m_state == DataSetState::Insert ? 1 : 0);
}

void DataSet::loadBuffer()
{
    // The pending row has no record in the source yet. It and a cursor outside the view get a
    // buffer of nulls, one per field, so that field reads stay within bounds.
    if (m_source && m_cur >= 0 && m_cur < viewSize() && m_cur != m_pendingRow)
        m_source->read(sourceRow(m_cur), m_buf);
    else if (!m_source && m_cur >= 0 && m_cur < int(m_view.size()))
        readRow(*m_view[size_t(m_cur)], m_buf);
    else
        m_buf = QVector<QVariant>(fieldCount());
}

const QVariant& DataSet::bufferValue(int index) const
{
    checkActive();
    // While onFilterRecord runs, field reads are turned to the row under test instead of the
    // current record.
    if (m_testing) return (*m_testing)[index];
    return m_buf[index];
}

QVariant DataSet::rowValue(int row, int fieldIndex) const
{
    // The row being edited shows the buffer, so a grid displays values not yet posted.
    if (row == m_cur && isEditing()) return m_buf[fieldIndex];
    if (row < 0 || row >= viewSize()) return QVariant();
    if (m_source)
        return row == m_pendingRow ? QVariant() : m_source->value(sourceRow(row), fieldIndex);
    return cellValue(*m_view[size_t(row)], fieldIndex);
}

bool DataSet::rowNumber(int row, int fieldIndex, double* out) const
{
    // Reads a number straight from the cells without building a QVariant. The row being edited is
    // left out, as its newer values are in m_buf. In the general path below, false means null and
    // *out is untouched.
    if (!m_source && row >= 0 && row < int(m_view.size()) && !(row == m_cur && isEditing())) {
        const Row& r = *m_view[size_t(row)];
        if (r.cells >= 0) return m_cells.number(r.cells, fieldIndex, m_cellTypes[size_t(fieldIndex)], out);
    }
    const QVariant v = rowValue(row, fieldIndex);
    if (v.isNull()) return false;
    *out = v.toDouble();
    return true;
}

QVariant DataSet::cellValue(const Row& row, int field) const
{
    // Row::cells is a row index into m_cells; a negative value means that the row holds its own
    // values.
    if (row.cells < 0) return row.values[field];
    return m_cells.value(row.cells, field, m_cellTypes[size_t(field)]);
}

void DataSet::readRow(const Row& row, QVector<QVariant>& values) const
{
    if (row.cells < 0) {
        values = row.values;
        return;
    }
    const int n = int(m_cellTypes.size());
    values.resize(n);
    QVariant* out = values.data();
    for (int f = 0; f < n; ++f) out[f] = m_cells.value(row.cells, f, m_cellTypes[size_t(f)]);
}

// Turns a row in cell form into one with its own values. Needed before a post or delete, which
// work on row.values; the content stays the same, just its storage changes.
DataSet::Row& DataSet::materialize(Row& row) const
{
    if (row.cells >= 0) {
        QVector<QVariant> values;
        readRow(row, values);
        row.values = std::move(values);
        row.cells = -1;
    }
    return row;
}

void DataSet::scrolled(int oldRow)
{
    // Links hear the signed distance, -3 for a move from row 4 to row 1, and nothing when the
    // cursor stayed. The afterScroll handler runs in both cases.
    if (m_cur != oldRow) notify(DataEvent::DataSetScrolled, nullptr, m_cur - oldRow);
    if (afterScroll) afterScroll(*this);
}

void DataSet::first()
{
    checkActive();
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    // Taken after checkBrowseMode, since a post or cancel there can move the cursor.
    const int old = m_cur;
    const int n = viewSize();
    // An empty view has cursor -1 with both m_bof and m_eof set.
    m_cur = n == 0 ? -1 : 0;
    m_bof = true;
    m_eof = n == 0;
    loadBuffer();
    scrolled(old);
}

void DataSet::last()
{
    checkActive();
    checkBrowseMode();
    if (beforeScroll) beforeScroll(*this);
    const int old = m_cur;
    m_cur = viewSize() - 1;
    m_eof = true;
    m_bof = m_cur < 0;
    loadBuffer();
    scrolled(old);
}

int DataSet::moveBy(int distance)
{
    checkActive();
    checkBrowseMode();
    if (distance == 0) return 0;
    if (beforeScroll) beforeScroll(*this);
    const int old = m_cur;
    const int n = viewSize();
    if (n == 0) {
        m_bof = m_eof = true;
    } else if (distance > 0) {
        m_bof = false;
        int target = m_cur + distance;
        // Set when the move tries to pass the last record, not when it reaches it. With 5 records
        // at row 3, moveBy(1) lands on 4 with m_eof false; another moveBy(1) stays on 4, sets
        // m_eof and returns 0. moveBy(10) from row 3 returns 1, the distance really covered.
        m_eof = target > n - 1;
        m_cur = std::min(target, n - 1);
    } else {
        m_eof = false;
        int target = m_cur + distance;
        m_bof = target < 0;
        m_cur = std::max(target, 0);
    }
    loadBuffer();
    scrolled(old);
    return m_cur - old;
}

void DataSet::moveToRow(int row)
{
    checkActive();
    checkBrowseMode();
    const int n = viewSize();
    if (n == 0) return;
    row = std::clamp(row, 0, n - 1);
    if (beforeScroll) beforeScroll(*this);
    const int old = m_cur;
    m_cur = row;
    // A direct jump clears both flags, even when it lands on the first or last row.
    m_bof = m_eof = false;
    loadBuffer();
    scrolled(old);
}

Bookmark DataSet::bookmark() const
{
    // A record being inserted has no id yet, so it gets an invalid bookmark.
    return m_state == DataSetState::Insert ? Bookmark() : rowBookmark(m_cur);
}

Bookmark DataSet::rowBookmark(int row) const
{
    if (row < 0 || row >= viewSize()) return Bookmark();
    if (m_state == DataSetState::Insert && row == m_cur) return Bookmark();
    if (m_source) return m_source->bookmark(sourceRow(row));
    return Bookmark{m_view[size_t(row)]->id};
}

bool DataSet::bookmarkValid(const Bookmark& bookmark) const
{
    // Searches the view, so the bookmark of a record hidden by the filter counts as invalid.
    if (!bookmark.isValid()) return false;
    if (m_source) {
        for (int r = 0, n = viewSize(); r < n; ++r)
            if (rowBookmark(r) == bookmark) return true;
        return false;
    }
    return std::any_of(m_view.begin(), m_view.end(),
                       [&](const Row* r) { return r->id == bookmark.id; });
}

void DataSet::gotoBookmark(const Bookmark& bookmark)
{
    checkActive();
    checkBrowseMode();
    if (m_source) {
        for (int r = 0, n = viewSize(); r < n; ++r)
            if (rowBookmark(r) == bookmark) return moveToRow(r);
    }
    // With a source m_view is empty, so an unknown bookmark falls through to the error.
    for (size_t i = 0; i < m_view.size(); ++i)
        if (m_view[i]->id == bookmark.id) return moveToRow(int(i));
    throw DbError(QStringLiteral("Record not found"));
}

std::vector<int> DataSet::resolveFields(const QString& names) const
{
    std::vector<int> out;
    // Takes names such as "A; B"; an unknown name raises through fieldByName.
    for (const QString& n : names.split(u';', Qt::SkipEmptyParts))
        out.push_back(fieldByName(n.trimmed()).index());
    return out;
}

int DataSet::findRow(const QString& keyFields, const QVariant& keyValues, LocateOptions options)
{
    checkActive();
    checkBrowseMode();
    const std::vector<int> fields = resolveFields(keyFields);
    // A single field takes a bare value or a list of one: 7 and {7} are the same. Several fields
    // need a list with one value for each, otherwise the call raises.
    QVariantList values = fields.size() == 1 && keyValues.metaType().id() != QMetaType::QVariantList
                              ? QVariantList{keyValues}
                              : keyValues.toList();
    if (values.size() != int(fields.size()))
        throw DbError(QStringLiteral("Locate: the number of values does not match the fields"));
    const bool ci = options.testFlag(LocateOption::CaseInsensitive);
    const bool partial = options.testFlag(LocateOption::PartialKey);
    // Key values converted to the field types once; a value that does not convert matches
    // nothing.
    std::vector<QVariant> keys;
    for (size_t k = 0; k < fields.size(); ++k) {
        const Field* f = field(fields[k]);
        const bool text = f->dataType() == FieldType::String || f->dataType() == FieldType::Memo;
        try {
            // Text keys are taken as strings without the field's convert. A null key stays null
            // and so finds null fields.
            keys.push_back(text ? QVariant(values[int(k)].isNull() ? QVariant()
                                                                     : QVariant(values[int(k)].toString()))
                                : f->convert(values[int(k)]));
        } catch (const std::exception&) {
            return -1;
        }
    }
    QVector<QVariant> read;
    for (int r = 0, n = viewSize(); r < n; ++r) {
        if (m_source && r == m_pendingRow) continue;
        if (m_source) m_source->read(sourceRow(r), read);
        bool match = true;
        for (size_t k = 0; k < fields.size() && match; ++k) {
            const Field* f = field(fields[k]);
            const QVariant v = m_source ? read[fields[k]] : cellValue(*m_view[size_t(r)], fields[k]);
            const bool text = f->dataType() == FieldType::String || f->dataType() == FieldType::Memo;
            // Partial matching is for text: "ab" finds "abc", and an empty key finds any non-null
            // text. Other types and nulls must match in full.
            if (partial && text && !keys[k].isNull() && !v.isNull()) {
                match = v.toString().startsWith(keys[k].toString(),
                                                 ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
            } else {
                match = compareValues(v, keys[k], f->dataType(), ci) == 0;
                // compareValues judges GBK bytes; an exact search also demands that the strings
                // themselves are equal.
                if (match && !ci && text && !v.isNull()) match = v.toString() == keys[k].toString();
            }
        }
        if (match) return r;
    }
    return -1;
}

bool DataSet::locate(const QString& keyFields, const QVariant& keyValues, LocateOptions options)
{
    const int row = findRow(keyFields, keyValues, options);
    // The cursor stays where it was, but findRow has already posted or cancelled an open edit.
    if (row < 0) return false;
    moveToRow(row);
    return true;
}

QVariant DataSet::lookup(const QString& keyFields, const QVariant& keyValues,
                         const QString& resultFields)
{
    const int row = findRow(keyFields, keyValues, {});
    // Resolved before the row is tested, so a wrong result field raises even when no record
    // matches. The cursor is not moved; one field gives a bare value, several give a list.
    const std::vector<int> result = resolveFields(resultFields);
    if (row < 0) return QVariant();
    auto valueAt = [&](int f) {
        return m_source ? m_source->value(sourceRow(row), f) : cellValue(*m_view[size_t(row)], f);
    };
    if (result.size() == 1) return valueAt(result[0]);
    QVariantList out;
    for (int f : result) out << valueAt(f);
    return out;
}

void DataSet::setFilter(const QString& expression)
{
    if (expression == m_filterText) return;
    if (isActive()) {
        checkBrowseMode();
        // Compiled into a local first: an expression that raises leaves the old filter and its
        // text in force.
        std::unique_ptr<FilterExpression> compiled;
        if (!expression.trimmed().isEmpty())
            compiled = std::make_unique<FilterExpression>(expression, *this);
        m_filter = std::move(compiled);
        m_filterText = expression;
        if (m_filtered) refreshView();
    } else {
        m_filterText = expression;
    }
}

void DataSet::setFiltered(bool on)
{
    if (on == m_filtered) return;
    if (isActive()) checkBrowseMode();
    m_filtered = on;
    if (isActive()) refreshView();
}

std::vector<std::pair<int, bool>> DataSet::parseSort(const QString& sortText) const
{
    // Each pair is a field index and whether it is descending. "[Name] DESC, Id" splits in two;
    // the first part loses 5 characters, giving "[Name]", then its brackets, giving Name with
    // true, and Id gets false.
    std::vector<std::pair<int, bool>> fields;
    for (QString part : sortText.split(u',', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        bool desc = false;
        if (part.endsWith(QStringLiteral(" DESC"), Qt::CaseInsensitive)) {
            desc = true;
            part.chop(5);
        } else if (part.endsWith(QStringLiteral(" ASC"), Qt::CaseInsensitive)) {
            part.chop(4);
        }
        part = part.trimmed();
        if (part.startsWith(u'[') && part.endsWith(u']')) part = part.mid(1, part.size() - 2);
        fields.emplace_back(fieldByName(part).index(), desc);
    }
    return fields;
}

void DataSet::setSort(const QString& sortText)
{
    if (!isActive()) {
        // Applied at the next open, against the fields of that open.
        m_sortText = sortText;
        m_sortFields.clear();
        return;
    }
    // Parsed before anything is stored, so an unknown field leaves the old sort as it was.
    std::vector<std::pair<int, bool>> fields = parseSort(sortText);
    const bool changed = sortText != m_sortText;
    m_sortText = sortText;
    m_sortFields = std::move(fields);
    if (changed) refreshView();
}

bool DataSet::acceptRow(const Row& row)
{
    if (!m_filtered) return true;
    // Rows in cell form are read into a temporary vector and stay in cell form.
    if (row.cells < 0) return acceptValues(row.values);
    QVector<QVariant> values;
    readRow(row, values);
    return acceptValues(values);
}

bool DataSet::filterActive() const
{
    return m_filtered && (m_filter || onFilterRecord);
}

bool DataSet::acceptValues(const QVector<QVariant>& values)
{
    if (!m_filtered) return true;
    // The expression is tested first, and the handler is asked only about rows that pass it; both
    // must accept.
    if (m_filter && !m_filter->matches(values)) return false;
    if (onFilterRecord) {
        m_testing = &values;
        bool ok = false;
        try {
            ok = onFilterRecord(*this);
        } catch (...) {
            // Without this reset a handler that throws would leave field reads pointing at a row
            // vector that may be gone.
            m_testing = nullptr;
            throw;
        }
        m_testing = nullptr;
        return ok;
    }
    return true;
}

void DataSet::reorderSource(qint64 keepId)
{
    m_source->reorder();
    const int n = m_source->count();
    // The cursor follows the record by id, because its row number may change with the order. With
    // id -1, or a record no longer present, it goes to the first row.
    const int row = keepId >= 0 ? m_source->rowOf(keepId) : -1;
    m_cur = n == 0 ? -1 : (row >= 0 ? row : 0);
    m_bof = m_cur <= 0;
    m_eof = n == 0;
    loadBuffer();
}

void DataSet::rebuildView(Row* keep)
{
    if (m_source) return reorderSource(-1);
    m_view.clear();
    m_view.reserve(m_store.size());
    // The view holds plain pointers into rows owned by m_store. Deleted rows stay in the store for
    // the pending updates but are left out here.
    for (const auto& r : m_store)
        if (r->status != UpdateStatus::Deleted && acceptRow(*r)) m_view.push_back(r.get());
    if (!m_sortFields.empty()) {
        // Keys are computed once per record; texts sort by their GBK bytes.
        struct Key {
            QByteArray text;
            double number = 0;
            QDateTime date;
            bool null = true;
        };
        const size_t nf = m_sortFields.size();
        // One flat array: field k of row r is at r * nf + k, so with two sort fields the second
        // key of row 3 is at 7.
        std::vector<Key> keys(m_view.size() * nf);
        for (size_t r = 0; r < m_view.size(); ++r)
            for (size_t k = 0; k < nf; ++k) {
                const Field* f = field(m_sortFields[k].first);
                const QVariant v = cellValue(*m_view[r], m_sortFields[k].first);
                Key& key = keys[r * nf + k];
                key.null = v.isNull();
                if (key.null) continue;
                switch (f->dataType()) {
                case FieldType::String:
                case FieldType::Memo:
                    key.text = gbk::sortKey(v.toString());
                    break;
                case FieldType::DateTime:
                    key.date = dateTimeFromSql(v);
                    break;
                case FieldType::Blob:
                    key.text = v.toByteArray();
                    break;
                default:
                    key.number = v.toDouble();
                }
            }
        std::vector<size_t> order(m_view.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // Row numbers are sorted instead of the rows, as the keys are found by number. The stable
        // sort keeps store order among records with equal keys.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            for (size_t k = 0; k < nf; ++k) {
                const Key& x = keys[a * nf + k];
                const Key& y = keys[b * nf + k];
                int c;
                // Nulls come first, or last under DESC, which flips the result below. Which member
                // of the key is filled decides how the pair is compared.
                if (x.null || y.null) c = x.null == y.null ? 0 : (x.null ? -1 : 1);
                else if (!x.text.isNull() || !y.text.isNull()) c = x.text < y.text ? -1 : (y.text < x.text ? 1 : 0);
                else if (x.date.isValid() || y.date.isValid()) c = x.date < y.date ? -1 : (y.date < x.date ? 1 : 0);
                else c = x.number < y.number ? -1 : (y.number < x.number ? 1 : 0);
                if (c != 0) return m_sortFields[k].second ? c > 0 : c < 0;
            }
            return false;
        });
        std::vector<Row*> sorted(m_view.size());
        for (size_t i = 0; i < order.size(); ++i) sorted[i] = m_view[order[i]];
        m_view.swap(sorted);
    }
    m_cur = m_view.empty() ? -1 : 0;
    // The cursor stays with the kept row if it is still in the view, otherwise it goes to the
    // first one.
    if (keep)
        for (size_t i = 0; i < m_view.size(); ++i)
            if (m_view[i] == keep) m_cur = int(i);
    m_bof = m_cur <= 0;
    m_eof = m_view.empty();
    loadBuffer();
}

void DataSet::refreshView()
{
    checkActive();
    // Must run before the current row is remembered: it can post or cancel, which moves the cursor
    // or frees a pending row.
    checkBrowseMode();
    if (m_source) {
        reorderSource(m_cur >= 0 && m_cur < viewSize() ? m_source->recordId(m_cur) : -1);
    } else {
        Row* keep = m_cur >= 0 ? m_view[size_t(m_cur)] : nullptr;
        rebuildView(keep);
    }
    notify(DataEvent::DataSetChanged);
}

void DataSet::setState(DataSetState state)
{
    // Sends EditingChanged on a real change only. Methods that also send DataSetChanged set
    // m_state themselves to control the order of the events.
    if (m_state == state) return;
    m_state = state;
    notify(DataEvent::EditingChanged);
}

void DataSet::edit()
{
    checkActive();
    if (isEditing()) return;
    // With no record to edit, an insert is begun instead.
    if (viewSize() == 0) return insert();
    if (!canModify()) throw DbError(QStringLiteral("Cannot modify a read-only dataset"));
    if (beforeEdit) beforeEdit(*this);
    if (m_source) {
        m_cur = std::clamp(m_cur, 0, viewSize() - 1);
        // Kept by id so that postToSource updates this record whatever its row number is by then.
        // No insert is pending here, so the view row can serve directly as the source row.
        m_editId = m_source->recordId(m_cur);
        m_source->read(m_cur, m_buf);
    } else {
        readRow(*m_view[size_t(m_cur)], m_buf);
    }
    m_modified = false;
    setState(DataSetState::Edit);
    if (afterEdit) afterEdit(*this);
}

void DataSet::beginInsert(bool atEnd)
{
    checkActive();
    checkBrowseMode();
    if (!canModify()) throw DbError(QStringLiteral("Cannot modify a read-only dataset"));
    if (beforeInsert) beforeInsert(*this);
    if (beforeScroll) beforeScroll(*this);
    // With the cursor on row 2 of 5, insert puts the new row at 2, before the current record, and
    // append puts it at 5. On an empty view the cursor -1 is clamped to 0.
    const int pos = atEnd ? viewSize() : std::clamp(m_cur, 0, viewSize());
    // For a source the new record is just a row number. Otherwise a real Row stands in the view,
    // owned by m_pending until post hands it to m_store.
    if (m_source) {
        m_pendingRow = pos;
    } else {
        m_pending = std::make_unique<Row>();
        m_pending->values = QVector<QVariant>(fieldCount());
        m_view.insert(m_view.begin() + pos, m_pending.get());
    }
    m_cur = pos;
    m_buf = QVector<QVariant>(fieldCount());
    m_bof = false;
    m_eof = atEnd;
    // Set before the defaults are filled in, because setFieldValue refuses to write outside an
    // edit state.
    m_state = DataSetState::Insert;
    notify(DataEvent::DataSetChanged);
    notify(DataEvent::EditingChanged);
    try {
        initNewRecord();
        if (onNewRecord) onNewRecord(*this);
    } catch (...) {
        cancel();
        throw;
    }
    // Defaults do not count as changes, so leaving a new record that nobody touched cancels it
    // instead of posting it.
    m_modified = false;
    if (afterInsert) afterInsert(*this);
    if (afterScroll) afterScroll(*this);
}

void DataSet::insert()
{
    beginInsert(false);
}

void DataSet::append()
{
    beginInsert(true);
}

void DataSet::appendRecord(const QVariantList& values)
{
    append();
    try {
        // Surplus values are ignored, and fields without a value keep their defaults.
        for (int i = 0; i < values.size() && i < fieldCount(); ++i) field(i)->setValue(values[i]);
        post();
    } catch (...) {
        cancel();
        throw;
    }
}

void DataSet::post()
{
    checkActive();
    // Comes first, so that text still waiting in controls reaches m_buf before the required fields
    // are checked. That check precedes beforePost, so a required value must be there before the
    // handler runs.
    notify(DataEvent::UpdateData);
    if (!isEditing()) return;
    for (const auto& f : m_fields)
        if (f->required() && m_buf[f->index()].isNull())
            throw DbError(QStringLiteral("Field '%1' must have a value").arg(f->displayLabel()));
    if (beforePost) beforePost(*this);
    if (m_source) return postToSource();
    Row* row = nullptr;
    LastPost last;
    last.typed = m_buf;
    last.inserted = m_state == DataSetState::Insert;
    if (m_state == DataSetState::Insert) {
        QVector<QVariant> values = m_buf;
        // Works on a copy and before the row enters the store: if it throws, the data set is still
        // in Insert with everything typed in m_buf.
        if (!m_batchUpdates) applyRowChange(RowChange::Insert, nullptr, values);
        row = m_pending.release();
        row->values = values;
        row->id = m_nextId++;
        if (m_batchUpdates) row->status = UpdateStatus::Inserted;
        m_store.emplace_back(row);
        // The new row takes the pending row's place. It is not sorted or filtered again until the
        // next rebuild of the view.
        m_view[size_t(m_cur)] = row;
    } else {
        row = &materialize(*m_view[size_t(m_cur)]);
        last.before = row->values;
        last.status = row->status;
        last.hadOriginal = row->original != nullptr;
        QVector<QVariant> values = m_buf;
        // A post without a real change writes nothing and leaves the status alone.
        if (values != row->values) {
            if (m_batchUpdates) {
                // The original is taken at the first change only: after 5 to 6 and 6 to 7 it still
                // holds 5.
                if (row->status == UpdateStatus::Unmodified) {
                    row->original = std::make_unique<QVector<QVariant>>(row->values);
                    row->status = UpdateStatus::Modified;
                }
            } else {
                applyRowChange(RowChange::Update, row, values);
            }
            row->values = values;
        }
    }
    // The buffer follows the stored values, which can differ from those typed if applyRowChange
    // altered its copy.
    m_buf = row->values;
    m_modified = false;
    last.row = row;
    m_lastPost = std::move(last);
    setState(DataSetState::Browse);
    notify(DataEvent::RecordChanged);
    if (afterPost) afterPost(*this);
}

void DataSet::postToSource()
{
    QVector<QVariant> values = m_buf;
    qint64 id = m_editId;
    if (m_state == DataSetState::Insert) {
        // Runs before the source is touched, so when it throws the record stays in edit with its
        // buffer.
        applyRowChange(RowChange::Insert, nullptr, values);
        id = m_source->insert(m_pendingRow, values);
        m_pendingRow = -1;
    } else {
        applyRowChange(RowChange::Update, nullptr, values);
        m_source->update(id, values);
    }
    const int old = m_cur;
    const int row = m_source->rowOf(id);
    const int n = m_source->count();
    // A record the order no longer holds leaves the cursor at its row number, capped at the end:
    // on row 4 with 4 records left, it becomes 3.
    m_cur = row >= 0 ? row : std::min(m_cur, n - 1);
    m_bof = m_cur <= 0;
    m_eof = n == 0;
    loadBuffer();
    m_modified = false;
    m_lastPost = LastPost{};
    setState(DataSetState::Browse);
    // A record that moved in the order (or left it) changes more than its own row.
    notify(m_cur == old && row >= 0 ? DataEvent::RecordChanged : DataEvent::DataSetChanged);
    if (afterPost) afterPost(*this);
}

void DataSet::reopenLastPost()
{
    checkActive();
    // Moved out at once, so a second call finds nothing. This takes back the last post of a stored
    // row in memory alone, calling no applyRowChange, and returns to the edit with the typed
    // values.
    const LastPost last = std::move(m_lastPost);
    m_lastPost = LastPost{};
    Row* row = last.row;
    if (!row || isEditing() || m_source) return;
    const auto at = std::find(m_view.begin(), m_view.end(), row);
    // The row must still be in the view, otherwise the data set stays as it is.
    if (at == m_view.end()) return;
    m_cur = int(at - m_view.begin());
    if (last.inserted) {
        m_pending = std::make_unique<Row>();
        m_pending->values = QVector<QVariant>(fieldCount());
        // The new pending row replaces the old pointer in the view before removeStored frees that
        // row.
        m_view[size_t(m_cur)] = m_pending.get();
        removeStored(row);
        m_state = DataSetState::Insert;
    } else {
        row->values = last.before;
        row->status = last.status;
        // An original that existed before this post belongs to an earlier change and must stay for
        // cancelUpdates.
        if (!last.hadOriginal) row->original.reset();
        m_state = DataSetState::Edit;
    }
    m_buf = last.typed;
    // Marks the restored values as unsaved, so checkBrowseMode posts them again instead of
    // cancelling.
    m_modified = true;
    notify(DataEvent::DataSetChanged);
    notify(DataEvent::EditingChanged);
}

void DataSet::cancel()
{
    if (!isEditing()) return;
    if (beforeCancel) beforeCancel(*this);
    if (m_state == DataSetState::Insert) {
        if (m_source) m_pendingRow = -1;
        else m_view.erase(m_view.begin() + m_cur);
        m_pending.reset();
        // An insert returns to the record it was put before; an append to the last record.
        const int n = viewSize();
        m_cur = n == 0 ? -1 : std::min(m_cur, n - 1);
        m_bof = m_cur <= 0;
        m_eof = n == 0;
    }
    m_modified = false;
    m_state = DataSetState::Browse;
    // Replaces the typed values with the stored record, once the cursor and the pending row are
    // settled.
    loadBuffer();
    notify(DataEvent::DataSetChanged);
    notify(DataEvent::EditingChanged);
    if (afterCancel) afterCancel(*this);
}

void DataSet::updateRecord()
{
    checkActive();
    if (isEditing()) notify(DataEvent::UpdateData);
}

void DataSet::checkBrowseMode()
{
    checkActive();
    if (!isEditing()) return;
    // Asked before m_modified is tested, because text written back from a control sets that flag.
    // An edit or insert without changes is cancelled, so no blank record is saved.
    notify(DataEvent::UpdateData);
    if (m_modified) post();
    else cancel();
}

void DataSet::removeStored(Row* row)
{
    // Otherwise reopenLastPost would follow a pointer to a freed row.
    if (m_lastPost.row == row) m_lastPost = LastPost{};
    for (auto it = m_store.begin(); it != m_store.end(); ++it)
        if (it->get() == row) {
            m_store.erase(it);
            return;
        }
}

void DataSet::deleteRecord()
{
    checkActive();
    // A record not yet posted has nothing stored to delete.
    if (m_state == DataSetState::Insert) return cancel();
    if (viewSize() == 0)
        throw DbError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (!canModify()) throw DbError(QStringLiteral("Cannot modify a read-only dataset"));
    // Changes of an open edit are dropped, not posted, and the buffer is reloaded for the handlers
    // that follow.
    if (m_state == DataSetState::Edit) {
        m_state = DataSetState::Browse;
        m_modified = false;
        loadBuffer();
        notify(DataEvent::EditingChanged);
    }
    if (beforeDelete) beforeDelete(*this);
    if (beforeScroll) beforeScroll(*this);
    if (m_source) {
        m_cur = std::clamp(m_cur, 0, viewSize() - 1);
        QVector<QVariant> values;
        m_source->read(m_cur, values);
        applyRowChange(RowChange::Delete, nullptr, values);
        m_source->remove(m_source->recordId(m_cur));
        const int n = viewSize();
        if (m_cur >= n) m_cur = n - 1;
        m_bof = m_cur <= 0;
        m_eof = n == 0;
        loadBuffer();
        notify(DataEvent::DataSetChanged);
        if (afterDelete) afterDelete(*this);
        if (afterScroll) afterScroll(*this);
        return;
    }
    Row* row = &materialize(*m_view[size_t(m_cur)]);
    if (m_batchUpdates) {
        // A row inserted in this batch vanishes at once. Other rows stay in m_store marked
        // Deleted, with their original values, until acceptUpdates frees them or cancelUpdates
        // brings them back.
        if (row->status == UpdateStatus::Inserted) {
            m_view.erase(m_view.begin() + m_cur);
            removeStored(row);
        } else {
            if (row->status == UpdateStatus::Unmodified)
                row->original = std::make_unique<QVector<QVariant>>(row->values);
            row->status = UpdateStatus::Deleted;
            m_view.erase(m_view.begin() + m_cur);
        }
    } else {
        QVector<QVariant> values = row->values;
        // Called before the row is removed, so a refused delete leaves the view and the store
        // unchanged.
        applyRowChange(RowChange::Delete, row, values);
        m_view.erase(m_view.begin() + m_cur);
        removeStored(row);
    }
    // The cursor keeps its row number and so shows the next record. After deleting the last one it
    // moves to the new last, or to -1 when none is left.
    if (m_cur >= int(m_view.size())) m_cur = int(m_view.size()) - 1;
    m_bof = m_cur <= 0;
    m_eof = m_view.empty();
    loadBuffer();
    notify(DataEvent::DataSetChanged);
    if (afterDelete) afterDelete(*this);
    if (afterScroll) afterScroll(*this);
}

void DataSet::emptyRecords()
{
    checkActive();
    // The pending row has to leave the view before the rows are cleared. No record goes through
    // applyRowChange or the delete handlers here.
    if (isEditing()) cancel();
    m_lastPost = LastPost{};
    if (m_source) m_source->clear();
    m_store.clear();
    m_cells.clear();
    m_view.clear();
    m_cur = -1;
    m_bof = m_eof = true;
    loadBuffer();
    notify(DataEvent::DataSetChanged);
}

void DataSet::addStoredCells(RecordCells cells)
{
    // Rows the program added earlier keep their values; the cells come after them.
    const int n = cells.rows();
    // Row::cells refers to this one block, which is replaced as a whole, so m_store must not yet
    // hold rows in cell form. The new rows appear once the view is rebuilt.
    m_cells = std::move(cells);
    m_store.reserve(m_store.size() + size_t(n));
    for (int r = 0; r < n; ++r) {
        auto row = std::make_unique<Row>();
        row->cells = r;
        row->id = m_nextId++;
        m_store.push_back(std::move(row));
    }
}

void DataSet::addStoredRow(QVector<QVariant> values)
{
    auto row = std::make_unique<Row>();
    // Short rows are filled with nulls and long ones cut, so each row has one value per field
    // definition.
    values.resize(m_fieldDefs.size());
    row->values = std::move(values);
    row->id = m_nextId++;
    m_store.push_back(std::move(row));
}

bool DataSet::hasPendingUpdates() const
{
    // Covers the whole store, so deleted rows that the view no longer shows count as pending.
    return std::any_of(m_store.begin(), m_store.end(), [](const auto& r) {
        return r->status != UpdateStatus::Unmodified;
    });
}

UpdateStatus DataSet::updateStatus() const
{
    if (m_state == DataSetState::Insert) return UpdateStatus::Inserted;
    // Records of a source carry no update status here.
    if (m_cur < 0 || m_source) return UpdateStatus::Unmodified;
    return m_view[size_t(m_cur)]->status;
}

void DataSet::cancelUpdates()
{
    checkActive();
    m_lastPost = LastPost{};
    if (isEditing()) cancel();
    if (m_source) return;
    Row* keep = m_cur >= 0 ? m_view[size_t(m_cur)] : nullptr;
    for (auto it = m_store.begin(); it != m_store.end();) {
        Row* r = it->get();
        if (r->status == UpdateStatus::Inserted) {
            // Cleared before the row is freed, so rebuildView is not given a dangling pointer and
            // goes to the first row.
            if (r == keep) keep = nullptr;
            it = m_store.erase(it);
            continue;
        }
        // Restores the values from before the first change. Deleted rows become Unmodified as well
        // and so return in rebuildView.
        if (r->original) r->values = *r->original;
        r->original.reset();
        r->status = UpdateStatus::Unmodified;
        ++it;
    }
    rebuildView(keep);
    notify(DataEvent::DataSetChanged);
}

void DataSet::acceptUpdates()
{
    m_lastPost = LastPost{};
    for (auto it = m_store.begin(); it != m_store.end();) {
        Row* r = it->get();
        // Already out of the view since deleteRecord, so freeing them needs neither a rebuild nor
        // an event. For the other rows the current values become the new base.
        if (r->status == UpdateStatus::Deleted) {
            it = m_store.erase(it);
            continue;
        }
        r->original.reset();
        r->status = UpdateStatus::Unmodified;
        ++it;
    }
}

QVariant DataSet::writableValue(const Field& f, const QVariant& value) const
{
    if (!isEditing()) throw DbError(QStringLiteral("Dataset not in edit or insert mode"));
    if (f.readOnly()) throw DbError(QStringLiteral("Field '%1' cannot be modified").arg(f.displayLabel()));
    return f.convert(value);
}

void DataSet::setFieldValue(Field& f, const QVariant& value)
{
    checkActive();
    const QVariant converted = writableValue(f, value);
    const int i = f.index();
    const QVariant old = m_buf[i];
    // Stored before the check, so that onValidate reads the new value through the field. If the
    // handler throws, the old value returns and m_modified is not touched.
    m_buf[i] = converted;
    if (f.onValidate) {
        try {
            f.onValidate(f);
        } catch (...) {
            m_buf[i] = old;
            throw;
        }
    }
    m_modified = true;
    notify(DataEvent::RecordChanged, &f);
    if (f.onChange) f.onChange(f);
}

void DataSet::disableControls()
{
    ++m_disableCount;
}

void DataSet::enableControls()
{
    // Calls nest, and a surplus one is ignored. The last one sends a single DataSetChanged in
    // place of the events held back.
    if (m_disableCount == 0) return;
    if (--m_disableCount == 0) notify(DataEvent::DataSetChanged);
}

void DataSet::notify(DataEvent event, Field* field, int info)
{
    // UpdateData passes even while controls are disabled: it collects typed text for a post, and
    // holding it back would lose that text.
    if (m_disableCount > 0 && event != DataEvent::UpdateData) return;
    // A link may detach itself while it handles the event.
    const std::vector<DataSource*> sources = m_sources;
    for (DataSource* s : sources) s->dataEvent(event, field, info);
}

} // namespace db
