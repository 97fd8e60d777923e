/*
 * Puts avatar and card back pictures on the scene as resource addresses built from ids. Each
 * picture view registers itself as a listener when it starts, then reads the component that may
 * already stand; later changes arrive through its listener method and take the same path through
 * showAvatar or showCardBack to show. BuyAvatarRequestView has no picture and reacts to requests
 * alone.
 */
#include "shell/views/collectible_views.h"

#include <algorithm>

#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "model/meta_components.h"
#include "model/services/avatar_service.h"
#include "model/services/card_back_service.h"
#include "shell/views/ui_manager.h"

namespace velmora::shell {

// An equal address returns early, so pictureChanged goes out for real changes and the scene's
// bindings are not run for nothing.
void CollectiblePictureView::show(QUrl picture) {
    if (picture == picture_) return;
    picture_ = std::move(picture);
    emit pictureChanged();
}

// Without an avatar service listed stays false, which empties the picture just as an unlisted id
// does.
void CollectiblePictureView::showAvatar(int id) {
    auto& meta = contexts().meta;
    bool listed = false;
    if (meta.hasAvatarService()) {
        const auto& avatars = meta.avatarService().instance->AvatarList();
        listed = std::any_of(avatars.begin(), avatars.end(),
                             [id](const model::AvatarItem& item) { return item.id == id; });
    }
    show(listed ? QUrl(QStringLiteral("qrc:/assets/avatars/avatar_%1.svg").arg(id)) : QUrl());
}

// Unlike showAvatar, a missing service or an unlisted index leaves the picture untouched.
void CollectiblePictureView::showCardBack(int index) {
    auto& meta = contexts().meta;
    if (!meta.hasCardBackService()) return;
    const auto& backs = meta.cardBackService().instance->cardBackList();
    const bool listed = std::any_of(backs.begin(), backs.end(), [index](const auto& item) {
        return item.cardbackIndex == index;
    });
    if (listed) show(QUrl(QStringLiteral("qrc:/assets/cards/back_%1.svg").arg(index)));
}

// Each shows what stands already, since the values may be loaded before the
// view starts.
void CurrentAvatarView::started() {
    auto& core = contexts().core;
    core.createEntity().AddCurrentAvatarListener(this);
    if (core.hasCurrentAvatar()) showAvatar(core.currentAvatar().id);
}

void OppenetAvatarView::started() {
    auto& core = contexts().core;
    core.createEntity().AddOpponentAvatarListener(this);
    if (core.hasOpponentAvatar()) showAvatar(core.opponentAvatar().id);
}

void CurrentCardBackView::started() {
    auto& core = contexts().core;
    core.createEntity().AddCurrentCardBackListener(this);
    if (core.hasCurrentCardBack()) showCardBack(core.currentCardBack().cardIndex);
}

void OpponentCardBackView::started() {
    auto& core = contexts().core;
    // The shared entity may be absent. The view then registers no listener, but still shows the
    // card back that stands now.
    if (auto* shared = core.coreAllListenerEntity()) shared->AddOpponentCardBackListener(this);
    if (core.hasOpponentCardBack()) showCardBack(core.opponentCardBack().cardBackIndex);
}

void BuyAvatarRequestView::started() {
    contexts().core.createEntity().AddBuyAvatarRequestListener(this);
}

void BuyAvatarRequestView::OnBuyAvatarRequest(core_state::CoreEntity& /*entity*/, int avatarID) {
    if (auto* ui = host()->find<UiManager>()) ui->TurnOnCanvasGroup(panel_);
    // The id goes to the service even when no UiManager was found to show the panel.
    if (contexts().meta.hasAvatarService())
        contexts().meta.avatarService().instance->currentAvatarRequestID(avatarID);
}

}  // namespace velmora::shell
