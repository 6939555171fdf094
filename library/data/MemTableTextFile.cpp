/*
 * Saves a memory table as lines of quoted text and loads such lines back. Quoting has two layers:
 * splitItems removes the outer one around whole items, and for a definition line splitCommaText
 * then takes apart the list inside the item. read runs two loops over one LineReader: the first
 * handles marker and definition lines until it meets the caption line, the second turns each
 * further line into a record. Record values are matched to fields by position alone, so the
 * columns of a file must follow the table's field order.
 */
#include "library/data/MemTableTextFile.h"

#include "library/data/MemFieldText.h"
#include "library/data/MemRecordStore.h"
#include "library/data/MemText.h"
#include "platform/sys/Gbk.h"

namespace qv {

namespace {

using Flag = TQvMemTableSaveFlag;

const QByteArray VersionMarker = QByteArrayLiteral("@@FILE VERSION@@");
const QByteArray TableDefStart = QByteArrayLiteral("@@TABLEDEF START@@");
const QByteArray TableDefEnd = QByteArrayLiteral("@@TABLEDEF END@@");
const QByteArray IndexDefStart = QByteArrayLiteral("@@INDEXDEF START@@");
const QByteArray IndexDefEnd = QByteArrayLiteral("@@INDEXDEF END@@");

// LineReader ends a line at a zero byte, so one inside a label or name would split the line on
// loading. The text is cut there instead: "ab", zero, "cd" is written as "ab".
QByteArray cutAtZero(QByteArray bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) bytes.truncate(zero);
    return bytes;
}

// Works on encoded bytes, which is sound for GBK: the second byte of a character is never below
// 0x40, so a byte equal to a quote or comma is a real one.
void appendQuoted(QByteArray& out, const QByteArray& text)
{
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

QByteArray quoted(const QByteArray& text)
{
    QByteArray out;
    appendQuoted(out, text);
    return out;
}

// The inner quoting layer, for label, mask and index fields within a definition line. The whole
// line is quoted again afterwards, so a field Name with an empty mask ends up as
// "Name=String,20,""Name"","""",20".
QString quotedText(const QString& text)
{
    QString s = text;
    s.replace(u'"', QLatin1String("\"\""));
    return u'"' + s + u'"';
}

bool isBreak(char c)
{
    return c == '\0' || c == '\r' || c == '\n';
}

// Lines up to a zero, CR or LF; the run of such characters after a line is skipped.
class LineReader {
public:
    // Keeps a reference, not a copy: the data must outlive the reader.
    explicit LineReader(const QByteArray& data) : m_data(data) {}
    // False at the end, and from an empty line on (only data that begins with a line end has
    // one): reading stops there.
    bool next(QByteArray& line)
    {
        const qsizetype n = m_data.size();
        if (m_stopped || m_pos >= n) return false;
        const qsizetype start = m_pos;
        while (m_pos < n && !isBreak(m_data[m_pos])) ++m_pos;
        // The line is copied out before the run of line ends is skipped. Skipping the whole run
        // makes CR LF count as one end and drops blank lines between records.
        line = m_data.mid(start, m_pos - start);
        while (m_pos < n && isBreak(m_data[m_pos])) ++m_pos;
        m_stopped = line.isEmpty();
        return !m_stopped;
    }

private:
    const QByteArray& m_data;
    qsizetype m_pos = 0;
    bool m_stopped = false;
};

// Tells a bare comma, written for null, from a quoted empty text; read clears the field in both
// cases.
struct Item {
    QByteArray text;
    bool empty = true; // a comma alone
};

// Splits one line into items, dropping unquoted text: abc,"x" gives an empty item and then x. A
// comma closes the item before it, so "a",,"b", gives a, an empty item and b, while "a",, gives
// only a.
QList<Item> splitItems(const QByteArray& line)
{
    QList<Item> items;
    const qsizetype n = line.size();
    qsizetype pos = 0;
    for (;;) {
        while (pos < n && line[pos] != '"' && line[pos] != ',') ++pos;
        // n is signed, so an empty line compares against -1 and stops here before any byte is
        // read.
        if (pos >= n - 1) break; // items start only before the line's last character
        if (line[pos] == ',') {
            items.append(Item());
            ++pos;
            continue;
        }
        Item item;
        item.empty = false;
        ++pos;
        bool closed = false;
        while (pos < n) {
            if (line[pos] == '"') {
                // A doubled quote is one quote of the value; a single one ends the item. The test
                // of pos + 1 keeps a quote at the very end of the line from reading past it.
                if (pos + 1 < n && line[pos + 1] == '"') {
                    item.text += '"';
                    pos += 2;
                    continue;
                }
                ++pos;
                closed = true;
                break;
            }
            item.text += line[pos++];
        }
        // The writer closes every quote: a line that ends inside one was cut short or damaged.
        if (!closed)
            throw EMemTableError(QStringLiteral("A quoted value has no closing quote in the line \"%1\".")
                                     .arg(gbk::decode(line.left(80))));
        items.append(item);
        // This comma belongs to the item just read. Left in place, it would be taken as an empty
        // item and shift the following values by one field.
        if (pos < n && line[pos] == ',') ++pos;
    }
    return items;
}

int toInt(const QStringList& items, int i)
{
    if (i >= items.size()) throw sys::Error(QStringLiteral("List index out of bounds (%1)").arg(i));
    bool ok = false;
    const int v = items[i].trimmed().toInt(&ok);
    if (!ok) throw sys::Error(QStringLiteral("'%1' is not a valid integer value").arg(items[i]));
    return v;
}

QString itemAt(const QStringList& items, int i)
{
    if (i >= items.size()) throw sys::Error(QStringLiteral("List index out of bounds (%1)").arg(i));
    return items[i];
}

// Flags are found by exact, case-sensitive text at or after position from, in whatever order they
// stand. A start beyond the list finds nothing, so a line without flags is valid.
bool hasFlag(const QStringList& items, int from, const char* flag)
{
    for (int i = from; i < items.size(); ++i)
        if (items[i] == QLatin1String(flag)) return true;
    return false;
}

} // namespace

// Blanks separate items just as commas do, so a b gives two items, and a text with blanks needs
// quotes. Neighbouring commas give an empty item: a,,b yields a, an empty string and b. A quote
// left open runs to the end of the text without an error.
QStringList splitCommaText(const QString& text)
{
    QStringList out;
    const qsizetype n = text.size();
    qsizetype p = 0;
    auto skipBlanks = [&] {
        while (p < n && text[p].unicode() <= u' ') ++p;
    };
    skipBlanks();
    while (p < n) {
        QString s;
        if (text[p] == u'"') {
            ++p;
            while (p < n) {
                if (text[p] == u'"') {
                    if (p + 1 < n && text[p + 1] == u'"') {
                        s += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                s += text[p++];
            }
        } else {
            const qsizetype start = p;
            while (p < n && text[p].unicode() > u' ' && text[p] != u',') ++p;
            s = text.mid(start, p - start);
        }
        out.append(s);
        skipBlanks();
        if (p < n && text[p] == u',') {
            // A comma as the last character announces one more, empty item, which has to be added
            // here because the loop ends before it could be: a, yields a and an empty string.
            if (p + 1 >= n) out.append(QString());
            do {
                ++p;
            } while (p < n && text[p].unicode() <= u' ');
        }
    }
    return out;
}

QByteArray MemTableTextFile::write(TQvCustomMemTable& t, TQvMemTableSaveFlags flags)
{
    const MemRecordStore& store = *t.m_store;
    std::vector<bool> saved;
    t.saveFlags(flags, saved);
    const bool skipRest = flags.testFlag(Flag::mtfSkipRest);
    const bool local = flags.testFlag(Flag::mtfSaveInLocalFormat);
    const int fields = t.fieldCount();
    // Decides which fields get a column. Definitions, captions and record lines must agree on it:
    // without mtfSkipRest an unsaved field keeps its definition and caption and gets a bare comma
    // in each record, with it the field vanishes from all three.
    auto listed = [&](int i) { return saved[size_t(i)] || !skipRest; };

    QByteArray out;
    if (flags.testFlag(Flag::mtfSaveDef)) {
        out += quoted(VersionMarker) + ',' + quoted("200") + "\r\n";
        out += quoted(TableDefStart) + "\r\n";
        for (int i = 0; i < fields; ++i) {
            if (!listed(i)) continue;
            const db::Field* f = t.field(i);
            const TQvFieldDef& d = t.m_defs[i];
            // read depends on this order: type, size, label, mask, width at positions 0 to 4 after
            // the first '=', with flags from position 5 on.
            QString line = f->fieldName() + u'=' + fieldTypeName(d.type) + u',' + QString::number(d.size) + u','
                           + quotedText(f->displayLabel()) + u',' + quotedText(d.editMask) + u','
                           + QString::number(f->displayWidth());
            if (f->required()) line += QLatin1String(",REQ");
            if (f->readOnly()) line += QLatin1String(",RO");
            out += quoted(cutAtZero(gbk::encode(line))) + "\r\n";
        }
        // The index block lies inside the table block, so indexes are written only together with
        // the field definitions.
        if (flags.testFlag(Flag::mtfSaveIndexDef)) {
            out += quoted(IndexDefStart) + "\r\n";
            for (const TQvIndexDef& d : t.m_indexDefs) {
                QString line = d.name + u'=' + quotedText(d.fields) + u',' + quotedText(d.name);
                if (d.options.testFlag(TIndexOption::ixDescending)) line += QLatin1String(",DESC");
                if (d.options.testFlag(TIndexOption::ixCaseInsensitive)) line += QLatin1String(",CASE");
                if (d.options.testFlag(TIndexOption::ixNonMaintained)) line += QLatin1String(",NONMT");
                if (d.options.testFlag(TIndexOption::ixUnique)) line += QLatin1String(",UNIQ");
                out += quoted(cutAtZero(gbk::encode(line))) + "\r\n";
            }
            out += quoted(IndexDefEnd) + "\r\n";
        }
        out += quoted(TableDefEnd) + "\r\n";
    }
    // The caption line is written with or without definitions, since read takes the first line
    // outside the blocks as the caption and starts the records after it.
    for (int i = 0; i < fields; ++i)
        if (listed(i)) out += quoted(cutAtZero(gbk::encode(t.field(i)->displayLabel()))) + ',';
    out += "\r\n";

    const bool positioned = t.OnSaveRecord || t.OnSaveField;
    const std::vector<qint32> rows = t.view();
    for (size_t r = 0; r < rows.size(); ++r) {
        if (positioned) t.moveToRow(int(r));
        bool accept = true;
        if (t.OnSaveRecord) t.OnSaveRecord(t, accept);
        if (!accept) continue;
        const uchar* rec = store.record(rows[r]);
        const qsizetype lineStart = out.size();
        for (int i = 0; i < fields; ++i) {
            // The bare comma keeps later values under their own captions.
            if (!saved[size_t(i)]) {
                if (!skipRest) out += ',';
                continue;
            }
            if (t.OnSaveField) t.OnSaveField(t, i, t.field(i));
            const TFieldType type = t.m_defs[i].type;
            if (store.isNull(rec, i)) {
                // A null is a comma without quotes.
                out += ',';
            } else if (type == TFieldType::ftString || type == TFieldType::ftFixedChar || type == TFieldType::ftWideString) {
                // Text is escaped first and quoted second; read undoes the two in the opposite
                // order.
                appendQuoted(out, escapeMemBytes(store.textBytes(rec, i)));
                out += ',';
            } else if (type == TFieldType::ftMemo || type == TFieldType::ftFmtMemo) {
                appendQuoted(out, escapeMemBytes(store.blobBytes(rec, i)));
                out += ',';
            } else if (isBlobFieldType(type) || type == TFieldType::ftBytes) {
                const QByteArray bytes = type == TFieldType::ftBytes ? store.value(rec, i).toByteArray() : store.blobBytes(rec, i);
                appendQuoted(out, encodeMemBlobBytes(bytes));
                out += ',';
            } else {
                appendQuoted(out, cutAtZero(gbk::encode(memFieldText(type, store.value(rec, i), local))));
                out += ',';
            }
        }
        // Only the last row of the view loses its trailing comma. splitItems reads a quoted last
        // item the same way with or without it.
        if (r + 1 == rows.size() && out.size() > lineStart) out.chop(1);
        out += "\r\n";
    }
    return out;
}

void MemTableTextFile::read(TQvCustomMemTable& t, const QByteArray& data, TQvCustomMemTable::Snapshot& snapshot)
{
    // Where the current line stands: outside the blocks, among field lines or among index lines.
    // It decides what a line without a marker means.
    enum class Part { Outside, Fields, Indexes };
    LineReader lines(data);
    QByteArray line;
    Part part = Part::Outside;
    bool caption = false;
    bool definitions = false;
    // caption is tested before next is called; the other way round, the loop would take the first
    // record line and lose it.
    while (!caption && lines.next(line)) {
        const QList<Item> items = splitItems(line);
        const QByteArray first = items.isEmpty() ? QByteArray() : items[0].text;
        if (first == VersionMarker || first == TableDefStart) definitions = true;
        // The version line is recognised by its marker alone; the number after it is not looked
        // at.
        if (first == VersionMarker) continue;
        if (first == TableDefStart) {
            t.replaceDefinitions(snapshot);
            part = Part::Fields;
        } else if (first == IndexDefStart) {
            t.dropIndexDefinitions();
            part = Part::Indexes;
        } else if (first == IndexDefEnd) {
            // Back to Fields rather than Outside, because the end marker of the enclosing table
            // block is still to come.
            t.buildLoadedIndexes();
            part = Part::Fields;
        } else if (first == TableDefEnd) {
            // The table is opened only after its last definition line, and before the first record
            // is appended.
            t.open();
            part = Part::Outside;
        } else if (part == Part::Outside) {
            // The caption texts are not compared with the fields; the line only marks where the
            // records begin.
            caption = true;
        } else {
            const QString text = gbk::decode(first);
            const qsizetype eq = text.indexOf(u'=');
            const QString name = eq < 0 ? QString() : text.left(eq);
            const QStringList rest = splitCommaText(eq < 0 ? text : text.mid(eq + 1));
            if (part == Part::Indexes) {
                TQvIndexDef def;
                // Main="Code;Name","Main",DESC splits into Code;Name, Main and DESC: fields at 0,
                // name at 1, flags from 2. The name before '=' is used only when item 1 is empty.
                def.name = itemAt(rest, 1);
                def.fields = itemAt(rest, 0);
                if (def.name.isEmpty()) def.name = name;
                if (hasFlag(rest, 2, "CASE")) def.options |= TIndexOption::ixCaseInsensitive;
                if (hasFlag(rest, 2, "NONMT")) def.options |= TIndexOption::ixNonMaintained;
                if (hasFlag(rest, 2, "DESC")) def.options |= TIndexOption::ixDescending;
                if (hasFlag(rest, 2, "UNIQ")) def.options |= TIndexOption::ixUnique;
                t.m_indexDefs.append(def);
            } else {
                TQvFieldDef def;
                const QString typeName = rest.isEmpty() ? QString() : rest[0];
                if (!fieldTypeFromName(typeName, &def.type) || !isSupportedFieldType(def.type))
                    throw EMemTableError(QStringLiteral("Unknown field type (%1) in CSV file. (%2)").arg(typeName, text));
                def.name = name;
                // Size and width must be whole numbers: a missing or unreadable one raises an
                // error and ends the load.
                def.size = toInt(rest, 1);
                def.displayLabel = itemAt(rest, 2);
                def.editMask = itemAt(rest, 3);
                def.displayWidth = toInt(rest, 4);
                def.required = hasFlag(rest, 5, "REQ");
                def.readOnly = hasFlag(rest, 5, "RO");
                def.visible = !hasFlag(rest, 5, "INV");
                t.addLoadedFieldDef(def);
            }
        }
    }
    // The writer follows the definitions with the caption line: a file that ends before it
    // was cut short, and must not leave the table redefined without its records.
    if (definitions && !caption)
        throw EMemTableError(QStringLiteral("The file ends inside the table definition."));
    while (lines.next(line)) {
        const QList<Item> items = splitItems(line);
        t.append();
        // Items beyond the last field are ignored. Fields beyond the last item stay as append left
        // them and get no OnLoadField call.
        for (int i = 0; i < items.size() && i < t.fieldCount(); ++i) {
            db::Field* f = t.field(i);
            const Item& item = items[i];
            const TFieldType type = t.m_defs[i].type;
            if (item.empty || item.text.isEmpty()) {
                f->clear();
            } else if (isTextFieldType(type)) {
                // The escapes were applied to encoded bytes, so they are removed before the GBK
                // decoding.
                f->setValue(gbk::decode(unescapeMemBytes(item.text)));
            } else if (isBlobFieldType(type) || type == TFieldType::ftBytes) {
                f->setValue(decodeMemBlobBytes(item.text));
            } else {
                f->setValue(memFieldValue(type, gbk::decode(item.text)));
            }
            if (t.OnLoadField) t.OnLoadField(t, i, f);
        }
        t.postLoadedRecord();
    }
}

} // namespace qv
