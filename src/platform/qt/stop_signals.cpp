/*
 * Blocks SIGTERM and SIGINT and reads them through a signalfd in the Qt event loop, where quitting
 * is not bound by the limits on what a signal handler may call.
 */
#include "platform/qt/stop_signals.h"

#include <sys/signalfd.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace velmora::qt {

namespace {

sigset_t stopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

}  // namespace

void blockStopSignals() {
    const sigset_t set = stopSignals();
    // Threads started later inherit this mask, and a signalfd receives only signals that are
    // blocked from ordinary delivery.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void quitOnStopSignals(QCoreApplication& app) {
    const sigset_t set = stopSignals();
    const int fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (fd < 0) return;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [fd] {
        signalfd_siginfo info{};
        // Reads until nothing is left, so signals that came together end in one quit; an unread
        // one would wake the notifier again.
        while (::read(fd, &info, sizeof(info)) == static_cast<ssize_t>(sizeof(info))) {
        }
        QCoreApplication::quit();
    });
    QObject::connect(&app, &QObject::destroyed, [fd] { ::close(fd); });
}

}  // namespace velmora::qt
