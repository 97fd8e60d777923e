#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace velmora::ecs {

class ContextBase;

// The base of every component record. A record is a value: once an entity holds
// it nobody writes its fields, and every change is a new record from the pool.
// Records belong to their context's pools and are never freed while the context
// lives, so a reference to one stays valid memory even after it has left its
// entity; a record that an event system is still delivering is pinned, so that
// the pool does not hand it out again before the delivery is over.
class Component {
  public:
    Component() = default;
    // Copying a record copies its fields, never its place in a pool.
    Component(const Component&) {}
    Component& operator=(const Component&) { return *this; }
    virtual ~Component() = default;

  private:
    friend class ContextBase;
    friend class RecordPin;
    int pins_ = 0;
    bool parked_ = false;  // left its entity while pinned; goes to the pool on the last unpin
};

// What a context knows of the component at one index.
struct ComponentType {
    std::string_view className;
    std::unique_ptr<Component> (*make)();
    bool isFlag;
};

template <class T>
std::unique_ptr<Component> makeComponent() {
    return std::make_unique<T>();
}

// A context's description: its name and, in index order, the names and the types
// of its components.
struct ContextInfo {
    std::string_view name;
    std::span<const std::string_view> componentNames;
    std::span<const ComponentType> componentTypes;
};

// Keeps a record out of the pool while it is read: a listener may replace the
// component it is told about, and the next listener must still be given the
// values that the event was raised with.
class RecordPin {
  public:
    RecordPin(ContextBase& context, int index, const Component& record);
    RecordPin(const RecordPin&) = delete;
    RecordPin& operator=(const RecordPin&) = delete;
    ~RecordPin();

  private:
    ContextBase& context_;
    int index_;
    Component& record_;
};

}  // namespace velmora::ecs
