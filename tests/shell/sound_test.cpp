/*
 * These tests play sounds through the sound service and check which of its three effect sources
 * holds which clip, and how many clips the timed output has started. The first two call the
 * service directly on an unstarted app. The others go through the feature tree, with settings
 * coming from the preferences and sounds from game entities. Clips last half a second of engine
 * time, so running frames is what frees a source.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell_app.h"

namespace velmora::shell {
namespace {

using model::SoundClip;
using testing::ShellApp;

TEST(SoundTest, EffectsTakeTheFirstFreeSourceAndAFourthCutsOffTheThird) {
    ShellApp app;
    app.sound.PlaySound(SoundClip::click);
    app.sound.PlaySound(SoundClip::chips);
    app.sound.PlaySound(SoundClip::shuffle);
    EXPECT_EQ(app.sound.AS1().clip(), "click");
    EXPECT_EQ(app.sound.AS2().clip(), "chips");
    EXPECT_EQ(app.sound.AS3().clip(), "shuffle");
    app.sound.PlaySound(SoundClip::jack);
    EXPECT_EQ(app.sound.AS3().clip(), "jack");
    EXPECT_EQ(app.sound.AS1().clip(), "click");
    // Once the clips have ended the first source is free again.
    app.frame(40);
    app.sound.PlaySound(SoundClip::win);
    EXPECT_EQ(app.sound.AS1().clip(), "win");
}

// The capture sound uses the third source even while the first is free. A second call while it is
// still sounding starts nothing, so the count rises by 1 and not 2.
TEST(SoundTest, CapturesInQuickSuccessionSoundOneWon) {
    ShellApp app;
    const int before = app.audio.started();
    app.sound.PlayWonByPlayerSFX();
    app.sound.PlayWonByPlayerSFX();
    EXPECT_EQ(app.audio.started() - before, 1);
    EXPECT_EQ(app.sound.AS3().clip(), "won");
    EXPECT_FALSE(app.sound.AS1().isPlaying());
    app.frame(40);
    app.sound.PlayWonByPlayerSFX();
    EXPECT_EQ(app.audio.started() - before, 2);
}

TEST(SoundTest, FirstRunStoresBothSettingsAndMutesNothing) {
    ShellApp app;
    app.start();
    EXPECT_FLOAT_EQ(app.audio.masterVolume(), 1.0F);
    EXPECT_FLOAT_EQ(app.sound.musicAS().volume(), 1.0F);
    EXPECT_TRUE(app.sound.musicAS().isPlaying());
    app.frame();
    EXPECT_EQ(app.engine().preferences().getString("sfxSoundSoduko"), "True");
    EXPECT_EQ(app.engine().preferences().getString("NewMusicEnable"), "True");
}

// Case does not matter for "false", and "0" and "1" are read as off and on. Text that is none of
// these, the empty string included, counts as on.
TEST(SoundTest, StoredSettingsApplyFromTheStartAndAnUnreadableOneCountsAsOn) {
    struct Case {
        const char* sfx;
        const char* music;
        bool sfxOn, musicOn;
    };
    const Case cases[] = {
        {"False", "True", false, true},
        {"false", "FALSE", false, false},
        {"0", "1", false, true},
        {"maybe", "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sfx) + "/" + c.music);
        ShellApp app;
        // Both settings are stored before start(), since the volumes are checked before any frame
        // has run.
        app.engine().preferences().setString("sfxSoundSoduko", c.sfx);
        app.engine().preferences().setString("NewMusicEnable", c.music);
        app.start();
        EXPECT_EQ(app.contexts().core.isSfxSoundEnable(), c.sfxOn);
        EXPECT_EQ(app.contexts().core.isMusicEnable(), c.musicOn);
        // Effects off silences the master output, the music with it.
        EXPECT_FLOAT_EQ(app.audio.masterVolume(), c.sfxOn ? 1.0F : 0.0F);
        EXPECT_FLOAT_EQ(app.sound.musicAS().volume(), c.musicOn ? 1.0F : 0.0F);
        app.frame();
        // The frame writes the setting back in its standard spelling: "0" becomes "False" and
        // "maybe" becomes "True".
        EXPECT_EQ(app.engine().preferences().getString("sfxSoundSoduko"),
                  c.sfxOn ? "True" : "False");
    }
}

TEST(SoundTest, TableEventsPlayOncePerPass) {
    ShellApp app;
    app.start();
    // A frame is run before counting so that sounds belonging to the start-up do not enter the
    // difference.
    app.frame();
    auto& game = app.contexts().game;
    for (int i = 0; i < 3; ++i) game.createEntity().ReplaceWonByPlayer(1);
    game.createEntity().AddEmojiChat(0, 1);
    const int before = app.audio.started();
    app.frame();
    EXPECT_EQ(app.audio.started() - before, 2);  // one won, one chat
    EXPECT_EQ(app.sound.AS3().clip(), "won");
    EXPECT_EQ(app.sound.AS1().clip(), "chat");

    game.createEntity().isSelectedCard(true);
    app.frame();
    // Chat still holds the first source, so the card drop takes the second. Which drop clip is
    // played is left open: rfind from position 0 yields 0 only if the name begins with the prefix.
    EXPECT_EQ(app.sound.AS2().clip().rfind("cardDrop_", 0), 0U);
}

}  // namespace
}  // namespace velmora::shell
