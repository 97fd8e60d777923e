/*
 * Carries the backend's state to the scene through two separate views. One registers itself in the
 * shared screens, so that systems can set the player id, end the loading overlay and raise the
 * update prompt. The other listens for title and user data and turns admin messages and bans into
 * texts and panels. Texts are set and signalled before their panel opens, so the panel comes up
 * with the new content.
 */
#include "backend/views/playfab_views.h"

#include "backend/logic/title_rules.h"
#include "core_state/core_components.h"
#include "core_state/date_time_ops.h"
#include "model/game_manager.h"
#include "platform/engine/engine.h"

namespace velmora::backend {

namespace {
constexpr float kLoadingFade = 0.3F;
constexpr float kUpdateFade = 0.1F;

void setVisible(QQuickItem* item, bool visible) {
    if (item != nullptr) item->setVisible(visible);
}
}  // namespace

// Leaves the shared pointer alone if another view has taken the place since.
MyPlayFab::~MyPlayFab() {
    if (hasWorld()) {
        if (BackendScreens* all = screens(); all != nullptr && all->playfab == this)
            all->playfab = nullptr;
    }
}

void MyPlayFab::started() {
    if (BackendScreens* all = screens()) all->playfab = this;
    // Without a game manager the store page stays empty and no change is signalled.
    if (const auto* manager = host()->find<model::GameManager>()) {
        storePage_ = QString::fromStdString(manager->StorePage());
        emit storePageChanged();
    }
}

void MyPlayFab::OpenStorePage() {
    if (auto* manager = host()->find<model::GameManager>()) manager->OpenStorePage();
}

void MyPlayFab::QuitGame() {
    host()->quitApp();
}

void MyPlayFab::showPlayerId(const std::string& id) {
    playerId_ = QString::fromStdString(id);
    emit playerIdChanged();
}

void MyPlayFab::turnOffLoading() {
    if (loading_ == nullptr) return;
    // The overlay is hidden in the fade's end callback, because hiding it at once would cut the
    // fade short.
    tweens().fade(loading_, 0.0F, kLoadingFade, engine::Ease::OutQuad,
                  [item = loading_] { item->setVisible(false); });
}

void MyPlayFab::showUpdateCanvas(bool forced) {
    if (update_ == nullptr) return;
    update_->setVisible(true);
    // Needed for a second showing, since HideUpdateCanvas leaves the canvas disabled.
    update_->setEnabled(true);
    tweens().fade(update_, 1.0F, kUpdateFade);
    setVisible(forced ? forced_ : normal_, true);
}

void MyPlayFab::HideUpdateCanvas() {
    if (update_ == nullptr) return;
    // Disabled before the fade starts, so its buttons take no more taps while it is still visible.
    update_->setEnabled(false);
    tweens().fade(update_, 0.0F, kUpdateFade, engine::Ease::OutQuad,
                  [item = update_] { item->setVisible(false); });
    setVisible(forced_, false);
    setVisible(normal_, false);
}

void PlayfabTitleDataView::started() {
    auto& listener = contexts().core.createEntity();
    listener.AddPlayfabUserDataListener(this);
    listener.AddPlayfabTitleDataListener(this);
}

// The preference under the key holds the last id shown. With 7 stored, a message with id 7 returns
// false, while 8 is stored and shown. Only equality counts, so a lower id is shown too. The global
// and personal messages use different keys, so their ids do not clash.
bool PlayfabTitleDataView::showMessage(const std::string& value, const char* key, QObject* panel,
                                       QString& english, QString& persian) {
    const auto message = readAdminMessage(value);
    if (!message) {
        engine().log().error(std::string("An admin message without \"-\" is ignored (") + key +
                             ")");
        return false;
    }
    auto& prefs = engine().preferences();
    if (message->first == prefs.getInt(key)) return false;
    prefs.setInt(key, message->first);
    // Only one of the two texts is filled and the other is cleared, so an earlier message in the
    // other language does not stay on screen.
    if (looksEnglish(message->second)) {
        english = QString::fromStdString(message->second);
        persian.clear();
    } else {
        persian = QString::fromStdString(withArabicYeh(message->second));
        english.clear();
    }
    emit textsChanged();
    openPanel(panel);
    return true;
}

void PlayfabTitleDataView::OnPlayfabTitleData(core_state::CoreEntity& /*entity*/,
                                              const std::map<std::string, std::string>& value) {
    const auto found = value.find("AdminMessage");
    if (found == value.end()) return;
    showMessage(found->second, "GlobalAdminMessage", globalPanel_, globalEnglish_, globalPersian_);
}

void PlayfabTitleDataView::OnPlayfabUserData(
    core_state::CoreEntity& /*entity*/,
    const std::map<std::string, core_state::UserDataRecord>& value) {
    // An empty value counts as no message and is skipped before parsing. The ban is looked up
    // separately, so one update can bring both.
    if (const auto message = value.find("AdminMessage");
        message != value.end() && !message->second.Value.empty()) {
        showMessage(message->second.Value, "PersonalAdminMessage", personalPanel_, personalEnglish_,
                    personalPersian_);
    }
    if (const auto ban = value.find("Ban"); ban != value.end()) showBan(ban->second.Value);
}

// The first part is the end time and the second the description. Both the end and the current time
// come from the game manager's time service, so without a manager no ban is shown.
void PlayfabTitleDataView::showBan(const std::string& value) {
    const auto parts = splitBan(value);
    if (!parts) {
        engine().log().error("A ban without \"-\" is ignored");
        return;
    }
    const auto* manager = host()->find<model::GameManager>();
    if (manager == nullptr) return;
    const model::PlayfabTimeService& time = manager->TimeService();
    const core_state::TwDateTime end = time.Parse(parts->first);
    const core_state::TwDateTime current = time.GetCurrentTime();
    // A ban that has run out leaves the texts untouched and opens no panel.
    if (!core_state::biggerThan(end, current)) return;
    banDescription_ = QString::fromStdString(withArabicYeh(parts->second));
    banDays_ = QString::number(banDaysLeft(end, current));
    emit textsChanged();
    openPanel(banPanel_);
}

}  // namespace velmora::backend
