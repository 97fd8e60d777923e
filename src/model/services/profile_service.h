#pragma once

namespace velmora::model {

// The profile service has no operations of its own; it is registered so that
// every service of the start-up object is in the registry.
class IProfileService {
  public:
    virtual ~IProfileService() = default;
};

}  // namespace velmora::model
