/*
 * Turns the grid's records into delimited GBK lines and gathers memo and binary contents in a
 * second buffer. Both buffers are filled in one walk over the records and saved afterwards, the
 * text first.
 */
#include "library/print/export/QvDatasetToText.h"

#include "library/grids/QvDBGrid.h"
#include "library/print/export/ExportFiles.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/sys/Gbk.h"

#include <QFileInfo>

namespace qv
{

namespace
{

bool memoKind(const db::Field& f)
{
    return f.dataType() == db::FieldType::Memo || f.dataType() == db::FieldType::Blob;
}

// Binary fields keep their raw bytes and memos are encoded as GBK. The caller counts the bytes
// returned here, so the number in the text matches what goes into the side file.
QByteArray contents(const db::Field& f)
{
    if (f.isNull()) return QByteArray();
    return f.dataType() == db::FieldType::Blob ? f.value().toByteArray() : gbk::encode(f.asString());
}

} // namespace

// With a comma and double quotes, the items a"b and c give "a""b","c". An empty item still gets
// its pair of quotes.
QString JoinQuoted(const QStringList& list, QChar delimiter, QChar quote)
{
    QString out;
    const QString doubled = QString(2, quote);
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0) out += delimiter;
        out += quote;
        out += QString(list[i]).replace(quote, doubled);
        out += quote;
    }
    return out;
}

// "stock.txt" and "stock" both give "stock.mem", and "a.b.txt" gives "a.b.mem". A name ending in a
// dot takes the second path, which avoids a double dot.
QString MemoFileName(const QString& textFile)
{
    const QFileInfo info(textFile);
    if (info.suffix().isEmpty() && !info.fileName().endsWith(u'.')) return textFile + QStringLiteral(".mem");
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".mem"));
}

void ExportGridToText(TQvDatasetToText& exporter, TQvDBGrid* grid, const QString& fileName)
{
    if (!grid) throw TQvDBToTextError(QStringLiteral("网格参数不存在"));
    db::DataSet* ds = grid->DataSet();
    if (!ds || !ds->isActive()) throw TQvDBToTextError(QStringLiteral("Dataset is not active"));
    QList<db::Field*> fields; // per visible column; none for a column without a field
    for (TQvColumn* c : ShownColumns(*grid))
        fields.append(c->Field());

    QByteArray text, memo;
    ForEachRecord(*ds, [&] {
        QStringList items;
        for (db::Field* f : fields) {
            if (f && memoKind(*f)) {
                // The sizes are the only division of the side file: items 5, 0 and 12 mean
                // contents starting at offsets 0, 5 and 5. The order of records and columns must
                // therefore be the same in both buffers.
                const QByteArray bytes = contents(*f);
                memo += bytes;
                items << QString::number(bytes.size());
            } else {
                items << (f ? f->asString() : QString());
            }
        }
        text += gbk::encode(JoinQuoted(items, exporter.Delimiter, u'"'));
        text += "\r\n";
    });
    // The extension is settled first because the side file's name is derived from the final name.
    QString name = fileName;
    if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".txt");
    SaveWhole(name, text);
    if (!memo.isEmpty()) SaveWhole(MemoFileName(name), memo);
}

} // namespace qv
