#pragma once

#include <QPointF>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QVariantMap>

namespace velmora::qt {

// Shows or hides a scene object with everything under it; behaviours on it are
// enabled or disabled accordingly.
void setActive(QQuickItem* item, bool active);

// Moves the item among its siblings: 0 is drawn first, -1 last (on top).
void setSiblingIndex(QQuickItem* item, int index);
int siblingIndex(const QQuickItem* item);

// The first item under `root`, in the visual tree, with that object name; the
// visual tree also reaches items that QML parents to their window.
QQuickItem* findItem(QQuickItem* root, const QString& objectName);

// The topmost item under `scenePoint` that takes pointer presses, as the
// window's own delivery would find it; null when nothing there takes them.
QQuickItem* tapReceiverAt(QQuickItem* root, QPointF scenePoint);
// Why a press at `scenePoint` would not reach `item` (hidden, disabled,
// transparent, outside the window, covered), or empty when it would.
QString whyNotTappableAt(const QQuickWindow& window, const QQuickItem& item, QPointF scenePoint);
// The same for a press at the item's centre.
QString whyNotTappable(const QQuickWindow& window, const QQuickItem& item);

// Makes a new object from a template under `parent`, with its required
// properties given. Null, with the reason logged by Qt, when that fails.
QQuickItem* instantiate(QQmlComponent& prefab, QQuickItem* parent,
                        const QVariantMap& properties = {});

}  // namespace velmora::qt
