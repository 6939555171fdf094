/*
 * Turns Qt's asynchronous network classes into one blocking HTTP exchange. open stores the target
 * and wipes what an earlier request left, and send builds the request, runs a local event loop
 * until the reply finishes or the timer aborts it, and keeps status, body and content type for the
 * readers. Headers must be set after open, which clears them, while the timeout survives it.
 */
#include "platform/net/HttpRequest.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTimer>

namespace net
{

namespace
{

// What went wrong, in words that never quote the address (Qt's own error texts do).
QString failureText(QNetworkReply::NetworkError error, bool timedOut, int timeout)
{
    // Tested first because an aborted reply reports a cancelled operation, which says nothing of
    // the time limit. 1500 milliseconds read as 1.5 seconds.
    if (timedOut) return QStringLiteral("服务器在%1秒内没有应答").arg(timeout / 1000.0);
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("服务器拒绝连接");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("服务器关闭了连接");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("找不到服务器");
    case QNetworkReply::TimeoutError:
        return QStringLiteral("连接服务器超时");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("无法建立安全连接");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
        return QStringLiteral("网络不通");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return QStringLiteral("代理服务器出错");
    case QNetworkReply::ProtocolUnknownError:
        return QStringLiteral("不支持的协议");
    default:
        return QStringLiteral("错误%1").arg(int(error));
    }
}

[[noreturn]] void fail(const QString& what)
{
    throw NetError(QStringLiteral("网络请求失败：") + what);
}

} // namespace

void HttpRequest::open(const QString& method, const QUrl& url)
{
    m_method = method;
    m_url = url;
    m_headers.clear();
    m_status = 0;
    m_body.clear();
    m_contentType.clear();
}

void HttpRequest::setRequestHeader(const QByteArray& name, const QByteArray& value)
{
    m_headers.append({name, value});
}

void HttpRequest::send(const QByteArray& body)
{
    // The earlier results go before the address is checked, so a failed send cannot leave an old
    // reply readable. The headers stay, so the same request can be sent again.
    m_status = 0;
    m_body.clear();
    m_contentType.clear();
    if (!m_url.isValid() || m_url.isRelative() || m_url.host().isEmpty())
        fail(QStringLiteral("服务地址无效"));

    QNetworkAccessManager manager;
    QNetworkRequest request(m_url);
    for (const auto& [name, value] : m_headers)
        request.setRawHeader(name, value);
    // The reply belongs to the local manager and cannot outlive this call, so what the readers
    // need is copied into members.
    QNetworkReply* reply = manager.sendCustomRequest(request, m_method.toLatin1(), body);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        // abort makes the reply emit finished, which ends the loop; the flag, set before it, keeps
        // the reason.
        reply->abort();
    });
    if (m_timeout > 0) timer.start(m_timeout);
    // A reply that has already finished does not emit the signal again, so entering the loop then
    // could wait forever.
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt reports statuses such as 404 as errors too, so this value counts only when no status
    // arrived.
    const QNetworkReply::NetworkError error = reply->error();
    // A server that answered gave a reply, whatever its status.
    if (!timedOut && status.isValid()) {
        m_status = status.toInt();
        m_body = reply->readAll();
        m_contentType = reply->rawHeader("Content-Type");
        reply->deleteLater();
        return;
    }
    reply->deleteLater();
    fail(failureText(error, timedOut, m_timeout));
}

QString HttpRequest::responseText() const
{
    // The lower-case copy has the same length, so the position also fits the original. From
    // text/html; charset="gbk"; x=1 the steps below take everything after the 8 characters of
    // charset=, cut at the semicolon and drop the quotes, leaving gbk.
    const int at = m_contentType.toLower().indexOf("charset=");
    if (at >= 0) {
        QByteArray name = m_contentType.mid(at + 8);
        const int end = name.indexOf(';');
        if (end >= 0) name.truncate(end);
        name = name.trimmed();
        if (name.startsWith('"') && name.endsWith('"') && name.size() >= 2)
            name = name.mid(1, name.size() - 2);
        QStringDecoder decoder(name.constData());
        // A character set the decoder does not know falls through to UTF-8.
        if (decoder.isValid()) return decoder.decode(m_body);
    }
    return QString::fromUtf8(m_body);
}

} // namespace net
