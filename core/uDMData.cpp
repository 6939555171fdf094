/*
 * Keeps the business connection and the queries that share it, and answers from them whether a
 * right is refused and whether a month is open. The constructor registers the object for DMData(),
 * so one must exist before CheckRight or IsMonthOpen is called. Connect goes through OpenFolder,
 * which can also be called directly to change to another folder's database.
 */
#include "core/uDMData.h"

#include "core/AccountSets.h"
#include "core/uFunction.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/Handlers.h"

namespace core {

namespace {
TDMData* g_dmData = nullptr;
std::function<void(const QString&, const QString&)> g_rightObserver;

const QStringList RightColumns = {
    QStringLiteral("RBrow"), QStringLiteral("RAdd"),  QStringLiteral("REdit"),
    QStringLiteral("RDelete"), QStringLiteral("RPrint"), QStringLiteral("RRun"),
    QStringLiteral("RFace"), QStringLiteral("RCheck"), QStringLiteral("RReCheck"),
};
} // namespace

TDMData::TDMData()
{
    // Only the SQL is set here; the connection is not open yet.
    ADOQueryLog.setSql(QStringLiteral("select * from SystemLog"));
    ADOQuerySet.setSql(QStringLiteral("select * from TableStructure"));
    ADOQuerySet.setBatchMode(true);
    ADOtAcctInfo.setSql(QStringLiteral("select * from AcctInfo"));
    g_dmData = this;
}

TDMData::~TDMData()
{
    // Only the registered object clears the pointer, so destroying an older module does not
    // unregister a newer one.
    if (g_dmData == this) g_dmData = nullptr;
}

TDMData* DMData()
{
    return g_dmData;
}

QString TDMData::DatabasePassword()
{
    return sys::IniFile(Session().ProgramPath + QStringLiteral("ConSQL.ini"))
        .readString(QStringLiteral("Server"), QStringLiteral("DbPassword"));
}

void TDMData::CloseDatasets()
{
    // The four command queries are left out: they run statements and hold no open data set.
    for (db::Query* q : {&ADOqSQL, &ADOqTemp, &ADOQuery1, &ADOQuery2, &AdoQuerySort, &ADOQueryUser,
                         &ADOQueryLog, &ADOQuerySet, &ADOtAcctInfo})
        q->close();
}

void TDMData::OpenFolder(const QString& folder)
{
    // The data sets read from the connection, so they are closed before it. If open raises, the
    // former database is already closed.
    CloseDatasets();
    ADOConnection1.close();
    ADOConnection1.open(businessTarget(folder));
}

bool TDMData::Connect()
{
    try {
        OpenFolder(Session().DataPath);
        return true;
    } catch (const std::exception&) {
        // The user sees this fixed text whatever the cause was; the exception's own message is
        // dropped.
        ui::showError(QStringLiteral("连接失败,请重新设置数据连接！"));
        return false;
    }
}

QString RightMessage(const QString& rightName)
{
    // RCheck and RReCheck are right columns without a text here, so CheckRight refuses them
    // silently even with showMessage set.
    static const QList<std::pair<QString, QString>> messages = {
        {QStringLiteral("RBrow"), QStringLiteral("对不起,你没有查询权限!")},
        {QStringLiteral("RAdd"), QStringLiteral("对不起,你没有新增权限!")},
        {QStringLiteral("REdit"), QStringLiteral("对不起,你没有修改权限!")},
        {QStringLiteral("RDelete"), QStringLiteral("对不起,你没有删除权限!")},
        {QStringLiteral("RRun"), QStringLiteral("对不起,你没有运行权限!")},
        {QStringLiteral("RPrint"), QStringLiteral("对不起,你没有打印权限!")},
        {QStringLiteral("RFace"), QStringLiteral("对不起,你没有表格列权限!")},
    };
    for (const auto& [right, text] : messages)
        if (right.compare(rightName, Qt::CaseInsensitive) == 0) return text;
    return QString();
}

void SetRightCheckObserver(std::function<void(const QString&, const QString&)> observer)
{
    g_rightObserver = std::move(observer);
}

bool CheckRight(const QString& moduleId, const QString& rightName, bool showMessage)
{
    // Called before the name is tested, so the observer hears of unknown rights too.
    if (g_rightObserver) g_rightObserver(moduleId, rightName);
    // The right's name becomes a column name, so only the nine right columns are accepted.
    QString column;
    // The SQL takes the spelling of the list, not the caller's: "rbrow" becomes RBrow.
    for (const QString& c : RightColumns)
        if (c.compare(rightName, Qt::CaseInsensitive) == 0) column = c;
    if (column.isEmpty()) throw db::DbError(QStringLiteral("UserModule 没有列 '%1'").arg(rightName));

    db::Query& q = DMData()->ADOQueryUser;
    // The query is shared, so it is closed before its SQL changes and again once the answer is
    // read.
    q.close();
    q.setSql(QStringLiteral("select ") + column
                 + QStringLiteral(" from UserModule where UseCode=:user and ModuleId=:module"),
             {{QStringLiteral(":user"), Session().CurUserCode}, {QStringLiteral(":module"), moduleId}});
    q.open();
    const bool refused = !q.isEmpty() && q.field(0)->asString() == QStringLiteral("ㄨ");
    q.close();
    if (refused && showMessage) {
        const QString text = RightMessage(rightName);
        if (!text.isEmpty()) ShowInfo(text);
    }
    return !refused;
}

bool IsMonthOpen(const QDate& date)
{
    // Asked before every bill save: a look-up of one row, not a data set opened and described.
    return DMData()
        ->ADOConnection1
        .scalar(QStringLiteral("SELECT 1 FROM Monstat WHERE Years = :y AND Months = :m LIMIT 1"),
                {{QStringLiteral(":y"), date.year()}, {QStringLiteral(":m"), date.month()}})
        .isNull();
}

} // namespace core
