/*
 * Runs one blocking HTTP GET with the caller's headers: the request is asynchronous, and a local
 * event loop waits until it finishes or the time is up. Body is written only on success; an error,
 * a timeout or a body above MaxBytes gives false.
 */
#include "platform/HttpModule.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

extern "C" Q_DECL_EXPORT bool VxHttpGet(const QUrl* Url, const THttpHeaders* Headers, int TimeoutMs,
                                        qint64 MaxBytes, QByteArray* Body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(*Url);
    for (const auto& [name, value] : *Headers)
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(TimeoutMs);

    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // The reply holds no more than one byte past the cap, which is then refused: a server cannot fill memory.
    reply->setReadBufferSize(MaxBytes + 1);
    bool tooLong = false;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [&] {
        if (reply->bytesAvailable() > MaxBytes) {
            tooLong = true;
            reply->abort();
        }
    });
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The transfer timeout ends a stalled transfer; this timer also ends one that keeps trickling
    // in.
    limit.start(TimeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!reply->isFinished()) {
        reply->abort();
        return false;
    }
    // Exactly MaxBytes is accepted, one byte more is refused. The size is tested again here for
    // bytes still unread at the finish.
    if (tooLong || reply->error() != QNetworkReply::NoError || reply->bytesAvailable() > MaxBytes)
        return false;
    *Body = reply->readAll();
    return true;
}
