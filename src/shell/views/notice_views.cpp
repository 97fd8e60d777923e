/*
 * Turns events of the core and game contexts into notices: panels that open and close, a counter,
 * a reward animation and a passing warning. The views register themselves on context entities and
 * then wait for their callbacks; most do so when started, while the disconnect view does it in
 * CreateListener. Preferences carry two facts from one run to the next, the known policy address
 * and whether the reward animation has played. Sound and ads are optional services, looked up at
 * the moment of use.
 */
#include "shell/views/notice_views.h"

#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "model/game_context.h"
#include "model/game_entity.h"
#include "model/meta_components.h"
#include "model/services/ad_handler_service.h"
#include "model/services/sound_service.h"
#include "model/services/view_service.h"
#include "platform/qt/desktop.h"
#include "platform/qt/scene_objects.h"
#include "platform/qt/shaped_text.h"
#include "shell/text/text_reader.h"

namespace velmora::shell {

void PrivacyPolicyView::started() {
    contexts().core.createEntity().AddPlayfabTitleDataListener(this);
    auto& prefs = engine().preferences();
    // The stored address doubles as the sign that the notice is known. This view writes it when
    // title data arrives, not when the panel opens.
    if (!prefs.hasKey(kKey)) {
        panel_->OpenPanel();
    } else {
        ppUrl_ = QString::fromStdString(prefs.getString(kKey));
        emit ppUrlChanged();
    }
}

void PrivacyPolicyView::OnPlayfabTitleData(core_state::CoreEntity& /*entity*/,
                                           const std::map<std::string, std::string>& value) {
    const auto found = value.find(kKey);
    if (found == value.end()) return;
    const QString address = QString::fromStdString(found->second);
    // Compare before ppUrl_ is overwritten, or a changed address could not be noticed. An equal
    // address opens nothing and is merely stored again.
    if (address != ppUrl_) panel_->OpenPanel();
    ppUrl_ = address;
    emit ppUrlChanged();
    engine().preferences().setString(kKey, found->second);
}

void PrivacyPolicyView::OnOpenPrivacyPolicyClicked() {
    qt::openWebPage(ppUrl_, engine().log());
}

void DisconnectView::CreateListener() {
    contexts().game.createEntity().AddGameStartListener(this);
    // On null the two online listeners are skipped this time; the game start listener above is
    // added on every call.
    if (auto* shared = sharedCoreOnce()) {
        shared->AddOpponentLeftOnlineMatchListener(this);
        shared->AddYouLeftOnlineMatchListener(this);
    }
}

void DisconnectView::OnGameStart(model::GameEntity& /*entity*/) {
    mine_->ClosePanel();
    opponents_->ClosePanel();
}

void DisconnectView::ShowAbandonPenalty() {
    // The penalty opens over the notice, which stays: its button is the way
    // back to the menu once the penalty is closed.
    auto& core = contexts().core;
    // Cleared first, so that setting it is a change even if it was still true from an earlier
    // penalty.
    core.isYouGotAbandon(false);
    core.isYouGotAbandon(true);
}

void YouGotAbandonedView::started() {
    auto& e = contexts().core.createEntity();
    e.AddYouGotAbandonListener(this);
    e.AddAbandonListener(this);
}

void YouGotAbandonedView::OnYouGotAbandon(core_state::CoreEntity& /*entity*/) {
    panel_->OpenPanel();
    if (contexts().meta.hasSoundService())
        contexts().meta.soundService().Service->PlaySound(model::SoundClip::notify);
}

void YouGotAbandonedView::OnAbandon(core_state::CoreEntity& /*entity*/, int value) {
    // A counter going from 2 to 1 leaves the panel open; the next step, to 0, closes it.
    if (value == 0) panel_->ClosePanel();
}

void YouGotAbandonedView::WatchAbandonVideo() {
    // Without an ad service the tap does nothing. The panel is not closed here but in OnAbandon,
    // when the counter reaches 0.
    if (auto* ads = host()->find<model::IAdHandlerService>()) ads->ShowAbandonVideo();
}

void InternetDisconnectedView::OnInternetDisconnected(core_state::CoreEntity& /*entity*/) {
    qt::setActive(panel_, true);
}

}  // namespace velmora::shell

namespace velmora::shell {

namespace {
// Saved on the device: under a different key, the animation would play once more for players who
// have seen it.
constexpr const char* kRateAnimationKey = "rateAvatarAnimation";
constexpr const char* kVoteText = "رای به بازی";
constexpr float kRateMoveSeconds = 0.5F;
constexpr float kWarningFadeSeconds = 0.3F;
constexpr float kWarningSeconds = 3.0F;
}  // namespace

QPointF RatePanelView::placeOf(QQuickItem* to) const {
    // Tweens move the avatar in its parent's coordinates, so the target is mapped there. The task
    // calls this as each flight begins, and so uses the target's place at that moment.
    QQuickItem* parent = avatar_->parentItem();
    return parent->mapFromItem(to->parentItem(), to->position());
}

void RatePanelView::OnAlreadyRewardedFromRate(core_state::CoreEntity& /*entity*/) {
    auto& prefs = engine().preferences();
    if (prefs.hasKey(kRateAnimationKey)) {
        qt::setActive(avatar_, false);
        qt::setShapedText(text_, QString::fromStdString(convertToPersian(kVoteText)));
        rewarded_ = true;
        emit rewardedChanged();
        return;
    }
    // Marked before the flight, so one cut short by leaving the game is not repeated. Only the
    // key's presence is tested, not its value.
    prefs.setInt(kRateAnimationKey, 1);
    QQuickItem* avatar = avatar_;
    // The steps start at 0.5 s (to the middle), 3.0 s (down and fading) and 3.7 s (the new avatar
    // is set). The waits include the length of the tweens before them, so changing
    // kRateMoveSeconds keeps the order intact.
    startTask(engine::Task()
                  .wait(0.5F)
                  .call([this, avatar] {
                      // Lifts the portrait over its siblings, which it would otherwise slide
                      // behind while growing to double size.
                      avatar->setZ(10);
                      auto tween = tweens();
                      tween.move(avatar, placeOf(mid_), kRateMoveSeconds);
                      tween.scale(avatar, 2.0F, kRateMoveSeconds);
                      tween.rotate(avatar, static_cast<float>(mid_->rotation()), kRateMoveSeconds);
                  })
                  .wait(kRateMoveSeconds + 2.0F)
                  .call([this, avatar] {
                      auto tween = tweens();
                      tween.move(avatar, placeOf(bot_), kRateMoveSeconds);
                      tween.fade(avatar, 0.0F, kRateMoveSeconds, engine::Ease::OutQuad,
                                 [avatar] { qt::setActive(avatar, false); });
                  })
                  .wait(kRateMoveSeconds + 0.2F)
                  .call([this] {
                      contexts().core.ReplaceCurrentAvatar(kRateAvatar);
                      rewarded_ = true;
                      emit rewardedChanged();
                  }));
}

void AbandonView::OnAbandon(core_state::CoreEntity& /*entity*/, int value) {
    if (contexts().meta.hasSoundService())
        contexts().meta.soundService().Service->PlaySound(model::SoundClip::chips);
    qt::setShapedText(text_, QString::fromStdString(convertToPersian(std::to_string(value))));
    // The text changes at once but the colour takes a second: 0 turns white, 1 turns red.
    tweens().colour(text_, "color", value <= 0 ? QColor(Qt::white) : QColor(Qt::red), 1.0F);
}

void VidAlreadyBeingDownloadedView::started() {
    auto& e = contexts().core.createEntity();
    e.AddAdAlreadyBeinDownloadedListener(this);
    e.AddVideoAdAlreadyBeingDownloadedListener(this);
    e.AddNoVideoAvailableListener(this);
}

void VidAlreadyBeingDownloadedView::warn() {
    // A pending warning would otherwise hide the new one too early. On the first call the id is
    // still the default one, which stop has to accept.
    engine().tasks().stop(warning_);
    QQuickItem* group = group_;
    // Fades in for 0.3 s, stays 3 s, and is gone after 3.6 s. A second warning at 2 s starts the
    // count again, so the group then goes at 5.6 s.
    warning_ =
        startTask(engine::Task()
                      .call([this, group] {
                          tweens().stop(group);  // the last warning's fade-out
                          qt::setActive(group, true);
                          tweens().fade(group, 1.0F, kWarningFadeSeconds);
                      })
                      .wait(kWarningFadeSeconds + kWarningSeconds)
                      .call([this, group] {
                          tweens().fade(group, 0.0F, kWarningFadeSeconds, engine::Ease::OutQuad,
                                        [group] { qt::setActive(group, false); });
                      }));
}

}  // namespace velmora::shell
