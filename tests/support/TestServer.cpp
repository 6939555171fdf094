/*
 * Reads the engine choice from the environment and keeps the name of the one template database
 * shared by the whole test process.
 */
#include "tests/support/TestServer.h"

#include "core/AccountSets.h"
#include "platform/db/Server.h"

#include <mutex>

namespace test {

bool onServer()
{
    return qgetenv("VELMO_TEST_ENGINE") == "pg";
}

QString serverTemplate()
{
    static std::once_flag once;
    static QString name;
    // An exception in here leaves the flag unset, so the next call tries again.
    std::call_once(once, [] {
        db::setServer({});
        name = core::serverTemplateDatabase(QStringLiteral(VELMO_STAGE_DIR "/") + core::ServerTemplateScript);
    });
    return name;
}

} // namespace test
