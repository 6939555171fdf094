/*
 * Brings data from another account-set database into the current one. OpenUpgradeSource must
 * succeed first, as it leaves the source connection open for UpgradeCurrentSet, which then copies
 * by the rule that UpgradeCopy builds for the chosen depth.
 */
#include "periods/Upgrade.h"

#include "core/AccountSets.h"
#include "platform/db/DbError.h"

namespace periods {

// The table list changes meaning with the kind: under Exclude it names what is left out, under
// Keep what is copied. A new table therefore joins the full depth unless listed, but joins the
// base depth only when listed.
CopyRule UpgradeCopy(bool fullDepth)
{
    CopyRule rule;
    if (fullDepth) {
        rule.kind = CopyRule::Exclude;
        rule.tables = {QStringLiteral("AcctInfo"),  QStringLiteral("UserModule"),    QStringLiteral("SystemUser"),
                       QStringLiteral("ReportBill"), QStringLiteral("SalaStru"),     QStringLiteral("ModuleTable"),
                       QStringLiteral("SystemModule"), QStringLiteral("TableStructure")};
    } else {
        rule.kind = CopyRule::Keep;
        rule.tables = {QStringLiteral("AccountSet"), QStringLiteral("BriefSet"),    QStringLiteral("Client"),
                       QStringLiteral("Department"), QStringLiteral("Fare"),        QStringLiteral("FirstAccount"),
                       QStringLiteral("Goods"),      QStringLiteral("MoneySort"),   QStringLiteral("Operationer"),
                       QStringLiteral("PayMode"),    QStringLiteral("Storage"),     QStringLiteral("supplier"),
                       QStringLiteral("GoodsSort"),  QStringLiteral("ClientSort"),  QStringLiteral("OtherType")};
    }
    rule.idTables = {QStringLiteral("AccountSet"), QStringLiteral("BriefSet"),    QStringLiteral("Client"),
                     QStringLiteral("Department"), QStringLiteral("Fare"),        QStringLiteral("FirstAccount"),
                     QStringLiteral("Goods"),      QStringLiteral("MoneySort"),   QStringLiteral("Operationer"),
                     QStringLiteral("PayMode"),    QStringLiteral("Storage"),     QStringLiteral("supplier"),
                     QStringLiteral("FixMatData"), QStringLiteral("OtherType"),   QStringLiteral("FirstFixMat")};
    rule.neverCopied = {QStringLiteral("AutoId"), QStringLiteral("LogId"), QStringLiteral("ModualSystem")};
    return rule;
}

void OpenUpgradeSource(db::Connection& source, const QString& file)
{
    // The connection may still hold an earlier choice; the read-only mode is set between closing
    // and opening so that it governs this file.
    source.close();
    source.setShareMode(db::ShareMode::ReadOnly);
    const QString refusal = QStringLiteral("%1 不是本软件的帐套数据库或其备份").arg(file);
    try {
        source.open(file);
    } catch (const db::DbError& e) {
        // Keeps the underlying reason behind the general refusal, so the user sees both.
        throw db::DbError(refusal + QStringLiteral(": ") + e.message());
    }
    // Only this kind is refused, which lets other data versions through. The file did open, so it
    // has to be closed before the error leaves.
    if (core::inspectAccountSetDatabase(source).kind == core::AccountSetFileInfo::NotAnAccountSet) {
        source.close();
        throw db::DbError(refusal);
    }
}

void UpgradeCurrentSet(db::Connection& source, db::Connection& current, bool fullDepth, const CopyProgress& progress)
{
    // The transaction covers the current set alone; if the copy throws, commit is never reached.
    db::Transaction tx(current);
    CopySetTables(source, current, UpgradeCopy(fullDepth), progress);
    tx.commit();
}

} // namespace periods
