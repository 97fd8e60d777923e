/*
 * Fades the title in at the start and, on a tap, updates the count label and punches the button,
 * with tweens bound to this view's lifetime.
 */
#include "app/welcome_view.h"

#include "platform/qt/item_tweens.h"
#include "platform/qt/scene_host.h"

namespace velmora::app {

namespace {
constexpr float kTitleFadeSeconds = 0.6F;
constexpr float kPunchSeconds = 0.3F;
}  // namespace

void WelcomeView::started() {
    qt::ItemTweens tweens(host()->engine().tweens(), lifetime());
    // The fade to 1.0 needs this start at zero.
    title_->setOpacity(0.0);
    tweens.fade(title_, 1.0F, kTitleFadeSeconds);
}

void WelcomeView::tap() {
    ++taps_;
    counter_->setProperty("text", QString::number(taps_));
    qt::ItemTweens tweens(host()->engine().tweens(), lifetime());
    tweens.punchScale(button_, 0.12F, kPunchSeconds, 6);
}

}  // namespace velmora::app
