/*
 * Shows, reorders, finds and creates items in the Qt Quick visual tree, and tells which item a
 * press would reach. tapReceiverAt searches the tree from the topmost child down; the
 * whyNotTappable functions compare its answer with the wanted item and put the first obstacle into
 * words. Stacking order is shared ground: among siblings of equal z, setSiblingIndex also changes
 * which of them gets a press.
 */
#include "platform/qt/scene_objects.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <algorithm>
#include <vector>

namespace velmora::qt {

namespace {

// Children in the order they are drawn: by z, then by their order as siblings.
std::vector<QQuickItem*> paintOrder(const QQuickItem* item) {
    auto children = item->childItems();
    std::vector<QQuickItem*> ordered(children.begin(), children.end());
    // The sort must be stable: siblings of equal z have to keep their order, or the wrong one
    // could count as lying on top.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    return ordered;
}

double effectiveOpacity(const QQuickItem* item) {
    double opacity = 1.0;
    for (; item != nullptr; item = item->parentItem()) opacity *= item->opacity();
    return opacity;
}

bool isWithin(const QQuickItem* item, const QQuickItem* ancestor) {
    for (; item != nullptr; item = item->parentItem()) {
        if (item == ancestor) return true;
    }
    return false;
}

QString nameOf(const QQuickItem& item) {
    return item.objectName().isEmpty() ? QString::fromUtf8(item.metaObject()->className())
                                       : item.objectName();
}

}  // namespace

// Opacity plays no part: Qt delivers a press to an item faded to nothing as to
// any other, so only a hidden or disabled item lets it through.
QQuickItem* tapReceiverAt(QQuickItem* item, QPointF scenePoint) {
    if (item == nullptr || !item->isVisible() || !item->isEnabled()) return nullptr;
    const QPointF local = item->mapFromScene(scenePoint);
    // Only a clipping item cuts its children off. Without clipping a child may reach beyond its
    // parent, so the search goes on even when the point misses the parent itself.
    if (item->clip() && !item->contains(local)) return nullptr;
    auto children = paintOrder(item);
    // Backwards through the paint order, so the child drawn last, on top of its siblings, is asked
    // first.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (QQuickItem* hit = tapReceiverAt(*it, scenePoint)) return hit;
    }
    // Reached only when no child took the point, so an item gets what its children let through.
    if ((item->acceptedMouseButtons() & Qt::LeftButton) && item->contains(local)) return item;
    return nullptr;
}

QString whyNotTappableAt(const QQuickWindow& window, const QQuickItem& item, QPointF scenePoint) {
    const QString name = nameOf(item);
    if (!item.isVisible()) return name + " is hidden";
    if (!item.isEnabled()) return name + " is disabled";
    // Reported although a press would still arrive, as tapReceiverAt takes no account of opacity.
    // This check therefore cannot be left to the search below.
    if (effectiveOpacity(&item) <= 0.01) return name + " is transparent";
    const QRectF area(QPointF(0, 0), window.size());
    if (!area.contains(scenePoint)) return name + " lies outside the window";
    const QQuickItem* receiver = tapReceiverAt(window.contentItem(), scenePoint);
    // A receiver inside the item counts as the item, since the part that takes presses is often a
    // child, such as a MouseArea within a button.
    if (receiver == nullptr || !isWithin(receiver, &item)) {
        return name + " is covered by " +
               (receiver != nullptr
                    ? nameOf(*receiver) + " (" + receiver->metaObject()->className() + ")"
                    : QStringLiteral("nothing that takes taps"));
    }
    return {};
}

QString whyNotTappable(const QQuickWindow& window, const QQuickItem& item) {
    return whyNotTappableAt(window, item,
                            item.mapToScene(QPointF(item.width() / 2, item.height() / 2)));
}

void setActive(QQuickItem* item, bool active) {
    if (item != nullptr) item->setVisible(active);
}

void setSiblingIndex(QQuickItem* item, int index) {
    if (item == nullptr || item->parentItem() == nullptr) return;
    const auto siblings = item->parentItem()->childItems();
    const int last = static_cast<int>(siblings.size()) - 1;
    // Any index out of range means the last place: among four siblings both -1 and 9 become 3.
    const int target = index < 0 || index > last ? last : index;
    if (siblings.indexOf(item) == target) return;
    QQuickItem* anchor = siblings.at(target);
    // The side depends on the direction, because taking the item out shifts those between. In A B
    // C D, moving A to 2 stacks it after C and gives B C A D; stacking before C would leave it at
    // 1. Moving D to 1 stacks it before B and gives A D B C.
    if (siblings.indexOf(item) < target) {
        item->stackAfter(anchor);
    } else {
        item->stackBefore(anchor);
    }
}

int siblingIndex(const QQuickItem* item) {
    if (item == nullptr || item->parentItem() == nullptr) return -1;
    return static_cast<int>(
        item->parentItem()->childItems().indexOf(const_cast<QQuickItem*>(item)));
}

QQuickItem* findItem(QQuickItem* root, const QString& objectName) {
    if (root == nullptr) return nullptr;
    std::vector<QQuickItem*> stack{root};
    while (!stack.empty()) {
        QQuickItem* item = stack.back();
        stack.pop_back();
        if (item->objectName() == objectName) return item;
        const auto children = item->childItems();
        // Pushed in reverse so that the first child is popped first: the search goes depth first
        // in sibling order, and the earliest match in that order wins.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

QQuickItem* instantiate(QQmlComponent& prefab, QQuickItem* parent, const QVariantMap& properties) {
    // The parent's context lets the new object see the names its parent sees; a parent that has
    // none, or no parent, falls back to the engine's root context.
    QQmlContext* context = parent != nullptr ? qmlContext(parent) : nullptr;
    // Made step by step: a template with a required property left out still
    // builds the object, which must then be destroyed here.
    QObject* made =
        prefab.beginCreate(context != nullptr ? context : prefab.engine()->rootContext());
    if (made == nullptr) return nullptr;
    // Required properties must be set between beginCreate and completeCreate; after that the
    // object counts as finished and a missing one is an error.
    prefab.setInitialProperties(made, properties);
    prefab.completeCreate();
    auto* item = qobject_cast<QQuickItem*>(made);
    if (prefab.isError() || item == nullptr) {
        delete made;
        return nullptr;
    }
    // Owned by the scene, as any object of it: destroyed with its parent.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    // The object parent decides the lifetime and the parent item decides where it is drawn, so
    // both are set. Completion handlers have run by now and did not see this parent yet.
    item->setParent(parent);
    item->setParentItem(parent);
    return item;
}

}  // namespace velmora::qt
