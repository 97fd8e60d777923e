#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "platform/net/net_types.h"

namespace velmora::net {

// New connections of each source address: each takes one from its address's
// bucket, which holds `burst` and fills again at `perSecond`; one that finds
// it empty is refused. Only addresses whose buckets are not full are kept.
template <typename Address>
class ConnectRate {
  public:
    ConnectRate(std::size_t perSecond, std::size_t burst)
        : perSecond_(static_cast<double>(perSecond)), burst_(static_cast<double>(burst)) {}

    bool take(const Address& address, Clock::time_point now) {
        if (buckets_.size() >= purgeAt_) purge(now);
        auto [it, added] = buckets_.try_emplace(address, Bucket{burst_, now});
        Bucket& bucket = it->second;
        if (!added) refill(bucket, now);
        if (bucket.tokens < 1.0) return false;
        bucket.tokens -= 1.0;
        return true;
    }

  private:
    struct Bucket {
        double tokens;
        Clock::time_point at;
    };

    void refill(Bucket& bucket, Clock::time_point now) const {
        const double seconds = std::chrono::duration<double>(now - bucket.at).count();
        bucket.tokens = std::min(burst_, bucket.tokens + seconds * perSecond_);
        bucket.at = now;
    }
    // Forgets the buckets that are full again; the next look comes when as
    // many more are kept, so the work stays in step with the connections.
    void purge(Clock::time_point now) {
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            refill(it->second, now);
            it = it->second.tokens >= burst_ ? buckets_.erase(it) : std::next(it);
        }
        purgeAt_ = std::max<std::size_t>(kFirstPurge, 2 * buckets_.size());
    }

    static constexpr std::size_t kFirstPurge = 1024;
    double perSecond_;
    double burst_;
    std::unordered_map<Address, Bucket> buckets_;
    std::size_t purgeAt_ = kFirstPurge;
};

}  // namespace velmora::net
