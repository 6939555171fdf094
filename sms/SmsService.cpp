/*
 * Sends the requests and hands back their cleaned replies, with an empty string standing for a
 * failure. Addresses come from the builders in SmsProtocol.h and pass through post, which raises
 * net::NetError when no reply came. The balance query turns that error into a box, while the other
 * requests go through silentPost, which drops it. The time-out is one value shared by all
 * requests.
 */
#include "sms/SmsService.h"

#include "core/uFunction.h"
#include "core/uMain.h"
#include "platform/net/HttpRequest.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/DialogService.h"
#include "sms/SmsProtocol.h"

#include <QApplication>
#include <QPointer>
#include <QUrl>

namespace sms
{

namespace
{

// In milliseconds; post reads it for each request, so a change applies from the next one.
int requestTimeout = 30000;

QString setting(const char* key)
{
    return sys::IniFile(core::Session().ProgramPath + QStringLiteral("ConSQL.ini"))
        .readString(QStringLiteral("Sms"), QString::fromLatin1(key))
        .trimmed();
}

// The main window and an open modal dialog stay disabled under the wait cursor while a request
// waits; whatever was disabled before stays so.
class BusyWindows
{
public:
    BusyWindows()
    {
        // Qt stacks override cursors, so this call needs the one restore in the destructor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        for (QWidget* w :
             {static_cast<QWidget*>(core::FrmMain()), QApplication::activeModalWidget()})
            if (w && w->isEnabled()) {
                // Only widgets disabled here are remembered. If both pointers name the same
                // window, it is found disabled the second time and recorded once.
                w->setEnabled(false);
                m_disabled.append(w);
            }
    }
    ~BusyWindows()
    {
        // A QPointer turns null when its widget is destroyed, so a window deleted during the wait
        // is skipped.
        for (const QPointer<QWidget>& w : m_disabled)
            if (w) w->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    // A copy would enable the windows and restore the cursor a second time.
    BusyWindows(const BusyWindows&) = delete;
    BusyWindows& operator=(const BusyWindows&) = delete;

private:
    QList<QPointer<QWidget>> m_disabled;
};

// Strips every character up to 0x20 at both ends, control characters included: CR LF "1" NUL
// becomes "1". Text made only of such characters gives an empty string.
QString withoutSurroundingControls(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20)
        --end;
    return text.mid(begin, end - begin);
}

// One request; raises net::NetError when no reply came.
QString post(const QString& address)
{
    // Its destructor also runs when send raises, so the windows come back after a failure.
    BusyWindows busy;
    net::HttpRequest request;
    // The address must arrive percent-encoded, since it is parsed as an encoded URL.
    request.open(QStringLiteral("POST"), QUrl::fromEncoded(address.toUtf8(), QUrl::StrictMode));
    request.setRequestHeader("Content-type", "text/xml;charset=UTF-8");
    request.setTimeout(requestTimeout);
    request.send();
    return withoutSurroundingControls(request.responseText());
}

QString silentPost(const QString& address)
{
    try {
        return post(address);
    } catch (const net::NetError&) {
        return QString();
    }
}

} // namespace

QString SmsServiceUrl()
{
    return setting("SmsServiceUrl");
}

QString SmsPasswordServiceUrl()
{
    return setting("SmsPasswordServiceUrl");
}

int SmsRequestTimeout()
{
    return requestTimeout;
}

void SetSmsRequestTimeout(int milliseconds)
{
    requestTimeout = milliseconds;
}

void SmsMessage(const QString& text)
{
    ui::DialogService::messageBox(QStringLiteral("提示:"), text, QMessageBox::NoIcon,
                                  QMessageBox::Ok);
}

QString SmsQueryBalance(const QString& CorpCode, const QString& UserName, const QString& Password)
{
    try {
        return post(SmsBalanceAddress(SmsServiceUrl(), {CorpCode, UserName, Password}));
    } catch (const net::NetError& e) {
        // post has already unwound here, so the windows are enabled again before the box opens.
        SmsMessage(e.message());
        return QString();
    }
}

QString SmsSendNow(const QString& CorpCode, const QString& UserName, const QString& Password,
                   const QString& Numbers, const QString& Content)
{
    return silentPost(
        SmsSendAddress(SmsServiceUrl(), {CorpCode, UserName, Password}, Numbers, Content));
}

QString SmsSendAt(const QString& CorpCode, const QString& UserName, const QString& Password,
                  const QString& Numbers, const QString& Content, const QString& SendTime)
{
    return silentPost(SmsSendAtAddress(SmsServiceUrl(), {CorpCode, UserName, Password}, Numbers,
                                       Content, SendTime));
}

QString SmsChangePassword(const QString& CorpCode, const QString& UserName,
                          const QString& OldPassword, const QString& NewPassword)
{
    return silentPost(
        SmsPasswordAddress(SmsPasswordServiceUrl(), CorpCode, UserName, OldPassword, NewPassword));
}

} // namespace sms
