/*
 * Moves the account between its table row, the one shared object in memory and the sealed text of
 * its password. Sealing goes from the clear text through keyForWriting to a prefixed Base64
 * string; revealing goes back through readKey, which makes no key. The prefix alone decides which
 * of the two forms a stored value has. The key is read from its file for each call and is not
 * cached. Loading can also write, because a value without the prefix goes back to its row sealed.
 */
#include "sms/SmsAccountStore.h"

#include "core/uFunction.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"
#include "platform/sys/Errors.h"

#include <QFile>
#include <QTemporaryFile>

#include <sodium.h>

namespace sms
{

namespace
{

const QString Prefix = QStringLiteral("sbox1:");

void ensureSodium()
{
    // sodium_init returns 0 the first time and 1 when already initialised, so both pass. The
    // static runs it once; after a failure each later call throws again without a new attempt.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw sys::Error(QStringLiteral("密码库初始化失败"));
}

// The key, or empty when the file is missing or is not a key.
QByteArray readKey()
{
    QFile file(SmsKeyFile());
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    // One byte more than a key is asked for, so a file that is too long gives a wrong size and is
    // refused instead of being cut to a plausible key.
    const QByteArray key = file.read(crypto_secretbox_KEYBYTES + 1);
    return key.size() == int(crypto_secretbox_KEYBYTES) ? key : QByteArray();
}

// The key of the installation, made on first use. Two workstations making it at once agree on
// the one that reached the folder first: the new file is moved into place only while no key
// file exists.
QByteArray keyForWriting()
{
    QByteArray key = readKey();
    if (!key.isEmpty()) return key;
    // A file that exists but gave no key stops the save. Putting a fresh key in its place would
    // make the passwords sealed under the old one unreadable.
    if (QFile::exists(SmsKeyFile()))
        throw sys::Error(QStringLiteral("短信密码的密钥文件已损坏，无法保存密码"));
    ensureSodium();
    key.resize(crypto_secretbox_KEYBYTES);
    randombytes_buf(key.data(), size_t(key.size()));
    // The temporary file lies in the folder of the key file, so the rename only changes a name.
    // The flush brings write errors out before the file gets that name.
    QTemporaryFile made(SmsKeyFile() + QStringLiteral(".XXXXXX"));
    if (!made.open() || made.write(key) != key.size() || !made.flush())
        throw sys::Error(QStringLiteral("无法创建短信密码的密钥文件"));
    made.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    made.close();
    // QTemporaryFile refuses to rename onto an existing file. After a successful rename the object
    // still owns the file, so auto-removal must go off or the new key would be deleted on return.
    if (made.rename(SmsKeyFile())) {
        made.setAutoRemove(false);
        return key;
    }
    // The rename failed, perhaps because another workstation was quicker; its key is then the one
    // to use, and the key made here is dropped.
    key = readKey();
    if (key.isEmpty()) throw sys::Error(QStringLiteral("无法创建短信密码的密钥文件"));
    return key;
}

struct AccountRow {
    bool found = false;
    qint64 id = 0;
    QString corpCode;
    QString userName;
    QString password;
};

// The order by Id makes reading and updating meet the same row. With no row, found stays false,
// which tells that case from a row with empty fields.
AccountRow firstRow(db::Connection& c)
{
    AccountRow row;
    db::Statement st(
        c,
        QStringLiteral("SELECT Id, CorpCode, UserName, Password FROM NtAcct ORDER BY Id LIMIT 1"));
    if (!st.step()) return row;
    row.found = true;
    row.id = st.value(0).toLongLong();
    row.corpCode = st.value(1).toString();
    row.userName = st.value(2).toString();
    row.password = st.value(3).toString();
    return row;
}

void writePassword(db::Connection& c, qint64 id, const QString& stored)
{
    c.execute(QStringLiteral("UPDATE NtAcct SET Password = :p WHERE Id = :id"),
              {{QStringLiteral(":p"), stored}, {QStringLiteral(":id"), id}});
}

} // namespace

SmsAccountValues& SmsAccount()
{
    static SmsAccountValues account;
    return account;
}

QString SmsKeyFile()
{
    const core::TSession& s = core::Session();
    // The file name is appended directly, so the chosen path has to end in a separator.
    return (s.ServerPath.isEmpty() ? s.ProgramPath : s.ServerPath) + QStringLiteral("SmsKey.dat");
}

bool IsProtectedSmsPassword(const QString& stored)
{
    return stored.startsWith(Prefix);
}

// The sealed bytes are nonce (24), authentication code (16) and a ciphertext as long as the UTF-8
// text. For "abc" that is 43 bytes, 60 characters in Base64 and 66 with the prefix.
QString ProtectSmsPassword(const QString& clear)
{
    if (clear.isEmpty()) return QString();
    ensureSodium();
    const QByteArray key = keyForWriting();
    const QByteArray plain = clear.toUtf8();
    QByteArray sealed(int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) + plain.size(),
                      '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(sealed.data());
    // A nonce must not repeat under one key, so each save draws a new one and the same password
    // gives a different text each time. It is stored in front because opening needs it.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          quint64(plain.size()), nonce,
                          reinterpret_cast<const unsigned char*>(key.constData()));
    return Prefix + QString::fromLatin1(sealed.toBase64());
}

QString RevealSmsPassword(const QString& stored)
{
    if (!IsProtectedSmsPassword(stored)) return stored;
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(Prefix.size()).toLatin1());
    const int minimum = int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES);
    const QByteArray key = readKey();
    // This check must come before the subtraction below, which would give a negative size for a
    // shorter value.
    if (sealed.size() < minimum || key.isEmpty()) return QString();
    ensureSodium();
    QByteArray plain(sealed.size() - minimum, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.constData());
    // A nonzero result means the authentication code does not fit the key and data; the buffer is
    // then not used.
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()),
                                   nonce + crypto_secretbox_NONCEBYTES,
                                   quint64(sealed.size()) - crypto_secretbox_NONCEBYTES, nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData())) != 0)
        return QString();
    return QString::fromUtf8(plain);
}

void LoadSmsAccount(db::Connection& c)
{
    const AccountRow row = firstRow(c);
    SmsAccountValues& account = SmsAccount();
    account.CorpCode = row.corpCode;
    account.UserName = row.userName;
    account.Password = RevealSmsPassword(row.password);
    // The account in memory is already filled, so an error from the key file leaves it loaded. The
    // prefix test keeps a sealed value from being sealed twice.
    if (row.found && !row.password.isEmpty() && !IsProtectedSmsPassword(row.password))
        writePassword(c, row.id, ProtectSmsPassword(row.password));
}

QString StoredSmsPassword(db::Connection& c)
{
    return RevealSmsPassword(firstRow(c).password);
}

void StoreSmsPassword(db::Connection& c, const QString& clear)
{
    const AccountRow row = firstRow(c);
    // Sealing comes before the update, so if it throws the old password stays in the row. Without
    // a row nothing is written and no key is made.
    if (row.found) writePassword(c, row.id, ProtectSmsPassword(clear));
}

} // namespace sms
