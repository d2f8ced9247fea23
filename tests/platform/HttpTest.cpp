/*
 * Runs HttpGet against a small server on the loopback and checks what comes back for good, failed,
 * oversized and late answers, then with a hook in place of the network and with the module absent.
 * The server has no thread of its own: its slots run in the test's thread, so it answers only
 * while HttpGet lets events run there. A request travels from the socket into FRequest, which a
 * test can read once HttpGet has returned.
 */
#include "platform/Http.h"
#include "platform/HttpModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A one-request server on the loopback: answers with `reply`, after `delayMs` when given, or never when it is empty.
class LocalServer {
public:
    explicit LocalServer(QByteArray reply, int delayMs = 0) : FReply(std::move(reply))
    {
        QObject::connect(&FServer, &QTcpServer::newConnection, [this, delayMs] {
            QTcpSocket* s = FServer.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, delayMs] {
                FRequest += s->readAll();
                // A request may arrive in pieces, so they are gathered until the blank line that
                // ends the headers.
                if (!FRequest.contains("\r\n\r\n") || FReply.isEmpty())
                    return;
                // With the socket as its context the timer dies with the socket, so a client that
                // gave up early leaves no write to a deleted object.
                QTimer::singleShot(delayMs, s, [this, s] {
                    s->write(FReply);
                    // Pending bytes are still written before the close, and that close marks the
                    // end of a body sent without a Content-Length.
                    s->disconnectFromHost();
                });
            });
        });
        // No port is given, so the system picks a free one; url() reads it back.
        FServer.listen(QHostAddress::LocalHost);
    }
    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(FServer.serverPort()).arg(path));
    }
    QByteArray request() const { return FRequest; }

private:
    QTcpServer FServer;
    QByteArray FReply;
    QByteArray FRequest;
};

TEST(Http, ReturnsTheBodyAndSendsTheHeaders)
{
    LocalServer server("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\nVer. 1.002");
    const auto body = HttpGet(server.url("/v?nomesw=X"), {{"Accept", "text/html"}});
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(*body, "Ver. 1.002");
    EXPECT_TRUE(server.request().startsWith("GET /v?nomesw=X HTTP/1."));
    EXPECT_TRUE(server.request().contains("Accept: text/html\r\n"));
}

TEST(Http, FailuresGiveNothing)
{
    LocalServer notFound("HTTP/1.0 404 Not Found\r\n\r\nVer. 9.999");
    EXPECT_FALSE(HttpGet(notFound.url("/")).has_value());

    quint16 closedPort;
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        // The probe closes at the end of this block, leaving a port on which nothing listens.
        closedPort = probe.serverPort();
    }
    EXPECT_FALSE(HttpGet(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(closedPort))).has_value());
}

TEST(Http, AnAnswerPastItsCapGivesNothing)
{
    const QByteArray body = "Ver. 1.002" + QByteArray(5000, ' ');
    const QByteArray length = "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // The body is 10 + 5000 = 5010 bytes, sent without its length and then with it: a cap of 4096
    // refuses both, while a cap of exactly 5010 lets both through.
    for (const QByteArray& head : {QByteArray("HTTP/1.0 200 OK\r\n\r\n"), "HTTP/1.0 200 OK\r\n" + length + "\r\n"}) {
        LocalServer capped(head + body);
        EXPECT_EQ(HttpGet(capped.url("/"), {}, HttpDefaultTimeoutMs, 4096), std::nullopt);
        LocalServer room(head + body);
        EXPECT_EQ(HttpGet(room.url("/"), {}, HttpDefaultTimeoutMs, body.size()), body);
    }
}

TEST(Http, ASilentServerEndsAtTheTimeOut)
{
    // It answers a minute later: a client that waited past its time-out would take the answer.
    LocalServer silent("HTTP/1.0 200 OK\r\n\r\nlate", 60000);
    EXPECT_FALSE(HttpGet(silent.url("/"), {}, 300).has_value());
    // The request did arrive, so the empty result comes from the wait and not from a failed
    // connection.
    EXPECT_TRUE(silent.request().startsWith("GET / HTTP/1."));
}

TEST(Http, TheHookAnswersInsteadOfTheNetwork)
{
    QUrl asked;
    SetHttpHook([&](const QUrl& url, const THttpHeaders&) -> std::optional<QByteArray> {
        asked = url;
        return QByteArray("canned");
    });
    const auto body = HttpGet(QUrl("http://example.invalid/x"));
    // The hook refers to the local `asked` and would answer later tests too, so it is removed
    // before the checks.
    SetHttpHook({});
    EXPECT_EQ(asked, QUrl("http://example.invalid/x"));
    EXPECT_EQ(body.value_or("none"), "canned");
}

QString ModuleBesideThisProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(Http_Module_Name));
}

TEST(HttpModule, OnlyTheModuleGivesAnEntryPoint)
{
    EXPECT_NE(LoadHttpModule(ModuleBesideThisProgram()), nullptr);
    QTemporaryDir dir;
    const QString notALibrary = dir.filePath("libnot_a_module.so");
    QFile f(notALibrary);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("text");
    f.close();
    for (const QString& path : {dir.filePath("missing"), notALibrary})
        EXPECT_EQ(LoadHttpModule(path), nullptr) << path.toStdString();
}

// Started from a folder without the module, this test's own executable asks a working server and gets nothing.
TEST(HttpModule, WithoutItARequestFails)
{
    // This test plays two roles: where the module loads, it copies itself to an empty folder and
    // runs the copy, which finds no module and goes on to the request below.
    if (LoadHttpModule(ModuleBesideThisProgram())) {
        QTemporaryDir dir;
        const QString alone = dir.filePath("alone");
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), alone));
        QProcess p;
        p.start(alone, {"--gtest_filter=HttpModule.WithoutItARequestFails"});
        ASSERT_TRUE(p.waitForFinished(120000));
        const QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
        EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
        // A filter that matches no test also exits with 0, so the copy's own OK line is required
        // as well.
        EXPECT_TRUE(out.contains("[       OK ] HttpModule.WithoutItARequestFails")) << out.toStdString();
        return;
    }
    LocalServer server("HTTP/1.0 200 OK\r\n\r\nVer. 1.002");
    EXPECT_EQ(HttpGet(server.url("/")), std::nullopt);
}

} // namespace
