#pragma once

namespace velmora::model {

// The sounds of the game, by role.
enum class SoundClip {
    click,
    chips,
    shuffle,
    gameStart,
    lose,
    win,
    soor,
    jack,
    button,
    won,
    music,
    notify,
    chat,
    panelCards,
    // The New-Year gift's show.
    cheer,
    explode,
    prize,
    good,
};

class ISoundService {
  public:
    virtual ~ISoundService() = default;

    // Plays one clip on an effect source.
    virtual void PlaySound(SoundClip clip) = 0;
    // True silences the effects, false restores them.
    virtual void MuteSfxSound(bool enable) = 0;
    // True silences the music, false restores it.
    virtual void MuteMusic(bool enable) = 0;
    virtual void PlayCardDropSFX() = 0;
    virtual void PlayCardPlaceSFX() = 0;
    virtual void PlayWonByPlayerSFX() = 0;
};

}  // namespace velmora::model
