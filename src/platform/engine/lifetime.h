#pragma once

#include <memory>

namespace velmora::engine {

// What a timed task or tween belongs to. When the owner's Lifetime is destroyed
// (or ended by hand), everything started on its behalf stops without running
// again: a view that goes away takes its animations and delays with it.
class Lifetime {
  public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    Lifetime(Lifetime&&) = default;
    Lifetime& operator=(Lifetime&&) = default;
    ~Lifetime() = default;

    // Stops everything started so far; later starts belong to a fresh lifetime.
    void end() { token_ = std::make_shared<char>(0); }

    class Watch {
      public:
        Watch() = default;
        bool alive() const { return !token_.expired(); }

      private:
        friend class Lifetime;
        explicit Watch(std::weak_ptr<char> token) : token_(std::move(token)) {}
        std::weak_ptr<char> token_;
    };

    Watch watch() const { return Watch(token_); }

  private:
    std::shared_ptr<char> token_;
};

}  // namespace velmora::engine
