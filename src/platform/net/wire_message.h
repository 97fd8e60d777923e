#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/net/net_types.h"

namespace velmora::net {

// A message type the layer can carry: it writes itself into bytes (false when
// it cannot be written, and then nothing is sent) and reads itself back whole.
template <class M>
concept WireMessage = requires(const M& message, std::vector<std::uint8_t>& out, Bytes in) {
    { message.encode(out) } -> std::same_as<bool>;
    { M::decode(in) } -> std::same_as<std::optional<M>>;
};

}  // namespace velmora::net
