/*
 * Steps a Tweener by hand and checks what its tweens write and when they complete. The callbacks
 * that fade() puts in a spec write to the fixture's value and completions, so tests read results
 * there. Time moves only through advance(), so elapsed time is the sum of the steps. The curve
 * test needs no Tweener object and evaluates easing and punch directly.
 */
#include "platform/engine/tweener.h"

#include <gtest/gtest.h>

#include "platform/engine/log.h"

namespace velmora::engine {
namespace {

constexpr float kFrame = 0.125F;  // exact in binary, so sums stay exact

class TweenerTest : public ::testing::Test {
  protected:
    TweenSpec fade(float from, float to, float duration) {
        TweenSpec spec;
        spec.from = {from};
        spec.to = {to};
        spec.duration = duration;
        spec.ease = Ease::Linear;
        spec.apply = [this](const TweenValue& v) { value = v[0]; };
        spec.onComplete = [this] { ++completions; };
        return spec;
    }
    Log log;
    // Takes log in its initializer, so log has to be declared above it: members are built in
    // declaration order.
    Tweener tweener{log};
    Lifetime owner;
    // Outside the 0 to 1 range of most fades here, so an untouched value differs from a written 0.
    float value = -1.0F;
    int completions = 0;
};

TEST_F(TweenerTest, RunsToTheEndAndCompletesOnce) {
    tweener.start(owner, fade(0.0F, 1.0F, 0.5F));
    EXPECT_EQ(value, -1.0F);  // nothing happens inside start()
    tweener.advance(kFrame);
    EXPECT_NEAR(value, 0.25F, 1e-6F);
    // Runs 1.25 further, well past the end at 0.5, so a repeated completion would show in the
    // count.
    for (int i = 0; i < 10; ++i) tweener.advance(kFrame);
    EXPECT_EQ(value, 1.0F);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(tweener.count(), 0U);
}

TEST_F(TweenerTest, ZeroLengthLandsInTheNextFrame) {
    tweener.start(owner, fade(0.0F, 1.0F, 0.0F));
    EXPECT_EQ(completions, 0);
    tweener.advance(kFrame);
    EXPECT_EQ(value, 1.0F);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, CancelStopsWhereItIsOrCompletes) {
    const TweenId a = tweener.start(owner, fade(0.0F, 1.0F, 1.0F));
    tweener.advance(kFrame);
    tweener.cancel(a);
    tweener.advance(kFrame);
    EXPECT_NEAR(value, 0.125F, 1e-6F);
    EXPECT_EQ(completions, 0);

    const TweenId b = tweener.start(owner, fade(0.0F, 1.0F, 1.0F));
    // No frame has run for this tween: the jump from 0.125 to 1 and the completion both come from
    // cancel() itself.
    tweener.cancel(b, true);
    EXPECT_EQ(value, 1.0F);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenerTest, StoppingATargetEndsItsTweensWithoutTheirEndings) {
    int item = 0;
    int other = 0;
    TweenSpec hide = fade(1.0F, 0.0F, 1.0F);
    hide.target = &item;
    TweenSpec elsewhere = fade(0.0F, 1.0F, 0.25F);
    elsewhere.target = &other;
    tweener.start(owner, hide);
    tweener.start(owner, elsewhere);
    tweener.advance(kFrame);
    tweener.cancelTarget(&item);
    for (int i = 0; i < 10; ++i) tweener.advance(kFrame);
    EXPECT_EQ(completions, 1);  // only the other target's tween ended
    EXPECT_EQ(tweener.count(), 0U);
}

TEST_F(TweenerTest, DelayCaptureAndOwner) {
    auto spec = fade(0.0F, 1.0F, 0.25F);
    spec.delay = 0.375F;
    // Stands in for from: without it the halfway value below would be 0.5, not 0.75.
    spec.capture = [] { return TweenValue{0.5F}; };
    tweener.start(owner, spec);
    tweener.advance(kFrame);
    tweener.advance(kFrame);
    EXPECT_EQ(value, -1.0F);
    // Total 0.5, which is 0.125 past the delay and half of the duration: halfway from 0.5 to 1.
    tweener.advance(kFrame * 2.0F);
    EXPECT_NEAR(value, 0.75F, 1e-5F);

    Lifetime gone;
    tweener.start(gone, fade(5.0F, 6.0F, 1.0F));
    gone.end();
    tweener.advance(kFrame);
    EXPECT_NEAR(value, 1.0F, 1e-5F);  // the first tween finished; the orphan wrote nothing
}

TEST(TweenCurves, EasesAndPunchKeepTheirEnds) {
    for (const Ease ease :
         {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
          Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InBack,
          Ease::OutBack, Ease::InOutBack, Ease::OutBounce, Ease::OutElastic}) {
        EXPECT_NEAR(applyEase(ease, 0.0F), 0.0F, 1e-5F);
        EXPECT_NEAR(applyEase(ease, 1.0F), 1.0F, 1e-5F);
    }
    EXPECT_LT(applyEase(Ease::InBack, 0.3F), 0.0F);   // pulls back first
    EXPECT_GT(applyEase(Ease::OutBack, 0.7F), 1.0F);  // overshoots

    TweenSpec punch;
    punch.punch = true;
    punch.from = {1.0F, 1.0F};
    punch.to = {0.3F, 0.3F};
    punch.vibrato = 4;
    // A punch ends back at from, not at to.
    EXPECT_EQ(Tweener::valueAt(punch, 1.0F)[0], 1.0F);
    EXPECT_GT(Tweener::valueAt(punch, 0.1F)[0], 1.0F);
}

}  // namespace
}  // namespace velmora::engine
