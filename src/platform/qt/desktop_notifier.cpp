/*
 * Sends each notification as one D-Bus method call and does not wait for the desktop's reply.
 */
#include "platform/qt/desktop_notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include "platform/engine/log.h"

namespace velmora::qt {

namespace {
constexpr int kShowMilliseconds = 8000;
}

void DesktopNotifier::show(const engine::LocalNotification& notification) {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        // The flag is not reset, so the message appears once per notifier.
        if (!reportedMissing_)
            log_.info("No desktop notification service; reminders are not shown");
        reportedMissing_ = true;
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Order and types must match Notify's signature: application, id to replace (unsigned, 0 for a
    // new one), icon, title, body, actions, hints, time to show.
    call << QStringLiteral("Velmora") << 0U << QString::fromStdString(notification.largeIcon)
         << QString::fromStdString(notification.title) << QString::fromStdString(notification.body)
         << QStringList() << QVariantMap() << kShowMilliseconds;
    // Returns at once, so an error from the service is not noticed here.
    bus.call(call, QDBus::NoBlock);
}

}  // namespace velmora::qt
