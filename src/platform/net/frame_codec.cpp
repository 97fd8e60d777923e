/*
 * Writes frames to a byte buffer and cuts them back out of a stream. `feed` first completes the
 * frame held in `partial_`, then passes on whole frames from the input, and last stores the
 * unfinished tail in `partial_`. Both stages rely on `frameLength`, which checks the header and
 * sets `broken_` for good. The body given to `onFrame` is a view that must not be kept after the
 * call.
 */
#include "platform/net/frame_codec.h"

#include <algorithm>

namespace velmora::net {

void appendFrame(std::vector<std::uint8_t>& out, FrameKind kind, Bytes body) {
    // The count includes the kind byte: a body of 3 bytes is written as 4, 0, 0, 0, then the kind
    // and the body, 8 bytes in all.
    const auto count = static_cast<std::uint32_t>(body.size() + 1);
    out.push_back(static_cast<std::uint8_t>(count & 0xFFU));
    out.push_back(static_cast<std::uint8_t>((count >> 8U) & 0xFFU));
    out.push_back(static_cast<std::uint8_t>((count >> 16U) & 0xFFU));
    out.push_back(static_cast<std::uint8_t>((count >> 24U) & 0xFFU));
    out.push_back(static_cast<std::uint8_t>(kind));
    out.insert(out.end(), body.begin(), body.end());
}

std::size_t FrameReader::frameLength(Bytes data) {
    if (data.size() < kFrameHeaderBytes) return 0;
    const std::uint32_t count =
        static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8U) |
        (static_cast<std::uint32_t>(data[2]) << 16U) | (static_cast<std::uint32_t>(data[3]) << 24U);
    const std::uint8_t kind = data[4];
    // Zero is tested before the subtraction, which would wrap. A length past the limit is refused
    // on the header alone, before its body is collected.
    if (count == 0 || count - 1 > maxBody_ || kind > static_cast<std::uint8_t>(FrameKind::Pong)) {
        broken_ = true;
        return 0;
    }
    return 4 + static_cast<std::size_t>(count);
}

bool FrameReader::feed(Bytes data, const OnFrame& onFrame) {
    if (broken_) return false;
    // First finish the frame begun by an earlier piece, copying only what it needs.
    while (!partial_.empty() && !data.empty()) {
        std::size_t need = frameLength(partial_);
        if (broken_) return false;
        // With the header still incomplete, the first goal is its 5 bytes: holding 3, this round
        // takes 2, and the next knows the full length.
        if (need == 0) need = kFrameHeaderBytes;
        const std::size_t take = std::min(need - partial_.size(), data.size());
        // Grown to the frame's length at most, never doubled past it.
        if (partial_.size() + take > partial_.capacity())
            partial_.reserve(
                std::min(need, std::max(partial_.size() + take, partial_.capacity() * 2)));
        partial_.insert(partial_.end(), data.begin(), data.begin() + static_cast<long>(take));
        data = data.subspan(take);
        const std::size_t length = frameLength(partial_);
        if (broken_) return false;
        if (length != 0 && partial_.size() == length) {
            const auto kind = static_cast<FrameKind>(partial_[4]);
            std::vector<std::uint8_t> frame;
            // Empties `partial_` before the callback, while `frame` keeps the bytes alive for it.
            frame.swap(partial_);
            if (!onFrame(kind, Bytes(frame).subspan(kFrameHeaderBytes))) return false;
        }
    }
    // Whole frames straight from the caller's buffer, without a copy.
    while (!data.empty()) {
        const std::size_t length = frameLength(data);
        if (broken_) return false;
        if (length == 0 || length > data.size()) break;
        if (!onFrame(static_cast<FrameKind>(data[4]),
                     data.subspan(kFrameHeaderBytes, length - kFrameHeaderBytes))) {
            return false;
        }
        data = data.subspan(length);
    }
    // By now either `partial_` or `data` is empty, so stored bytes always begin at a frame's
    // start.
    partial_.insert(partial_.end(), data.begin(), data.end());
    return true;
}

}  // namespace velmora::net
