/*
 * Collects each socket's bytes until a full request is there, records it and sends the next
 * scripted reply, then closes the connection. All of it is driven by Qt signals and timers, so
 * nothing is read or answered unless an event loop runs. m_pending holds the unfinished request of
 * each open socket, while m_raw keeps every byte read.
 */
#include "tests/support/FakeHttpService.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace test
{

FakeHttpService::FakeHttpService() : m_server(std::make_unique<QTcpServer>())
{
    // Port 0 lets the system pick a free port; baseUrl reads the chosen one back.
    m_server->listen(QHostAddress::LocalHost, 0);
    QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(), [this] {
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            m_pending.insert(socket, QByteArray());
            QObject::connect(socket, &QTcpSocket::readyRead, socket,
                             [this, socket] { readFrom(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                m_pending.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

FakeHttpService::~FakeHttpService()
{
    // Sockets still open go with the server; they must not report back to a service that is gone.
    for (QTcpSocket* socket : m_server->findChildren<QTcpSocket*>())
        socket->disconnect();
    // The disconnect() calls above cut the sockets' signals, not their network link; otherwise
    // closing them here could run the lambda that touches m_pending.
    m_server.reset();
}

QString FakeHttpService::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort());
}

void FakeHttpService::reply(const QByteArray& body, int delayMs, int status)
{
    // Reply declares status before delayMs, the reverse of this method's parameters.
    m_script.append({body, status, delayMs});
}

QByteArray FakeHttpService::everythingReceived() const
{
    return m_raw;
}

void FakeHttpService::readFrom(QTcpSocket* socket)
{
    QByteArray& buffer = m_pending[socket];
    const QByteArray chunk = socket->readAll();
    buffer += chunk;
    m_raw += chunk;
    // Without the blank line the headers are incomplete; the bytes stay in the buffer and the next
    // readyRead parses again from the start.
    const int headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    Request r;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    r.method = QString::fromLatin1(first.value(0));
    const QByteArray target = first.value(1);
    const int q = target.indexOf('?');
    r.path = QString::fromLatin1(q < 0 ? target : target.left(q));
    r.query = q < 0 ? QString() : QString::fromLatin1(target.mid(q + 1));
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            r.headers.insert(lines[i].left(colon).trimmed().toLower(),
                             lines[i].mid(colon + 1).trimmed());
    }
    const int length = r.headers.value("content-length", "0").toInt();
    // The 4 is the length of the blank line's marker: headers ending at 100 with a body of 20 need
    // 124 bytes. A missing length counts as 0.
    if (buffer.size() < headerEnd + 4 + length) return;
    r.body = buffer.mid(headerEnd + 4, length);
    buffer.clear();
    m_requests.append(r);
    const Reply next = m_script.isEmpty() ? m_default : m_script.takeFirst();
    if (next.delayMs <= 0) return answer(socket, next);
    QPointer<QTcpSocket> alive(socket);
    // The socket is the timer's context, so the reply is dropped if the client hangs up and the
    // socket is deleted first.
    QTimer::singleShot(next.delayMs, socket, [this, alive, next] {
        if (alive) answer(alive, next);
    });
}

void FakeHttpService::answer(QTcpSocket* socket, const Reply& reply)
{
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(reply.status) + (reply.status == 200 ? " OK" : " Error") +
        "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
        QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
    socket->write(out);
    socket->flush();
    socket->disconnectFromHost();
}

} // namespace test
