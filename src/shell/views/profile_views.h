#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QString>
#include <QVariantList>

#include "core_state/core_listeners.h"
#include "shell/views/shell_view.h"

namespace velmora::shell {

// A player name is Latin letters, digits and spaces, one to twelve of them.
bool isEligiblePlayerName(const QString& text);

// The player's own name: the input field, the prompt shown while there is no
// name yet, and an optional second label.
class PlayerNameView : public velmora::shell::ShellView, public core_state::IPlayerNameListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* inputField MEMBER input_ REQUIRED)
    Q_PROPERTY(QQuickItem* namePrompt MEMBER prompt_)
    Q_PROPERTY(QQuickItem* additionalText MEMBER additional_)

  public:
    static constexpr const char* kWarning = "English / Numbers and Under 13 Letters!";
    using ShellView::ShellView;
    void OnPlayerName(core_state::CoreEntity& entity, const std::string& value) override;
    Q_INVOKABLE void OnNameInputFieldFinish(const QString& text);
    Q_INVOKABLE static bool CheckIfEligible(const QString& text) {
        return isEligiblePlayerName(text);
    }

  protected:
    void started() override;

  private:
    QQuickItem* input_ = nullptr;
    QQuickItem* prompt_ = nullptr;
    QQuickItem* additional_ = nullptr;
};

// A social handle of the player's own profile: the field shows it, and its
// placeholder goes once there is one.
// The contact e-mail: every label and input field of the lists shows it.
class PlayerEmailView : public velmora::shell::ShellView, public core_state::IPlayerEmailListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList emailTexts MEMBER texts_)
    Q_PROPERTY(QVariantList emailInputFields MEMBER fields_)
  public:
    using ShellView::ShellView;
    void OnPlayerEmail(core_state::CoreEntity& entity, const std::string& EmailAddress) override;

  protected:
    void started() override;

  private:
    QVariantList texts_;
    QVariantList fields_;
};

class MyInstagramView : public velmora::shell::ShellView, public core_state::IMyInstagramListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* inptField MEMBER input_ REQUIRED)
    Q_PROPERTY(QQuickItem* placeHolderText MEMBER placeholder_)
  public:
    using ShellView::ShellView;
    void OnMyInstagram(core_state::CoreEntity& entity, const std::string& value) override;

  protected:
    void started() override;

  private:
    QQuickItem* input_ = nullptr;
    QQuickItem* placeholder_ = nullptr;
};

class MyTelegramView : public velmora::shell::ShellView, public core_state::IMyTelegramListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* inptField MEMBER input_ REQUIRED)
    Q_PROPERTY(QQuickItem* placeHolderText MEMBER placeholder_)
  public:
    using ShellView::ShellView;
    void OnMyTelegram(core_state::CoreEntity& entity, const std::string& value) override;

  protected:
    void started() override;

  private:
    QQuickItem* input_ = nullptr;
    QQuickItem* placeholder_ = nullptr;
};

// The province drop-down: its entry follows the stored province.
class MyStateView : public velmora::shell::ShellView, public core_state::IMyStateListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* dropDown MEMBER dropDown_ REQUIRED)
  public:
    using ShellView::ShellView;
    void OnMyState(core_state::CoreEntity& entity, core_state::StatesEnum value) override;

  protected:
    void started() override;

  private:
    QQuickItem* dropDown_ = nullptr;
};

// Whether others may open the profile, on its toggle.
class MyPublicProfileView : public velmora::shell::ShellView,
                            public core_state::IMyProfilePublicListener,
                            public core_state::IMyProfilePublicRemovedListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* toggle MEMBER toggle_ REQUIRED)
  public:
    using ShellView::ShellView;
    void OnMyProfilePublic(core_state::CoreEntity&) override { toggle_->setProperty("isOn", true); }
    void OnMyProfilePublicRemoved(core_state::CoreEntity&) override {
        toggle_->setProperty("isOn", false);
    }

  protected:
    void started() override;

  private:
    QQuickItem* toggle_ = nullptr;
};

}  // namespace velmora::shell
