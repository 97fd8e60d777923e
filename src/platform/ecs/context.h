#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/ecs/collector.h"
#include "platform/ecs/component.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/group.h"
#include "platform/ecs/matcher.h"

namespace velmora::ecs {

using EntityFactory = std::unique_ptr<Entity> (*)();

// A context: its entities, one pool of spare records per component index, and
// one group per matcher, kept current with every change. The generated context
// classes derive from Context<E> (below) and add their unique accessors.
class ContextBase {
  public:
    ContextBase(ContextInfo info, int startCreationIndex, EntityFactory factory);
    ContextBase(const ContextBase&) = delete;
    ContextBase& operator=(const ContextBase&) = delete;
    virtual ~ContextBase();

    std::string_view name() const { return info_.name; }
    const ContextInfo& info() const { return info_; }
    int totalComponents() const { return static_cast<int>(info_.componentTypes.size()); }
    std::string_view componentName(int index) const;

    Entity& createEntityBase();
    // The live entities, in creation order.
    std::span<Entity* const> entitiesBase() const { return entities_; }
    std::size_t count() const { return entities_.size(); }
    bool hasEntity(const Entity& entity) const;
    // Destroyed entities that something still holds.
    std::size_t retainedCount() const { return retained_.size(); }
    // Destroyed entities waiting to be made anew.
    std::size_t reusableCount() const { return reusable_.size(); }
    // The number the next entity gets.
    int creationIndex() const { return creationIndex_; }

    void destroyEntity(Entity& entity);
    // Destroys every entity; an error afterwards when something other than a
    // group still holds one of them.
    void destroyAllEntities();
    // Destroys every entity and numbers them from the start again.
    void reset();

    // The group of a matcher: made on first request, the same one ever after.
    Group& getGroup(const Matcher& matcher);

    // A spare record of the index's class, or a new one.
    Component& takeRecord(int index);
    // A spare flag record, or the context's one shared record of the flag.
    Component& flagRecord(int index);
    std::size_t spareRecords(int index) const;

    // Expires when the context goes; handles and collectors watch it.
    std::weak_ptr<const bool> aliveToken() const { return alive_; }

  private:
    friend class Entity;
    friend class RecordPin;
    struct Pool {
        std::vector<std::unique_ptr<Component>> owned;
        std::vector<Component*> spare;
        std::unique_ptr<Component> shared;  // flags only
    };

    void componentAdded(Entity& entity, int index, Component& record);
    void componentRemoved(Entity& entity, int index, Component& record);
    void componentReplaced(Entity& entity, int index, Component& previous, Component& record);
    void giveBack(int index, Component& record);
    void entityReleased(Entity& entity);
    Pool& pool(int index);
    void notify(Entity& entity, int index);

    ContextInfo info_;
    int startCreationIndex_;
    int creationIndex_;
    std::uint64_t nextSerial_ = 1;
    EntityFactory factory_;
    std::vector<Pool> pools_;
    std::vector<std::unique_ptr<Entity>> owned_;
    std::vector<Entity*> entities_;  // live, in creation order
    std::vector<Entity*> retained_;  // destroyed, still held
    std::vector<Entity*> reusable_;  // destroyed and free
    std::vector<std::unique_ptr<Group>> groups_;
    std::vector<Group*> singleGroups_;                // by index: the group of AllOf(index)
    std::vector<std::vector<Group*>> groupsByIndex_;  // by index: every group that watches it
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

template <class E>
class ReactiveBuilder;

// A context whose entities are of class E.
template <class E>
class Context : public ContextBase {
  public:
    E& createEntity() { return static_cast<E&>(createEntityBase()); }
    GroupOf<E> getGroup(const Matcher& matcher) {
        return GroupOf<E>(ContextBase::getGroup(matcher));
    }
    // A snapshot of the live entities in creation order.
    std::vector<E*> getEntities() const {
        std::vector<E*> out;
        for (Entity* entity : entitiesBase()) out.push_back(static_cast<E*>(entity));
        return out;
    }

    // Builders of reactive systems from functions; see reactive_builder.h.
    ReactiveBuilder<E> onAdded(const Matcher& matcher);
    ReactiveBuilder<E> onRemoved(const Matcher& matcher);
    ReactiveBuilder<E> onAddedOrRemoved(const Matcher& matcher);

  protected:
    Context(ContextInfo info, int startCreationIndex)
        : ContextBase(info, startCreationIndex, &makeEntity) {}

  private:
    static std::unique_ptr<Entity> makeEntity() { return std::make_unique<E>(); }
};

}  // namespace velmora::ecs
