#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/engine.h"

class QQmlEngine;

namespace velmora::qt {

class SceneBehaviour;

// The bridge between one phone's engine and its scene. Behaviours declared in
// QML find it through their QML engine, register here, and are started at the
// beginning of the first frame in which they are active, before any game work.
class SceneHost : public QObject {
    Q_OBJECT
  public:
    SceneHost(engine::Engine& engine, QQmlEngine& qml);
    ~SceneHost() override;

    // The host of the phone whose scene `object` belongs to; null outside a scene.
    static SceneHost* of(const QObject* object);

    engine::Engine& engine() { return engine_; }

    // What the app hands its scene: the world, the start-up object and the
    // like, found by type. The layers above name the types; this one keeps
    // only the addresses.
    template <typename T>
    void provide(T& object) {
        provided_[std::type_index(typeid(T))] = &object;
    }
    template <typename T>
    T* find() const {
        const auto found = provided_.find(std::type_index(typeid(T)));
        return found == provided_.end() ? nullptr : static_cast<T*>(found->second);
    }

    // Told of the scene's start-up object when the scene has made it, so the
    // app can start it before any other behaviour.
    void setStartUpHandler(std::function<void(QObject*)> handler) { startUp_ = std::move(handler); }
    void announceStartUp(QObject* startUpObject) {
        if (startUp_) startUp_(startUpObject);
    }

    // Ends the app, as the exit confirmation does.
    void setQuitHandler(std::function<void()> handler) { quit_ = std::move(handler); }
    void quitApp() {
        if (quit_) quit_();
    }

    void enlist(SceneBehaviour* behaviour);
    void forget(SceneBehaviour* behaviour);
    // Told by a waiting behaviour that it has become active.
    void markReady(SceneBehaviour* behaviour);
    // Starts every behaviour that is active and not started yet, in the order
    // they were enlisted; run at the start of each frame.
    void startPending();
    std::size_t waitingToStart() const { return pending_.size(); }

  private:
    engine::Engine& engine_;
    QPointer<QQmlEngine> qml_;
    // Behaviours not started yet, by the order of their enlisting. Most wait
    // hidden for many frames: only those that said they became active since
    // are looked at in a frame.
    std::map<std::uint64_t, SceneBehaviour*> pending_;
    std::set<std::uint64_t> ready_;
    std::uint64_t nextOrder_ = 0;
    std::unordered_map<std::type_index, void*> provided_;
    std::function<void(QObject*)> startUp_;
    std::function<void()> quit_;
};

}  // namespace velmora::qt
