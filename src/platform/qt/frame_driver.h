#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace velmora::qt {

// Runs frames at 60 a second from the event loop, each told the real time since
// the last. Tests leave it stopped and step frames by hand.
class FrameDriver : public QObject {
    Q_OBJECT
  public:
    using Frame = std::function<void(double seconds)>;

    explicit FrameDriver(Frame frame, QObject* parent = nullptr);
    void start();
    void stop();
    bool running() const { return timer_.isActive(); }

  private:
    void tick();

    Frame frame_;
    QTimer timer_;
    QElapsedTimer elapsed_;
};

}  // namespace velmora::qt
