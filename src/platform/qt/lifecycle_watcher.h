#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <functional>

namespace velmora::qt {

// Turns the desktop's window and application states into the phone's pause,
// resume, quit and back key. A minimised window or a suspended application is a
// pause; losing the focus is not.
class LifecycleWatcher : public QObject {
    Q_OBJECT
  public:
    struct Handlers {
        std::function<void()> pause;
        std::function<void()> resume;
        std::function<void()> quit;
        std::function<void()> back;
    };

    LifecycleWatcher(QWindow* window, Handlers handlers, QObject* parent = nullptr);
    bool paused() const { return paused_; }

    // Also used by tests, which have no window manager to minimise a window.
    void setPaused(bool paused);
    void notifyQuit();
    void notifyBack();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool takenByFocusedControl(const QKeyEvent& key) const;

    QPointer<QWindow> window_;
    Handlers handlers_;
    bool paused_ = false;
    bool quit_ = false;
};

}  // namespace velmora::qt
