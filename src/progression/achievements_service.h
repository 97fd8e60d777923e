#pragma once

#include <functional>
#include <set>
#include <vector>

namespace velmora::model {
class Contexts;
}
namespace velmora::progression {

struct ProgressionEnv;

// The achievements of one installation: which are earned, the award that every
// rule ends in, and the listeners that show them (the grid and its popup).
class AchievementsService {
  public:
    // Told of every tile change: `announce` is false for a silent mark (at
    // start and for the rating achievement).
    using Listener = std::function<void(int id, bool announce)>;

    // The award: stores the key first, marks the tile, logs the event, and
    // grants the avatar of those that carry one.
    void UpdateProgressedAchievement(int achID, const std::function<void()>& prefsAction);
    // Marks earned, silently, every achievement whose key is stored.
    void LoadEarned();

    bool isEarned(int id) const { return earned_.count(id) != 0; }
    // The tiles in grid order: earned first, each group in catalogue order.
    std::vector<int> sortedIds() const;

    void setListener(Listener listener) { listener_ = std::move(listener); }
    // Plays the interface's win particles; each announced mark plays them, and
    // the celebrated achievements once more.
    void setCelebration(std::function<void()> celebrate) { celebrate_ = std::move(celebrate); }
    // The world and environment; set when the feature is built.
    void bind(model::Contexts& contexts, ProgressionEnv& env) {
        contexts_ = &contexts;
        env_ = &env;
    }

  private:
    void mark(int id, bool announce);

    model::Contexts* contexts_ = nullptr;
    ProgressionEnv* env_ = nullptr;
    std::set<int> earned_;
    Listener listener_;
    std::function<void()> celebrate_;
};

}  // namespace velmora::progression
