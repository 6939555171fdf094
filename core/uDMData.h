#pragma once
// The business data module: the connection to the open account set's "RaruzAzivad.mdb" with
// the shared queries and commands of the windows, and the two tests almost every window makes
// before it acts: the user's right on a module and whether a month is still open.

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>
#include <functional>

namespace core {

class TDMData {
public:
    TDMData();
    ~TDMData();
    TDMData(const TDMData&) = delete;
    TDMData& operator=(const TDMData&) = delete;

    // Opens the business connection on DataPath's database. On failure shows
    // "连接失败,请重新设置数据连接！" and returns false; the caller ends the program.
    bool Connect();
    // Opens the business connection on the database in folder; raises db::DbError.
    void OpenFolder(const QString& folder);
    void CloseDatasets();

    // The installation's database password (section Server, key DbPassword of "ConSQL.ini").
    // SQLite cannot enforce it; it is read only where a connection is made and never shown.
    static QString DatabasePassword();

    db::Connection ADOConnection1;
    db::Query ADOqSQL{&ADOConnection1};
    db::Query ADOqTemp{&ADOConnection1};
    db::Query ADOQuery1{&ADOConnection1};
    db::Query ADOQuery2{&ADOConnection1};
    db::Query AdoQuerySort{&ADOConnection1};
    db::Query ADOQueryUser{&ADOConnection1};
    db::Query ADOQueryLog{&ADOConnection1};
    db::Query ADOQuerySet{&ADOConnection1};
    db::Query ADOtAcctInfo{&ADOConnection1};
    // Commands: statements run with execSql().
    db::Query ADOCommSave{&ADOConnection1};
    db::Query AdoCommPrice{&ADOConnection1};
    db::Query ADOCommUser{&ADOConnection1};
    db::Query ADOCommandLog{&ADOConnection1};
};

// The business data module of the running program (null before start-up made it).
TDMData* DMData();

// The rights test: granted unless the user's UserModule row for the module holds "ㄨ" in the
// named right's column; a missing row grants everything. On a refusal with showMessage set the
// right's message is shown.
bool CheckRight(const QString& moduleId, const QString& rightName, bool showMessage);
// The refusal message of a right ("对不起,你没有新增权限!"), empty for rights without one.
QString RightMessage(const QString& rightName);
// Hears every rights test before it is made: tests learn which modules the menu items check.
// An empty function stops listening.
void SetRightCheckObserver(std::function<void(const QString& moduleId, const QString& rightName)> observer);

// True when Monstat has no row for the date's year and month.
bool IsMonthOpen(const QDate& date);

} // namespace core
