/*
 * Opens web pages, downloads images and reaches the clipboard. Opening and downloading put the
 * address through the same check before it goes to Qt. A download runs on the event loop, and its
 * success, failure or refusal is posted to the callback queue.
 */
#include "platform/qt/desktop.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QTimer>
#include <memory>

#include "platform/engine/callback_queue.h"
#include "platform/engine/log.h"

namespace velmora::qt {

bool isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

bool openWebPage(const QString& address, engine::Log& log) {
    // An empty address is turned down without a log entry, unlike a malformed one.
    if (address.isEmpty()) return false;
    const QUrl url(address, QUrl::StrictMode);
    if (!isWebAddress(url)) {
        log.warning("Not opened, not a web address: " + address.toStdString());
        return false;
    }
    return QDesktopServices::openUrl(url);
}

QString clipboardText() {
    const auto* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr ? clipboard->text() : QString();
}

void setClipboardText(const QString& text) {
    if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

ImageDownloader::ImageDownloader(engine::CallbackQueue& callbacks, engine::Log& log,
                                 QObject* parent)
    : QObject(parent), callbacks_(callbacks), log_(log) {
    // Follows redirects, but not from https down to http.
    network_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

void ImageDownloader::fetch(const QString& address, Done done) {
    const QUrl url(address, QUrl::StrictMode);
    if (!isWebAddress(url)) {
        log_.warning("Not downloaded, not a web address: " + address.toStdString());
        callbacks_.post([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(std::chrono::milliseconds(kTimeLimit).count()));
    QNetworkReply* reply = network_.get(request);
    // Shared, so that the finished handler and the posted callback use one function object instead
    // of copying it.
    auto finish = std::make_shared<Done>(std::move(done));
    // The transfer timeout only catches a silent server; this one also ends a
    // server that trickles.
    QTimer::singleShot(std::chrono::milliseconds(kTimeLimit), reply, [reply] {
        // The reply is the timer's context, so nothing runs once it is deleted; the test skips one
        // that has finished but still awaits deletion.
        if (reply->isRunning()) reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // The total is -1 while the length is unknown, so the received count is checked too.
        // Aborting emits finished with an error, and the caller still gets its empty answer.
        if (received > kMaxBytes || total > kMaxBytes) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, finish] {
        // Deleted later because the reply is still emitting this signal.
        reply->deleteLater();
        std::optional<QByteArray> image;
        if (reply->error() == QNetworkReply::NoError) {
            QByteArray bytes = reply->readAll();
            // Exactly 4194304 bytes still pass; one more leaves the image empty.
            if (bytes.size() <= kMaxBytes) image = std::move(bytes);
        } else {
            log_.warning("Download failed: " + reply->errorString().toStdString());
        }
        callbacks_.post([finish, image = std::move(image)] { (*finish)(image); });
    });
}

}  // namespace velmora::qt
