/*
 * Copies a data set into a dBASE table in two passes: the first measures the text values, the
 * second appends the records. The writer needs the field widths when it is created, so the
 * measuring can't be merged into the copying.
 */
#include "library/print/export/QvDataSetToDBF.h"

#include "library/print/export/ExportFiles.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/dbase/DbfWriter.h"
#include "platform/sys/Errors.h"
#include "platform/sys/Gbk.h"

#include <QFileInfo>

namespace qv
{

void TQvDataSetToDBF::ExportToFile(const QString& fileName)
{
    if (!DataSet || !DataSet->isActive()) throw sys::Error(QStringLiteral("Dataset is not active"));
    db::DataSet& ds = *DataSet;
    // A text field is as wide as its longest value, so the records are measured first.
    QList<int> longest(ds.fieldCount(), 0);
    // Widths count GBK bytes, not characters: a value of two Chinese characters needs 4. Fields of
    // other types keep 0.
    for (int row = 0; row < ds.rowCount(); ++row)
        for (int i = 0; i < ds.fieldCount(); ++i)
            if (ds.field(i)->dataType() == db::FieldType::String)
                longest[i] = qMax(longest[i], gbk::byteLength(ds.rowValue(row, i).toString()));
    QList<dbase::DbfField> fields;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const db::Field* f = ds.field(i);
        fields.append(dbase::DbfWriter::fieldFor(f->fieldName(), f->dataType(), f->size(), longest[i]));
    }
    QString name = fileName;
    // Another suffix is kept: "stock.old" is written under that name.
    if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".dbf");
    dbase::DbfWriter table(name, fields);
    ForEachRecord(ds, [&] {
        // One value per field, in the order of the field list given to the writer.
        QVariantList values;
        for (int i = 0; i < ds.fieldCount(); ++i)
            values.append(ds.field(i)->value());
        table.append(values);
    });
    table.commit();
}

} // namespace qv
