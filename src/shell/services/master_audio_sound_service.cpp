/*
 * Plays effects on three sources and music on a fourth, all created from one audio output. Named
 * effects and random picks from the card lists go through the private play, which chooses a
 * source; the "won" effect goes to the third source directly. Muting changes volumes and never
 * stops a clip.
 */
#include "shell/services/master_audio_sound_service.h"

#include "platform/engine/audio_output.h"
#include "platform/engine/random.h"

namespace velmora::shell {

using model::SoundClip;

// The switch has no default, so a compiler can warn when a new enumerator lacks a name. A value
// outside the enum falls through to an empty name.
std::string SoundClips::nameOf(SoundClip clip) {
    switch (clip) {
        case SoundClip::click:
            return "click";
        case SoundClip::chips:
            return "chips";
        case SoundClip::shuffle:
            return "shuffle";
        case SoundClip::gameStart:
            return "gameStart";
        case SoundClip::lose:
            return "lose";
        case SoundClip::win:
            return "win";
        case SoundClip::soor:
            return "soor";
        case SoundClip::jack:
            return "jack";
        case SoundClip::button:
            return "button";
        case SoundClip::won:
            return "won";
        case SoundClip::music:
            return "music";
        case SoundClip::notify:
            return "notify";
        case SoundClip::chat:
            return "chat";
        case SoundClip::panelCards:
            return "panelCards";
        case SoundClip::cheer:
            return "cheer";
        case SoundClip::explode:
            return "explode";
        case SoundClip::prize:
            return "prize";
        case SoundClip::good:
            return "good";
    }
    return {};
}

std::vector<std::string> SoundClips::all() const {
    std::vector<std::string> names;
    // Counts from zero to good, so the enumerators must stay without gaps and good must stay last;
    // one added after it would not be listed.
    for (int clip = 0; clip <= static_cast<int>(SoundClip::good); ++clip) {
        names.push_back(nameOf(static_cast<SoundClip>(clip)));
    }
    names.insert(names.end(), cardDrop.begin(), cardDrop.end());
    names.insert(names.end(), cardPlace.begin(), cardPlace.end());
    // With the default music the name is already in the list. A music clip called "theme" would be
    // added next to "music".
    if (music != nameOf(SoundClip::music)) names.push_back(music);
    return names;
}

MasterAudioSoundService::MasterAudioSoundService(engine::AudioOutput& output,
                                                 engine::Random& random, SoundClips clips)
    : output_(output), random_(random), clips_(std::move(clips)) {
    for (auto& source : effects_) source = &output_.addSource(false);
    music_ = &output_.addSource(true);
    // Music starts during construction, so a stored mute setting can only be applied afterwards.
    music_->play(clips_.music);
}

void MasterAudioSoundService::PlaySound(SoundClip clip) {
    play(SoundClips::nameOf(clip));
}

void MasterAudioSoundService::play(const std::string& clip) {
    // The first free of AS1 and AS2; with both busy AS3, which a fourth effect
    // then cuts off.
    engine::AudioSource* source = &AS1();
    if (source->isPlaying()) source = AS2().isPlaying() ? &AS3() : &AS2();
    source->play(clip);
}

void MasterAudioSoundService::MuteSfxSound(bool enable) {
    // The two volumes are separate: lifting this mute leaves a muted music source at zero.
    output_.setMasterVolume(enable ? 0.0F : 1.0F);
}

void MasterAudioSoundService::MuteMusic(bool enable) {
    music_->setVolume(enable ? 0.0F : 1.0F);
}

void MasterAudioSoundService::playOneOf(const std::vector<std::string>& clips) {
    if (clips.empty()) return;
    // The index stays inside the list only if the upper bound is exclusive: four clips give 0 to
    // 3. An empty list has no index to pick, hence the return above.
    const auto pick = random_.range(0, static_cast<std::int32_t>(clips.size()));
    play(clips[static_cast<std::size_t>(pick)]);
}

void MasterAudioSoundService::PlayCardDropSFX() {
    playOneOf(clips_.cardDrop);
}

void MasterAudioSoundService::PlayCardPlaceSFX() {
    playOneOf(clips_.cardPlace);
}

void MasterAudioSoundService::PlayWonByPlayerSFX() {
    // Captures in quick succession sound one "won".
    const std::string won = SoundClips::nameOf(SoundClip::won);
    // The clip is compared too, because play also uses AS3 when the others are busy; a different
    // effect there is replaced by "won".
    if (AS3().isPlaying() && AS3().clip() == won) return;
    AS3().play(won);
}

}  // namespace velmora::shell
