#include "platform/qt/frame_driver.h"

#include <algorithm>

#include "platform/engine/frame_clock.h"

namespace velmora::qt {

namespace {
constexpr qint64 kNanosPerMilli = 1'000'000;
constexpr qint64 kNanosPerSecond = 1'000'000'000;
}  // namespace

FrameDriver::FrameDriver(Frame frame, QObject* parent) : QObject(parent), frame_(std::move(frame)) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    frameNanos_ = kNanosPerSecond / engine::FrameClock::kTargetFramesPerSecond;
    connect(&timer_, &QTimer::timeout, this, &FrameDriver::tick);
}

void FrameDriver::setFramesPerSecond(int framesPerSecond) {
    if (framesPerSecond > 0) frameNanos_ = kNanosPerSecond / framesPerSecond;
}

void FrameDriver::start() {
    elapsed_.start();
    schedule_.start();
    nextDue_ = frameNanos_;
    scheduleNext();
}

void FrameDriver::stop() {
    timer_.stop();
}

void FrameDriver::scheduleNext() {
    // Frames sit on fixed slots of 1/60 s from the start, so the rate is a true
    // 60 a second however the milliseconds of the timer round.
    const qint64 now = schedule_.nsecsElapsed();
    if (nextDue_ < now) nextDue_ = now;  // fell behind: no burst of frames to catch up
    timer_.start(static_cast<int>(std::max<qint64>(0, (nextDue_ - now) / kNanosPerMilli)));
}

void FrameDriver::tick() {
    const double seconds = static_cast<double>(elapsed_.nsecsElapsed()) / 1e9;
    elapsed_.restart();
    nextDue_ += frameNanos_;
    frame_(seconds);
    scheduleNext();
}

}  // namespace velmora::qt
