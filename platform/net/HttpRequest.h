#pragma once
// The stand-in for the desktop's HTTP request object: one request opened with a method and an
// absolute address, its headers, then sent and waited for as one synchronous call; the reply's
// status and text are read afterwards. An answer of the server is a reply whatever its status
// (as the request object gave it); only a request that got no answer fails.
//
// What it keeps true:
// - The wait runs a local event loop that takes no user input, so the caller's windows keep
//   painting while no handler of theirs can run again.
// - A failure raises NetError whose text names what went wrong but never the address: a request
//   address may carry an account's password in its query.

#include "platform/sys/Errors.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <utility>

namespace net
{

class NetError : public sys::Error
{
public:
    using sys::Error::Error;
};

class HttpRequest
{
public:
    // "GET", "POST" or another method; the address needs a scheme (http, https) and a host.
    void open(const QString& method, const QUrl& url);
    void setRequestHeader(const QByteArray& name, const QByteArray& value);
    // Milliseconds the whole exchange may take, after which it counts as failed; 0 waits without
    // limit.
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }
    // Sends the request and waits for the whole reply; raises NetError when none came.
    void send(const QByteArray& body = QByteArray());

    // The reply's HTTP status (0 before a reply).
    int status() const { return m_status; }
    const QByteArray& responseBody() const { return m_body; }
    // The reply's body in the character set its Content-Type names, UTF-8 otherwise.
    QString responseText() const;

private:
    QString m_method;
    QUrl m_url;
    QList<std::pair<QByteArray, QByteArray>> m_headers;
    int m_timeout = 0;
    int m_status = 0;
    QByteArray m_body;
    QByteArray m_contentType;
};

} // namespace net
