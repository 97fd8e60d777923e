/*
 * Shows the player's own profile values in fields, labels, a drop-down and a toggle, and checks a
 * typed name before handing it on. The views for stored values register on a new Core entity when
 * they start, then pass a value that already exists to their own event handler, so first display
 * and later changes take the same path. A typed name goes the other way, from PlayerNameView to
 * the input service.
 */
#include "shell/views/profile_views.h"

#include <QRegularExpression>

#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "model/meta_components.h"
#include "model/services/input_service.h"
#include "platform/qt/scene_objects.h"

namespace velmora::shell {

namespace {
constexpr qsizetype kLongestName = 12;
}

// The size test and the pattern must both hold: "Anna 12" has 7 characters and passes, thirteen
// letters are one too many, and "Anna_1" fails on the underscore.
bool isEligiblePlayerName(const QString& text) {
    // Static, so the expression is built on the first call and reused by later ones.
    static const QRegularExpression kPattern(QStringLiteral("^[a-zA-Z0-9 ]+$"));
    return !text.isEmpty() && text.size() <= kLongestName && kPattern.match(text).hasMatch();
}

void PlayerNameView::OnPlayerName(core_state::CoreEntity& /*entity*/, const std::string& value) {
    // An empty name only brings the prompt back; the field and the second label keep their text.
    if (value.empty()) {
        qt::setActive(prompt_, true);
        return;
    }
    qt::setActive(prompt_, false);
    const QString name = QString::fromStdString(value);
    input_->setProperty("text", name);
    if (additional_ != nullptr) additional_->setProperty("text", name);
}

// A refused name is replaced in the field by the warning, and neither the service nor the second
// label hears of it. The warning itself would be refused as well, being longer than twelve
// characters and holding a slash, so it cannot be taken for a name.
void PlayerNameView::OnNameInputFieldFinish(const QString& text) {
    if (!isEligiblePlayerName(text)) {
        input_->setProperty("text", QString::fromUtf8(kWarning));
        // Read from its first letter: the field would keep its end in view.
        input_->setProperty("cursorPosition", 0);
        return;
    }
    input_->setProperty("text", text);
    // Without the input service the name still shows here but is not passed on.
    if (contexts().meta.hasInputService()) {
        contexts().meta.inputService().instance->OnNameInputFieldClickedActionInvoke(
            text.toStdString());
    }
    if (additional_ != nullptr) additional_->setProperty("text", text);
}

void MyInstagramView::OnMyInstagram(core_state::CoreEntity& /*entity*/, const std::string& value) {
    qt::setActive(placeholder_, false);
    input_->setProperty("text", QString::fromStdString(value));
}

void MyTelegramView::OnMyTelegram(core_state::CoreEntity& /*entity*/, const std::string& value) {
    qt::setActive(placeholder_, false);
    input_->setProperty("text", QString::fromStdString(value));
}

// The enum's number is used directly as the index, so the drop-down's entries must stand in the
// order of the StatesEnum values.
void MyStateView::OnMyState(core_state::CoreEntity& /*entity*/, core_state::StatesEnum value) {
    dropDown_->setProperty("chosenIndex", static_cast<int>(value));
}

// The profile panel may first open long after the values were loaded, so each
// field shows what stands now, then follows the changes.
void PlayerNameView::started() {
    auto& core = contexts().core;
    core.createEntity().AddPlayerNameListener(this);
    // The check must come first, because the entity pointer is dereferenced for the call.
    if (core.hasPlayerName()) OnPlayerName(*core.playerNameEntity(), core.playerName().value);
}

void PlayerEmailView::OnPlayerEmail(core_state::CoreEntity& /*entity*/,
                                    const std::string& EmailAddress) {
    const QString address = QString::fromStdString(EmailAddress);
    // Labels and input fields are treated alike, as both take a "text" property; an entry that
    // holds no object is skipped.
    for (const QVariant& list : {QVariant(texts_), QVariant(fields_)}) {
        for (const QVariant& item : list.toList()) {
            if (auto* object = item.value<QObject*>()) object->setProperty("text", address);
        }
    }
}

void PlayerEmailView::started() {
    auto& core = contexts().core;
    core.createEntity().AddPlayerEmailListener(this);
    if (core.hasPlayerEmail())
        OnPlayerEmail(*core.playerEmailEntity(), core.playerEmail().EmailAddress);
}

void MyInstagramView::started() {
    auto& core = contexts().core;
    core.createEntity().AddMyInstagramListener(this);
    if (core.hasMyInstagram()) OnMyInstagram(*core.myInstagramEntity(), core.myInstagram().value);
}

void MyTelegramView::started() {
    auto& core = contexts().core;
    core.createEntity().AddMyTelegramListener(this);
    if (core.hasMyTelegram()) OnMyTelegram(*core.myTelegramEntity(), core.myTelegram().value);
}

void MyStateView::started() {
    auto& core = contexts().core;
    core.createEntity().AddMyStateListener(this);
    if (core.hasMyState()) {
        OnMyState(*core.myStateEntity(), core.myState().value);
    } else {
        dropDown_->setProperty("chosenIndex", -1);  // none chosen yet
    }
}

void MyPublicProfileView::started() {
    toggle_->setProperty("isOn", contexts().core.isMyProfilePublic());
    auto& e = contexts().core.createEntity();
    e.AddMyProfilePublicListener(this);
    e.AddMyProfilePublicRemovedListener(this);
}

}  // namespace velmora::shell
