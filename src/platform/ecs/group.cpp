/*
 * Keeps the entities that match, sorted by creation order, and tells observers of those that enter
 * or leave. The context calls handle after a slot was filled or emptied and update after a
 * replacement. The group retains an entity while it is listed, so that it is not reused, and given
 * a new serial, while the sorting depends on it.
 */
#include "platform/ecs/group.h"

#include <algorithm>

#include "platform/ecs/entity.h"
#include "platform/ecs/error.h"

namespace velmora::ecs {
namespace {

bool earlier(const Entity* a, const Entity* b) {
    return a->creationOrder() < b->creationOrder();
}

}  // namespace

// The entities die with their context, which destroys its groups first.
Group::~Group() = default;

std::vector<Entity*>::const_iterator Group::find(const Entity& entity) const {
    const auto it = std::lower_bound(entities_.begin(), entities_.end(), &entity, earlier);
    return it != entities_.end() && *it == &entity ? it : entities_.end();
}

bool Group::contains(const Entity& entity) const {
    return find(entity) != entities_.end();
}

Entity* Group::singleEntity() const {
    if (entities_.size() > 1) {
        throw Error("Cannot get the single entity of " + matcher_.text() + ": the group holds " +
                        std::to_string(entities_.size()) + " entities.",
                    "A unique component may sit on one entity only; check who adds it.");
    }
    return entities_.empty() ? nullptr : entities_.front();
}

void Group::copyTo(std::vector<Entity*>& out) const {
    out.assign(entities_.begin(), entities_.end());
}

void Group::addObserver(GroupObserver& observer, GroupEvent event) {
    // AddedOrRemoved passes both tests and lands in both lists.
    if (event != GroupEvent::Removed) onAdded_.push_back(&observer);
    if (event != GroupEvent::Added) onRemoved_.push_back(&observer);
}

void Group::removeObserver(GroupObserver& observer, GroupEvent event) {
    auto drop = [&observer](std::vector<GroupObserver*>& list) {
        const auto it = std::find(list.begin(), list.end(), &observer);
        // Drops one entry, so each addObserver needs a removeObserver with the same event.
        if (it != list.end()) list.erase(it);
    };
    if (event != GroupEvent::Removed) drop(onAdded_);
    if (event != GroupEvent::Added) drop(onRemoved_);
}

void Group::handle(Entity& entity) {
    // Only a change of membership has an effect; an entity that stays in or stays out is not
    // announced.
    const bool member = entity.isEnabled() && matcher_.matches(entity);
    const auto it = std::lower_bound(entities_.begin(), entities_.end(), &entity, earlier);
    const bool present = it != entities_.end() && *it == &entity;
    if (member && !present) {
        // The search above already found the sorted place for the entity.
        entities_.insert(it, &entity);
        entity.retain(this);
        // By index, since an observer may register another during the call and so move the list's
        // storage.
        for (std::size_t i = 0; i < onAdded_.size(); ++i) onAdded_[i]->onEntityAdded(entity);
    } else if (!member && present) {
        entities_.erase(it);
        for (std::size_t i = 0; i < onRemoved_.size(); ++i) onRemoved_[i]->onEntityRemoved(entity);
        // Released last, so that a collector can take hold of it first.
        entity.release(this);
    }
}

void Group::update(Entity& entity) {
    if (!contains(entity)) return;
    // A collector on both events is called twice here but records the entity once.
    for (std::size_t i = 0; i < onRemoved_.size(); ++i) onRemoved_[i]->onEntityRemoved(entity);
    for (std::size_t i = 0; i < onAdded_.size(); ++i) onAdded_[i]->onEntityAdded(entity);
}

// Expects an entity that is not listed yet; no observer is told.
void Group::addSilently(Entity& entity) {
    if (!entity.isEnabled() || !matcher_.matches(entity)) return;
    const auto it = std::lower_bound(entities_.begin(), entities_.end(), &entity, earlier);
    entities_.insert(it, &entity);
    entity.retain(this);
}

void Group::clearSilently() {
    for (Entity* entity : entities_) entity->release(this);
    entities_.clear();
}

}  // namespace velmora::ecs
