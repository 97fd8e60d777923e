#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace velmora::backend {

// Expands a gzip or zlib body piece by piece into `out`, never past `limit`
// bytes of it, so a small body that would expand to a huge one is stopped
// after at most `limit` bytes of work.
class BodyInflater {
  public:
    enum class Result { kMore, kEnded, kTooLarge, kBroken };

    BodyInflater();
    ~BodyInflater();
    BodyInflater(BodyInflater&&) noexcept;
    BodyInflater& operator=(BodyInflater&&) noexcept;

    Result feed(std::string_view piece, std::string& out, std::size_t limit);
    bool ended() const { return ended_; }

  private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
    bool ended_ = false;
};

}  // namespace velmora::backend
