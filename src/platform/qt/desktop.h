#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

namespace velmora::engine {
class CallbackQueue;
class Log;
}  // namespace velmora::engine

namespace velmora::qt {

// Only web pages are opened or fetched: an address from the backend or a peer
// must never start a program or read a local file.
bool isWebAddress(const QUrl& url);

// Opens a web page in the system browser. An empty or non-web address opens
// nothing; the answer says whether the browser was asked.
bool openWebPage(const QString& address, engine::Log& log);

QString clipboardText();
void setClipboardText(const QString& text);

// Fetches images for the studio's banners and the like, with a size and time
// limit. The answer arrives through the phone's callback queue, never inside
// the call.
class ImageDownloader : public QObject {
    Q_OBJECT
  public:
    static constexpr qint64 kMaxBytes = qint64{4} * 1024 * 1024;
    static constexpr std::chrono::seconds kTimeLimit{15};
    using Done = std::function<void(std::optional<QByteArray> image)>;

    ImageDownloader(engine::CallbackQueue& callbacks, engine::Log& log, QObject* parent = nullptr);
    void fetch(const QString& address, Done done);

  private:
    engine::CallbackQueue& callbacks_;
    engine::Log& log_;
    QNetworkAccessManager network_;
};

}  // namespace velmora::qt
