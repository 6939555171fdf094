#include "core/AccountSets.h"

#include "platform/db/Statement.h"

#include <QDir>
#include <QFile>

namespace core {

bool isSafeSetCode(const QString& code)
{
    const QString c = code.trimmed();
    if (c.isEmpty() || c == u"." || c == u".." || c.contains(QStringLiteral(".."))) return false;
    for (QChar ch : c)
        if (ch.unicode() < 0x20 || ch == u'/' || ch == u'\\' || ch == u':' || ch == u'*'
            || ch == u'?' || ch == u'"' || ch == u'<' || ch == u'>' || ch == u'|')
            return false;
    return true;
}

QString setDataFolder(const QString& dataRoot, const QString& code)
{
    return dataRoot + QStringLiteral("Data/") + code.trimmed();
}

CreateResult createAccountSet(db::Connection& index, const QString& programFolder, const QString& dataRoot,
                              const SetRegistration& registration, const NewSetFill& fill, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return CreateResult::Failed;
    };
    if (!index.scalar(QStringLiteral("SELECT AcctCode FROM AcctSet WHERE AcctCode=:c"),
                      {{QStringLiteral(":c"), registration.code}})
             .isNull())
        return CreateResult::DuplicateCode;
    if (!isSafeSetCode(registration.code)) return fail(QStringLiteral("帐套编码不能用作文件夹名"));

    const QString folder = setDataFolder(dataRoot, registration.code);
    if (QFileInfo::exists(folder) || !QDir().mkpath(dataRoot + QStringLiteral("Data")) || !QDir().mkdir(folder))
        return fail(QStringLiteral("无法创建文件夹 %1").arg(folder));
    // From here on every way out but success removes the folder with whatever is in it.
    auto removeFolder = [&folder] { QDir(folder).removeRecursively(); };

    const QString target = folder + u'/' + BusinessFileName;
    if (!QFile::copy(programFolder + BusinessFileName, target)) {
        removeFolder();
        return fail(QStringLiteral("无法复制模板数据库"));
    }
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    try {
        db::Connection business;
        business.open(target);
        db::Transaction tx(business);
        if (fill) fill(business);
        tx.commit();
    } catch (...) {
        removeFolder();
        throw;
    }
    try {
        db::Transaction tx(index);
        index.execute(QStringLiteral("INSERT INTO AcctSet (AcctCode, AcctName, Dates, IsShow, IsUse, VerNo) "
                                     "VALUES (:code, :name, :dates, 0, 0, :ver)"),
                      {{QStringLiteral(":code"), registration.code.trimmed()},
                       {QStringLiteral(":name"), registration.name.trimmed()},
                       {QStringLiteral(":dates"), registration.dates},
                       {QStringLiteral(":ver"), DataVersionTag}});
        tx.commit();
    } catch (const std::exception& e) {
        removeFolder();
        return fail(QString::fromUtf8(e.what()));
    }
    return CreateResult::Created;
}

CreateResult createAccountSet(db::Connection& index, const QString& programFolder, const QString& dataRoot,
                              const NewAccountSet& set, QString* error)
{
    const auto settings = [&set](db::Connection& business) {
        business.execute(QStringLiteral("DELETE FROM AcctInfo"));
        business.execute(
            QStringLiteral(
                "INSERT INTO AcctInfo (Acctname, CorpName, Tel, Addr, QuantDeci, PriceDeci, SumDeci, "
                "IfExcess, IfBackup, IfAlert, IfTaxPrice, ReportTitle, BillLen, IsStart, StartDate, VerNo) "
                "VALUES (:name, :corp, :tel, :addr, 2, 2, 2, 1, 1, 1, 0, :corp, 80, 1, :start, :ver)"),
            {{QStringLiteral(":name"), set.name.trimmed()},
             {QStringLiteral(":corp"), set.corpName.trimmed()},
             {QStringLiteral(":tel"), set.tel.trimmed()},
             {QStringLiteral(":addr"), set.addr.trimmed()},
             {QStringLiteral(":start"), set.startDate},
             {QStringLiteral(":ver"), DataVersionTag}});
    };
    try {
        return createAccountSet(index, programFolder, dataRoot, {set.code, set.name, set.startDate}, settings, error);
    } catch (const std::exception& e) {
        if (error) *error = QString::fromUtf8(e.what());
        return CreateResult::Failed;
    }
}

CreateResult createAccountSet(db::Connection& index, const QString& programFolder, const NewAccountSet& set,
                              QString* error)
{
    return createAccountSet(index, programFolder, programFolder, set, error);
}

AccountSetFileInfo inspectAccountSetDatabase(db::Connection& connection)
{
    AccountSetFileInfo info;
    try {
        if (!connection.quickCheck() || !connection.tableExists(QStringLiteral("AcctInfo"))) return info;
        db::Statement row(connection, QStringLiteral("SELECT VerNo, Acctname FROM AcctInfo"));
        if (!row.step()) return info;
        info.verNo = row.value(0).toString();
        info.acctName = row.value(1).toString();
        info.kind = info.verNo == DataVersionTag ? AccountSetFileInfo::AccountSet : AccountSetFileInfo::OtherVersion;
    } catch (const std::exception&) {
        info = {};
    }
    return info;
}

bool deleteAccountSetFiles(const QString& dataRoot, const QString& code)
{
    const QString folder = setDataFolder(dataRoot, code);
    const QString file = folder + u'/' + BusinessFileName;
    if (!QFileInfo::exists(file)) return false;
    {
        // Holding the set exclusively proves that nobody has it open while it goes.
        db::Connection probe;
        probe.setShareMode(db::ShareMode::Exclusive);
        try {
            probe.open(file);
        } catch (const std::exception&) {
            return false;
        }
        probe.close();
    }
    if (!QFile::remove(file)) return false;
    QFile::remove(db::Connection::lockFileName(file));
    QDir().rmdir(folder); // only when it is empty
    return true;
}

} // namespace core
