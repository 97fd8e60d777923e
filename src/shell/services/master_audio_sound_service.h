#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/services/sound_service.h"

namespace velmora::engine {
class AudioOutput;
class AudioSource;
class Random;
}  // namespace velmora::engine

namespace velmora::shell {

// The clips of the scene, by the names of the game's sound resources.
struct SoundClips {
    std::vector<std::string> cardDrop = {"cardDrop_0", "cardDrop_1", "cardDrop_2", "cardDrop_3"};
    std::vector<std::string> cardPlace = {"cardPlace_0", "cardPlace_1", "cardPlace_2",
                                          "cardPlace_3"};
    std::string music = "music";

    // The resource name of a named clip.
    static std::string nameOf(model::SoundClip clip);
    // Every clip the game plays, for loading.
    std::vector<std::string> all() const;
};

// All sound of the game: three effect sources, so that at most three effects
// sound together, and a music source that plays its own clip. The master volume
// governs everything, the music too.
class MasterAudioSoundService final : public model::ISoundService {
  public:
    MasterAudioSoundService(engine::AudioOutput& output, engine::Random& random,
                            SoundClips clips = {});

    void PlaySound(model::SoundClip clip) override;
    void MuteSfxSound(bool enable) override;
    void MuteMusic(bool enable) override;
    void PlayCardDropSFX() override;
    void PlayCardPlaceSFX() override;
    void PlayWonByPlayerSFX() override;

    engine::AudioSource& AS1() { return *effects_[0]; }
    engine::AudioSource& AS2() { return *effects_[1]; }
    engine::AudioSource& AS3() { return *effects_[2]; }
    engine::AudioSource& musicAS() { return *music_; }

  private:
    void play(const std::string& clip);
    void playOneOf(const std::vector<std::string>& clips);

    engine::AudioOutput& output_;
    engine::Random& random_;
    SoundClips clips_;
    std::array<engine::AudioSource*, 3> effects_{};
    engine::AudioSource* music_ = nullptr;
};

}  // namespace velmora::shell
