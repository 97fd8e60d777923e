/*
 * Shows toasts and the header banner as timed tasks that start tweens on the scene's items. One
 * Core entity carries the three listeners, and each kind of request keeps its own task id, so a
 * new request replaces the running one of its kind and leaves the others alone. Toast text takes
 * one of two paths, depending on whether it holds Arabic script.
 */
#include "shell/views/global_popup_view.h"

#include <algorithm>

#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "platform/qt/scene_objects.h"
#include "platform/qt/shaped_text.h"
#include "shell/text/text_reader.h"

namespace velmora::shell {

namespace {
constexpr float kHeaderMoveSeconds = 0.5F;
// Equal to the time of the slide, so the action runs as the banner arrives.
constexpr float kHeaderActionWait = 0.5F;
constexpr float kHeaderShownSeconds = 3.5F;

// One Arabic-script character is enough, so a mixed message also goes through the Persian routine.
bool hasArabicScript(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Arabic; });
}
}  // namespace

void GlobalPopUpView::started() {
    auto& listeners = contexts().core.createEntity();
    listeners.AddShowGlobalPopUpListener(this);
    listeners.AddShowGlobalSyncWindowListener(this);
    listeners.AddShowGlobalHeaderListener(this);
    // The toast starts transparent, so it does not show before the first request.
    popup_->setOpacity(0.0);
}

void GlobalPopUpView::OnShowGlobalPopUp(core_state::CoreEntity& /*entity*/,
                                        const std::string& Message, float Duration,
                                        const core_state::Color& /*TextColor*/) {
    const QString message = QString::fromStdString(Message);
    if (hasArabicScript(message)) {
        qt::setShapedText(text_, QString::fromStdString(convertToPersian(Message)));
    } else {
        // The Persian routine reverses what it is given: an English toast is
        // drawn as written, left to right.
        text_->setProperty("rightToLeft", false);
        text_->setProperty("text", message);
    }
    // Without this the earlier toast's task would reach its pop-out and hide the new message
    // before its time.
    engine().tasks().stop(popupTask_);
    QQuickItem* toast = popup_;
    // The tweens run beside the task, so Duration counts from the start of the pop-in. With a
    // Duration of 2 the toast is full size at 0.5 s, starts to shrink at 2 s and is hidden at 2.5
    // s.
    popupTask_ = startTask(engine::Task()
                               .call([this, toast] {
                                   tweens().stop(toast);  // a pop-out on its way
                                   toast->setVisible(true);
                                   toast->setOpacity(0.0);
                                   toast->setScale(0.0);
                                   auto tween = tweens();
                                   tween.fade(toast, 1.0F, kPopSeconds);
                                   tween.scale(toast, 1.0F, kPopSeconds, engine::Ease::OutBack);
                               })
                               .wait(Duration)
                               .call([this, toast] {
                                   auto tween = tweens();
                                   tween.scale(toast, 0.0F, kPopSeconds, engine::Ease::InBack);
                                   tween.fade(toast, 0.0F, kPopSeconds, engine::Ease::OutQuad,
                                              [toast] { toast->setVisible(false); });
                               }));
}

void GlobalPopUpView::OnShowGlobalSyncWindow(core_state::CoreEntity& /*entity*/) {
    engine().tasks().stop(syncTask_);
    syncTask_ = startTask(engine::Task().wait(kSyncSeconds));
}

void GlobalPopUpView::OnShowGlobalHeader(core_state::CoreEntity& /*entity*/,
                                         const std::function<void()>& Action,
                                         core_state::GlobalHeaderType Type) {
    // Steps of the earlier banner that have not run yet are dropped, its Action included.
    engine().tasks().stop(headerTask_);
    const bool full = Type == core_state::GlobalHeaderType::Default;
    qt::setActive(headerXp_, true);
    qt::setActive(headerCurrency_, full);
    qt::setActive(headerTicket_, full);
    qt::setActive(headerBorder_, full);
    // A scene without the banner or one of its two anchors still gets the action, after the same
    // wait.
    if (header_ == nullptr || headerIn_ == nullptr || headerOut_ == nullptr) {
        if (Action) after(kHeaderActionWait, Action);
        return;
    }
    QQuickItem* header = header_;
    // Both positions are relative to the anchors' parents, and the header is placed with them
    // unconverted, so all three items need the same coordinate space.
    const QPointF in = headerIn_->position();
    const QPointF out = headerOut_->position();
    // The banner slides in from 0 to 0.5 s, the action runs at 0.5 s, the slide out starts at 4 s
    // and ends at 4.5 s.
    headerTask_ = startTask(
        engine::Task()
            .call([this, header, in, out] {
                header->setVisible(true);
                header->setPosition(out);
                tweens().move(header, in, kHeaderMoveSeconds);
            })
            .wait(kHeaderActionWait)
            .call([Action] {
                // A header may come without an action, and calling an empty std::function throws.
                if (Action) Action();
            })
            .wait(kHeaderShownSeconds)
            .call([this, header, out] { tweens().move(header, out, kHeaderMoveSeconds); }));
}

}  // namespace velmora::shell
