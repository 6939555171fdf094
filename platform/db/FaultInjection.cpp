/*
 * Counts writes in process-wide state and throws DbError at the armed write or commit.
 */
#include "platform/db/FaultInjection.h"

#include "platform/db/DbError.h"

namespace db::faults {

namespace {
int g_failAt = 0;
int g_seen = 0;
bool g_failCommit = false;
} // namespace

void failWriteStatement(int n)
{
    // Counted from now: with 5 writes seen, n = 2 arms write 7.
    g_failAt = g_seen + n;
}

void failCommit()
{
    g_failCommit = true;
}

void reset()
{
    g_failAt = 0;
    g_seen = 0;
    g_failCommit = false;
}

int writeStatementsSeen()
{
    return g_seen;
}

void onWriteStatement()
{
    ++g_seen;
    if (g_failAt != 0 && g_seen == g_failAt) {
        // Disarmed before the throw, so the fault fires once and later writes run.
        g_failAt = 0;
        throw DbError(QStringLiteral("Injected fault at write statement %1").arg(g_seen));
    }
}

void onCommit()
{
    if (g_failCommit) {
        g_failCommit = false;
        throw DbError(QStringLiteral("Injected fault at commit"));
    }
}

} // namespace db::faults
