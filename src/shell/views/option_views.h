#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <optional>

#include "core_state/core_listeners.h"
#include "model/services/sound_service.h"
#include "shell/views/my_custom_panel.h"
#include "shell/views/shell_view.h"

namespace velmora::shell {

// Shows one of two objects by a Core flag: the first while it is set, the
// second while it is clear. Its panel may first open long after the flag was
// loaded at start, so a view shows the flag as it stands when it starts, then
// follows its events.
class FlagSwitchView : public velmora::shell::ShellView {
    Q_OBJECT
    Q_PROPERTY(QQuickItem* shownWhileSet MEMBER whileSet_ REQUIRED)
    Q_PROPERTY(QQuickItem* shownWhileCleared MEMBER whileCleared_ REQUIRED)

  public:
    using ShellView::ShellView;

  protected:
    void show(bool set);

  private:
    QQuickItem* whileSet_ = nullptr;
    QQuickItem* whileCleared_ = nullptr;
};

// The smart-bot tick or the normal-bot tick.
class SmartBotModeView : public velmora::shell::FlagSwitchView,
                         public core_state::ISmartBotModeListener,
                         public core_state::ISmartBotModeRemovedListener {
    Q_OBJECT
    QML_ELEMENT
  public:
    using FlagSwitchView::FlagSwitchView;
    void OnSmartBotMode(core_state::CoreEntity&) override { show(true); }
    void OnSmartBotModeRemoved(core_state::CoreEntity&) override { show(false); }

  protected:
    void started() override;
};

class LocalNotificationAllowedView : public velmora::shell::FlagSwitchView,
                                     public core_state::ILocalNotificationAllowedListener,
                                     public core_state::ILocalNotificationAllowedRemovedListener {
    Q_OBJECT
    QML_ELEMENT
  public:
    using FlagSwitchView::FlagSwitchView;
    void OnLocalNotificationAllowed(core_state::CoreEntity&) override { show(true); }
    void OnLocalNotificationAllowedRemoved(core_state::CoreEntity&) override { show(false); }

  protected:
    void started() override;
};

class CollectorNotificationAllowedView
    : public velmora::shell::FlagSwitchView,
      public core_state::ICollectorNotificationAllowedListener,
      public core_state::ICollectorNotificationAllowedRemovedListener {
    Q_OBJECT
    QML_ELEMENT
  public:
    using FlagSwitchView::FlagSwitchView;
    void OnCollectorNotificationAllowed(core_state::CoreEntity&) override { show(true); }
    void OnCollectorNotificationAllowedRemoved(core_state::CoreEntity&) override { show(false); }

  protected:
    void started() override;
};

// The muted or the unmuted mark: it follows the flag, whatever was tapped.
class ChatMuteView : public velmora::shell::FlagSwitchView,
                     public core_state::IMuteChatListener,
                     public core_state::IMuteChatRemovedListener {
    Q_OBJECT
    QML_ELEMENT
  public:
    using FlagSwitchView::FlagSwitchView;
    void OnMuteChat(core_state::CoreEntity&) override { show(contexts().core.isMuteChat()); }
    void OnMuteChatRemoved(core_state::CoreEntity&) override { show(contexts().core.isMuteChat()); }

  protected:
    void started() override;
};

// The auto-collect tick, and the three notices of the auto-collect, which come
// during a match while the option is allowed.
class AutoCollectView : public velmora::shell::FlagSwitchView,
                        public core_state::IAutoCollectModeListener,
                        public core_state::IAutoCollectModeRemovedListener,
                        public core_state::IAutoCollectHappenedListener,
                        public core_state::IMoreThanOneOptionAvailableForAutoCollectListener,
                        public core_state::INoWayForAutoCollectListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* mainImage MEMBER mainImage_)
    Q_PROPERTY(velmora::shell::MyCustomPanel* autoCollectHappenedCustomPanel MEMBER happened_)
    Q_PROPERTY(velmora::shell::MyCustomPanel* moreThanOneOptionForAutoCollectCustomPanel MEMBER
                   moreThanOne_)
    Q_PROPERTY(velmora::shell::MyCustomPanel* noOptionForAutoCollectCustomPanel MEMBER noWay_)
  public:
    static constexpr float kFadeSeconds = 0.3F;
    using FlagSwitchView::FlagSwitchView;
    void OnAutoCollectMode(core_state::CoreEntity&) override;
    void OnAutoCollectModeRemoved(core_state::CoreEntity&) override;
    void OnAutoCollectHappened(core_state::CoreEntity&) override;
    void OnMoreThanOneOptionAvailableForAutoCollect(core_state::CoreEntity&) override;
    void OnNoWayForAutoCollect(core_state::CoreEntity&) override;

  protected:
    void started() override;

  private:
    // Plays the clip, opens the panel, and closes it after `seconds`; a second
    // notice of a kind starts its own wait.
    void notice(MyCustomPanel* panel, std::optional<model::SoundClip> clip, float seconds);

    QQuickItem* mainImage_ = nullptr;
    MyCustomPanel* happened_ = nullptr;
    MyCustomPanel* moreThanOne_ = nullptr;
    MyCustomPanel* noWay_ = nullptr;
};

// Opens its panel whenever an action finds no internet.
class NoInternetView : public velmora::shell::ShellView, public core_state::INoInternetListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::shell::MyCustomPanel* noNetCustomPanel MEMBER panel_ REQUIRED)
  public:
    using ShellView::ShellView;
    void OnNoInternet(core_state::CoreEntity&) override { panel_->OpenPanel(); }

  protected:
    void started() override { contexts().core.createEntity().AddNoInternetListener(this); }

  private:
    MyCustomPanel* panel_ = nullptr;
};

// Sits on the main menu root: the OnMainMenu flag follows whether it shows.
class MenuClass : public velmora::shell::ShellView {
    Q_OBJECT
    QML_ELEMENT
  public:
    using ShellView::ShellView;

  protected:
    void enabled() override;
    void disabled() override;

  private:
    // Every showing of the menu but the first asks for a full-screen ad this
    // long after it.
    static constexpr float kMenuAdDelay = 0.3F;
    int showings_ = 0;
};

// Sits on the friends page: the OnFriendsPanel flag follows whether it shows.
class FriendsPanelMono : public velmora::shell::ShellView {
    Q_OBJECT
    QML_ELEMENT
  public:
    using ShellView::ShellView;

  protected:
    void enabled() override;
    void disabled() override;
};

}  // namespace velmora::shell

namespace velmora::shell {

// The effects toggle: it shows the setting and applies it to the sound service.
class SoundView : public velmora::shell::ShellView,
                  public core_state::ISfxSoundEnableListener,
                  public core_state::ISfxSoundEnableRemovedListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* sfxToggle MEMBER toggle_ REQUIRED)
  public:
    using ShellView::ShellView;
    void OnSfxSoundEnable(core_state::CoreEntity&) override;
    void OnSfxSoundEnableRemoved(core_state::CoreEntity&) override;

  protected:
    void started() override;

  private:
    QObject* toggle_ = nullptr;
};

// The music toggle, likewise.
class MusicView : public velmora::shell::ShellView,
                  public core_state::IMusicEnableListener,
                  public core_state::IMusicEnableRemovedListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* musToggle MEMBER toggle_ REQUIRED)
  public:
    using ShellView::ShellView;
    void OnMusicEnable(core_state::CoreEntity&) override;
    void OnMusicEnableRemoved(core_state::CoreEntity&) override;

  protected:
    void started() override;

  private:
    QObject* toggle_ = nullptr;
};

}  // namespace velmora::shell
