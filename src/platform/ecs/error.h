#pragma once

#include <stdexcept>
#include <string>

namespace velmora::ecs {

// The framework's one error: what went wrong, and what to do about it. The text
// that what() returns is the message, a line break and the hint.
class Error : public std::runtime_error {
  public:
    Error(std::string message, std::string hint);

    const std::string& message() const { return message_; }
    const std::string& hint() const { return hint_; }

  private:
    std::string message_;
    std::string hint_;
};

}  // namespace velmora::ecs
