#pragma once
// A library data module for tests: a system and a business database in a temporary folder,
// their scratch queries, a message dialog and the settings, installed as qv::dmDatabase for
// its lifetime. Statements written for the module's server pass SqliteLibraryDialect, so the
// library's own SQL runs here as it would on the server.

#include "library/data/DmDatabase.h"
#include "library/dialogs/QvMsgdlg.h"
#include "platform/db/Query.h"

#include <QTemporaryDir>

namespace test {

// Runs the server's statements on SQLite: "SELECT [DISTINCT] TOP n ..." becomes
// "SELECT [DISTINCT] ... LIMIT n" (a sub-select keeps its limit inside its brackets), bracketed
// names become quoted names, and in table definitions the server's long text types become
// LONGTEXT. Text between single quotes is never touched.
class SqliteLibraryDialect : public qv::LibrarySqlDialect {
public:
    QString Statement(const QString& serverSql) const override;
};

class FakeLibraryModule : public qv::TdmDatabase {
public:
    FakeLibraryModule();
    ~FakeLibraryModule() override;
    FakeLibraryModule(const FakeLibraryModule&) = delete;
    FakeLibraryModule& operator=(const FakeLibraryModule&) = delete;

    db::Connection& SysDBConnection() override { return m_system; }
    db::Connection& BusinessConnection() override { return m_business; }
    db::Query& QryBusinessTemp() override { return m_qryBusiness; }
    db::Query& QrySystemTemp() override { return m_qrySystem; }
    qv::TQvMsgdlg& msgbox() override { return m_msgbox; }
    qv::TQvSysControl& SysControl() override { return m_sysControl; }
    const qv::TQvGB2BIG& GB2BIG() const override { return m_gb2big; }
    const qv::TQvRight& Right() const override { return m_right; }
    const qv::LibrarySqlDialect& Dialect() const override { return m_dialect; }

    qv::TQvGB2BIG& gb2big() { return m_gb2big; }
    qv::TQvRight& right() { return m_right; }

private:
    QTemporaryDir m_dir;
    db::Connection m_system;
    db::Connection m_business;
    db::Query m_qrySystem;
    db::Query m_qryBusiness;
    qv::TQvMsgdlg m_msgbox;
    qv::TQvSysControl m_sysControl;
    qv::TQvGB2BIG m_gb2big;
    qv::TQvRight m_right;
    SqliteLibraryDialect m_dialect;
    qv::TdmDatabase* m_previous;
};

} // namespace test
