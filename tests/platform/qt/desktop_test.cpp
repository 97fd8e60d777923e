/*
 * Checks which addresses count as web pages and how a refused image download reports back. A page
 * address needs the http or https scheme and a host; a refused download still gives its one
 * answer, but only when the callback queue is delivered.
 */
#include "platform/qt/desktop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <optional>

#include "platform/engine/callback_queue.h"
#include "platform/engine/log.h"

namespace velmora::qt {
namespace {

TEST(Desktop, OnlyWebAddressesCount) {
    const struct {
        const char* address;
        bool web;
    } cases[] = {
        {"https://example.org/page", true}, {"http://127.0.0.1:7780/x", true},
        {"HTTPS://Example.org", true},      {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},     {"mailto:someone@example.org", false},
        {"https:///no-host", false},        {"", false},
        {"ftp://example.org", false},       {"/usr/bin/xterm", false},
    };
    for (const auto& c : cases) {
        // The scheme matches in capitals as well, because QUrl lowers it while parsing.
        EXPECT_EQ(isWebAddress(QUrl(QString::fromUtf8(c.address), QUrl::StrictMode)), c.web)
            << c.address;
    }
    engine::Log log;
    log.setEnabled(false);
    EXPECT_FALSE(openWebPage(QString(), log));
    EXPECT_FALSE(openWebPage(QStringLiteral("file:///etc/passwd"), log));
}

TEST(Desktop, ARefusedDownloadAnswersLaterThroughTheQueue) {
    engine::Log log;
    log.setEnabled(false);
    engine::CallbackQueue queue(log);
    ImageDownloader downloader(queue, log);
    int answers = 0;
    // Starts out filled, so the final check proves that the callback really handed over an empty
    // result.
    std::optional<QByteArray> image = QByteArray("not yet");
    downloader.fetch(QStringLiteral("file:///etc/hostname"), [&](std::optional<QByteArray> got) {
        ++answers;
        image = std::move(got);
    });
    EXPECT_EQ(answers, 0);  // never inside the call
    queue.deliver();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(image.has_value());
}

}  // namespace
}  // namespace velmora::qt
