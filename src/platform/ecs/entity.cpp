/*
 * Changes an entity's component slots, tracks its holders and builds its description. A change
 * checks the index and the enabled state, writes the slot, then calls the context so that the
 * groups see the new state; a record that left its slot goes back to the pool only after that.
 * Holders are plain addresses; when the last one lets go of a destroyed entity, the context may
 * reuse it. Handles hold nothing and compare generations instead.
 */
#include "platform/ecs/entity.h"

#include <algorithm>

#include "platform/ecs/context.h"
#include "platform/ecs/error.h"

namespace velmora::ecs {

std::size_t Entity::slotOf(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= slots_.size()) {
        throw Error(
            "Component index " + std::to_string(index) + " is out of range for " + text() + ".",
            "The context has " + std::to_string(slots_.size()) +
                " components; use its generated index constants.");
    }
    return static_cast<std::size_t>(index);
}

// Answers false for an index out of range, where slotOf throws.
bool Entity::hasComponent(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < slots_.size() &&
           slots_[static_cast<std::size_t>(index)] != nullptr;
}

bool Entity::hasComponents(std::span<const int> indices) const {
    // An empty list gives true here and false in hasAnyComponent.
    return std::all_of(indices.begin(), indices.end(), [this](int i) { return hasComponent(i); });
}

bool Entity::hasAnyComponent(std::span<const int> indices) const {
    return std::any_of(indices.begin(), indices.end(), [this](int i) { return hasComponent(i); });
}

const Component& Entity::getComponent(int index) const {
    const Component* record = slots_[slotOf(index)];
    if (record == nullptr) {
        throw Error("Cannot get " + std::string(context_->componentName(index)) + " from " +
                        text() + ": it does not have it.",
                    "You should check if an entity has the component before reading it.");
    }
    return *record;
}

void Entity::requireEnabled(const char* action, int index) const {
    if (!enabled_) {
        throw Error(std::string("Cannot ") + action + " " +
                        std::string(context_->componentName(index)) + " on " + text() +
                        ": the entity was destroyed.",
                    "Keep an EntityHandle and test it, or check isEnabled() first.");
    }
}

void Entity::addComponent(int index, Component& record) {
    const std::size_t slot = slotOf(index);
    if (!enabled_ || slots_[slot] != nullptr) {
        // The rejected record returns to the pool before the throw, or it would stay out of use;
        // if it is the very record in the slot, the entity still needs it and it stays.
        if (slots_[slot] != &record) context_->giveBack(index, record);
        // Throws for a destroyed entity; if it returns, the slot was already filled.
        requireEnabled("add", index);
        throw Error("Cannot add " + std::string(context_->componentName(index)) + " to " + text() +
                        ": it already has it.",
                    "You should check if an entity already has the component before adding it "
                    "or use the replace accessor.");
    }
    slots_[slot] = &record;
    ++count_;
    context_->componentAdded(*this, index, record);
}

void Entity::replaceComponent(int index, Component& record) {
    const std::size_t slot = slotOf(index);
    if (!enabled_) {
        context_->giveBack(index, record);
        requireEnabled("replace", index);
    }
    Component* previous = slots_[slot];
    if (previous == nullptr) {
        addComponent(index, record);
        return;
    }
    slots_[slot] = &record;
    context_->componentReplaced(*this, index, *previous, record);
    // Given back only after the groups were told, so an observer that takes a record meanwhile
    // cannot get this one and overwrite it. Replacing a record with itself is announced too, but
    // it must stay out of the pool.
    if (previous != &record) context_->giveBack(index, *previous);
}

void Entity::removeComponent(int index) {
    const std::size_t slot = slotOf(index);
    requireEnabled("remove", index);
    Component* record = slots_[slot];
    if (record == nullptr) {
        throw Error("Cannot remove " + std::string(context_->componentName(index)) + " from " +
                        text() + ": it does not have it.",
                    "You should check if an entity has the component before removing it.");
    }
    // Emptied before the groups are told, because they test the entity anew to decide whether it
    // still matches.
    slots_[slot] = nullptr;
    --count_;
    context_->componentRemoved(*this, index, *record);
    context_->giveBack(index, *record);
}

void Entity::removeAllComponents() {
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        if (slots_[slot] != nullptr) removeComponent(static_cast<int>(slot));
    }
}

void Entity::destroy() {
    context_->destroyEntity(*this);
}

Component& Entity::takeRecord(int index) {
    // Called just for its check, so that the error names this entity.
    slotOf(index);
    return context_->takeRecord(index);
}

void Entity::setFlag(int index, bool value) {
    if (hasComponent(index) == value) return;
    if (value) {
        addComponent(index, context_->flagRecord(index));
    } else {
        removeComponent(index);
    }
}

void Entity::retain(const void* owner) {
    if (isRetainedBy(owner)) {
        throw Error("Cannot retain " + text() + ": the same holder retains it already.",
                    "A holder retains an entity once and releases it once.");
    }
    owners_.push_back(owner);
}

void Entity::release(const void* owner) {
    const auto it = std::find(owners_.begin(), owners_.end(), owner);
    if (it == owners_.end()) {
        throw Error("Cannot release " + text() + ": that holder does not retain it.",
                    "Release only what the same holder retained before.");
    }
    // Swap-and-pop: the order of holders means nothing.
    *it = owners_.back();
    owners_.pop_back();
    // An enabled entity may have no holders; only a destroyed one is handed on for reuse.
    if (owners_.empty() && !enabled_) context_->entityReleased(*this);
}

bool Entity::isRetainedBy(const void* owner) const {
    return std::find(owners_.begin(), owners_.end(), owner) != owners_.end();
}

std::string Entity::text() const {
    std::string out =
        std::string(context_->name()) + " entity " + std::to_string(creationIndex_) + " (";
    bool first = true;
    // Lists the filled slots by index; without components the brackets stay empty, as in "Core
    // entity 3 ()".
    for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
        if (slots_[slot] == nullptr) continue;
        if (!first) out += ", ";
        out += context_->componentName(static_cast<int>(slot));
        first = false;
    }
    return out + ")";
}

EntityHandle::EntityHandle(Entity& entity)
    : entity_(&entity),
      generation_(entity.generation()),
      contextAlive_(entity.context().aliveToken()) {}

Entity* EntityHandle::get() const {
    // The token is tested before entity_ is read, since the entity is freed with its context.
    if (entity_ == nullptr || contextAlive_.expired()) return nullptr;
    // A handle made at generation 2 fails once destruction makes it 3, even if the entity is
    // reused; the enabled check covers a handle made after the destruction.
    if (entity_->generation() != generation_ || !entity_->isEnabled()) return nullptr;
    return entity_;
}

}  // namespace velmora::ecs
