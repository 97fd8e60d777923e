#include "platform/backend/body_inflater.h"

#include <zlib.h>

#include <array>
#include <stdexcept>

namespace velmora::backend {

namespace {
// Window bits for inflateInit2 that take either a gzip or a zlib header.
constexpr int kGzipOrZlib = MAX_WBITS + 32;
constexpr std::size_t kOutputStep = 4096;
}  // namespace

struct BodyInflater::Stream {
    z_stream z{};
    Stream() {
        if (inflateInit2(&z, kGzipOrZlib) != Z_OK) throw std::runtime_error("inflateInit2 failed");
    }
    ~Stream() { inflateEnd(&z); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
};

BodyInflater::BodyInflater() : stream_(std::make_unique<Stream>()) {}
BodyInflater::~BodyInflater() = default;
BodyInflater::BodyInflater(BodyInflater&&) noexcept = default;
BodyInflater& BodyInflater::operator=(BodyInflater&&) noexcept = default;

BodyInflater::Result BodyInflater::feed(std::string_view piece, std::string& out,
                                        std::size_t limit) {
    if (piece.empty()) return ended_ ? Result::kEnded : Result::kMore;
    // Bytes after the end of the stream are not part of any body we accept.
    if (ended_) return Result::kBroken;
    auto& z = stream_->z;
    // zlib takes a mutable pointer but only reads the input.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast)
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    z.avail_in = static_cast<uInt>(piece.size());
    std::array<char, kOutputStep> chunk{};
    while (z.avail_in > 0) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        const int status = inflate(&z, Z_NO_FLUSH);
        const std::size_t made = chunk.size() - z.avail_out;
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) {
            return Result::kBroken;
        }
        if (out.size() + made > limit) return Result::kTooLarge;
        out.append(chunk.data(), made);
        if (status == Z_STREAM_END) {
            ended_ = true;
            return z.avail_in == 0 ? Result::kEnded : Result::kBroken;
        }
        if (status == Z_BUF_ERROR && made == 0) break;
    }
    return Result::kMore;
}

}  // namespace velmora::backend
