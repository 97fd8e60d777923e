/*
 * Collects what the log, Qt and the game's web links produce during a run, and cuts the phone off
 * from outside servers. Log lines and Qt messages meet in one short list of recent lines, while Qt
 * warnings also go to `failures` for the owner to take. The handlers are set for the whole process
 * in the constructor and undone in the destructor, so a second watch must not be made while one
 * lives.
 */
#include "app/tapper/run_watch.h"

#include <QDesktopServices>
#include <QNetworkProxy>
#include <array>

#include "platform/engine/log.h"

namespace velmora::tapper {

namespace {

constexpr std::array<const char*, 4> kSchemes{"http", "https", "mailto", "tg"};
// Qt's message handler is a plain function without an object, so it finds the living watch through
// this pointer.
RunWatch* active = nullptr;
QtMessageHandler previous = nullptr;

}  // namespace

std::unique_ptr<engine::ReachabilityProbe::Ping> SwitchedNetwork::send() {
    struct Answer final : Ping {
        explicit Answer(std::shared_ptr<bool> network) : up(std::move(network)) {}
        bool answered() const override { return *up; }
        std::shared_ptr<bool> up;
    };
    // The answer shares the flag itself and not its value now: a ping sent while the network is up
    // stays unanswered if the network goes down before it is asked.
    return std::make_unique<Answer>(up);
}

RunWatch::RunWatch() {
    active = this;
    previous = qInstallMessageHandler(&RunWatch::onQtMessage);
    for (const char* scheme : kSchemes) {
        QDesktopServices::setUrlHandler(QString::fromUtf8(scheme), this, "openUrl");
    }
    // No proxy listens there: a download off this machine fails at once.
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
}

RunWatch::~RunWatch() {
    // The handlers point at this object and must go before it does.
    for (const char* scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(QString::fromUtf8(scheme));
    qInstallMessageHandler(previous);
    active = nullptr;
}

void RunWatch::attach(engine::Log& log, std::map<std::string, std::int64_t>& errorLines) {
    log.setEnabled(true);
    // The sink keeps this watch and a reference to the map, so both must live as long as the log
    // may write.
    log.setSink([this, &errorLines](engine::LogLevel level, std::string_view text) {
        remember(text);
        // Lines are counted by their first 80 characters; those that differ only further on share
        // one count.
        if (level == engine::LogLevel::Error) ++errorLines[std::string(text.substr(0, 80))];
    });
}

void RunWatch::openUrl(const QUrl& url) {
    remember("opened " + url.toString().toStdString());
}

std::string RunWatch::recentLines() const {
    std::string out;
    for (const auto& line : recent_) out += "    | " + line + "\n";
    return out;
}

void RunWatch::remember(std::string_view line) {
    if (recent_.size() == kRecentLines) recent_.pop_front();
    recent_.emplace_back(line);
}

void RunWatch::onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Debug and info messages go on to the handler that was there before. Warnings and worse stay
    // here.
    if (active == nullptr || type == QtDebugMsg || type == QtInfoMsg) {
        if (previous != nullptr) previous(type, context, text);
        return;
    }
    const std::string category = context.category != nullptr ? context.category : "";
    const std::string line = "qt (" + category + "): " + text.toStdString();
    // Remembered before the exceptions below, so even a message that is no failure shows up in a
    // failure's report.
    active->remember(line);
    // A machine without a sound server says so; the phone plays on silently.
    // Nor is there a Bluetooth radio: the local link stands in.
    if (text.contains(QStringLiteral("pa_context_connect")) ||
        text.contains(QStringLiteral("compatible running Bluez"))) {
        return;
    }
    active->failures.push_back(line);
}

}  // namespace velmora::tapper
