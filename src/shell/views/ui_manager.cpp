/*
 * Moves the shell between menu and game by fading item groups, and decides which panels open on
 * back and at the first starts. It offers itself to the scene host when created, so that others
 * can find it there. An item is made active before it fades in, and one to be switched off stays
 * active until its fade out has ended.
 */
#include "shell/views/ui_manager.h"

#include "core_state/core_context.h"
#include "platform/qt/scene_objects.h"

namespace velmora::shell {

namespace {
constexpr const char* kFirstStartKey = "1st";
}

void UiManager::created() {
    if (host() != nullptr) host()->provide<UiManager>(*this);
}

void UiManager::started() {
    FirstTimes();
}

void UiManager::TurnOnCanvasGroup(QQuickItem* group) {
    if (group == nullptr) return;
    auto tween = tweens();
    // A fade still running on the group is stopped first, so that it does not work against the new
    // one.
    tween.stop(group);
    qt::setActive(group, true);
    tween.fade(group, 1.0F, kGroupFadeSeconds, engine::Ease::OutQuad);
}

void UiManager::TurnOffCanvasGroup(QQuickItem* group) {
    if (group == nullptr) return;
    tweens().fade(group, 0.0F, kGroupFadeSeconds, engine::Ease::OutQuad,
                  [group] { qt::setActive(group, false); });
}

// Leaves the opacity alone: callers start the fade to 1 themselves.
void UiManager::showMenu() {
    tweens().stop(menu_);
    qt::setActive(menu_, true);
    if (menu_ != nullptr) menu_->setEnabled(true);
}

void UiManager::OnQuitCurrentGame() {
    auto tween = tweens();
    showMenu();
    tween.fade(menu_, 1.0F, kRootFadeSeconds);
    tween.fade(inGame_, 0.0F, kRootFadeSeconds);
}

// The menu is active at once, but its fade in begins only when the group has faded out and the
// other pages are off.
void UiManager::FadeCanvasGroupAndTurnMenu(QQuickItem* group) {
    showMenu();
    if (group == nullptr) return;
    tweens().fade(group, 0.0F, kGroupFadeSeconds, engine::Ease::OutQuad, [this, group] {
        qt::setActive(group, false);
        for (const QVariant& page : possibleOnUis_)
            qt::setActive(qobject_cast<QQuickItem*>(page.value<QObject*>()), false);
        tweens().fade(menu_, 1.0F, kRootFadeSeconds);
    });
}

// The object stays on until the game has faded out, so it does not disappear ahead of it.
void UiManager::FadeIngameAndTurnMenuAndSetObjectOff(QQuickItem* object) {
    auto tween = tweens();
    showMenu();
    tween.fade(menu_, 1.0F, kRootFadeSeconds);
    tween.fade(inGame_, 0.0F, kRootFadeSeconds, engine::Ease::OutQuad,
               [object] { qt::setActive(object, false); });
}

// Takes two calls: the first asks for the banner ad, raises the quit flag and sets the mark, and
// the next one finds the mark and quits.
void UiManager::ExitApp() {
    if (hasWatchedExitAppAd_) {
        host()->quitApp();
        return;
    }
    auto& core = contexts().core;
    core.ReplacePlayBannerAd(0);
    core.isWatchingQuitApp(true);
    hasWatchedExitAppAd_ = true;
}

void UiManager::playHappyParticles() {
    // The method is looked up by name at run time, so the scene object must keep one called
    // "burst".
    if (happyParticles_ != nullptr) QMetaObject::invokeMethod(happyParticles_, "burst");
}

// The choice rests on the flag that MenuClass sets and clears as the menu is shown and hidden.
void UiManager::OnBack() {
    if (!hasWorld()) return;
    if (contexts().core.isOnMainMenu()) {
        exitPanel_->OpenPanel();
    } else {
        quitGamePanel_->OpenPanel();
    }
}

// The patch notes are checked before the first-start key is written. On a fresh start neither key
// exists, so only the tutorial opens; in the reverse order the notes could open along with it.
void UiManager::FirstTimes() {
    auto& prefs = engine().preferences();
    const std::string notesKey = patchNotesKey().toStdString();
    if (!prefs.hasKey(notesKey) && prefs.hasKey(kFirstStartKey)) {
        const auto* manager = gameManager();
        const bool bazaar =
            manager != nullptr && manager->CurrentMarket() == core_state::CurrentMarketEnum::Bazaar;
        // On Bazaar the panel stays shut, yet the key is still written, so the notes count as
        // shown. A missing manager counts as another market.
        if (!bazaar) patchNotes_->OpenPanel();
        prefs.setInt(notesKey, 1);
    }
    if (!prefs.hasKey(kFirstStartKey)) {
        tutorial_->OpenPanel();
        prefs.setInt(kFirstStartKey, 1);
    }
}

}  // namespace velmora::shell

namespace velmora::shell {

void UiManager::TurnOffLoading() {
    if (loading_ != nullptr) TurnOffCanvasGroup(loading_);
}

void UiManager::CloseBluetoothPanel() {
    if (bluetooth_ != nullptr) bluetooth_->ClosePanel();
}

}  // namespace velmora::shell
