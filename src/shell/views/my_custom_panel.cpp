/*
 * Opens and closes a panel by tweening its scale, opacity or position. For scale and move, the
 * backdrop appears after the panel has arrived and goes before the panel leaves, so the steps are
 * chained through completion callbacks. Tween ids are collected along the way, and the next
 * opening or closing cancels them before starting its own. The open flag changes when an animation
 * begins, while closeFinish marks the end of a closing.
 */
#include "shell/views/my_custom_panel.h"

namespace velmora::shell {

namespace {
// Narrows to the float the tween calls take and converts no unit, which is why it also serves for
// the backdrop's opacity.
float seconds(qreal value) {
    return static_cast<float>(value);
}
}  // namespace

void MyCustomPanel::started() {
    if (blackImage_ != nullptr) blackImage_->setOpacity(0.0);
    if (hideOnStart_) ClosePanel(true);
    if (positionToZeroOnStart_ && panel() != nullptr) panel()->setPosition(QPointF(0, 0));
}

void MyCustomPanel::stopRunning() {
    // Nothing removes an id when its tween ends, so the list can hold finished ones and cancel has
    // to accept them.
    for (const auto id : running_) engine().tweens().cancel(id);
    running_.clear();
}

void MyCustomPanel::OpenPanel() {
    if (panel() == nullptr || host() == nullptr) return;
    stopRunning();
    // Sent before isOpen_ changes: a handler that reads isOpen here still gets the old value.
    emit openStarted();
    isOpen_ = true;
    emit isOpenChanged();
    auto tween = tweens();
    QQuickItem* backdrop = blackImage_;
    const float alpha = seconds(blackImageTransparency_);
    // closeFinish may have hidden the panel, so it must be made visible again or the animation
    // would run unseen.
    panel()->setVisible(true);
    switch (openAnimation_) {
        case Opening::Scale:
            track(tween.scale(panel(), 1.0F, seconds(openTime_), engine::Ease::OutQuad,
                              [this, backdrop, alpha] {
                                  if (backdrop == nullptr) return;
                                  backdrop->setVisible(true);
                                  // Tracked as well, so that a close during the backdrop's fade
                                  // can stop it.
                                  track(tweens().fade(backdrop, alpha, kBackdropSeconds));
                              }));
            break;
        case Opening::Fade:
            if (canvasGroup_ != nullptr) track(tween.fade(canvasGroup_, 1.0F, seconds(openTime_)));
            break;
        case Opening::Move:
            if (movingIn_ != nullptr) {
                // The marker's position is relative to its own parent, but the panel moves in the
                // coordinates of another. If the marker's parent lies at x 100 inside the panel's
                // parent, a marker at x 20 gives the target 120. Both items therefore need a
                // parent.
                const QPointF target = panel()->parentItem()->mapFromItem(movingIn_->parentItem(),
                                                                          movingIn_->position());
                track(tween.move(panel(), target, seconds(openTime_), openingEase_,
                                 [this, backdrop, alpha] {
                                     if (backdrop == nullptr) return;
                                     backdrop->setVisible(true);
                                     // Start from transparent, whatever opacity the backdrop was
                                     // left with.
                                     backdrop->setOpacity(0.0);
                                     track(tweens().fade(backdrop, alpha, kBackdropSeconds));
                                 }));
            }
            break;
    }
    if (sendsBannerEvent_) {
        const auto* banner = host()->find<CurrentStandardBanner>();
        // Calling an empty std::function throws, so both the banner and its function are tested.
        // If either is missing, the event is still logged, with no product name.
        const std::string product =
            banner != nullptr && banner->productName ? banner->productName() : std::string();
        engine().analytics().logEvent("StandardBannerShown: " + product);
    }
}

void MyCustomPanel::ClosePanel(bool immediate) {
    if (panel() == nullptr || host() == nullptr) return;
    stopRunning();
    isOpen_ = false;
    emit isOpenChanged();
    const float backdropTime = immediate ? 0.0F : kBackdropSeconds;
    QQuickItem* backdrop = blackImage_;
    const float closeTime = seconds(closeTime_);
    auto tween = tweens();
    switch (openAnimation_) {
        case Opening::Scale:
            if (backdrop != nullptr) {
                track(tween.fade(backdrop, 0.0F, backdropTime, engine::Ease::OutQuad,
                                 [this, backdrop, closeTime] {
                                     // Hide the backdrop once it is transparent, then begin the
                                     // panel's own tween; closeFinish waits for that second one.
                                     backdrop->setVisible(false);
                                     track(tweens().scale(panel(), 0.0F, closeTime,
                                                          engine::Ease::OutQuad,
                                                          [this] { closeFinish(); }));
                                 }));
            } else {
                track(tween.scale(panel(), 0.0F, immediate ? 0.0F : closeTime,
                                  engine::Ease::OutQuad, [this] { closeFinish(); }));
            }
            break;
        case Opening::Fade:
            if (canvasGroup_ != nullptr) {
                track(tween.fade(canvasGroup_, 0.0F, immediate ? 0.0F : seconds(openTime_),
                                 engine::Ease::OutQuad, [this] { closeFinish(); }));
            }
            break;
        case Opening::Move: {
            // Runs either at once or after the backdrop's fade. The callback keeps a copy beyond
            // the end of ClosePanel, so closeTime is captured by value.
            auto moveOut = [this, closeTime] {
                if (movingOut_ == nullptr) return;
                const QPointF target = panel()->parentItem()->mapFromItem(movingOut_->parentItem(),
                                                                          movingOut_->position());
                track(tweens().move(panel(), target, closeTime, closingEase_,
                                    [this] { closeFinish(); }));
            };
            if (backdrop != nullptr) {
                track(tween.fade(backdrop, 0.0F, backdropTime, engine::Ease::OutQuad,
                                 [backdrop, moveOut] {
                                     backdrop->setVisible(false);
                                     moveOut();
                                 }));
            } else {
                moveOut();
            }
            break;
        }
    }
    // Raised as the closing starts, without waiting for the animation to end.
    if (showsSelfBannerOnExit_ && hasWorld()) {
        contexts().core.createEntity().isShowTarnwickSelfPromotionBanner(true);
    }
}

void MyCustomPanel::closeFinish() {
    // Handlers connected directly run while the panel is still visible, as it is hidden on the
    // next line.
    emit closeFinished();
    if (!staysOnAfterClose_ && panel() != nullptr) panel()->setVisible(false);
}

}  // namespace velmora::shell
