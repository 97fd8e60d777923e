/*
 * Makes, numbers, destroys and reuses entities, hands out component records and keeps the groups
 * current. When a slot of an entity changes, the entity calls back with the slot's index, and just
 * the groups listed under that index are told. A destroyed entity waits in retained_ while it has
 * holders and in reusable_ after that. Records circulate likewise: taken from a pool, placed in a
 * slot and given back once replaced or removed, or later if a pin still holds them.
 */
#include "platform/ecs/context.h"

#include <algorithm>

#include "platform/ecs/error.h"

namespace velmora::ecs {
namespace {

bool earlier(const Entity* a, const Entity* b) {
    return a->creationOrder() < b->creationOrder();
}

}  // namespace

ContextBase::ContextBase(ContextInfo info, int startCreationIndex, EntityFactory factory)
    : info_(info),
      startCreationIndex_(startCreationIndex),
      creationIndex_(startCreationIndex),
      factory_(factory),
      pools_(info.componentTypes.size()),
      singleGroups_(info.componentTypes.size(), nullptr),
      groupsByIndex_(info.componentTypes.size()) {}

// Groups go first: nothing is told of anything while the context closes.
ContextBase::~ContextBase() {
    // Expires the tokens before the groups go, so that a collector that outlives the context no
    // longer touches its group pointers.
    alive_.reset();
    groups_.clear();
}

std::string_view ContextBase::componentName(int index) const {
    const auto slot = static_cast<std::size_t>(index);
    if (index >= 0 && slot < info_.componentNames.size()) return info_.componentNames[slot];
    return "an unknown component";
}

ContextBase::Pool& ContextBase::pool(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= pools_.size()) {
        throw Error("Component index " + std::to_string(index) + " is out of range for the " +
                        std::string(name()) + " context.",
                    "The context has " + std::to_string(pools_.size()) +
                        " components; use its generated index constants.");
    }
    return pools_[static_cast<std::size_t>(index)];
}

Entity& ContextBase::createEntityBase() {
    Entity* entity = nullptr;
    // A reused entity keeps its context, its slot vector and its generation; the slots were
    // emptied when it was destroyed.
    if (!reusable_.empty()) {
        entity = reusable_.back();
        reusable_.pop_back();
    } else {
        owned_.push_back(factory_());
        entity = owned_.back().get();
        entity->context_ = this;
        entity->slots_.assign(pools_.size(), nullptr);
    }
    entity->enabled_ = true;
    // With a start index of 1, three entities get indices 1 to 3 and serials 1 to 3; after a reset
    // the next gets index 1 but serial 4.
    entity->creationIndex_ = creationIndex_++;
    entity->serial_ = nextSerial_++;
    entities_.push_back(entity);  // serials grow, so the list stays in creation order
    return *entity;
}

bool ContextBase::hasEntity(const Entity& entity) const {
    // The serial finds the place and the address decides, so a destroyed entity or one of another
    // context is not mistaken for a live one.
    const auto it = std::lower_bound(entities_.begin(), entities_.end(), &entity, earlier);
    return it != entities_.end() && *it == &entity;
}

void ContextBase::destroyEntity(Entity& entity) {
    if (&entity.context() != this || !entity.isEnabled()) {
        throw Error("Cannot destroy " + entity.text() + ": it was destroyed already.",
                    "Keep an EntityHandle and test it, or check isEnabled() first.");
    }
    // Runs while the entity is still enabled, because removeComponent refuses a destroyed one;
    // groups hear of each removal, and their observers can still take hold of the entity.
    entity.removeAllComponents();
    entity.enabled_ = false;
    ++entity.generation_;
    const auto it = std::lower_bound(entities_.begin(), entities_.end(), &entity, earlier);
    if (it != entities_.end() && *it == &entity) entities_.erase(it);
    if (entity.owners_.empty()) {
        reusable_.push_back(&entity);
    } else {
        retained_.push_back(&entity);
    }
}

void ContextBase::entityReleased(Entity& entity) {
    const auto it = std::find(retained_.begin(), retained_.end(), &entity);
    if (it == retained_.end()) return;
    retained_.erase(it);
    reusable_.push_back(&entity);
}

void ContextBase::destroyAllEntities() {
    // Newest first: each erase then takes the last element of the list.
    while (!entities_.empty()) destroyEntity(*entities_.back());
    if (!retained_.empty()) {
        throw Error("The " + std::string(name()) + " context still has " +
                        std::to_string(retained_.size()) + " retained entities, among them " +
                        retained_.front()->text() + ".",
                    "Switch the reactive systems off and unlink every object that holds an "
                    "entity before the context is reset.");
    }
}

void ContextBase::reset() {
    // If this throws because of retained entities, the numbering goes on from where it was.
    destroyAllEntities();
    creationIndex_ = startCreationIndex_;
}

Group& ContextBase::getGroup(const Matcher& matcher) {
    const int single = matcher.singleIndex();
    if (single >= 0) {
        pool(single);  // checks the index
        Group*& cached = singleGroups_[static_cast<std::size_t>(single)];
        if (cached != nullptr) return *cached;
    } else {
        for (const auto& group : groups_) {
            if (group->matcher() == matcher) return *group;
        }
    }
    // Checks the indices before the group exists, since the registration below uses them
    // unchecked.
    for (int index : matcher.indices()) pool(index);
    Matcher named =
        matcher.componentNames().empty() ? matcher.withNames(info_.componentNames) : matcher;
    groups_.push_back(std::make_unique<Group>(std::move(named)));
    Group& group = *groups_.back();
    // Fills the group before it is registered; the live list is in creation order, so each
    // insertion lands at the end.
    for (Entity* entity : entities_) group.addSilently(*entity);
    for (int index : group.matcher().indices()) {
        groupsByIndex_[static_cast<std::size_t>(index)].push_back(&group);
    }
    if (single >= 0) singleGroups_[static_cast<std::size_t>(single)] = &group;
    return group;
}

void ContextBase::notify(Entity& entity, int index) {
    const auto& groups = groupsByIndex_[static_cast<std::size_t>(index)];
    // Loops by index and reads the size anew each time: an observer may request a new group, which
    // can grow this list and would invalidate iterators.
    for (std::size_t i = 0; i < groups.size(); ++i) groups[i]->handle(entity);
}

void ContextBase::componentAdded(Entity& entity, int index, Component&) {
    notify(entity, index);
}

void ContextBase::componentRemoved(Entity& entity, int index, Component&) {
    notify(entity, index);
}

void ContextBase::componentReplaced(Entity& entity, int index, Component&, Component&) {
    // The slot stays filled, so no matcher is tested again; groups that hold the entity announce
    // it as removed, then added.
    const auto& groups = groupsByIndex_[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < groups.size(); ++i) groups[i]->update(entity);
}

// A spare record still has the field values of its last use, so the caller must set each field.
Component& ContextBase::takeRecord(int index) {
    Pool& spares = pool(index);
    if (!spares.spare.empty()) {
        Component* record = spares.spare.back();
        spares.spare.pop_back();
        return *record;
    }
    spares.owned.push_back(info_.componentTypes[static_cast<std::size_t>(index)].make());
    return *spares.owned.back();
}

Component& ContextBase::flagRecord(int index) {
    Pool& spares = pool(index);
    if (!spares.spare.empty()) {
        Component* record = spares.spare.back();
        spares.spare.pop_back();
        return *record;
    }
    if (!spares.shared)
        spares.shared = info_.componentTypes[static_cast<std::size_t>(index)].make();
    return *spares.shared;
}

std::size_t ContextBase::spareRecords(int index) const {
    return pools_.at(static_cast<std::size_t>(index)).spare.size();
}

void ContextBase::giveBack(int index, Component& record) {
    Pool& spares = pool(index);
    if (&record == spares.shared.get()) return;  // the shared flag record never leaves
    if (record.pins_ > 0) {
        record.parked_ = true;
        return;
    }
    spares.spare.push_back(&record);
}

RecordPin::RecordPin(ContextBase& context, int index, const Component& record)
    : context_(context), index_(index), record_(const_cast<Component&>(record)) {
    ++record_.pins_;
}

RecordPin::~RecordPin() {
    // Pins are counted: with two pins on a parked record, the first to go leaves 1, and the second
    // reaches 0 and gives the record back.
    if (--record_.pins_ == 0 && record_.parked_) {
        record_.parked_ = false;
        context_.giveBack(index_, record_);
    }
}

}  // namespace velmora::ecs
