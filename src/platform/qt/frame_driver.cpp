#include "platform/qt/frame_driver.h"

#include "platform/engine/frame_clock.h"

namespace velmora::qt {

FrameDriver::FrameDriver(Frame frame, QObject* parent) : QObject(parent), frame_(std::move(frame)) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1000 / engine::FrameClock::kTargetFramesPerSecond);
    connect(&timer_, &QTimer::timeout, this, &FrameDriver::tick);
}

void FrameDriver::start() {
    elapsed_.start();
    timer_.start();
}

void FrameDriver::stop() {
    timer_.stop();
}

void FrameDriver::tick() {
    const double seconds = static_cast<double>(elapsed_.nsecsElapsed()) / 1e9;
    elapsed_.restart();
    frame_(seconds);
}

}  // namespace velmora::qt
