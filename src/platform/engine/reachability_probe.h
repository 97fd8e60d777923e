#pragma once

#include <memory>

namespace velmora::engine {

// A light request that tells whether the backend can be reached. One sent ping
// is answered at some later time or never; its sender decides when it has waited
// long enough. Dropping the ping gives up on it.
class ReachabilityProbe {
  public:
    class Ping {
      public:
        virtual ~Ping() = default;
        virtual bool answered() const = 0;
    };

    virtual ~ReachabilityProbe() = default;
    virtual std::unique_ptr<Ping> send() = 0;
};

// The embedded backend runs inside the game: it always answers, at once.
class EmbeddedBackendProbe final : public ReachabilityProbe {
  public:
    std::unique_ptr<Ping> send() override {
        struct Answered final : Ping {
            bool answered() const override { return true; }
        };
        return std::make_unique<Answered>();
    }
};

}  // namespace velmora::engine
