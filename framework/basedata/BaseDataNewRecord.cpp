/*
 * Builds lists of field names and values for a new record, from constants or from the row saved
 * last, and writes such a list into a data set. Building a list changes no record; only
 * ApplyFieldValues does. It writes in list order, so when defaults are applied first and copied
 * values second, the copied ones win wherever both name a field.
 */
#include "framework/basedata/BaseDataNewRecord.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace framework
{

namespace
{

// Each name serves twice, in the SELECT and as the field to write in the new record, so it must be
// a column of the kind's table. Id and AutoId must stay out, or the copy would overwrite the new
// row's own code and number.
QStringList copiedColumns(BaseDataKind kind)
{
    switch (kind) {
    case BaseDataKind::Goods:
        return {"Name",         "Id1",         "Unit",       "SortCode",    "SortName",
                "InPrice",      "Model",       "Standard",   "Factory",     "Remarks",
                "MaxQuantity",  "MinQuantity", "BatchPrice", "SinglePrice", "SalePrice1",
                "SalePrice2",   "Package",     "Positions",  "AvePrice",    "Supplier",
                "SupplierName", "Brand",       "GsProp",     "Barcode"};
    case BaseDataKind::Client:
        return {"Name",       "Contact",   "SortName",  "SortCode",   "Tel",        "Addr",
                "PostCode",   "Fax",       "Email",     "ItlAdd",     "TaxNo",      "BankNo",
                "Bank",       "FirstOwe",  "BeliveSum", "Remarks",    "IsStop",     "IsClient",
                "IsSupplier", "SFirstOwe", "SelPrice",  "SelInPrice", "OutPricexs", "InPricexs"};
    case BaseDataKind::Operationer:
        return {"Name", "Sax",  "Department", "Yearmonth", "Tel",    "Htel",
                "Posi", "Addr", "CardId",     "Type",      "InDate", "ContractDate"};
    case BaseDataKind::Storage:
    case BaseDataKind::Department:
        break;
    }
    return {};
}

} // namespace

FieldValues NewRecordDefaults(BaseDataKind kind, NewRecordMoment moment)
{
    switch (kind) {
    case BaseDataKind::Goods: {
        // The amounts start as 0.0 so that the new row holds a number instead of null.
        FieldValues v;
        for (const char* c : {"InPrice", "SinglePrice", "BatchPrice", "SalePrice1", "SalePrice2",
                              "MaxQuantity", "MinQuantity"})
            v.append({QString::fromLatin1(c), 0.0});
        v.append({QStringLiteral("IsStop"), false});
        v.append({QStringLiteral("GsProp"), QStringLiteral("库存商品")});
        return v;
    }
    case BaseDataKind::Client:
        return {{QStringLiteral("FirstOwe"), 0.0},
                {QStringLiteral("SFirstOwe"), 0.0},
                {QStringLiteral("BeliveSum"), 0.0},
                {QStringLiteral("IsClient"), moment == NewRecordMoment::AfterSaveAdd},
                {QStringLiteral("IsSupplier"), false},
                {QStringLiteral("IsStop"), false},
                {QStringLiteral("SelPrice"), QStringLiteral("无")},
                {QStringLiteral("SelInPrice"), QStringLiteral("无")},
                {QStringLiteral("OutPricexs"), 100.0},
                {QStringLiteral("InPricexs"), 100.0}};
    case BaseDataKind::Storage:
    case BaseDataKind::Operationer:
        return {{QStringLiteral("IsStop"), false}};
    case BaseDataKind::Department:
        break;
    }
    return {};
}

FieldValues CopiedFromLastSaved(db::Connection& connection, BaseDataKind kind,
                                qint64 lastSavedAutoId)
{
    const QStringList columns = copiedColumns(kind);
    // Departments have no AutoId column, so their empty list has to return here, before the query
    // below is built. An id of zero or less stands for no saved row.
    if (columns.isEmpty() || lastSavedAutoId <= 0) return {};
    // Read through a record set so that every value comes typed as its column is declared.
    db::Query row(&connection);
    row.setSql(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                   QStringLiteral(" FROM ") + baseDataTable(kind) +
                   QStringLiteral(" WHERE AutoId = :autoId"),
               {{QStringLiteral(":autoId"), lastSavedAutoId}});
    row.open();
    FieldValues values;
    // With the row gone the list is empty, and applying it leaves the defaults in place.
    if (row.isEmpty()) return values;
    for (const QString& c : columns) {
        const QVariant v = row.fieldByName(c).value();
        // Leaving the pair out keeps the new row's Barcode untouched. Other nulls are copied: a
        // null MaxQuantity in the saved row replaces the default 0.0.
        if (c == u"Barcode" && v.isNull()) continue;
        values.append({c, v});
    }
    // IsStop is not among the copied columns of these two kinds, so it is set here. Partners do
    // copy it, so the row after a stopped partner starts stopped too.
    if (kind == BaseDataKind::Goods || kind == BaseDataKind::Operationer)
        values.append({QStringLiteral("IsStop"), false});
    return values;
}

void ApplyFieldValues(const FieldValues& values, db::DataSet& dataSet)
{
    for (const auto& [name, value] : values)
        dataSet.fieldByName(name).setValue(value);
}

} // namespace framework
