#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QUrl>
#include <QVariantList>
#include <vector>

#include "core_state/core_listeners.h"
#include "shell/views/shell_view.h"

namespace velmora::shell {

class LanguageItem;

// Switches the interface between Persian and English. Every text that differs
// by language is in the scene twice, each copy marked with its language; the
// view shows the copies of the chosen language and restyles the two language
// buttons.
class LanguageView : public velmora::shell::ShellView, public core_state::ICurrentLanguageListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList englishButtonHighlightImages MEMBER englishHighlights_)
    Q_PROPERTY(QVariantList persianButtonHighlightImages MEMBER persianHighlights_)
    Q_PROPERTY(QVariantList persianButtonsMainImages MEMBER persianFaces_)
    Q_PROPERTY(QVariantList englishButtonsMainImages MEMBER englishFaces_)
    Q_PROPERTY(QUrl onSprite MEMBER onSprite_)
    Q_PROPERTY(QUrl offSprite MEMBER offSprite_)
    // Whether English shows, for the layout's direction; it turns at once.
    Q_PROPERTY(bool english READ english NOTIFY englishChanged)

  public:
    static constexpr float kHighlightSeconds = 0.5F;

    using ShellView::ShellView;

    void OnCurrentLanguage(core_state::CoreEntity& entity,
                           core_state::GameLanguages value) override;
    void enlist(LanguageItem* item);
    bool english() const { return englishShown_; }

  signals:
    void englishChanged();

  protected:
    void created() override;
    void started() override;

  private:
    void apply(core_state::GameLanguages value);

    bool englishShown_ = false;

    QVariantList englishHighlights_;
    QVariantList persianHighlights_;
    QVariantList persianFaces_;
    QVariantList englishFaces_;
    QUrl onSprite_;
    QUrl offSprite_;
    std::vector<QPointer<LanguageItem>> persian_;
    std::vector<QPointer<LanguageItem>> english_;
};

// Marks the label or picture it sits on as one language's copy. At its start
// it joins the language view and the current language is applied again.
class LanguageItem : public velmora::shell::ShellView {
    Q_OBJECT
    QML_NAMED_ELEMENT(LanguageText)
    Q_PROPERTY(int myLanguage MEMBER myLanguage_)

  public:
    using ShellView::ShellView;

    core_state::GameLanguages language() const {
        return static_cast<core_state::GameLanguages>(myLanguage_);
    }
    void TurnMeOn();
    void TurnMeOff();

  protected:
    void started() override;

  private:
    int myLanguage_ = 0;
};

}  // namespace velmora::shell

namespace velmora::shell {

// The same mark on a picture with words in it.
class LanguageImage : public velmora::shell::LanguageItem {
    Q_OBJECT
    QML_ELEMENT

  public:
    using LanguageItem::LanguageItem;
};

}  // namespace velmora::shell
