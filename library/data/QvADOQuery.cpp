/*
 * Formats money fields when the query opens and, on request, copies labels and required flags from
 * the dictionary rows of DictTableName onto the query's fields.
 */
#include "library/data/QvADOQuery.h"

#include "library/data/DmDatabase.h"

namespace qv {

void TQvADOQuery::doAfterOpen()
{
    db::Query::doAfterOpen();
    for (int i = 0; i < fieldCount(); ++i)
        if (field(i)->dataType() == db::FieldType::Currency) field(i)->setDisplayFormat(QStringLiteral("0.00"));
}

void TQvADOQuery::SetRefreshField(bool)
{
    if (DictTableName.isEmpty() || !isActive() || !dmDatabase) return;
    applyDictionary();
}

void TQvADOQuery::applyDictionary()
{
    db::Query& dict = dmDatabase->QrySystemTemp();
    dict.close();
    dict.setSql(dmDatabase->Sql(QStringLiteral(
                    "Select FieldName, CFieldName, CanNull from tDictDlt where Tablename = :t")),
                {{QStringLiteral(":t"), DictTableName}});
    dict.open();
    for (dict.first(); !dict.eof(); dict.next()) {
        db::Field* f = findField(dict.fieldByName(QStringLiteral("FieldName")).asString());
        // The dictionary may describe fields that this query does not select; they are passed
        // over.
        if (!f) continue;
        f->setDisplayLabel(dict.fieldByName(QStringLiteral("CFieldName")).asString());
        // The flag is inverted: a field that can be null is not required.
        f->setRequired(!dict.fieldByName(QStringLiteral("CanNull")).asBoolean());
    }
    dict.close();
}

} // namespace qv
