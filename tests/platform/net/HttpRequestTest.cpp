// The HTTP request stand-in against a local service: what goes out (method, address, headers,
// body), that any answer of the server is a reply, and that every way of getting no answer fails
// with a text that never repeats the address, which may carry a password.

#include "platform/net/HttpRequest.h"
#include "platform/net/UrlEncoding.h"
#include "tests/support/FakeHttpService.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace
{

QUrl at(const test::FakeHttpService& service, const QString& pathAndQuery)
{
    return QUrl(service.baseUrl() + pathAndQuery);
}

// The text of the failure, or "no failure".
std::string failureOf(net::HttpRequest& request)
{
    try {
        request.send();
    } catch (const net::NetError& e) {
        return e.message().toStdString();
    }
    return "no failure";
}

} // namespace

TEST(HttpRequestTest, APostWithoutBodyCarriesItsHeaderAndAddressAsGiven)
{
    test::FakeHttpService service;
    service.reply(" 120\r\n");
    net::HttpRequest r;
    r.open(QStringLiteral("POST"),
           at(service, QStringLiteral("/ACCOUNT.ewing?ECODE=a%2Cb&CONTENT=a+b")));
    r.setRequestHeader("Content-type", "text/xml;charset=UTF-8");
    r.send();
    ASSERT_EQ(service.requests().size(), 1);
    const test::FakeHttpService::Request& got = service.requests().first();
    EXPECT_EQ(got.method, QStringLiteral("POST"));
    EXPECT_EQ(got.path, QStringLiteral("/ACCOUNT.ewing"));
    EXPECT_EQ(got.query, QStringLiteral("ECODE=a%2Cb&CONTENT=a+b"));
    EXPECT_EQ(got.header("Content-type"), QByteArray("text/xml;charset=UTF-8"));
    EXPECT_TRUE(got.body.isEmpty());
    EXPECT_EQ(r.status(), 200);
    EXPECT_EQ(r.responseText(), QStringLiteral(" 120\r\n"));
}

TEST(HttpRequestTest, AnErrorStatusIsStillTheServersReply)
{
    test::FakeHttpService service;
    service.reply("短信服务维护中", 0, 503);
    net::HttpRequest r;
    r.open(QStringLiteral("POST"), at(service, QStringLiteral("/MSMSEND.ewing")));
    r.send();
    EXPECT_EQ(r.status(), 503);
    EXPECT_EQ(r.responseText(), QStringLiteral("短信服务维护中"));
}

TEST(HttpRequestTest, NoAnswerFailsWithoutNamingTheAddress)
{
    test::FakeHttpService slow;
    slow.reply("1", 2000);
    QTcpServer closed; // a port that was free a moment ago and now refuses
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 refusedPort = closed.serverPort();
    closed.close();
    const QString secret = QStringLiteral("?PASSWORD=s3cret");
    struct Case {
        const char* name;
        QString address;
        int timeout;
        const char* expected;
    } cases[] = {
        {"time-out", slow.baseUrl() + "/x" + secret, 300, "网络请求失败：服务器在0.3秒内没有应答"},
        {"refused", QStringLiteral("http://127.0.0.1:%1/x").arg(refusedPort) + secret, 0,
         "网络请求失败：服务器拒绝连接"},
        {"no address", QStringLiteral("/ACCOUNT.ewing") + secret, 0, "网络请求失败：服务地址无效"},
        {"no host", QStringLiteral("http:///x") + secret, 0, "网络请求失败：服务地址无效"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        net::HttpRequest r;
        r.open(QStringLiteral("POST"), QUrl(c.address));
        r.setTimeout(c.timeout);
        QElapsedTimer clock;
        clock.start();
        const std::string text = failureOf(r);
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(text.find("s3cret"), std::string::npos);
        EXPECT_EQ(text.find("127.0.0.1"), std::string::npos);
        EXPECT_LT(clock.elapsed(), 1500);
        EXPECT_EQ(r.status(), 0);
    }
}

TEST(HttpRequestTest, QueryValuesKeepLettersDigitsAndTenMarksAndEncodeEveryOtherByte)
{
    const struct {
        QByteArray bytes;
        const char* encoded;
    } cases[] = {
        {"AZaz09*@._-$!'()", "AZaz09*@._-$!'()"},
        {"a b", "a+b"},
        {"+,&=#%~/?:", "%2B%2C%26%3D%23%25%7E%2F%3F%3A"},
        {QByteArray("\x00\x7f\xe7\xff", 4), "%00%7F%E7%FF"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(net::EncodeQueryValue(c.bytes), QString::fromLatin1(c.encoded)) << c.encoded;
}
