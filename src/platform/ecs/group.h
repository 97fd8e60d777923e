#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/ecs/matcher.h"

namespace velmora::ecs {

class Component;
class Entity;

enum class GroupEvent { Added, Removed, AddedOrRemoved };

// Told when an entity enters or leaves a group, and when a component of one of
// its members is replaced (as a removal of the old record and an addition of the
// new one).
class GroupObserver {
  public:
    virtual void onEntityAdded(Entity& entity) = 0;
    virtual void onEntityRemoved(Entity& entity) = 0;

  protected:
    ~GroupObserver() = default;
};

// The live set of a context's entities that meet one matcher, in the order of
// their creation: never by address, so that two phones walking the same group
// visit the same cards in the same order.
class Group {
  public:
    explicit Group(Matcher matcher) : matcher_(std::move(matcher)) {}
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    ~Group();

    const Matcher& matcher() const { return matcher_; }
    std::size_t count() const { return entities_.size(); }
    bool empty() const { return entities_.empty(); }
    bool contains(const Entity& entity) const;
    // The one member; none when empty; an error when there are more.
    Entity* singleEntity() const;
    // The members as they are now. Copy them (copyTo) before changing entities in
    // a way that could change the group.
    std::span<Entity* const> entities() const { return entities_; }
    // Clears `out`, then copies the members into it.
    void copyTo(std::vector<Entity*>& out) const;

    void addObserver(GroupObserver& observer, GroupEvent event);
    void removeObserver(GroupObserver& observer, GroupEvent event);

  private:
    friend class ContextBase;
    // An entity changed at `index`: it joins or leaves as the matcher says.
    void handle(Entity& entity);
    // A member's record at a watched index was replaced.
    void update(Entity& entity);
    void addSilently(Entity& entity);
    void clearSilently();
    std::vector<Entity*>::const_iterator find(const Entity& entity) const;

    Matcher matcher_;
    std::vector<Entity*> entities_;
    std::vector<GroupObserver*> onAdded_;
    std::vector<GroupObserver*> onRemoved_;
};

// A typed view of a group of a context whose entities are of class E.
template <class E>
class GroupOf {
  public:
    explicit GroupOf(Group& group) : group_(&group) {}

    Group& raw() const { return *group_; }
    std::size_t count() const { return group_->count(); }
    bool empty() const { return group_->empty(); }
    bool contains(const E& entity) const { return group_->contains(entity); }
    E* singleEntity() const { return static_cast<E*>(group_->singleEntity()); }
    void copyTo(std::vector<E*>& out) const {
        out.clear();
        for (Entity* entity : group_->entities()) out.push_back(static_cast<E*>(entity));
    }
    // A snapshot; it allocates, so frame-by-frame code keeps a buffer and copyTo.
    std::vector<E*> entities() const {
        std::vector<E*> out;
        copyTo(out);
        return out;
    }

  private:
    Group* group_;
};

}  // namespace velmora::ecs
