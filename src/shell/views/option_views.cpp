/*
 * Keeps the option widgets and the page flags in step with the Core context. When an option view
 * starts, it creates a Core entity and hangs itself on it as listener for its flag being set and
 * removed; from then on those events drive what it shows. The flag views only read the Core flags,
 * while the menu and the friends page write theirs as they are enabled and disabled. The sound and
 * music views also pass their setting on to the sound service, when there is one.
 */
#include "shell/views/option_views.h"

#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "model/meta_components.h"
#include "model/services/ad_handler_service.h"
#include "model/services/sound_service.h"
#include "platform/qt/scene_objects.h"

namespace velmora::shell {

// Both objects are written on every call, so the result does not depend on how the scene left
// them: true turns the first on and the second off, false the reverse.
void FlagSwitchView::show(bool set) {
    qt::setActive(whileSet_, set);
    qt::setActive(whileCleared_, !set);
}

void SmartBotModeView::started() {
    auto& e = contexts().core.createEntity();
    e.AddSmartBotModeListener(this);
    e.AddSmartBotModeRemovedListener(this);
    show(contexts().core.isSmartBotMode());
}

void LocalNotificationAllowedView::started() {
    auto& e = contexts().core.createEntity();
    e.AddLocalNotificationAllowedListener(this);
    e.AddLocalNotificationAllowedRemovedListener(this);
    show(contexts().core.isLocalNotificationAllowed());
}

void CollectorNotificationAllowedView::started() {
    auto& e = contexts().core.createEntity();
    e.AddCollectorNotificationAllowedListener(this);
    e.AddCollectorNotificationAllowedRemovedListener(this);
    show(contexts().core.isCollectorNotificationAllowed());
}

void ChatMuteView::started() {
    auto& e = contexts().core.createEntity();
    e.AddMuteChatListener(this);
    e.AddMuteChatRemovedListener(this);
    show(contexts().core.isMuteChat());
}

void AutoCollectView::started() {
    auto& e = contexts().core.createEntity();
    e.AddAutoCollectModeListener(this);
    e.AddAutoCollectModeRemovedListener(this);
    e.AddAutoCollectHappenedListener(this);
    e.AddMoreThanOneOptionAvailableForAutoCollectListener(this);
    e.AddNoWayForAutoCollectListener(this);
    // Read once, so that the tick and the image agree. The opacity is set directly, without the
    // fade the events use, so the image starts at its proper level: 1.0 when set, 0.4 when clear.
    const bool set = contexts().core.isAutoCollectMode();
    show(set);
    if (mainImage_ != nullptr) mainImage_->setOpacity(set ? 1.0 : 0.4);
}

void AutoCollectView::OnAutoCollectMode(core_state::CoreEntity&) {
    show(true);
    if (mainImage_ != nullptr) tweens().fade(mainImage_, 1.0F, kFadeSeconds);
}

void AutoCollectView::OnAutoCollectModeRemoved(core_state::CoreEntity&) {
    show(false);
    if (mainImage_ != nullptr) tweens().fade(mainImage_, 0.4F, kFadeSeconds);
}

void AutoCollectView::OnAutoCollectHappened(core_state::CoreEntity&) {
    notice(happened_, model::SoundClip::chips, 2.0F);
}

void AutoCollectView::OnMoreThanOneOptionAvailableForAutoCollect(core_state::CoreEntity&) {
    notice(moreThanOne_, model::SoundClip::chat, 3.0F);
}

void AutoCollectView::OnNoWayForAutoCollect(core_state::CoreEntity&) {
    // With no clip the panel opens silently.
    notice(noWay_, std::nullopt, 2.0F);
}

// An unbound panel or a cleared collector notification flag drops the notice before any task
// starts. The flag is read as each notice comes, so a changed option counts from the next notice
// on, while a panel already open still closes after its own wait.
void AutoCollectView::notice(MyCustomPanel* panel, std::optional<model::SoundClip> clip,
                             float seconds) {
    if (panel == nullptr || !contexts().core.isCollectorNotificationAllowed()) return;
    startTask(engine::Task()
                  .call([this, panel, clip] {
                      if (clip && contexts().meta.hasSoundService())
                          contexts().meta.soundService().Service->PlaySound(*clip);
                      panel->OpenPanel();
                  })
                  .wait(seconds)
                  .call([panel] { panel->ClosePanel(); }));
}

// A call without a world returns before the counter, so it does not use up the first showing.
void MenuClass::enabled() {
    if (!hasWorld()) return;
    contexts().core.isOnMainMenu(true);
    engine().log().info("Menu Is Enabled");
    // The old count is compared: the first showing sees 0 and returns, the second sees 1 and goes
    // on to the ad.
    if (showings_++ == 0) return;
    if (auto* ads = host()->find<model::IAdHandlerService>()) ads->ShowBannerAd(kMenuAdDelay);
}

// contexts() dereferences what the host finds, so the world must be checked first here too.
void MenuClass::disabled() {
    if (hasWorld()) contexts().core.isOnMainMenu(false);
}

void FriendsPanelMono::enabled() {
    if (hasWorld()) contexts().core.isOnFriendsPanel(true);
}

void FriendsPanelMono::disabled() {
    if (hasWorld()) contexts().core.isOnFriendsPanel(false);
}

}  // namespace velmora::shell

namespace velmora::shell {

namespace {
// Gives null both when the service component is absent and when its pointer is null, so callers
// need just one test.
model::ISoundService* soundService(model::Contexts& contexts) {
    return contexts.meta.hasSoundService() ? contexts.meta.soundService().Service : nullptr;
}
}  // namespace

void SoundView::started() {
    auto& e = contexts().core.createEntity();
    e.AddSfxSoundEnableListener(this);
    e.AddSfxSoundEnableRemovedListener(this);
}

void SoundView::OnSfxSoundEnable(core_state::CoreEntity&) {
    toggle_->setProperty("isOn", true);
    // The flag means enabled and the service takes muted, so the value is inverted: a set flag
    // passes false, a removed one passes true.
    if (auto* sound = soundService(contexts())) sound->MuteSfxSound(false);
}

void SoundView::OnSfxSoundEnableRemoved(core_state::CoreEntity&) {
    toggle_->setProperty("isOn", false);
    if (auto* sound = soundService(contexts())) sound->MuteSfxSound(true);
}

void MusicView::started() {
    auto& e = contexts().core.createEntity();
    e.AddMusicEnableListener(this);
    e.AddMusicEnableRemovedListener(this);
}

void MusicView::OnMusicEnable(core_state::CoreEntity&) {
    toggle_->setProperty("isOn", true);
    if (auto* sound = soundService(contexts())) sound->MuteMusic(false);
}

void MusicView::OnMusicEnableRemoved(core_state::CoreEntity&) {
    toggle_->setProperty("isOn", false);
    if (auto* sound = soundService(contexts())) sound->MuteMusic(true);
}

}  // namespace velmora::shell
