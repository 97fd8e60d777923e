#pragma once

#include <functional>

#include "model/multicast_action.h"

namespace velmora::model {

// Reachability and the hooks of leaving and resuming the app.
class ILifeCycleService {
  public:
    using QuitHandlerId = MulticastAction<>::HandlerId;

    virtual ~ILifeCycleService() = default;

    virtual bool isInternetConnected() const = 0;
    virtual void isInternetConnected(bool value) = 0;
    // Raised when the app is left; every pause counts as leaving.
    virtual MulticastAction<>& OnApplicationQuit() = 0;
    virtual MulticastAction<>& OnApplicationResume() = 0;
    virtual void ApplicationQuit() = 0;
    // An empty action is ignored (id 0).
    virtual QuitHandlerId AddListienerOnApplicationQuit(std::function<void()> action) = 0;
    virtual void RemoveListienerOnApplicationQuit(QuitHandlerId action) = 0;
};

}  // namespace velmora::model
