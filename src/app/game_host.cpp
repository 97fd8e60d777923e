/*
 * Looks up scene items by object name and remembers them, so that showing, hiding or writing to an
 * item does nothing when the scene has none.
 */
#include "app/game_host.h"

#include "platform/engine/log.h"
#include "platform/qt/desktop.h"
#include "platform/qt/scene_objects.h"

namespace velmora::app {

QQuickItem* GameHost::find(const char* objectName) const {
    if (!window_) return nullptr;
    const QString name = QString::fromUtf8(objectName);
    // A first lookup makes an empty entry here. A failed search leaves it null, so the next call
    // searches again and can find an item made later.
    auto& known = found_[objectName];
    // Kept while it is still that item of this window.
    if (known && known->window() == window_ && known->objectName() == name) return known;
    known = qt::findItem(window_->contentItem(), name);
    return known;
}

void GameHost::setVisible(const char* objectName, bool visible) {
    if (QQuickItem* item = find(objectName)) item->setVisible(visible);
}

void GameHost::showFrameCount(int framesPerSecond) {
    if (QQuickItem* label = find("frameCounter"))
        label->setProperty("text", QString::number(framesPerSecond));
}

void GameHost::openUrl(const std::string& url) {
    qt::openWebPage(QString::fromStdString(url), log_);
}

}  // namespace velmora::app
