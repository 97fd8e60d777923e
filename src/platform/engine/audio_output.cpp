/*
 * Stands in for real playback by keeping time: a source notes the clock when a clip starts and
 * works out from the clip's length whether it would still be sounding. The output owns the sources
 * and shares its clock, clip lengths and start counter with them, so it must outlive their use.
 */
#include "platform/engine/audio_output.h"

namespace velmora::engine {

class TimedAudioOutput::Source final : public AudioSource {
  public:
    Source(TimedAudioOutput& output, bool looping) : output_(output), looping_(looping) {}

    // Playing again restarts the time and counts as another start.
    void play(const std::string& clip) override {
        clip_ = clip;
        startedAt_ = output_.clock_();
        playing_ = true;
        ++output_.started_;
    }
    void stop() override { playing_ = false; }
    bool isPlaying() const override {
        if (!playing_) return false;
        if (looping_) return true;
        // A clip of 2.5 seconds started at 10.0 plays until just before 12.5. An unknown clip has
        // length 0 and is over at once.
        const auto found = output_.clipSeconds_.find(clip_);
        const double length = found == output_.clipSeconds_.end() ? 0.0 : found->second;
        return output_.clock_() - startedAt_ < length;
    }
    const std::string& clip() const override { return clip_; }
    void setVolume(float volume) override { volume_ = volume; }
    float volume() const override { return volume_; }

  private:
    TimedAudioOutput& output_;
    bool looping_;
    std::string clip_;
    double startedAt_ = 0.0;
    bool playing_ = false;
    float volume_ = 1.0F;
};

TimedAudioOutput::TimedAudioOutput(Clock clock, std::map<std::string, double> clipSeconds)
    : clock_(std::move(clock)), clipSeconds_(std::move(clipSeconds)) {}

TimedAudioOutput::~TimedAudioOutput() = default;

AudioSource& TimedAudioOutput::addSource(bool looping) {
    const int key = static_cast<int>(sources_.size());
    auto& source = sources_[key];
    source = std::make_unique<Source>(*this, looping);
    return *source;
}

}  // namespace velmora::engine
