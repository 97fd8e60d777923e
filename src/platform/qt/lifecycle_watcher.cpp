/*
 * Feeds one window's state changes, key presses and closing, together with the application's own
 * state, into four optional callbacks. setPaused drops repeated reports, so pause and resume
 * alternate although two sources feed them. Quit goes out at most once, whichever of the window's
 * closing and the application's end comes first. Back is not latched: it goes out for each fresh
 * press that the focused control leaves.
 */
#include "platform/qt/lifecycle_watcher.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace velmora::qt {

LifecycleWatcher::LifecycleWatcher(QWindow* window, Handlers handlers, QObject* parent)
    : QObject(parent), window_(window), handlers_(std::move(handlers)) {
    if (window_) {
        window_->installEventFilter(this);
        connect(window_, &QWindow::windowStateChanged, this,
                [this](Qt::WindowState state) { setPaused(state == Qt::WindowMinimized); });
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationSuspended) setPaused(true);
                    if (state == Qt::ApplicationActive && paused_) setPaused(false);
                });
        connect(app, &QCoreApplication::aboutToQuit, this, &LifecycleWatcher::notifyQuit);
    }
}

void LifecycleWatcher::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    const auto& handler = paused ? handlers_.pause : handlers_.resume;
    if (handler) handler();
}

void LifecycleWatcher::notifyQuit() {
    if (quit_) return;
    // Set before the handler runs, so a handler that itself closes the window or ends the
    // application does not set off a second quit.
    quit_ = true;
    if (handlers_.quit) handlers_.quit();
}

void LifecycleWatcher::notifyBack() {
    if (handlers_.back) handlers_.back();
}

// A control that has the focus takes the back key first where it has a use for
// it (an open list closes), so that the key does not also reach the scene.
bool LifecycleWatcher::takenByFocusedControl(const QKeyEvent& key) const {
    auto* quick = qobject_cast<QQuickWindow*>(window_.data());
    QQuickItem* focused = quick != nullptr ? quick->activeFocusItem() : nullptr;
    // The content item is the window's own root rather than a control, so focus resting there
    // leaves the key to the scene.
    if (focused == nullptr || focused == quick->contentItem()) return false;
    QKeyEvent offer(key.type(), key.key(), key.modifiers(), key.text());
    // A new event starts out accepted; with the flag cleared, only a receiver that sets it counts
    // as having taken the key.
    offer.setAccepted(false);
    QCoreApplication::sendEvent(focused, &offer);
    return offer.isAccepted();
}

bool LifecycleWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeats go the ordinary way to the window, so holding the key down gives one back
        // and not a stream of them.
        if ((key->key() == Qt::Key_Back || key->key() == Qt::Key_Escape) && !key->isAutoRepeat()) {
            if (!takenByFocusedControl(*key)) notifyBack();
            // Swallowed in both cases: passed on, the press would reach the focused item a second
            // time.
            return true;
        }
    }
    if (event->type() == QEvent::Close) notifyQuit();
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora::qt
