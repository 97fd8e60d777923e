#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/ecs/component.h"

namespace velmora::ecs {

class ContextBase;

// An entity: one slot per component index of its context. Entities are made,
// destroyed and reused only by their context; the entity classes of the
// contexts add typed accessors and no state.
//
// Holders. Whatever keeps an entity beyond a single call (a group, a collector,
// a reactive system while it runs, a card object) retains it under its own
// identity and releases it later. A destroyed entity is reused only once its last
// holder has let go, so a holder never finds its entity turned into another.
class Entity {
  public:
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() = default;

    ContextBase& context() const { return *context_; }
    // Numbers the entities of a context in the order of their creation; a reset
    // of the context starts again at its first number.
    int creationIndex() const { return creationIndex_; }
    // Grows by one each time the entity is destroyed; a handle compares it.
    std::uint32_t generation() const { return generation_; }
    // False once destroyed.
    bool isEnabled() const { return enabled_; }
    // Grows with every entity the context makes and never starts again, so it
    // orders entities by creation across resets too.
    std::uint64_t creationOrder() const { return serial_; }

    bool hasComponent(int index) const;
    bool hasComponents(std::span<const int> indices) const;
    bool hasAnyComponent(std::span<const int> indices) const;
    int componentCount() const { return count_; }
    // The record at `index`; an error when the entity does not have it.
    const Component& getComponent(int index) const;
    template <class T>
    const T& get(int index) const {
        return static_cast<const T&>(getComponent(index));
    }

    // An error when the entity already has the component, or is destroyed.
    void addComponent(int index, Component& record);
    // Adds when absent. The groups hear a replacement even with equal values.
    void replaceComponent(int index, Component& record);
    // An error when the entity does not have the component, or is destroyed.
    void removeComponent(int index);
    void removeAllComponents();
    // Removes every component, then the entity is gone: its context reuses it
    // once nothing holds it any more.
    void destroy();

    // A record for `index` to fill and then add or replace: a spare one from the
    // context's pool, or a new one.
    template <class T>
    T& createComponent(int index) {
        return static_cast<T&>(takeRecord(index));
    }
    // Writes a flag: nothing when it is already in that state; otherwise adds a
    // pooled or the shared record, or removes it.
    void setFlag(int index, bool value);

    void retain(const void* owner);
    void release(const void* owner);
    bool isRetainedBy(const void* owner) const;
    std::size_t retainCount() const { return owners_.size(); }

    // "Core entity 3 (Credit, CreditListener)".
    std::string text() const;

  protected:
    Entity() = default;

  private:
    friend class ContextBase;
    Component& takeRecord(int index);
    void requireEnabled(const char* action, int index) const;
    std::size_t slotOf(int index) const;

    ContextBase* context_ = nullptr;
    std::vector<Component*> slots_;
    std::vector<const void*> owners_;
    std::uint64_t serial_ = 0;  // creation order across resets; groups sort by it
    std::uint32_t generation_ = 0;
    int creationIndex_ = 0;
    int count_ = 0;
    bool enabled_ = false;
};

// Refers to an entity without holding it: it notices that the entity was
// destroyed (or its context is gone) and then gives nothing. Views and delayed
// actions keep these across a reset of the Game context.
class EntityHandle {
  public:
    EntityHandle() = default;
    explicit EntityHandle(Entity& entity);

    Entity* get() const;
    explicit operator bool() const { return get() != nullptr; }

  private:
    Entity* entity_ = nullptr;
    std::uint32_t generation_ = 0;
    std::weak_ptr<const bool> contextAlive_;
};

template <class E>
class HandleOf {
  public:
    HandleOf() = default;
    explicit HandleOf(E& entity) : handle_(entity) {}

    E* get() const { return static_cast<E*>(handle_.get()); }
    explicit operator bool() const { return get() != nullptr; }

  private:
    EntityHandle handle_;
};

}  // namespace velmora::ecs
