#include "shell/views/notice_views.h"

#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "model/game_context.h"
#include "model/game_entity.h"
#include "model/meta_components.h"
#include "model/services/sound_service.h"
#include "model/services/view_service.h"
#include "platform/qt/desktop.h"
#include "platform/qt/scene_objects.h"

namespace velmora::shell {

void PrivacyPolicyView::started() {
    contexts().core.createEntity().AddPlayfabTitleDataListener(this);
    auto& prefs = engine().preferences();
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
    if (auto* shared = sharedCoreOnce()) {
        shared->AddOpponentLeftOnlineMatchListener(this);
        shared->AddYouLeftOnlineMatchListener(this);
    }
}

void DisconnectView::OnGameStart(model::GameEntity& /*entity*/) {
    mine_->ClosePanel();
    opponents_->ClosePanel();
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
    if (value == 0) panel_->ClosePanel();
}

void InternetDisconnectedView::OnInternetDisconnected(core_state::CoreEntity& /*entity*/) {
    qt::setActive(panel_, true);
}

}  // namespace velmora::shell
