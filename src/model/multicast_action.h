#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace velmora::model {

// An event of a service: any number of handlers, called in the order they were
// added. A handler added while the action is being raised is first called the
// next time; one removed meanwhile is not called again.
template <class... Args>
class MulticastAction {
  public:
    using Handler = std::function<void(Args...)>;
    using HandlerId = std::uint64_t;

    // An empty handler is ignored; its id is 0.
    HandlerId add(Handler handler) {
        if (!handler) return 0;
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    MulticastAction& operator+=(Handler handler) {
        add(std::move(handler));
        return *this;
    }
    void remove(HandlerId id) {
        std::erase_if(handlers_, [id](const Entry& entry) { return entry.id == id; });
    }

    void invoke(Args... args) {
        const std::vector<Entry> snapshot = handlers_;
        for (const Entry& entry : snapshot) {
            if (contains(entry.id)) entry.handler(args...);
        }
    }

    bool empty() const { return handlers_.empty(); }
    std::size_t size() const { return handlers_.size(); }

  private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    bool contains(HandlerId id) const {
        for (const Entry& entry : handlers_) {
            if (entry.id == id) return true;
        }
        return false;
    }

    std::vector<Entry> handlers_;
    HandlerId nextId_ = 1;
};

}  // namespace velmora::model
