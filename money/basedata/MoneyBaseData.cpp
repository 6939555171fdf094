/*
 * Holds the differences between the four lists as one table of constants and the row checks that
 * read it. The lists, dialogs and pickers look up their member once by kind and take tables,
 * titles and messages from it. The checks return a message or a yes or no and leave the telling to
 * the dialog.
 */
#include "money/basedata/MoneyBaseData.h"

#include "platform/db/Connection.h"

#include <stdexcept>

namespace money
{

const MoneyBaseMember& moneyBaseMember(MoneyBaseKind kind)
{
    // The rows have static storage, so callers may keep a reference to one for as long as they
    // live.
    static const MoneyBaseMember members[] = {
        {MoneyBaseKind::Fare, "Fare", "FrmFareData", "费用设置", "费用设置", "费用摘要:", "", "该费用已重复！请重新录入",
         "FrmFindFare", "选择费用设置", true, false},
        {MoneyBaseKind::Brief, "BriefSet", "FrmBriefSetData", "摘要设置", "摘要名称", "摘要名称:", "摘要名称必须填写！",
         "该摘要名称已重复！请重新录入", "FrmFindBrief", "选择摘要设置", false, true},
        {MoneyBaseKind::OtherType, "OtherType", "FrmOtherTypeData", "其他收支设置", "收支设置", "收支摘要:",
         "支付方式和类型必须填写！", "该支付方式已重复！请重新录入", "FrmFindOtherType", "选择收支设置", true,
         false},
        {MoneyBaseKind::MoneySort, "MoneySort", "FrmPayModeData", "币种汇率", "币种汇率", "币种:", "币种和汇率必须填写！",
         "该币种已重复！请重新录入", "", "", false, true},
    };
    // The search goes by kind and not by position, so the order of the rows is free. The throw
    // below is reached only by a kind that has no row.
    for (const MoneyBaseMember& m : members)
        if (m.kind == kind) return m;
    throw std::logic_error("unknown money base-data member");
}

QString missingFieldsMessage(MoneyBaseKind kind, const QString& name, const QString& type, bool rateEmpty)
{
    // A name of blanks alone counts as empty. For example, an OtherType row named "A" with an
    // empty type is missing a field, while a Brief row named "A" is complete, as its type is not
    // looked at.
    const bool nameEmpty = name.trimmed().isEmpty();
    bool missing = false;
    switch (kind) {
    case MoneyBaseKind::Fare:
        break;
    case MoneyBaseKind::Brief:
        missing = nameEmpty;
        break;
    case MoneyBaseKind::OtherType:
        missing = nameEmpty || type.trimmed().isEmpty();
        break;
    case MoneyBaseKind::MoneySort:
        missing = nameEmpty || rateEmpty;
        break;
    }
    return missing ? QString::fromUtf8(moneyBaseMember(kind).requiredMessage) : QString();
}

bool nameTaken(db::Connection& connection, MoneyBaseKind kind, const QString& name, const QString& ownName)
{
    const QString table = db::quoteIdentifier(connection.checkedTable(QString::fromLatin1(moneyBaseMember(kind).table)));
    // A new row has no stored name to leave out. For a row saved as "A", keeping "A" counts 0 rows
    // and is allowed, while changing it to "B" counts 1 if another row is named "B" and is
    // refused.
    if (ownName.isEmpty())
        return connection.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Id = :name").arg(table),
                                 {{QStringLiteral(":name"), name}})
                   .toInt() > 0;
    return connection
               .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Id = :name AND Id <> :own").arg(table),
                       {{QStringLiteral(":name"), name}, {QStringLiteral(":own"), ownName}})
               .toInt() > 0;
}

} // namespace money
