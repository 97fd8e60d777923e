#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QString>

#include "core_state/core_listeners.h"
#include "model/game_listeners.h"
#include "model/scene_listener.h"
#include "shell/views/my_custom_panel.h"
#include "shell/views/scene_listener.h"
#include "shell/views/shell_view.h"

namespace velmora::shell {

// The privacy notice: shown at the first start, and again whenever the backend
// names a different policy page.
class PrivacyPolicyView : public velmora::shell::ShellView,
                          public core_state::IPlayfabTitleDataListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::shell::MyCustomPanel* panel MEMBER panel_ REQUIRED)
    Q_PROPERTY(QString ppUrl MEMBER ppUrl_ NOTIFY ppUrlChanged)

  public:
    static constexpr const char* kKey = "PrivacyPolicy";
    using ShellView::ShellView;
    void OnPlayfabTitleData(core_state::CoreEntity& entity,
                            const std::map<std::string, std::string>& value) override;
    Q_INVOKABLE void OnOpenPrivacyPolicyClicked();

  signals:
    void ppUrlChanged();

  protected:
    void started() override;

  private:
    MyCustomPanel* panel_ = nullptr;
    QString ppUrl_;
};

// Opens "you left" or "your opponent left" when an online match ends so, and
// closes both when a match begins. It follows the table, so it attaches again
// after every reset.
class DisconnectView : public velmora::shell::SceneListener,
                       public model::IGameStartListener,
                       public core_state::IOpponentLeftOnlineMatchListener,
                       public core_state::IYouLeftOnlineMatchListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::shell::MyCustomPanel* myDisconnectPanel MEMBER mine_ REQUIRED)
    Q_PROPERTY(velmora::shell::MyCustomPanel* opponentDisconnectPanel MEMBER opponents_ REQUIRED)

  public:
    using SceneListener::SceneListener;
    void CreateListener() override;
    void OnGameStart(model::GameEntity& entity) override;
    void OnOpponentLeftOnlineMatch(core_state::CoreEntity& /*entity*/) override {
        opponents_->OpenPanel();
    }
    void OnYouLeftOnlineMatch(core_state::CoreEntity& /*entity*/) override { mine_->OpenPanel(); }
    // From "you left": the abandon penalty that leaving counts, with its video.
    Q_INVOKABLE void ShowAbandonPenalty();

  private:
    MyCustomPanel* mine_ = nullptr;
    MyCustomPanel* opponents_ = nullptr;
};

// The abandon penalty: opens on YouGotAbandon, closes when the abandon counter
// is back at zero. Its video lowers the counter by one.
class YouGotAbandonedView : public velmora::shell::ShellView,
                            public core_state::IYouGotAbandonListener,
                            public core_state::IAbandonListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::shell::MyCustomPanel* youGotAbandonedPanel MEMBER panel_ REQUIRED)

  public:
    using ShellView::ShellView;
    void OnYouGotAbandon(core_state::CoreEntity& entity) override;
    void OnAbandon(core_state::CoreEntity& entity, int value) override;
    Q_INVOKABLE void WatchAbandonVideo();

  protected:
    void started() override;

  private:
    MyCustomPanel* panel_ = nullptr;
};

// The abandon counter: every change plays the chips clip and writes the value,
// white at 0 or less and red above.
class AbandonView : public velmora::shell::ShellView, public core_state::IAbandonListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* abandonText MEMBER text_ REQUIRED)

  public:
    using ShellView::ShellView;
    void OnAbandon(core_state::CoreEntity& entity, int value) override;

  protected:
    void started() override { contexts().core.createEntity().AddAbandonListener(this); }

  private:
    QQuickItem* text_ = nullptr;
};

// Shows its panel when the connection is lost during a match.
class InternetDisconnectedView : public velmora::shell::ShellView,
                                 public core_state::IInternetDisconnectedListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* panel MEMBER panel_ REQUIRED)

  public:
    using ShellView::ShellView;
    void OnInternetDisconnected(core_state::CoreEntity& entity) override;

  protected:
    void started() override {
        contexts().core.createEntity().AddInternetDisconnectedListener(this);
    }

  private:
    QQuickItem* panel_ = nullptr;
};

// The rating offer of the menu. Once the rating has been rewarded, the first
// time it flies the reward portrait to the middle, shows it large and sends it
// down to the player's place; afterwards the portrait is gone and the Persian
// label asks only for a vote (`rewarded` tells the other language's label).
class RatePanelView : public velmora::shell::ShellView,
                      public core_state::IAlreadyRewardedFromRateListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* avatar MEMBER avatar_ REQUIRED)
    Q_PROPERTY(QQuickItem* midTransform MEMBER mid_ REQUIRED)
    Q_PROPERTY(QQuickItem* botTransform MEMBER bot_ REQUIRED)
    Q_PROPERTY(QQuickItem* text MEMBER text_ REQUIRED)
    Q_PROPERTY(bool rewarded READ rewarded NOTIFY rewardedChanged)

  public:
    static constexpr int kRateAvatar = 100;
    using ShellView::ShellView;
    bool rewarded() const { return rewarded_; }
    void OnAlreadyRewardedFromRate(core_state::CoreEntity& entity) override;

  signals:
    void rewardedChanged();

  protected:
    void started() override {
        contexts().core.createEntity().AddAlreadyRewardedFromRateListener(this);
    }

  private:
    // `to`'s place in the avatar's parent.
    QPointF placeOf(QQuickItem* to) const;

    QQuickItem* avatar_ = nullptr;
    QQuickItem* mid_ = nullptr;
    QQuickItem* bot_ = nullptr;
    QQuickItem* text_ = nullptr;
    bool rewarded_ = false;
};

// The warning that a video is already on its way or that none is to be had.
class VidAlreadyBeingDownloadedView : public velmora::shell::ShellView,
                                      public core_state::IAdAlreadyBeinDownloadedListener,
                                      public core_state::IVideoAdAlreadyBeingDownloadedListener,
                                      public core_state::INoVideoAvailableListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* panelCanvasGroup MEMBER group_ REQUIRED)

  public:
    using ShellView::ShellView;
    void OnAdAlreadyBeinDownloaded(core_state::CoreEntity&) override { warn(); }
    void OnVideoAdAlreadyBeingDownloaded(core_state::CoreEntity&) override { warn(); }
    void OnNoVideoAvailable(core_state::CoreEntity&) override { warn(); }

  protected:
    void started() override;

  private:
    void warn();

    QQuickItem* group_ = nullptr;
    engine::TaskId warning_{};
};

// Hears of the day's first offline win; the menu shows nothing for it.
class FirstOfflineWinOfTheGameOccuredView
    : public velmora::shell::ShellView,
      public core_state::IFirstOfflineWinOfTheDayOccuredListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* amountText MEMBER amountText_)

  public:
    using ShellView::ShellView;
    void OnFirstOfflineWinOfTheDayOccured(core_state::CoreEntity&) override {}

  protected:
    void started() override {
        contexts().core.createEntity().AddFirstOfflineWinOfTheDayOccuredListener(this);
    }

  private:
    QQuickItem* amountText_ = nullptr;
};

}  // namespace velmora::shell
