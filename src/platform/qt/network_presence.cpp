/*
 * Answers from Qt's network information where a backend knows the reachability, and otherwise from
 * the list of interfaces, so that an unknown state is not taken for being offline.
 */
#include "platform/qt/network_presence.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace velmora::qt {
namespace {

bool anyInterfaceUp() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& face : interfaces) {
        const auto flags = face.flags();
        // The loopback is normally up on a machine with no network at all and would make the
        // answer true there.
        if (flags.testFlag(QNetworkInterface::IsLoopBack)) continue;
        if (flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning))
            return true;
    }
    return false;
}

}  // namespace

bool deviceHasNetwork() {
    using Info = QNetworkInformation;
    // Loading is done once; later calls find the backend in place.
    if (Info::loadDefaultBackend() || Info::loadBackendByFeatures(Info::Feature::Reachability)) {
        const Info* info = Info::instance();
        if (info != nullptr && info->supports(Info::Feature::Reachability) &&
            info->reachability() != Info::Reachability::Unknown) {
            // Local and site reachability count as a network too, not only online.
            return info->reachability() != Info::Reachability::Disconnected;
        }
    }
    return anyInterfaceUp();
}

}  // namespace velmora::qt
