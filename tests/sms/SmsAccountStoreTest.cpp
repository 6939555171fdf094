// The SMS password at rest: stored only encrypted under the installation's key file (owner-only),
// a clear password of an older database protected the first time the account is read, and a
// value that cannot be decrypted (no key file, another installation's key, a damaged value) read
// as an empty password without a crash.

#include "tests/sms/SmsFixture.h"

#include <QFile>
#include <QUrlQuery>

using namespace sms;

namespace
{

class SmsAccountStoreTest : public test::SmsFixture
{
protected:
    // The PASSWORD piece of the balance request the menu item sends.
    QString passwordSentByBalanceItem()
    {
        service.reply("5");
        script.clear();
        answerOk(1);
        main.Item("NSmsBls")->trigger();
        if (service.requests().isEmpty()) return QStringLiteral("<no request>");
        return QUrlQuery(service.requests().last().query)
            .queryItemValue(QStringLiteral("PASSWORD"));
    }
};

} // namespace

TEST_F(SmsAccountStoreTest, APasswordIsStoredEncryptedUnderAnOwnerOnlyKeyFile)
{
    EXPECT_FALSE(QFile::exists(SmsKeyFile()));
    const QString stored = ProtectSmsPassword(QStringLiteral("Geheim 1"));
    EXPECT_EQ(SmsKeyFile(), installation.folder() + QStringLiteral("SmsKey.dat"));
    ASSERT_TRUE(QFile::exists(SmsKeyFile()));
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(SmsKeyFile()) & others, QFile::Permissions());
    EXPECT_TRUE(QFile::permissions(SmsKeyFile()).testFlags(QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_TRUE(IsProtectedSmsPassword(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("Geheim")));
    EXPECT_NE(ProtectSmsPassword(QStringLiteral("Geheim 1")), stored); // a fresh nonce each time
    EXPECT_EQ(RevealSmsPassword(stored), QStringLiteral("Geheim 1"));
    EXPECT_EQ(ProtectSmsPassword(QString()), QString());

    // The key is made once: a later protection uses the same key.
    QFile key(SmsKeyFile());
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    const QByteArray first = key.readAll();
    key.close();
    ProtectSmsPassword(QStringLiteral("other"));
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    EXPECT_EQ(key.readAll(), first);
}

TEST_F(SmsAccountStoreTest, AClearPasswordIsProtectedTheFirstTimeTheAccountIsRead)
{
    db().execute(
        "INSERT INTO NtAcct (CorpCode, UserName, Password) VALUES ('E01', 'user', 'clear pw')");
    EXPECT_EQ(passwordSentByBalanceItem(), QStringLiteral("clear+pw"));
    EXPECT_TRUE(IsProtectedSmsPassword(storedPassword()));
    EXPECT_EQ(RevealSmsPassword(storedPassword()), QStringLiteral("clear pw"));
    // Read again, it stays the same password.
    EXPECT_EQ(passwordSentByBalanceItem(), QStringLiteral("clear+pw"));
}

TEST_F(SmsAccountStoreTest, AValueThatDoesNotDecryptReadsAsAnEmptyPassword)
{
    const struct {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        {"key file missing", [] { QFile::remove(SmsKeyFile()); }},
        {"key of another installation",
         [] {
             QFile::remove(SmsKeyFile());
             ProtectSmsPassword(QStringLiteral("x")); // makes a new key
         }},
        {"key file damaged",
         [] {
             QFile key(SmsKeyFile());
             key.open(QIODevice::WriteOnly | QIODevice::Truncate);
             key.write("short");
         }},
        {"value damaged", [this] { db().execute("UPDATE NtAcct SET Password = 'sbox1:AAAA'"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(SmsKeyFile());
        setAccount("E01", "user", "pw");
        ASSERT_EQ(passwordSentByBalanceItem(), QStringLiteral("pw"));
        c.spoil();
        EXPECT_EQ(passwordSentByBalanceItem(), QString());
        EXPECT_EQ(boxes(), QStringList({QStringLiteral("短信剩余5条数!")}));
    }
}

TEST_F(SmsAccountStoreTest, ADamagedKeyFileIsNeverReplaced)
{
    QFile key(SmsKeyFile());
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write("short");
    key.close();
    EXPECT_THROW(ProtectSmsPassword(QStringLiteral("pw")), sys::Error);
    ASSERT_TRUE(key.open(QIODevice::ReadOnly));
    EXPECT_EQ(key.readAll(), QByteArray("short"));
}
