/*
 * Makes, finds, checks and deletes account sets, each a folder holding either a database file or a
 * marker that names a server database. Creation runs in a fixed order: duplicate test, folder,
 * database, fill, index row; a failure after the folder exists undoes what was made. The marker is
 * the one switch between the two kinds: businessTarget and deleteAccountSetFiles both read it
 * through serverDatabaseOf. Server work relies on the settings that useInstallationServer hands to
 * the database layer, so that call comes first.
 */
#include "core/AccountSets.h"

#include "platform/db/Server.h"
#include "platform/db/Statement.h"
#include "platform/sys/IniFile.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace core {

bool isSafeSetCode(const QString& code)
{
    const QString c = code.trimmed();
    // Two dots in a row are refused anywhere, not just as the whole name: "2014.1" passes, "a..b"
    // does not.
    if (c.isEmpty() || c == u"." || c == u".." || c.contains(QStringLiteral(".."))) return false;
    for (QChar ch : c)
        if (ch.unicode() < 0x20 || ch == u'/' || ch == u'\\' || ch == u':' || ch == u'*'
            || ch == u'?' || ch == u'"' || ch == u'<' || ch == u'>' || ch == u'|')
            return false;
    return true;
}

QString setDataFolder(const QString& dataRoot, const QString& code)
{
    // The code is trimmed as in isSafeSetCode, so the name tested is the name used: root "D:/app/"
    // and code " 001 " give "D:/app/Data/001".
    return dataRoot + QStringLiteral("Data/") + code.trimmed();
}

bool useInstallationServer(const QString& iniFile)
{
    const sys::IniFile ini(iniFile);
    const QString section = QStringLiteral("Server");
    db::ServerSettings server{ini.readString(section, QStringLiteral("Host")), ini.readString(section, QStringLiteral("Port")),
                              ini.readString(section, QStringLiteral("User")),
                              ini.readString(section, QStringLiteral("DbPassword"))};
    const bool named = !server.host.isEmpty();
    // The settings are passed on even when Host is empty; the caller learns from the result
    // whether a server is named.
    db::setServer(server);
    return named;
}

QString serverTemplateDatabase(const QString& scriptFile)
{
    QFile file(scriptFile);
    if (!file.open(QIODevice::ReadOnly)) throw db::DbError(QStringLiteral("无法读取 %1").arg(scriptFile));
    return db::serverTemplateOf(file.readAll());
}

QString serverDatabaseOf(const QString& folder)
{
    QFile marker(folder + u'/' + ServerSetFileName);
    if (!marker.open(QIODevice::ReadOnly)) return QString();
    const QString name = QString::fromUtf8(marker.readAll()).trimmed();
    // An unreadable marker and one whose text is no valid database name both count as a file set,
    // so businessTarget then returns the path of the database file.
    return db::isServerDatabaseName(name) ? name : QString();
}

QString businessTarget(const QString& folder)
{
    const QString database = serverDatabaseOf(folder);
    return database.isEmpty() ? folder + u'/' + BusinessFileName : db::serverTarget(database);
}

QString newServerDatabaseName()
{
    // Id128 gives 32 hex digits without braces or hyphens; the first 20 after "set_" make a name
    // of 24 plain characters.
    return QStringLiteral("set_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
}

namespace {

bool writeMarker(const QString& folder, const QString& database)
{
    QFile marker(folder + u'/' + ServerSetFileName);
    // write() counts bytes and size() counts UTF-16 units, so the two agree for ASCII names such
    // as newServerDatabaseName makes. The flush brings a buffered write error to light here, while
    // the creation can still be undone.
    return marker.open(QIODevice::WriteOnly | QIODevice::Truncate) && marker.write(database.toUtf8()) == database.size()
           && marker.flush();
}

} // namespace

CreateResult createAccountSet(db::Connection& index, const QString& programFolder, const QString& dataRoot,
                              const SetRegistration& registration, const NewSetFill& fill, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return CreateResult::Failed;
    };
    // A null scalar means that no row has this code. DuplicateCode returns without filling *error.
    if (!index.scalar(QStringLiteral("SELECT AcctCode FROM AcctSet WHERE AcctCode=:c"),
                      {{QStringLiteral(":c"), registration.code}})
             .isNull())
        return CreateResult::DuplicateCode;
    if (!isSafeSetCode(registration.code)) return fail(QStringLiteral("帐套编码不能用作文件夹名"));

    const QString folder = setDataFolder(dataRoot, registration.code);
    // mkdir also fails on an existing folder, so a second creator of the same code stops here.
    // This exit must not clean up, because the folder may belong to another set.
    if (QFileInfo::exists(folder) || !QDir().mkpath(dataRoot + QStringLiteral("Data")) || !QDir().mkdir(folder))
        return fail(QStringLiteral("无法创建文件夹 %1").arg(folder));

    const bool onServer = !registration.serverTemplate.isEmpty();
    const QString database = onServer ? newServerDatabaseName() : QString();
    const QString target = onServer ? db::serverTarget(database) : folder + u'/' + BusinessFileName;
    // Set only after createServerDatabase returns, so the cleanup never tries to drop a database
    // this call did not make.
    bool databaseMade = false;
    // From here on every way out but success removes the folder with whatever is in it, and the
    // server database once it was made.
    auto removeSet = [&] {
        if (databaseMade) {
            // An exception from the drop is swallowed so that the folder still goes and the caller
            // gets the first error, not this one.
            try {
                db::dropServerDatabase(database);
            } catch (const std::exception&) {
            }
        }
        QDir(folder).removeRecursively();
    };
    try {
        if (onServer) {
            db::createServerDatabase(database, registration.serverTemplate);
            databaseMade = true;
            if (!writeMarker(folder, database)) {
                removeSet();
                return fail(QStringLiteral("无法写入文件夹 %1").arg(folder));
            }
        } else if (!QFile::copy(programFolder + BusinessFileName, target)) {
            removeSet();
            return fail(QStringLiteral("无法复制模板数据库"));
        } else {
            // QFile::copy carries the template's permissions over; a read-only template would
            // otherwise give a set that cannot be written.
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
        }
    } catch (const std::exception& e) {
        removeSet();
        return fail(QString::fromUtf8(e.what()));
    }
    try {
        // Connection and transaction are local to the try block, so both are destroyed before the
        // handler removes the set they were using.
        db::Connection business;
        business.open(target);
        db::Transaction tx(business);
        if (fill) fill(business);
        tx.commit();
    } catch (...) {
        removeSet();
        throw;
    }
    try {
        db::Transaction tx(index);
        // Written last, with the trimmed code that also names the folder. DbName stays empty for a
        // file set.
        index.execute(QStringLiteral("INSERT INTO AcctSet (AcctCode, AcctName, Dates, IsShow, IsUse, VerNo, DbName) "
                                     "VALUES (:code, :name, :dates, 0, 0, :ver, :db)"),
                      {{QStringLiteral(":code"), registration.code.trimmed()},
                       {QStringLiteral(":name"), registration.name.trimmed()},
                       {QStringLiteral(":dates"), registration.dates},
                       {QStringLiteral(":ver"), DataVersionTag},
                       {QStringLiteral(":db"), database}});
        tx.commit();
    } catch (const std::exception& e) {
        removeSet();
        return fail(QString::fromUtf8(e.what()));
    }
    return CreateResult::Created;
}

CreateResult createAccountSet(db::Connection& index, const QString& programFolder, const QString& dataRoot,
                              const NewAccountSet& set, QString* error)
{
    const auto settings = [&set](db::Connection& business) {
        // The template may bring an AcctInfo row of its own; clearing the table first leaves
        // exactly one, which matters because inspectAccountSetDatabase reads just the first row.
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
    // The general overload lets exceptions from the fill through; here they become Failed with
    // their text in *error.
    try {
        return createAccountSet(index, programFolder, dataRoot, {set.code, set.name, set.startDate, set.serverTemplate},
                                settings, error);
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
        // The structure check comes before any table is read, and the table test before the SELECT
        // that needs it.
        if (!connection.quickCheck() || !connection.tableExists(QStringLiteral("AcctInfo"))) return info;
        db::Statement row(connection, QStringLiteral("SELECT VerNo, Acctname FROM AcctInfo"));
        if (!row.step()) return info;
        info.verNo = row.value(0).toString();
        info.acctName = row.value(1).toString();
        info.kind = info.verNo == DataVersionTag ? AccountSetFileInfo::AccountSet : AccountSetFileInfo::OtherVersion;
    } catch (const std::exception&) {
        // Drops a version or name read before the error, so the caller gets a plain
        // NotAnAccountSet.
        info = {};
    }
    return info;
}

bool deleteAccountSetFiles(const QString& dataRoot, const QString& code)
{
    const QString folder = setDataFolder(dataRoot, code);
    const QString database = serverDatabaseOf(folder);
    if (!database.isEmpty()) {
        // The server refuses to drop a database anyone is connected to.
        try {
            db::dropServerDatabase(database);
        } catch (const std::exception&) {
            // Marker and folder stay in place, so the set can still be opened and the deletion
            // tried again.
            return false;
        }
        QFile::remove(folder + u'/' + ServerSetFileName);
        QDir().rmdir(folder);
        return true;
    }
    const QString file = folder + u'/' + BusinessFileName;
    if (!QFileInfo::exists(file)) return false;
    {
        // Holding the set exclusively proves that nobody has it open while it goes.
        db::Connection probe;
        // The share mode has to be set before open, which is where another user's hold on the file
        // shows up as an exception.
        probe.setShareMode(db::ShareMode::Exclusive);
        try {
            probe.open(file);
        } catch (const std::exception&) {
            return false;
        }
        // Closed before the removal, since Windows does not delete a file that is still open.
        probe.close();
    }
    if (!QFile::remove(file)) return false;
    QFile::remove(db::Connection::lockFileName(file));
    QDir().rmdir(folder); // only when it is empty
    return true;
}

} // namespace core
