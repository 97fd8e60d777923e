/*
 * Animates a tapped button and hides controls according to the current market. Both views prepare
 * in started(): the button stores its resting scale and connects to the item's tap, while the
 * market view registers as a listener and applies the present value at once.
 */
#include "shell/views/my_custom_button.h"

#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "model/meta_components.h"
#include "model/services/sound_service.h"
#include "platform/qt/scene_objects.h"

namespace velmora::shell {

void MyCustomButton::started() {
    if (item() == nullptr) return;
    // A resting scale of 0 would make each press restore an invisible button, so it is taken as 1.
    defaultScale_ = item()->scale() == 0.0 ? 1.0 : item()->scale();
    connect(item(), SIGNAL(tapped()), this, SLOT(Pressed()));
}

void MyCustomButton::Pressed() {
    if (item() == nullptr || host() == nullptr) return;
    engine().tweens().cancel(punch_);
    // Start from rest even if the cancelled punch stopped midway, or quick taps would add up.
    item()->setScale(defaultScale_);
    QQuickItem* button = item();
    const qreal rest = defaultScale_;
    punch_ = tweens().punchScale(button, static_cast<float>(pressedAmount_), kPunchSeconds,
                                 kVibrato, 1.0F, [button, rest] { button->setScale(rest); });
    if (hasWorld() && contexts().meta.hasSoundService()) {
        contexts().meta.soundService().Service->PlaySound(model::SoundClip::click);
    }
    if (sendsEvent_)
        engine().analytics().logEvent("view_item", {{button->objectName().toStdString(), "1"}});
}

void CurrentMarketView::started() {
    auto* entity = contexts().core.currentMarketEntity();
    if (entity == nullptr) return;
    entity->AddCurrentMarketListener(this);
    // A control first shown after the first frame has missed the store's event.
    OnCurrentMarket(*entity, entity->currentMarket().Market);
}

void CurrentMarketView::OnCurrentMarket(core_state::CoreEntity& /*entity*/,
                                        core_state::CurrentMarketEnum Market) {
    // With availableOnMarket 2, market 2 hides a type 1 control, and market 3 makes a type 0
    // control transparent and disabled.
    const bool same = static_cast<int>(Market) == availableOnMarket_;
    if (same && prohibitType_ == 1) qt::setActive(item(), false);
    if (!same && prohibitType_ == 0 && item() != nullptr) {
        item()->setOpacity(0.0);
        item()->setEnabled(false);
    }
}

}  // namespace velmora::shell
