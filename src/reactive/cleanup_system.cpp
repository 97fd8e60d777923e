/*
 * One class serves both factories: the index they hand it decides whether a matched entity is
 * destroyed or only loses one component. The group obtained from the context supplies the matches,
 * so a run without any ends at the first test.
 */
#include "reactive/cleanup_system.h"

#include <vector>

namespace velmora::reactive {
namespace {

// The group is copied first: destroying an entity, or removing its component,
// takes it out of the group while the system walks over it.
class CleanupSystem final : public ecs::CleanupSystem {
  public:
    CleanupSystem(std::string name, ecs::ContextBase& context, const ecs::Matcher& component,
                  int removeIndex)
        : name_(std::move(name)), group_(context.getGroup(component)), removeIndex_(removeIndex) {}

    std::string_view name() const override { return name_; }

    void cleanup() override {
        if (group_.empty()) return;
        group_.copyTo(buffer_);
        for (ecs::Entity* entity : buffer_) {
            // The buffer is a snapshot, so each entity is tested again at its turn, and one no
            // longer enabled is skipped.
            if (!entity->isEnabled()) continue;
            if (removeIndex_ < 0) {
                entity->destroy();
            } else if (entity->hasComponent(removeIndex_)) {
                entity->removeComponent(removeIndex_);
            }
        }
        // Drops the pointers, some of them to entities just destroyed, but keeps the capacity for
        // the next run.
        buffer_.clear();
    }

  private:
    std::string name_;
    // Held by reference: the group must outlive this system.
    ecs::Group& group_;
    int removeIndex_;  // -1: destroy the entity
    std::vector<ecs::Entity*> buffer_;
};

}  // namespace

ecs::SystemPtr destroyCleanupSystem(std::string name, ecs::ContextBase& context,
                                    const ecs::Matcher& component) {
    return std::make_unique<CleanupSystem>(std::move(name), context, component, -1);
}

ecs::SystemPtr removeCleanupSystem(std::string name, ecs::ContextBase& context,
                                   const ecs::Matcher& component, int index) {
    return std::make_unique<CleanupSystem>(std::move(name), context, component, index);
}

}  // namespace velmora::reactive
