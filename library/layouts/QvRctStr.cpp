/*
 * Turns a stored layout into a working memory table and writes its records back. The layout is
 * streamed from a tRctStr row into a temporary table object and copied from there; PrepareTable
 * then runs the layout's statement for no rows and builds its own fields from the column
 * definitions. Defaults, the lookup cascade and the grid columns find their section through its
 * alias name. Loading, preparing and writing back borrow shared temporary queries of dmDatabase,
 * which are closed before they get a new statement. A layout has to be loaded before the
 * statements, columns or write-back can work from it.
 */
#include "library/layouts/QvRctStr.h"

#include "library/data/DmDatabase.h"
#include "library/data/QvADODB.h"
#include "library/dialogs/QvMessageBoxes.h"
#include "library/dialogs/QvMsgdlg.h"
#include "library/grids/QvDBGrid.h"
#include "library/layouts/FrmSelectItemName.h"
#include "platform/db/Query.h"

#include <QDate>
#include <memory>

namespace qv {

namespace {

// The blanks belong to the separator, so the letters "as" inside a name such as "BaseCode" do not
// split it.
const QString As = QStringLiteral(" as ");

// Empty text becomes null in a number, date or other non-text field, which has no value for it; a
// String or Memo field stores the empty string itself.
void takeText(db::Field& field, const QString& text)
{
    if (text.isEmpty() && field.dataType() != db::FieldType::String && field.dataType() != db::FieldType::Memo)
        field.clear();
    else
        field.setValue(text);
}

// Unlike GiveField this does not call edit(): the callers have just set the field's value, so the
// data set is already being edited.
void runTextHandler(db::Field& field)
{
    if (field.onSetText) field.onSetText(field, field.text());
}

void showMessage(const QString& text)
{
    ShowInfoBox(TDefaultIcons::icInformation, QStringLiteral("提示"), text);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Sections

QString TMstSection::AliasName() const
{
    // "a.Code as ItemCode" has the separator at 6, so the alias starts at 10 and is "ItemCode".
    const qsizetype at = FieldName.indexOf(As, 0, Qt::CaseInsensitive);
    return at < 0 ? FieldName : FieldName.mid(at + As.size()).trimmed();
}

QString TMstSection::ColumnName() const
{
    const qsizetype at = FieldName.indexOf(As, 0, Qt::CaseInsensitive);
    // The blank stays on the end ("a.Code "), so a caller that needs the bare name has to trim it,
    // as ApplyLookup does.
    if (at >= 0) return FieldName.left(at + 1);
    const qsizetype open = LookUp.indexOf(u'[');
    if (open >= 0) {
        const qsizetype close = LookUp.indexOf(u']', open);
        // "tMaterial[ItemCode]" has its brackets at 9 and 18, which gives 8 characters from
        // position 10: "ItemCode". Without a closing bracket the length -1 takes the rest of the
        // text.
        return LookUp.mid(open + 1, close < 0 ? -1 : close - open - 1);
    }
    return FieldName;
}

QString TMstSection::LookupTable() const
{
    const qsizetype open = LookUp.indexOf(u'[');
    return (open < 0 ? LookUp : LookUp.left(open)).trimmed();
}

TMstSection& TMstSections::Add()
{
    // The returned reference holds until the next Add, which may move the vector's storage; fill
    // the item before adding another.
    m_items.emplace_back();
    return m_items.back();
}

void TMstSections::Delete(int index)
{
    // The index is not checked; it must lie between 0 and Count() - 1.
    m_items.erase(m_items.begin() + index);
}

void TMstSections::Exchange(int a, int b)
{
    std::swap(m_items[size_t(a)], m_items[size_t(b)]);
}

TFindsection& TFindsections::Add()
{
    m_items.emplace_back();
    return m_items.back();
}

void GiveField(db::Field& field, const QVariant& value)
{
    // The field must belong to a data set, since the pointer is used without a test.
    db::DataSet* ds = field.dataSet();
    if (!ds->isEditing()) ds->edit();
    field.setValue(value);
    if (field.onSetText) field.onSetText(field, field.text());
}

int IndexOfMstSection(const TMstSections& sections, const QString& name)
{
    // When two sections share an alias, the first one wins.
    for (int i = 0; i < sections.Count(); ++i)
        if (sections[i].AliasName().compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString StatementWithCondition(const QString& sql, const QString& condition, const QString& topText)
{
    QString s = sql;
    // Position 6 is right behind "Select", so the statement must begin with that word and no
    // blanks before it: "Select * from t" with "Top 100" becomes "Select Top 100  * from t".
    if (!topText.isEmpty()) s.insert(6, u' ' + topText + u' ');
    if (condition.isEmpty()) return s;
    // The new condition goes in front of the existing one: "... where a = 1" with "b = 2" becomes
    // "... where b = 2 and  a = 1".
    const qsizetype where = s.indexOf(QStringLiteral("WHERE"), 0, Qt::CaseInsensitive);
    if (where >= 0)
        s.insert(where + 5, u' ' + condition + QStringLiteral(" and "));
    else
        s += QStringLiteral(" Where ") + condition;
    return s;
}

// ---------------------------------------------------------------------------------------------
// The table

TQvRctStr::TQvRctStr()
{
    // The layout stream creates tables of this class when it reads a stored layout.
    if (!TQvStream::IsRegistered(ClassName()))
        TQvStream::RegisterClass(ClassName(), [] { return std::make_unique<TQvRctStr>(); });
    // The handlers capture this, so the table must stay at the address where it was constructed.
    afterInsert = [this](db::DataSet&) {
        ApplyDefaults();
        if (QvAfterInsert) QvAfterInsert(*this);
        numberNewLine();
    };
    afterDelete = [this](db::DataSet&) {
        if (QvAfterDelete) QvAfterDelete(*this);
        renumber();
    };
}

void TQvRctStr::doAfterOpen()
{
    TQvMemTable::doAfterOpen();
    for (int i = 0; i < fieldCount(); ++i)
        if (field(i)->dataType() == db::FieldType::Currency) field(i)->setDisplayFormat(QStringLiteral("#.##0.00"));
}

void TQvRctStr::numberNewLine()
{
    // An empty ItemField switches numbering off, and a name that matches no field has the same
    // effect.
    if (ItemField.isEmpty()) return;
    db::Field* f = findField(ItemField);
    if (!f) return;
    // The QvAfterInsert hook has run by now and may have ended the edit state, which setValue
    // needs.
    if (!isEditing()) edit();
    f->setValue(recordCount() + 1);
}

void TQvRctStr::renumber()
{
    if (ItemField.isEmpty() || !isActive()) return;
    db::Field* f = findField(ItemField);
    if (!f) return;
    const int place = recNo();
    disableControls();
    // The destructor restores controls and position on the way out, even if a post throws. The old
    // position is capped at the new count: place 5 with 4 lines left becomes 4.
    struct Enable {
        TQvRctStr* t;
        int place;
        ~Enable()
        {
            t->enableControls();
            if (place > 0 && t->recordCount() > 0) t->setRecNo(std::min(place, t->recordCount()));
        }
    } enable{this, place};
    // Lines keep their order (they only move down), so the walk by position stays valid.
    for (int row = 0; row < rowCount(); ++row) {
        moveToRow(row);
        if (f->asInteger() == row + 1 && !f->isNull()) continue;
        edit();
        f->setValue(row + 1);
        post();
    }
}

void TQvRctStr::ApplyDefaults()
{
    for (int i = 0; i < fieldCount(); ++i) {
        db::Field* f = field(i);
        // An AutoInc value comes from the data set, and a Blob has no sensible text default, so
        // both are passed over before their section is looked up.
        if (f->dataType() == db::FieldType::AutoInc || f->dataType() == db::FieldType::Blob) continue;
        const int s = IndexOfMstSection(m_mstSections, f->fieldName());
        if (s < 0) continue;
        const bool boolean = f->dataType() == db::FieldType::Boolean;
        // A boolean field that has a section starts as false instead of null, even when the
        // section gives no default.
        if (boolean) f->setValue(false);
        const TMstSection& section = m_mstSections[s];
        if (section.DefaultValue.isEmpty()) continue;
        // Defaults may be stored with quotes like an SQL literal: 'A1' in quotes is taken as A1.
        const QString value = QString(section.DefaultValue).remove(u'\'').trimmed();
        if (boolean) {
            f->setValue(value == u"1" || value.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0);
            continue;
        }
        // This marker text stands for the current date; the time part is left at midnight.
        if (f->dataType() == db::FieldType::DateTime && value == QStringLiteral("系统时间"))
            f->setValue(QDateTime(QDate::currentDate(), QTime()));
        else
            takeText(*f, value);
        // A default code runs the text handler just like typed text, so fields that depend on it
        // can be filled too. Booleans have left the loop before this point.
        runTextHandler(*f);
    }
}

// Collects the sections whose LookupKey names this field, reads their columns with one statement
// from this field's lookup table, and hands the values out by position. The typed text goes into
// the field last, except where the search for an item takes over. Numeric fields and fields
// without a section skip the lookup and just take the text.
void TQvRctStr::ApplyLookup(db::Field& field, const QString& text)
{
    if (field.isNumeric()) return takeText(field, text.trimmed());
    const int own = IndexOfMstSection(m_mstSections, field.fieldName());
    if (own < 0) return takeText(field, text);
    const TMstSection section = m_mstSections[own];
    const QString lookupTable = section.LookupTable();
    // A missing lookup table, or one that is the section's own table, counts as no real lookup.
    // Without an ActionType the text is simply stored; with one, unchanged text ends here, so
    // nothing is read again.
    if (lookupTable.isEmpty() || lookupTable.compare(section.TableName, Qt::CaseInsensitive) == 0) {
        if (section.ActionType.isEmpty()) return takeText(field, text);
        if (field.text() == text) return;
    }
    struct Dependent {
        QString alias;
        QString column;
    };
    std::vector<Dependent> dependents;
    for (int i = 0; i < m_mstSections.Count(); ++i) {
        if (i == own) continue;
        const TMstSection& d = m_mstSections[i];
        // LookupKey "ItemCode[Model]" makes the section depend on ItemCode and read the column
        // Model. Without brackets the column comes from the section's own ColumnName().
        const qsizetype open = d.LookupKey.indexOf(u'[');
        const QString key = (open < 0 ? d.LookupKey : d.LookupKey.left(open)).trimmed();
        if (key.isEmpty() || key.compare(field.fieldName(), Qt::CaseInsensitive) != 0) continue;
        QString column = d.ColumnName();
        if (open >= 0) {
            const qsizetype close = d.LookupKey.indexOf(u']', open);
            column = d.LookupKey.mid(open + 1, close < 0 ? -1 : close - open - 1);
        }
        dependents.push_back({d.AliasName(), column.trimmed()});
    }
    // Without a dependent, a lookup table or the module, nothing is read: the field takes the text.
    if (dependents.empty() || lookupTable.isEmpty() || !dmDatabase) return takeText(field, text);

    // A column named with its table ("a.Code") is looked up by its own name.
    auto bare = [](const QString& column) { return column.mid(column.lastIndexOf(u'.') + 1).trimmed(); };
    // The columns stand in the same order as dependents; the loop below relies on that to match
    // value j to dependent j.
    QStringList columns;
    for (const Dependent& d : dependents)
        columns << dmDatabase->CheckedColumn(lookupTable, bare(d.column));
    const QString sql = QStringLiteral("Select %1 from %2 where %3 = :v")
                            .arg(columns.join(QStringLiteral(", ")), dmDatabase->CheckedTable(lookupTable),
                                 dmDatabase->CheckedColumn(lookupTable, bare(section.ColumnName())));
    QVariant values;
    // count is treated as the number of values: at 1 the variant is the value itself, above 1 it
    // is a list in column order, and otherwise nothing was found.
    const int count = RunLibraryQuery(sql, {{QStringLiteral(":v"), text.trimmed()}}, values, false);
    for (int j = 0; j < int(dependents.size()); ++j) {
        db::Field* target = findField(dependents[size_t(j)].alias);
        QVariant value;
        if (count == 1) {
            value = values;
        } else if (count > 1) {
            value = values.toList().value(j);
        } else if (!text.isEmpty()) {
            // An unknown code in one of these three fields is taken as part of an item name. The
            // text is stored first, then the search may replace it through GiveField; returning
            // here keeps the final takeText from overwriting the picked code.
            const QString name = field.fieldName();
            if (name.compare(QStringLiteral("ItemCode"), Qt::CaseInsensitive) == 0 ||
                name.compare(QStringLiteral("CCode"), Qt::CaseInsensitive) == 0 ||
                name.compare(QStringLiteral("SCode"), Qt::CaseInsensitive) == 0) {
                takeText(field, text);
                SelectItemName(text, QString(), &field);
                return;
            }
            // For SItemCode an unknown text is kept and the dependents stay as they were, instead
            // of being cleared.
            if (name.compare(QStringLiteral("SItemCode"), Qt::CaseInsensitive) == 0) break;
        }
        if (target) {
            // With nothing found, value is still an invalid QVariant, so the dependents are
            // emptied rather than left with data of the previous code.
            target->setValue(value);
            // Running the dependent's handler lets the cascade go on from field to field. ItemName
            // is left out, so filling in a name does not set off its handler.
            if (target->fieldName().compare(QStringLiteral("ItemName"), Qt::CaseInsensitive) != 0)
                runTextHandler(*target);
        }
        // Stops once the values are used up. With count 0 this is not met, so the loop goes on to
        // clear the remaining dependents.
        if (j + 1 == count) break;
    }
    takeText(field, text);
}

// ---------------------------------------------------------------------------------------------
// Layouts

void TQvRctStr::ClearLayout()
{
    m_mstSections.Clear();
    m_findSections.Clear();
    MstTableName.clear();
    MstCondition.clear();
    GenCondition.clear();
    m_mstSql.clear();
    GenMstSQL.clear();
}

void TQvRctStr::AssignLayout(const TQvRctStr& source)
{
    m_mstSections.Assign(source.m_mstSections);
    m_findSections.Assign(source.m_findSections);
    MstTableName = source.MstTableName;
    MstCondition = source.MstCondition;
    GenCondition = source.GenCondition;
    m_mstSql = source.m_mstSql;
    GenMstSQL = source.GenMstSQL;
    SQLMstSQL = source.SQLMstSQL;
    ConditionRemark = source.ConditionRemark;
}

// Callers test dmDatabase beforehand. The query is left open on the row so that they can read or
// edit it, and they close it themselves.
void TQvRctStr::readLayoutRow(db::Query& query, const QString& code)
{
    query.close();
    query.setSql(dmDatabase->Sql(QStringLiteral("Select * from tRctStr where RctCode = :c")),
                 {{QStringLiteral(":c"), code}});
    query.open();
}

void TQvRctStr::LoadLayout(const QString& code)
{
    // The code is noted before the module is tested, so LayoutCode() gives the requested code even
    // if the layout stays empty.
    m_layoutCode = code;
    if (!dmDatabase) return ClearLayout();
    db::Query& q = dmDatabase->QrySystemTemp();
    readLayoutRow(q, code);
    LoadLayoutFromRow(q);
    q.close();
}

void TQvRctStr::SaveLayout(const QString& code)
{
    if (!dmDatabase) return;
    db::Query& q = dmDatabase->QrySystemTemp();
    readLayoutRow(q, code);
    // Only an existing row is rewritten; a code without one in tRctStr is not added.
    if (!q.isEmpty()) SaveLayoutToRow(q, Name);
    q.close();
}

void TQvRctStr::LoadLayoutFromRow(db::DataSet& row)
{
    // Clearing comes first, so a missing row or null data does not leave sections of the former
    // layout behind.
    ClearLayout();
    if (row.isEmpty()) return;
    const QVariant data = row.fieldByName(QStringLiteral("RctData")).value();
    if (data.isNull()) return;
    // Declared before the stream, which keeps a pointer to it, so it is destroyed after the
    // stream.
    TQvComponentOwner owner;
    TQvStream stream(&owner);
    stream.OnReadComponent = [this](TQvStream&, TQvStreamComponent* c) {
        // Components of other classes in the data are ignored. The layout is copied, so this table
        // does not depend on the stored object afterwards.
        if (auto* stored = dynamic_cast<TQvRctStr*>(c)) AssignLayout(*stored);
    };
    stream.ReadComponents(data.toByteArray());
}

void TQvRctStr::SaveLayoutToRow(db::DataSet& row, const QString& name)
{
    if (!row.isEditing()) row.edit();
    // The component is written under the given name, then the table gets its own name back.
    const QString kept = Name;
    Name = name;
    TQvStream stream(nullptr);
    stream.AddComponent(this);
    const QByteArray data = stream.WriteComponents();
    Name = kept;
    row.fieldByName(QStringLiteral("RctData")).setValue(data);
    row.post();
}

// ---------------------------------------------------------------------------------------------
// Statements

void TQvRctStr::PrepareTable(const QString& code, bool withItemIndex)
{
    if (code.isEmpty()) showMessage(QStringLiteral("RctStr 不能为空"));
    LoadLayout(code);
    if (!dmDatabase) return;
    db::Query& q = dmDatabase->QryBusinessTemp();
    q.close();
    // "Top 0" delivers the column definitions without reading rows: "Select * from t" runs as
    // "Select  Top 0  * from t".
    q.setSql(dmDatabase->Sql(QString(SQLMstSQL).insert(6, QStringLiteral(" Top 0 "))));
    q.open();
    // If the statement did not open, it is shown to the user and the present fields stay, because
    // they are torn down only after this test.
    if (!q.isActive()) {
        showMessage(SQLMstSQL);
        return;
    }
    close();
    // The old fields and definitions have to go before the new ones are added, or columns of the
    // previous layout would remain.
    DeleteFields();
    fieldDefs().clear();
    IndexDefs().clear();
    for (const db::FieldDef& d : q.fieldDefs())
        addFieldDef(d.name, d.type, d.type == db::FieldType::String ? std::max(1, d.size) : d.size);
    q.close();
    if (withItemIndex) {
        // The index is defined before CreateTable so that it is part of the new table. Setting
        // ItemField is what switches line numbering on.
        addIndexDef(QStringLiteral("Itemidx"), QStringLiteral("ItemIndex"));
        CreateTable();
        SetIndexName(QStringLiteral("ItemIdx"));
        ItemField = QStringLiteral("itemindex");
    } else {
        CreateTable();
    }
    open();
    // Sections and fields are paired by position here, not by alias: section 0 captions the first
    // column of the statement. The shorter of the two lists ends the loop.
    for (int i = 0; i < fieldCount() && i < m_mstSections.Count(); ++i) {
        db::Field* f = field(i);
        f->setDisplayLabel(m_mstSections[i].CFieldName);
        f->setRequired(!m_mstSections[i].CanNull);
        if (OnQvSetText) f->onSetText = OnQvSetText;
        if (OnQvGetText) f->onGetText = OnQvGetText;
    }
}

void TQvRctStr::OpenWithCondition(const db::Condition& condition, db::Query& query, const QString& topText)
{
    int counter = 0;
    db::Params params;
    const QString where = condition.isEmpty() ? QString() : condition.toSql(&counter);
    // toSql and appendParams both number the parameters through the counter. It must restart at 0
    // so that the bound names agree with those in the text.
    counter = 0;
    if (!condition.isEmpty()) condition.appendParams(&params, &counter);
    const QString sql = StatementWithCondition(MstSQL(), where, topText);
    query.close();
    query.setSql(dmDatabase ? dmDatabase->Sql(sql) : sql, params);
    query.open();
}

bool TQvRctStr::WriteBack(const db::Condition& condition, bool singleRecord)
{
    if (!dmDatabase) return false;
    TdmDatabase& module = *dmDatabase;
    // This runs before the try block, so an exception from it reaches the caller instead of
    // turning into false.
    checkBrowseMode();
    try {
        module.StartLibraryTransaction();
        const QString table = module.CheckedTable(MstTableName);
        // Writing the whole table replaces the matching rows: with 3 of them in the database and 5
        // records here, 5 remain. An empty condition deletes nothing, and the records are just
        // added.
        if (!singleRecord && !condition.isEmpty()) {
            QString sql = module.Sql(QStringLiteral("Delete from ") + table);
            db::Params params;
            db::Condition::appendWhere(&sql, &params, condition);
            module.BusinessConnection().execute(sql, params);
        }
        db::Query& target = module.QryBusinessTemp();
        target.close();
        // "1 = 0" matches no row and yields just the columns to append to. With a condition, Top 1
        // fetches the row that the single-record case edits.
        if (condition.isEmpty()) {
            target.setSql(module.Sql(QStringLiteral("Select * from ") + table + QStringLiteral(" where 1 = 0")));
        } else {
            QString sql = QStringLiteral("Select Top 1 * from ") + table;
            db::Params params;
            db::Condition::appendWhere(&sql, &params, condition);
            target.setSql(module.Sql(sql), params);
        }
        target.open();
        auto copyRecord = [&] {
            // The walk follows the target's columns and matches them by name. Fields that exist
            // only in this table are not written, and target columns without a counterpart here
            // are not assigned.
            for (int i = 0; i < target.fieldCount(); ++i) {
                db::Field* t = target.field(i);
                if (db::Field* source = findField(t->fieldName())) t->setValue(source->value());
            }
            target.post();
        };
        if (singleRecord) {
            // An empty result has no row to edit: the record goes in as a new row.
            if (target.isEmpty()) target.append();
            else target.edit();
            copyRecord();
        } else {
            // The copy moves this table's own cursor, so the position is kept and attached
            // controls are held still meanwhile. The guard enables them again even when a post
            // throws.
            const db::Bookmark place = bookmark();
            disableControls();
            struct Enable {
                TQvRctStr* t;
                ~Enable() { t->enableControls(); }
            } enable{this};
            for (first(); !eof(); next()) {
                target.append();
                copyRecord();
            }
            if (place.isValid() && bookmarkValid(place)) gotoBookmark(place);
        }
        target.close();
        module.CommitLibraryTransaction();
        return true;
    } catch (const std::exception&) {
        // The query is closed before the rollback so that no result stays open on undone work. The
        // exception stops here; the caller learns of it only through false.
        module.QryBusinessTemp().close();
        module.RollbackLibraryTransaction();
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Grids

void TQvRctStr::BuildGridColumns(TQvDBGrid& grid, TQvRctStr* source)
{
    // The sections may come from another table, while the fields are those of the grid's own data
    // set.
    const TQvRctStr& layout = source ? *source : *this;
    TQvDBGridColumns* columns = grid.Columns();
    db::DataSet* data = grid.DataSet();
    columns->BeginUpdate();
    columns->Clear();
    for (int i = 0; i < layout.m_mstSections.Count(); ++i) {
        const TMstSection& s = layout.m_mstSections[i];
        // A protected section gets no column, and its field is not marked as required here either.
        if (dmDatabase && dmDatabase->Right().IsProtected(s.RightField.trimmed())) continue;
        const QString alias = s.AliasName();
        db::Field* f = data ? data->findField(alias) : nullptr;
        if (!f) {
            showMessage(alias + QStringLiteral("不存在!!"));
            continue;
        }
        // Set before the visibility test, so a hidden field is still required.
        if (!s.CanNull) f->setRequired(true);
        if (!s.Visible) continue;
        TQvColumn* c = columns->Add();
        c->SetFieldName(alias);
        c->Title()->SetCaption(s.CFieldName);
        c->SetReadOnly(s.IsReadOnly);
        // The item name stays open for typing even if its section is read-only; the button test
        // further down sees this changed state.
        if (alias.compare(QStringLiteral("ItemName"), Qt::CaseInsensitive) == 0) {
            c->IMEControl = true;
            c->SetReadOnly(false);
        }
        if (!s.CanNull) c->Title()->SetColor(QColor(0, 0, 128));
        if (s.displaySize > 0) c->SetWidth(s.displaySize);
        // An ellipsis button appears for a writable column with an ActionType and for a writable
        // date. A memo gets one even when read-only.
        const bool tableReadOnly = dynamic_cast<TQvCustomMemTable*>(data) && static_cast<TQvCustomMemTable*>(data)->ReadOnly();
        const bool writable = !c->ReadOnly() && !tableReadOnly;
        if ((writable && !s.ActionType.isEmpty()) ||
            (f->dataType() == db::FieldType::DateTime && writable && !f->readOnly()) ||
            f->dataType() == db::FieldType::Memo)
            c->SetButtonStyle(TQvColumnButtonStyle::cbsEllipsis);
        if (alias.compare(QStringLiteral("ItemIndex"), Qt::CaseInsensitive) == 0) {
            c->SetAlignment(Qt::AlignHCenter);
            QFont font = c->Font();
            font.setBold(true);
            font.setPointSize(12);
            c->SetFont(font);
            c->SetReadOnly(true);
        }
    }
    columns->EndUpdate();
    // One pixel narrower and back: the grid lays itself out again.
    if (columns->Count() > 0) {
        TQvColumn* last = columns->GetColumn(columns->Count() - 1);
        const int width = last->Width();
        last->SetWidth(width - 1);
        last->SetWidth(width);
    }
}

void SaveGridLayout(TQvDBGrid& grid, TQvRctStr& table, const QString& code, bool askHide)
{
    TMstSections& sections = table.MstSections();
    bool any = false;
    for (int j = 0; j < grid.Columns()->Count(); ++j) {
        TQvColumn* c = grid.Columns()->GetColumn(j);
        // Moves the section of grid column j to position j. With sections A, B, C and grid order
        // B, A, C, the first step swaps 0 and 1, and the rest already fit. Columns without a
        // section are skipped.
        const int at = IndexOfMstSection(sections, c->FieldName());
        if (at < 0 || j >= sections.Count()) continue;
        any = true;
        sections.Exchange(j, at);
        // The question comes up only for a hidden column with askHide set; with another answer the
        // section keeps its Visible flag.
        if (askHide && !c->Visible() &&
            TQvMsgdlg::QuestionBox(QStringLiteral("是否真的要屏蔽字段!") + c->Title()->GetCaption(),
                                   QStringLiteral("提示"), 1) == 6)
            sections[j].Visible = false;
        // Read after the exchange, when index j is the section of this very column.
        sections[j].displaySize = c->Width();
    }
    if (any) table.SaveLayout(code);
}

// ---------------------------------------------------------------------------------------------
// The component stream

namespace {

// Empty text is left out of the stream, and a newly added section starts with empty strings, so it
// reads back the same.
void writeText(TQvValueWriter& w, const char* name, const QString& value)
{
    if (value.isEmpty()) return;
    w.writeShortString(QString::fromLatin1(name));
    w.writeString(value);
}

// Only a flag that differs from its default is written. The default passed here must equal the
// initial value in TMstSection, or a skipped flag would read back wrong.
void writeFlag(TQvValueWriter& w, const char* name, bool value, bool defaultValue)
{
    if (value == defaultValue) return;
    w.writeShortString(QString::fromLatin1(name));
    w.writeBoolean(value);
}

// The properties of one collection item, by name.
struct ItemProperty {
    const char* name;
    QString TMstSection::* text;
    bool TMstSection::* flag;
    bool defaultFlag;
};

// Writing and reading both use this table. The names are part of stored layouts, so renaming one
// makes its old values be skipped on reading. A new text or flag property needs just a row here.
const ItemProperty SectionProperties[] = {
    {"FieldName", &TMstSection::FieldName, nullptr, false},
    {"CFieldName", &TMstSection::CFieldName, nullptr, false},
    {"TableName", &TMstSection::TableName, nullptr, false},
    {"LookUp", &TMstSection::LookUp, nullptr, false},
    {"DefaultValue", &TMstSection::DefaultValue, nullptr, false},
    {"IsReadOnly", nullptr, &TMstSection::IsReadOnly, false},
    {"CanNull", nullptr, &TMstSection::CanNull, true},
    {"MaxValue", &TMstSection::MaxValue, nullptr, false},
    {"MinValue", &TMstSection::MinValue, nullptr, false},
    {"Visible", nullptr, &TMstSection::Visible, false},
    {"LookupKey", &TMstSection::LookupKey, nullptr, false},
    {"ActionType", &TMstSection::ActionType, nullptr, false},
    {"RightField", &TMstSection::RightField, nullptr, false},
    {"DBControl", &TMstSection::DBControl, nullptr, false},
};

const std::pair<const char*, QString TFindsection::*> FindProperties[] = {
    {"FieldName", &TFindsection::FieldName},   {"CFieldName", &TFindsection::CFieldName},
    {"TableName", &TFindsection::TableName},   {"OperateChar", &TFindsection::OperateChar},
    {"logicChar", &TFindsection::logicChar},   {"FieldValue", &TFindsection::FieldValue},
    {"FieldType", &TFindsection::FieldType},   {"InPutType", &TFindsection::InPutType},
};

} // namespace

void TQvRctStr::WriteProperties(TQvValueWriter& w) const
{
    writeText(w, "ConditionRemark", ConditionRemark);
    if (m_findSections.Count() > 0) {
        w.writeShortString(QStringLiteral("FindSections"));
        w.writeCollectionBegin();
        for (int i = 0; i < m_findSections.Count(); ++i) {
            // Each section is a list of name and value pairs closed by its own list end; one more
            // list end after the loop closes the collection.
            w.writeListBegin();
            for (const auto& [name, member] : FindProperties)
                writeText(w, name, m_findSections[i].*member);
            w.writeListEnd();
        }
        w.writeListEnd();
    }
    writeText(w, "GenCondition", GenCondition);
    writeText(w, "GenMstSQL", GenMstSQL);
    writeText(w, "ItemField", ItemField);
    writeText(w, "MstCondition", MstCondition);
    if (m_mstSections.Count() > 0) {
        w.writeShortString(QStringLiteral("MstSections"));
        w.writeCollectionBegin();
        for (int i = 0; i < m_mstSections.Count(); ++i) {
            const TMstSection& s = m_mstSections[i];
            w.writeListBegin();
            for (const ItemProperty& p : SectionProperties) {
                if (p.text) writeText(w, p.name, s.*(p.text));
                else writeFlag(w, p.name, s.*(p.flag), p.defaultFlag);
            }
            // The one integer property does not fit the table of texts and flags, so it is written
            // here and read by its own branch in ReadProperty.
            if (s.displaySize != 0) {
                w.writeShortString(QStringLiteral("displaySize"));
                w.writeInteger(s.displaySize);
            }
            w.writeListEnd();
        }
        w.writeListEnd();
    }
    writeText(w, "MstSQL", m_mstSql);
    writeText(w, "MstTableName", MstTableName);
    writeText(w, "SQLMstSQL", SQLMstSQL);
}

bool TQvRctStr::ReadProperty(const QString& name, TQvValueReader& r)
{
    const std::pair<const char*, QString*> texts[] = {
        {"ConditionRemark", &ConditionRemark}, {"GenCondition", &GenCondition},
        {"GenMstSQL", &GenMstSQL},             {"ItemField", &ItemField},
        {"MstCondition", &MstCondition},       {"MstSQL", &m_mstSql},
        {"MstTableName", &MstTableName},       {"SQLMstSQL", &SQLMstSQL},
    };
    // Names are compared with regard to case, unlike the aliases of sections.
    for (const auto& [property, member] : texts)
        if (name == QLatin1String(property)) {
            *member = r.readString();
            return true;
        }
    if (name == u"MstSections") {
        // The stored collection replaces the sections already present instead of adding to them.
        m_mstSections.Clear();
        r.readCollectionBegin();
        // No other call here takes in the end markers, so both loops count on endOfList() to do so
        // when it returns true.
        while (!r.endOfList()) {
            TMstSection& s = m_mstSections.Add();
            r.readListBegin();
            while (!r.endOfList()) {
                const QString item = r.readShortString();
                bool known = false;
                for (const ItemProperty& p : SectionProperties)
                    if (item == QLatin1String(p.name)) {
                        if (p.text) s.*(p.text) = r.readString();
                        else s.*(p.flag) = r.readBoolean();
                        known = true;
                        break;
                    }
                if (item == u"displaySize") {
                    s.displaySize = r.readInteger();
                    known = true;
                }
                // The value of an unknown name must still be consumed, or the next read would take
                // it for a property name.
                if (!known) r.skipValue();
            }
        }
        return true;
    }
    if (name == u"FindSections") {
        m_findSections.Clear();
        r.readCollectionBegin();
        while (!r.endOfList()) {
            TFindsection& s = m_findSections.Add();
            r.readListBegin();
            while (!r.endOfList()) {
                const QString item = r.readShortString();
                bool known = false;
                for (const auto& [property, member] : FindProperties)
                    if (item == QLatin1String(property)) {
                        s.*member = r.readString();
                        known = true;
                        break;
                    }
                if (!known) r.skipValue();
            }
        }
        return true;
    }
    // False tells the caller that the name is not known and its value has not been read.
    return false;
}

} // namespace qv
