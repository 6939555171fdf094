/*
 * Runs a change in a transaction and reports how it ended as a WriteResult. The Refuse functions
 * meet in refuse(): during a write it throws a Refusal for RunBrowserWrite to show, otherwise it
 * shows the text at once and aborts. g_writing tells the two cases apart.
 */
#include "ledgers/browsers/BrowserWrite.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"
#include "platform/ui/Handlers.h"

namespace ledgers {

namespace {

enum class Box { Info, Message, Error };

struct Refusal {
    Box box;
    QString text;
};

int g_writing = 0; // writes running: a refusal inside one waits for its rollback

void show(const Refusal& r)
{
    switch (r.box) {
    case Box::Info: core::ShowInfo(r.text); break;
    case Box::Message: core::ShowMessage(r.text); break;
    case Box::Error: ui::showError(r.text); break;
    }
}

[[noreturn]] void refuse(Box box, const QString& text)
{
    if (g_writing > 0) throw Refusal{box, text};
    show({box, text});
    sys::Abort();
}

// A count, not a flag: when a nested write ends, the outer one still counts as running. The
// destructor lowers it on exceptions too.
struct Writing {
    Writing() { ++g_writing; }
    ~Writing() { --g_writing; }
};

} // namespace

WriteResult RunBrowserWrite(db::Connection& connection, const QString& failureText, const std::function<void()>& write)
{
    try {
        // Both locals are destroyed before a catch block runs, the transaction first, so messages
        // appear with the transaction over.
        Writing writing;
        db::Transaction transaction(connection);
        write();
        transaction.commit();
        return WriteResult::Done;
    } catch (const Refusal& r) {
        show(r);
        return WriteResult::Refused;
    } catch (const sys::EAbort&) {
        // Nothing is shown here: an abort is silent by convention.
        return WriteResult::Refused;
    } catch (const std::exception& e) {
        if (failureText.isEmpty())
            ui::showError(QString::fromStdString(e.what()));
        else
            core::ShowInfo(failureText);
        return WriteResult::Failed;
    }
}

void RefuseInfo(const QString& text)
{
    refuse(Box::Info, text);
}

void RefuseMessage(const QString& text)
{
    refuse(Box::Message, text);
}

void RefuseError(const QString& text)
{
    refuse(Box::Error, text);
}

bills::BillRecord ReadRow(db::Connection& connection, const QString& select, const QString& keyColumn,
                          const QString& key)
{
    // Only the key is bound; select and keyColumn become SQL text, and select must not have its
    // own WHERE. No match gives an empty record.
    db::Statement st(connection, select + QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = :key"));
    st.bind(QStringLiteral(":key"), key);
    if (!st.step()) return bills::BillRecord();
    return bills::BillRecord::fromStatement(st);
}

} // namespace ledgers
