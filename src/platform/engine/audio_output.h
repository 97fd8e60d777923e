#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace velmora::engine {

// One source of sound: it plays one clip at a time. Starting a clip cuts off
// what the source played. Whether it is playing is known from the clip's length
// and the time it started, so the answer is the same with or without a device.
class AudioSource {
  public:
    virtual ~AudioSource() = default;

    // Sets `clip` on the source and starts it from the beginning.
    virtual void play(const std::string& clip) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // The clip last set, or empty.
    virtual const std::string& clip() const = 0;
    // The source's own volume, from 0 to 1, under the master volume.
    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;
};

// The sound output of one running app: sources and a master volume that governs
// all of them.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // A source owned by the output; `looping` sources start again at their end.
    virtual AudioSource& addSource(bool looping) = 0;
    virtual void setMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;
};

// Sources timed by clip length on a clock, without a device: what the game has
// where there is no sound card, and what tests listen to.
class TimedAudioOutput : public AudioOutput {
  public:
    using Clock = std::function<double()>;  // seconds

    // `clipSeconds` gives each known clip's length; an unknown clip lasts 0 s.
    TimedAudioOutput(Clock clock, std::map<std::string, double> clipSeconds);
    ~TimedAudioOutput() override;

    AudioSource& addSource(bool looping) override;
    void setMasterVolume(float volume) override { masterVolume_ = volume; }
    float masterVolume() const override { return masterVolume_; }

    // How many clips were started on all sources so far.
    int started() const { return started_; }

  private:
    class Source;

    Clock clock_;
    std::map<std::string, double> clipSeconds_;
    std::map<int, std::unique_ptr<Source>> sources_;
    float masterVolume_ = 1.0F;
    int started_ = 0;
};

}  // namespace velmora::engine
