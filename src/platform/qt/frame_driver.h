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
    void setFramesPerSecond(int framesPerSecond);
    bool running() const { return timer_.isActive(); }

  private:
    void tick();

    void scheduleNext();

    Frame frame_;
    QTimer timer_;
    QElapsedTimer elapsed_;   // since the last frame
    QElapsedTimer schedule_;  // since start, to place each frame on its slot
    qint64 frameNanos_ = 1'000'000'000 / 60;
    qint64 nextDue_ = 0;
};

}  // namespace velmora::qt
