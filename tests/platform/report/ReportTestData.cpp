/*
 * Builds the rows and template parts that the report tests share. The bill and line builders make
 * lists of values and pass them to one function that defines the fields, opens the data set and
 * fills it. Both form the bill number the same way, which is what lets a detail band find the
 * lines of its bill. The caller owns each data set and must keep it while a report reads from it.
 */
#include "ReportTestData.h"

namespace reporttest {

std::unique_ptr<db::DataSet> makeDataSet(const QString& name, const QList<std::pair<QString, db::FieldType>>& fields,
                                         const QList<QVariantList>& rows)
{
    auto ds = std::make_unique<db::DataSet>();
    ds->name = name;
    // Only strings get a width; the other types pass 0. The fields are defined before open and the
    // rows appended after it.
    for (const auto& [field, type] : fields) ds->addFieldDef(field, type, type == db::FieldType::String ? 50 : 0);
    ds->open();
    for (const QVariantList& r : rows) ds->appendRecord(r);
    // Appending moves the current record, so the set is put back to its start for the reader.
    ds->first();
    return ds;
}

std::unique_ptr<db::DataSet> bills(int count)
{
    QList<QVariantList> rows;
    // The number is padded to three digits, so bill 1 is JH-001; lines() must use the same
    // pattern.
    for (int b = 1; b <= count; ++b)
        rows.append({QStringLiteral("JH-%1").arg(b, 3, 10, QLatin1Char('0')), QStringLiteral("供应商%1").arg(b)});
    return makeDataSet(QStringLiteral("Bills"),
                       {{QStringLiteral("BillNo"), db::FieldType::String}, {QStringLiteral("Supplier"), db::FieldType::String}},
                       rows);
}

std::unique_ptr<db::DataSet> lines(int billCount, int perBill)
{
    // The halves use integer division: of 4 lines, 1 and 2 go to the first storage; a single line
    // goes to the second, as 1 / 2 is 0.
    QList<QVariantList> rows;
    for (int b = 1; b <= billCount; ++b)
        for (int l = 1; l <= perBill; ++l)
            rows.append({QStringLiteral("JH-%1").arg(b, 3, 10, QLatin1Char('0')), QStringLiteral("商品%1-%2").arg(b).arg(l),
                         l <= perBill / 2 ? QStringLiteral("一号仓") : QStringLiteral("二号仓"), l, l * 1.5});
    return makeDataSet(QStringLiteral("Lines"),
                       {{QStringLiteral("BillNo"), db::FieldType::String},
                        {QStringLiteral("GoodsName"), db::FieldType::String},
                        {QStringLiteral("Storage"), db::FieldType::String},
                        {QStringLiteral("Quantity"), db::FieldType::Integer},
                        {QStringLiteral("Sums"), db::FieldType::Float}},
                       rows);
}

report::ReportItem text(const QString& content, double x, double y, double w, double h)
{
    report::ReportItem i;
    i.kind = report::ItemKind::Text;
    i.text = content;
    i.rect = QRectF(x, y, w, h);
    // The name depends only on the content and x, in tenths, so building a template twice gives
    // equal names. Two items with the same text and x would share one.
    i.name = QStringLiteral("T") + QString::number(qHash(content) % 100000) + QString::number(int(x * 10));
    return i;
}

report::ReportBand band(report::BandType type, const QString& name, double height, const QString& dataSet)
{
    report::ReportBand b;
    b.type = type;
    b.name = name;
    b.height = height;
    b.dataSet = dataSet;
    return b;
}

} // namespace reporttest
