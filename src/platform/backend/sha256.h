#pragma once

#include <string>
#include <string_view>

namespace velmora::backend {

// SHA-256 of `bytes`, as 64 lower-case hex digits. Device ids and session
// tickets are stored only in this form: they are credentials, and a copy of the
// database must not let anyone sign in as a player.
std::string sha256Hex(std::string_view bytes);

}  // namespace velmora::backend
