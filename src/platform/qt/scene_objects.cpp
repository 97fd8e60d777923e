#include "platform/qt/scene_objects.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <vector>

namespace velmora::qt {

void setActive(QQuickItem* item, bool active) {
    if (item != nullptr) item->setVisible(active);
}

void setSiblingIndex(QQuickItem* item, int index) {
    if (item == nullptr || item->parentItem() == nullptr) return;
    const auto siblings = item->parentItem()->childItems();
    const int last = static_cast<int>(siblings.size()) - 1;
    const int target = index < 0 || index > last ? last : index;
    if (siblings.indexOf(item) == target) return;
    QQuickItem* anchor = siblings.at(target);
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
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    }
    return nullptr;
}

QQuickItem* instantiate(QQmlComponent& prefab, QQuickItem* parent, const QVariantMap& properties) {
    QQmlContext* context = parent != nullptr ? qmlContext(parent) : nullptr;
    // Made step by step: a template with a required property left out still
    // builds the object, which must then be destroyed here.
    QObject* made =
        prefab.beginCreate(context != nullptr ? context : prefab.engine()->rootContext());
    if (made == nullptr) return nullptr;
    prefab.setInitialProperties(made, properties);
    prefab.completeCreate();
    auto* item = qobject_cast<QQuickItem*>(made);
    if (prefab.isError() || item == nullptr) {
        delete made;
        return nullptr;
    }
    // Owned by the scene, as any object of it: destroyed with its parent.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParent(parent);
    item->setParentItem(parent);
    return item;
}

}  // namespace velmora::qt
