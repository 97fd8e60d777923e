/*
 * Builds the text of what() from both strings before they are moved away.
 */
#include "platform/ecs/error.h"

#include <utility>

namespace velmora::ecs {

Error::Error(std::string message, std::string hint)
    : std::runtime_error(message + "\n" + hint),
      message_(std::move(message)),
      hint_(std::move(hint)) {}

}  // namespace velmora::ecs
