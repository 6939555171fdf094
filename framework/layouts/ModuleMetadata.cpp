/*
 * Reads window captions, table codes and grid layouts from the metadata tables and writes changed
 * column widths and order back. LayoutColumns joins each stored row with the session's rules,
 * SessionMayBeVisible and SessionMayShow, before it applies the caller's filter. Those rules
 * change only the copies in memory. SaveLayout is the one function here that writes, and it
 * touches width and order alone.
 */
#include "framework/layouts/ModuleMetadata.h"

#include "core/uFunction.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"

namespace framework
{

namespace
{

bool isOneOf(const QString& value, std::initializer_list<const char*> list)
{
    for (const char* s : list)
        if (value.compare(QLatin1String(s), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool isSecondUnit(const QString& columnCode)
{
    return isOneOf(columnCode, {"Unit1", "QtyUnit"});
}

} // namespace

// Cost rules come first and hold only for the listed tables: Sums follows ShowCostColumns in
// DetailGsM, but is shown in a table on neither list. Names are compared without regard to case. A
// column that no rule mentions may be shown.
bool SessionMayShow(const QString& tableCode, const QString& columnCode)
{
    const core::TSession& s = core::Session();
    if (isOneOf(tableCode, {"DetailGsM", "DetailGsC", "DetailOtherIn", "DetailOtherOut",
                            "DetailMatIn", "DetailMatOut", "DetailProdIn", "QueryMoveGoods",
                            "QryCheckGoods", "QryOtherIn", "QryOtherOut", "QryMatInGoods",
                            "QryMatOutGoods", "QryMatOutGoodsZ", "QryProdInGoods"}) &&
        isOneOf(columnCode, {"Price", "Sums"}))
        return s.ShowCostColumns;
    if (isOneOf(tableCode, {"QryStock", "QryStockCang", "QryStockTotal", "QryStockZong"}) &&
        isOneOf(columnCode, {"CostPrice", "CostSum", "Sums"}))
        return s.ShowCostColumns;
    if (isSecondUnit(columnCode)) return s.AcctSettings.IsOtherUnit;
    // The Goods table itself shows UnitRate whatever the setting; elsewhere the column goes with
    // the second unit.
    if (isOneOf(columnCode, {"UnitRate"}) && !isOneOf(tableCode, {"Goods"}))
        return s.AcctSettings.IsOtherUnit;
    return true;
}

// The table code plays no part here; only Unit1 and QtyUnit depend on the setting.
bool SessionMayBeVisible(const QString&, const QString& columnCode)
{
    return !isSecondUnit(columnCode) || core::Session().AcctSettings.IsOtherUnit;
}

ModuleInfo ResolveModule(db::Connection& connection, const QString& moduleCode)
{
    db::Statement st(connection, QStringLiteral("select ModuleName from SystemModule where ModuleCode=:m"));
    st.bind(QStringLiteral(":m"), moduleCode);
    // A module without a row gives found = false, which tells it apart from a module whose stored
    // name is empty.
    if (!st.step()) return ModuleInfo{};
    return ModuleInfo{true, st.value(0).toString()};
}

QString ModuleTableCode(db::Connection& connection, const QString& moduleCode)
{
    return connection
        .scalar(QStringLiteral(
                    "select TableCode from ModuleTable where ModuleCode=:m order by Id limit 1"),
                {{QStringLiteral(":m"), moduleCode}})
        .toString();
}

// A null IsMaster counts as not master, so asking with false finds such rows as well. Ordering by
// Id makes the choice the same on each call when several rows qualify.
QString ModuleTableCode(db::Connection& connection, const QString& moduleCode, bool master)
{
    return connection
        .scalar(master ? QStringLiteral(
                             "select TableCode from ModuleTable where ModuleCode=:m and IsMaster=1 "
                             "order by Id limit 1")
                       : QStringLiteral("select TableCode from ModuleTable where ModuleCode=:m and "
                                        "coalesce(IsMaster,0)=0 order by Id limit 1"),
                {{QStringLiteral(":m"), moduleCode}})
        .toString();
}

QString KeyColumn(db::Connection& connection, const QString& tableCode)
{
    return connection
        .scalar(
            QStringLiteral("select ColumnsCode from TableStructure where TableCode=:t and IsKey=1 "
                           "order by Id limit 1"),
            {{QStringLiteral(":t"), tableCode}})
        .toString();
}

QList<LayoutColumn> LayoutColumns(db::Connection& connection, const QString& tableCode,
                                  LayoutFilter filter)
{
    db::Query q(&connection);
    q.setSql(
        QStringLiteral("select * from TableStructure where TableCode=:t order by TableOrder, Id"),
        {{QStringLiteral(":t"), tableCode}});
    q.open();
    QList<LayoutColumn> out;
    for (q.first(); !q.eof(); q.next()) {
        LayoutColumn c;
        c.id = q.fieldByName(QStringLiteral("Id")).asInteger();
        c.code = q.fieldByName(QStringLiteral("ColumnsCode")).asString();
        c.title = q.fieldByName(QStringLiteral("ColumnsName")).asString();
        c.printAlias = q.fieldByName(QStringLiteral("ColumnsNameb")).asString();
        c.width = q.fieldByName(QStringLiteral("ColumnsLength")).asInteger();
        c.inputType = q.fieldByName(QStringLiteral("ColumnsType")).asString();
        c.order = q.fieldByName(QStringLiteral("TableOrder")).asInteger();
        c.isKey = q.fieldByName(QStringLiteral("IsKey")).asBoolean();
        // The stored flag and the session's rule must both agree. With IsOtherUnit off, Unit1
        // comes out invisible although its row says visible.
        c.isVisible = q.fieldByName(QStringLiteral("IsVisible")).asBoolean() &&
                      SessionMayBeVisible(tableCode, c.code);
        c.isShow = q.fieldByName(QStringLiteral("isshow")).asBoolean() &&
                   SessionMayShow(tableCode, c.code);
        // The last branch is LayoutFilter::Shown, which ignores the user's own choice so that a
        // hidden column can still be offered. A column with isVisible true and isShow false passes
        // Visible alone.
        const bool pass = filter == LayoutFilter::Visible           ? c.isVisible
                          : filter == LayoutFilter::VisibleAndShown ? c.isVisible && c.isShow
                                                                    : c.isShow;
        if (pass) out.append(c);
    }
    return out;
}

void SaveLayout(db::Connection& connection, const QString& tableCode,
                const QList<ShownColumn>& columns)
{
    db::Query rows(&connection);
    rows.setSql(
        QStringLiteral("select * from TableStructure where TableCode=:t order by TableOrder, Id"),
        {{QStringLiteral(":t"), tableCode}});
    // Batch mode holds the posted rows until updateBatch sends them together.
    rows.setBatchMode(true);
    rows.open();
    int number = 0;
    for (const ShownColumn& c : columns) {
        // The number advances before the look-up, so a grid column without a layout row leaves a
        // gap: for A, X, B with X unknown, A gets 1 and B gets 3. The relative order stays right.
        ++number;
        if (!rows.locate(QStringLiteral("ColumnsCode"), c.field)) continue;
        rows.edit();
        rows.fieldByName(QStringLiteral("ColumnsLength")).setAsInteger(c.width);
        // A row the grid does not show keeps its old number and may now share it with a shown one;
        // LayoutColumns then orders the two by Id.
        rows.fieldByName(QStringLiteral("TableOrder")).setAsInteger(number);
        rows.post();
    }
    rows.updateBatch();
}

} // namespace framework
