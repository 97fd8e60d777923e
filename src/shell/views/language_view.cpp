/*
 * Applies the current language to the scene's marked copies and to the two language buttons. The
 * view offers itself on its host in created(), and each LanguageItem looks it up in started(), so
 * the view must be provided before the items start. An item enlists itself and then has the
 * standing language applied again, which covers items that start after the language was loaded.
 * Later changes come through the Core listener to the same apply().
 */
#include "shell/views/language_view.h"

#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "core_state/core_shell_components.h"

namespace velmora::shell {

namespace {
constexpr char16_t kArabicYeh = 0x064A;
constexpr char16_t kPersianYeh = 0x06CC;
constexpr char16_t kYehFinal = 0xFEF2;
constexpr char16_t kAlefMaksuraFinal = 0xFEF0;
}  // namespace

void LanguageView::created() {
    if (host() != nullptr) host()->provide<LanguageView>(*this);
}

void LanguageView::started() {
    contexts().core.createEntity().AddCurrentLanguageListener(this);
}

void LanguageView::enlist(LanguageItem* item) {
    // Everything that is not Persian lands in the English list; LanguageItem::started() lets no
    // other value than 0 or 1 come this far.
    auto& list = item->language() == core_state::GameLanguages::Persian ? persian_ : english_;
    // The list holds a QPointer, which turns null when the item is destroyed; apply() skips such
    // entries.
    list.emplace_back(item);
}

void LanguageView::OnCurrentLanguage(core_state::CoreEntity& /*entity*/,
                                     core_state::GameLanguages value) {
    apply(value);
}

void LanguageView::apply(core_state::GameLanguages value) {
    const bool english = value == core_state::GameLanguages::English;
    // A value that is neither language changes nothing, rather than counting as Persian.
    if (!english && value != core_state::GameLanguages::Persian) return;
    // Items enlisting one after another apply the same language again, so the signal is sent just
    // when the value differs. It starts as false, which is Persian.
    if (english != englishShown_) {
        englishShown_ = english;
        emit englishChanged();
    }
    auto tween = tweens();
    for (const QVariant& image : englishHighlights_)
        tween.fade(qobject_cast<QQuickItem*>(image.value<QObject*>()), english ? 1.0F : 0.0F,
                   kHighlightSeconds);
    for (const QVariant& image : persianHighlights_)
        tween.fade(qobject_cast<QQuickItem*>(image.value<QObject*>()), english ? 0.0F : 1.0F,
                   kHighlightSeconds);
    const auto setFace = [](const QVariant& image, const QUrl& sprite) {
        if (auto* object = image.value<QObject*>()) object->setProperty("source", sprite);
    };
    for (const QVariant& image : persianFaces_) setFace(image, english ? offSprite_ : onSprite_);
    for (const QVariant& image : englishFaces_) setFace(image, english ? onSprite_ : offSprite_);
    for (auto& item : english_) {
        if (item) english ? item->TurnMeOn() : item->TurnMeOff();
    }
    for (auto& item : persian_) {
        if (item) english ? item->TurnMeOff() : item->TurnMeOn();
    }
}

// The label or picture stops drawing, but its object stays active.
void LanguageItem::TurnMeOn() {
    if (item() != nullptr) item()->setProperty("languageShown", true);
}

void LanguageItem::TurnMeOff() {
    if (item() != nullptr) item()->setProperty("languageShown", false);
}

void LanguageItem::started() {
    auto* view = host() != nullptr ? host()->find<LanguageView>() : nullptr;
    if (view == nullptr || item() == nullptr) return;
    // myLanguage is a plain int set by the scene, so its range is checked before the item is
    // sorted by the cast value.
    if (myLanguage_ != 0 && myLanguage_ != 1) return;
    view->enlist(this);
    // With no language loaded yet the item keeps its look until the listener is called.
    if (contexts().core.hasCurrentLanguage()) {
        auto* entity = contexts().core.currentLanguageEntity();
        view->OnCurrentLanguage(*entity, contexts().core.currentLanguage().value);
    }
    if (language() != core_state::GameLanguages::Persian) return;
    // Scene texts of the Persian copy: the final yeh drawn without dots, and
    // the Persian yeh in place of the Arabic one.
    QString text = item()->property("text").toString();
    // An item without a text property, such as a picture, reads as an empty string and ends here.
    if (text.isEmpty()) return;
    text.replace(QChar(kYehFinal), QChar(kAlefMaksuraFinal));
    text.replace(QChar(kArabicYeh), QChar(kPersianYeh));
    item()->setProperty("text", text);
}

}  // namespace velmora::shell
