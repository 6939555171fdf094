/*
 * Turns typed passwords into stored values and checks them against SystemUser. Typed and clear
 * stored text pass through the same folding, so comparison and hashing work on the same bytes.
 * VerifyPassword reads the user's row, lets PasswordMatches decide and, after a match on clear
 * text, calls SetPassword, which takes its value from StoredPasswordValue.
 */
#include "core/Passwords.h"

#include "platform/db/DbError.h"
#include "platform/db/Statement.h"

#include <sodium.h>

namespace core {

namespace {

// Only a to z are folded: " abc " gives ABC, while é keeps its case. Existing hashes were made
// from these bytes, so a change here would make them stop matching.
QByteArray normalized(const QString& typed)
{
    QString t = typed.trimmed();
    for (QChar& c : t)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 'a' + 'A');
    return t.toUtf8();
}

void ensureSodium()
{
    // sodium_init returns 1 when the library is already initialised, so only a negative result
    // counts as failure.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw db::DbError(QStringLiteral("密码库初始化失败"));
}

} // namespace

bool IsPasswordHash(const QString& stored)
{
    return stored.startsWith(QStringLiteral("$argon2"));
}

QString StoredPasswordValue(const QString& typed)
{
    const QByteArray plain = normalized(typed);
    if (plain.isEmpty()) return QString();
    ensureSodium();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), quint64(plain.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw db::DbError(QStringLiteral("内存不足,无法保存密码"));
    return QString::fromLatin1(out);
}

bool PasswordMatches(const QString& stored, const QString& typed)
{
    const QByteArray plain = normalized(typed);
    if (plain.isEmpty()) return stored.isEmpty();
    if (stored.isEmpty()) return false;
    // Clear text is folded as well, so a stored "Abc" matches a typed "aBC".
    if (!IsPasswordHash(stored)) return normalized(stored) == plain;
    ensureSodium();
    const QByteArray hash = stored.toLatin1();
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(), quint64(plain.size())) == 0;
}

bool VerifyPassword(db::Connection& connection, const QString& userCode, const QString& typed)
{
    QString stored;
    {
        // The inner block ends the SELECT before SetPassword updates the same row.
        db::Statement st(connection, QStringLiteral("SELECT Passwords FROM SystemUser WHERE UseCode=:c"));
        st.bind(QStringLiteral(":c"), userCode);
        if (!st.step()) return false;
        stored = st.value(0).toString();
    }
    if (!PasswordMatches(stored, typed)) return false;
    if (!stored.isEmpty() && !IsPasswordHash(stored)) SetPassword(connection, userCode, typed);
    return true;
}

void SetPassword(db::Connection& connection, const QString& userCode, const QString& typed)
{
    connection.execute(QStringLiteral("UPDATE SystemUser SET Passwords=:p WHERE UseCode=:c"),
                       {{QStringLiteral(":p"), StoredPasswordValue(typed)}, {QStringLiteral(":c"), userCode}});
}

} // namespace core
