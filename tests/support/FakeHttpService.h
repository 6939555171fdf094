#pragma once
// A small HTTP service on 127.0.0.1 for tests of code that talks to an outside service: it
// records every request it gets (method, path, query, headers, body) and answers each with the
// next scripted reply (body, status, delay), or with the default reply once the script is used
// up. It runs on the test's own thread: the code under test waits for its reply in a local event
// loop, which is where the service reads and answers.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class QTcpServer;
class QTcpSocket;

namespace test
{

class FakeHttpService
{
public:
    struct Request {
        QString method;
        QString path;
        QString query;                         // after "?", as sent (still encoded)
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
        QByteArray header(const char* name) const
        {
            return headers.value(QByteArray(name).toLower());
        }
    };
    struct Reply {
        QByteArray body;
        int status = 200;
        int delayMs = 0;
    };

    FakeHttpService();
    ~FakeHttpService();
    FakeHttpService(const FakeHttpService&) = delete;
    FakeHttpService& operator=(const FakeHttpService&) = delete;

    // "http://127.0.0.1:<port>"
    QString baseUrl() const;

    // Queues the reply to the next request not yet answered.
    void reply(const QByteArray& body, int delayMs = 0, int status = 200);
    // The reply once the queue is empty.
    void setDefaultReply(const QByteArray& body) { m_default.body = body; }

    const QList<Request>& requests() const { return m_requests; }
    void clear() { m_requests.clear(); }
    // Everything any request carried, joined: to look for a text that must never leave.
    QByteArray everythingReceived() const;

private:
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const Reply& reply);

    std::unique_ptr<QTcpServer> m_server;
    QHash<QTcpSocket*, QByteArray> m_pending;
    QList<Reply> m_script;
    Reply m_default;
    QList<Request> m_requests;
    QByteArray m_raw;
};

} // namespace test
