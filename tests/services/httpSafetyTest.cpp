// Transfers that are not to be trusted: sent on to less safety, or by a server that nobody vouches for.
// And what must not wait for the many.
#include "host/services/system/hostLog.h"
#include "host/services/transfers/ownAddress.h"
#include "host/services/transfers/redirectRule.h"
#include "support/host/http.h"
#include "tests/kit/phoneTest.h"
#include "tests/services/httpFetch.h"
#include "tests/services/httpServer.h"
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <memory>
#include <vector>

namespace {

// Of nobody but the test: signed by itself.
const char* const kCertificate = "-----BEGIN CERTIFICATE-----\n"
                                 "MIIBnDCCAUGgAwIBAgIUITv8ZPspkn11iTuG9HpS8V57s0cwCgYIKoZIzj0EAwIw\n"
                                 "FDESMBAGA1UEAwwJbG9jYWxob3N0MCAXDTI2MTEyMjAxNTYwNVoYDzIxMjYxMDI5\n"
                                 "MDE1NjA1WjAUMRIwEAYDVQQDDAlsb2NhbGhvc3QwWTATBgcqhkjOPQIBBggqhkjO\n"
                                 "PQMBBwNCAATChDeQXk46dg5Exm+4NEiEtOryqwp7n80lVMaQMQ4ojs/lSO92UPjD\n"
                                 "7p2iOlVB5iHbmzjF0gO49lfkoa9Xyuh0o28wbTAdBgNVHQ4EFgQUSXoGgJ4yhpmN\n"
                                 "Y7cOtsv7D2102CQwHwYDVR0jBBgwFoAUSXoGgJ4yhpmNY7cOtsv7D2102CQwDwYD\n"
                                 "VR0TAQH/BAUwAwEB/zAaBgNVHREEEzARgglsb2NhbGhvc3SHBH8AAAEwCgYIKoZI\n"
                                 "zj0EAwIDSQAwRgIhAPhA5KZr3A4pMANRDXiTTLOK/tslG4xjbnPjTvnCYgHYAiEA\n"
                                 "3y2kc+n6VKHJZCYojfwpQNEP1zP+nMgbyvydJ23C9VM=\n"
                                 "-----END CERTIFICATE-----\n";
const char* const kKey = "-----BEGIN PRIVATE KEY-----\n"
                         "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgSzrvADFGiAxrb8X1\n"
                         "IerS1QPFuCOrz+uaC3ZJwkLYHnGhRANCAATChDeQXk46dg5Exm+4NEiEtOryqwp7\n"
                         "n80lVMaQMQ4ojs/lSO92UPjD7p2iOlVB5iHbmzjF0gO49lfkoa9Xyuh0\n"
                         "-----END PRIVATE KEY-----\n";

class HttpSafety : public PhoneTest
{
protected:
    static QString lastTrace()
    {
        for (auto lines = hostLogFrom(1); !lines.isEmpty(); lines.removeLast()) {
            if (lines.last().strKind == "trace" && lines.last().strText.startsWith("transfer from"))
                return lines.last().strText;
        }
        return QString();
    }
    static bool allows(const char* from, const char* to)
    {
        return redirectRule::isAllowed(QUrl(from), QUrl(to));
    }
};

} // namespace

TEST_F(HttpSafety, ThisMachineIsKnownInEveryForm)
{
    for (const char* own : {"127.0.0.1", "127.9.9.9", "::1", "::ffff:127.0.0.1", "169.254.1.2", "fe80::1",
                            "0.0.0.0", "0.1.2.3", "::"})
        EXPECT_TRUE(ownAddress::isOwn(QHostAddress(own))) << own;
    EXPECT_TRUE(allows("http://192.0.2.77/", "http://192.0.2.78/x"));
    EXPECT_TRUE(allows("http://192.0.2.77/", "https://[2001:db8::1]:8080/x?y=z#a"));
    EXPECT_TRUE(allows("http://192.0.2.77/", "http://some:body@Example.com/x"));
}

TEST_F(HttpSafety, NobodyIsSentOnToNoHost)
{
    for (const char* odd : {"http:///127.0.0.1:9999/x", "http:127.0.0.1/x", "http:/127.0.0.1/x",
                            "http://:80/", "http:////127.0.0.1/x", "//127.0.0.1/x", ""})
        EXPECT_FALSE(allows("http://192.0.2.77/", odd)) << odd;
}

TEST_F(HttpSafety, TheAddressesOfTheMachinesInterfacesAreItsOwn)
{
    ownAddress::interfaces() = [] {
        return QList<QHostAddress>{QHostAddress("192.0.2.77"), QHostAddress("2001:db8::77"),
                                   QHostAddress("fe80::77%eth0")};
    };
    for (const char* own : {"192.0.2.77", "::ffff:192.0.2.77", "2001:db8::77", "2001:db8::77%eth0"})
        EXPECT_TRUE(ownAddress::isOwn(QHostAddress(own))) << own;
    EXPECT_FALSE(ownAddress::isOwn(QHostAddress("192.0.2.78")));
    EXPECT_FALSE(ownAddress::isOwn(QHostAddress("2001:db8::78")));
}

TEST_F(HttpSafety, NobodyIsSentOnToLessSafety)
{
    EXPECT_FALSE(allows("https://192.0.2.77/", "http://192.0.2.78/x"));
    EXPECT_FALSE(allows("http://192.0.2.77/", "ftp://192.0.2.78/x"));
    EXPECT_FALSE(allows("http://127.0.0.1/", "file:///etc/passwd"));
}

TEST_F(HttpSafety, AServerThatNobodyVouchesForIsToldAsSuch)
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(QSslCertificate(QByteArray(kCertificate)));
    configuration.setPrivateKey(QSslKey(QByteArray(kKey), QSsl::Ec));
    QSslServer server;
    server.setSslConfiguration(configuration);
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    EXPECT_EQ(httpFetch("https://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/x"), 0);
    EXPECT_TRUE(lastTrace().contains("failed: TLS: ")) << qPrintable(lastTrace());
    EXPECT_TRUE(lastTrace().contains("self-signed")) << qPrintable(lastTrace());
}

TEST_F(HttpSafety, AServerThatSpeaksNoTlsIsToldAsSuch)
{
    QTcpServer server;
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        QTcpSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [socket] { socket->write("HTTP/1.1 400 No\r\n\r\n"); });
    });
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    EXPECT_EQ(httpFetch("https://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/x"), 0);
    EXPECT_TRUE(lastTrace().contains("failed: TLS: ")) << qPrintable(lastTrace());
}

TEST_F(HttpSafety, TheTextOfARedirectMayBeEndless)
{
    httpServer server;
    server.onRequest = [](QTcpSocket& socket, const QByteArray& path) {
        socket.write(path == "/end" ? httpServer::answer("here")
                                    : httpServer::head("307 Elsewhere", {"Location: /end"}) + "and so on");
    };
    EXPECT_EQ(httpFetch(server.url("/")), 1);
    EXPECT_EQ(readFile("/rundata/data/got"), "here");
}

TEST_F(HttpSafety, OneTransferDoesNotWaitForManyThatGiveWay)
{
    httpServer server;
    QList<QPointer<QTcpSocket>> held;
    server.onRequest = [&held](QTcpSocket& socket, const QByteArray& path) {
        if (path == "/now")
            socket.write(httpServer::answer("new"));
        else
            held.append(&socket);
    };
    HttpEnds ends;
    std::vector<std::unique_ptr<HttpAction>> files;
    for (int i = 0; i < 30; ++i) {
        files.push_back(std::make_unique<HttpAction>());
        files.back()->strRemoteUrl = server.url("/file" + QByteArray::number(i)).constData();
        files.back()->strLocalFile = ("/rundata/data/file" + QByteArray::number(i)).constData();
        files.back()->bGivesWay = 1;
        files.back()->SetCallback(&ends);
        PostAction(*files.back());
    }
    ASSERT_TRUE(kit::waitUntil([&held] { return held.size() == 6; }));
    EXPECT_EQ(httpFetch(server.url("/now")), 1);
    EXPECT_EQ(ends.count, 0);
    EXPECT_EQ(held.size(), 6);
}
