#pragma once

#include <array>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickItem>
#include <QVariantList>

#include "core_state/core_listeners.h"
#include "model/contexts.h"
#include "platform/qt/scene_behaviour.h"
#include "platform/qt/scene_host.h"
#include "progression/logic/coin_counter.h"

namespace velmora::progression {

class AvatarService;
class CreditCoinsParent;
class ProfileService;

// The base of the progression views: a scene behaviour that reaches the
// phone's world through its scene.
class ProgressionView : public velmora::qt::SceneBehaviour {
    Q_OBJECT
  public:
    using SceneBehaviour::SceneBehaviour;

  protected:
    model::Contexts& contexts() const { return *host()->find<model::Contexts>(); }
};

// The coin balance: counts a change, flies coins for a gain, and runs the
// coin panel's daily videos.
class CreditView : public velmora::progression::ProgressionView,
                   public core_state::ICreditListener,
                   public core_state::ICreditIncreasionAnimationListener,
                   public core_state::IDailyCreditAvailableTimesListener {
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("progression/views/coin_flights.h")
    Q_PROPERTY(velmora::progression::CreditCoinsParent* coinFlight MEMBER flight_ REQUIRED)
    Q_PROPERTY(int shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(int remaining READ remaining NOTIFY remainingChanged)
    Q_PROPERTY(bool testBuild READ testBuild NOTIFY remainingChanged)
  public:
    using ProgressionView::ProgressionView;
    int shown() const { return counter_.shown(); }
    int remaining() const { return remaining_; }
    bool testBuild() const;

    void OnCredit(core_state::CoreEntity& entity, int value) override;
    void OnCreditIncreasionAnimation(core_state::CoreEntity& entity,
                                     const core_state::Vector3& position) override;
    void OnDailyCreditAvailableTimes(core_state::CoreEntity& entity, int remainingTimes) override;
    Q_INVOKABLE void OnCreditShopPanel();
    Q_INVOKABLE void WatchVideoToEarnCredit();
    // A test control: one coin request of any amount.
    Q_INVOKABLE void TestIncreaseCredit(int amount);

  signals:
    void shownChanged();
    void remainingChanged();
    void pulse();

  protected:
    void started() override;

  private:
    CreditCoinsParent* flight_ = nullptr;
    CoinCounter counter_;
    engine::TaskId count_ = 0;
    int remaining_ = 3;
};

// The avatar grid: which tiles are owned and which is current, and the panels
// of an avatar won from a video.
class AvatarGridView : public velmora::progression::ProgressionView,
                       public core_state::IOwnedAvatarsListener,
                       public core_state::IObtainedAvatarsFromVideoListener,
                       public core_state::ICurrentAvatarListener,
                       public core_state::IAvatarUnlockedAnimationListener,
                       public core_state::IAllAvatarsAreUnlockedListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* panel MEMBER panel_ REQUIRED)
    Q_PROPERTY(QObject* unlockedPanel MEMBER unlockedPanel_ REQUIRED)
    Q_PROPERTY(QObject* allUnlockedPanel MEMBER allUnlockedPanel_ REQUIRED)
    Q_PROPERTY(int unlockedId READ unlockedId NOTIFY tilesChanged)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
    Q_PROPERTY(int current READ current NOTIFY tilesChanged)
  public:
    using ProgressionView::ProgressionView;
    QVariantList tiles() const { return tiles_; }
    int current() const { return current_; }
    Q_INVOKABLE bool pick(int id);
    int unlockedId() const { return unlockedId_; }
    // A video avatar: asks for a rewarded video; the test build's free prize
    // gives it at once.
    Q_INVOKABLE void WatchForAvatar();
    Q_INVOKABLE void TestFreeAvatar();
    void OnAvatarUnlockedAnimation(core_state::CoreEntity&, int index) override;
    void OnAllAvatarsAreUnlocked(core_state::CoreEntity&) override;

    void OnOwnedAvatars(core_state::CoreEntity&, const std::string&) override { rebuild(); }
    void OnObtainedAvatarsFromVideo(core_state::CoreEntity&, const std::string&) override {
        rebuild();
    }
    void OnCurrentAvatar(core_state::CoreEntity&, int id) override;

  signals:
    void tilesChanged();

  protected:
    void started() override;

  private:
    AvatarService* service() const;
    void rebuild();

    QObject* panel_ = nullptr;
    QObject* unlockedPanel_ = nullptr;
    QObject* allUnlockedPanel_ = nullptr;
    QVariantList tiles_;
    int current_ = 0;
    int unlockedId_ = 0;
};

// The card-back picker: owned backs can be picked, locked ones cannot.
class CardBackPickerView : public velmora::progression::ProgressionView,
                           public core_state::IOwnedCardBackListener,
                           public core_state::ICurrentCardBackListener,
                           public core_state::IUnlockingCardBackAllowedListener,
                           public core_state::IUnlockingCardBackAllowedRemovedListener,
                           public core_state::ICardBackRewardedFromVideoListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* panel MEMBER panel_ REQUIRED)
    Q_PROPERTY(QObject* rewardPanel MEMBER rewardPanel_ REQUIRED)
    Q_PROPERTY(QQuickItem* rewardContent MEMBER rewardContent_)
    Q_PROPERTY(QQuickItem* rewardPicture MEMBER rewardPicture_)
    Q_PROPERTY(QQuickItem* notAllowedMark MEMBER notAllowedMark_)
    Q_PROPERTY(bool offerAllowed READ offerAllowed NOTIFY tilesChanged)
    Q_PROPERTY(int rewardId READ rewardId NOTIFY tilesChanged)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
    Q_PROPERTY(int current READ current NOTIFY tilesChanged)
  public:
    using ProgressionView::ProgressionView;
    QVariantList tiles() const { return tiles_; }
    int current() const { return current_; }
    Q_INVOKABLE bool pick(int id);

    bool offerAllowed() const { return offerAllowed_; }
    int rewardId() const { return rewardId_; }
    // The day's video card back: asks for a rewarded video whose reward is a
    // card back not yet owned. The test build's free prize gives it at once.
    Q_INVOKABLE void WatchForCardBack();
    Q_INVOKABLE void TestFreeCardBack();
    // The won card back shrinks away as its panel closes.
    Q_INVOKABLE void ScaleImageOnExit();

    void OnOwnedCardBack(core_state::CoreEntity&, const std::string&) override { rebuild(); }
    void OnCurrentCardBack(core_state::CoreEntity&, int id) override;
    void OnUnlockingCardBackAllowed(core_state::CoreEntity&) override;
    void OnUnlockingCardBackAllowedRemoved(core_state::CoreEntity&) override;
    void OnCardBackRewardedFromVideo(core_state::CoreEntity&, int index) override;

  signals:
    void tilesChanged();

  protected:
    void started() override;

  private:
    void rebuild();
    QObject* panel_ = nullptr;
    QObject* rewardPanel_ = nullptr;
    QQuickItem* rewardContent_ = nullptr;
    QQuickItem* rewardPicture_ = nullptr;
    QQuickItem* notAllowedMark_ = nullptr;
    QVariantList tiles_;
    int current_ = 0;
    bool offerAllowed_ = false;
    int rewardId_ = -1;
};

// The achievements grid, earned tiles first, and the popup of a new one.
class AchievementsView : public velmora::progression::ProgressionView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* popup MEMBER popup_ REQUIRED)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
  public:
    using ProgressionView::ProgressionView;
    QVariantList tiles() const { return tiles_; }

  signals:
    void tilesChanged();

  protected:
    void started() override;

  private:
    void rebuild();
    void announce(int id, bool announce);
    QQuickItem* popup_ = nullptr;
    QVariantList tiles_;
};

// The opponent's profile: name, avatar, province, wins and whether it is
// closed, with the buttons to their pages and the notice line under them.
class OpponentProfileView : public velmora::progression::ProgressionView,
                            public core_state::IOpponentNameListener,
                            public core_state::IOpponentAvatarListener,
                            public core_state::IOpponentStateListener,
                            public core_state::IOpponentWinsListener,
                            public core_state::IOpponentProfilePublicListener,
                            public core_state::IOpponentProfilePublicRemovedListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(int avatar READ avatar NOTIFY changed)
    Q_PROPERTY(int state READ state NOTIFY changed)
    Q_PROPERTY(int wins READ wins NOTIFY changed)
    Q_PROPERTY(bool closed READ closed NOTIFY changed)
    Q_PROPERTY(int notice READ notice NOTIFY changed)
    // The line under the buttons, and its colours at rest and while it warns.
    Q_PROPERTY(QQuickItem* infoText MEMBER infoText_)
    Q_PROPERTY(QColor restColour MEMBER restColour_)
    Q_PROPERTY(QColor warningColour MEMBER warningColour_)
  public:
    using ProgressionView::ProgressionView;
    QString name() const { return name_; }
    int avatar() const { return avatar_; }
    int state() const { return state_; }
    int wins() const { return wins_; }
    bool closed() const { return closed_; }
    // 0 none, 1 only after the match, 2 not filled in.
    int notice() const { return notice_; }
    Q_INVOKABLE void OpenOpInstagram();
    Q_INVOKABLE void OpenOpTelegram();

    void OnOpponentName(core_state::CoreEntity&, const std::string& value) override;
    void OnOpponentAvatar(core_state::CoreEntity&, int id) override;
    void OnOpponentState(core_state::CoreEntity&, core_state::StatesEnum value) override;
    void OnOpponentWins(core_state::CoreEntity&, int value) override;
    void OnOpponentProfilePublic(core_state::CoreEntity&) override;
    void OnOpponentProfilePublicRemoved(core_state::CoreEntity&) override;

  signals:
    void changed();

  protected:
    void started() override;

  private:
    void refresh();
    void showNotice(int notice);
    ProfileService* profile();
    QString name_;
    int avatar_ = 0;
    int state_ = -1;
    int wins_ = -1;
    bool closed_ = false;
    int notice_ = 0;
    QQuickItem* infoText_ = nullptr;
    QColor restColour_ = Qt::white;
    QColor warningColour_ = Qt::red;
    // One running notice of each kind (1: the match is on, 2: not filled in).
    std::array<engine::TaskId, 2> noticeTasks_{};
};

// The player's own pages, opened from the player's own profile.
class MyProfileLinksView : public velmora::progression::ProgressionView {
    Q_OBJECT
    QML_ELEMENT
  public:
    using ProgressionView::ProgressionView;
    Q_INVOKABLE void OpenMyInstagram();
    Q_INVOKABLE void OpenMyTelegram();
};

// The New-Year gift: its menu entry while the event is open (a scene value),
// the envelope, and the prizes once it is opened.
class Nowruz99View : public velmora::progression::ProgressionView,
                     public core_state::IEnteredOnNowruz99Listener,
                     public core_state::IRecievedNowruz99PrizesListener,
                     public core_state::IOnNowruz99PanelClickedListener,
                     public core_state::IOnNowruz99PrizeClickedListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* mainPanel MEMBER panel_ REQUIRED)
    Q_PROPERTY(QQuickItem* prizes MEMBER prizes_)
    Q_PROPERTY(QQuickItem* blastParticles MEMBER blast_)
    Q_PROPERTY(bool eventOpen MEMBER eventOpen_)
    Q_PROPERTY(bool entryShown READ entryShown NOTIFY changed)
    Q_PROPERTY(bool received READ received NOTIFY changed)
    Q_PROPERTY(bool prizesShown READ prizesShown NOTIFY changed)
  public:
    using ProgressionView::ProgressionView;
    bool entryShown() const { return entryShown_; }
    bool received() const { return received_; }
    bool prizesShown() const { return prizesShown_; }
    Q_INVOKABLE void OnNowruz99PanelClicked();
    Q_INVOKABLE void OnNowruz99PrizeClicked();

    void OnEnteredOnNowruz99(core_state::CoreEntity&) override;
    void OnRecievedNowruz99Prizes(core_state::CoreEntity&) override;
    void OnOnNowruz99PanelClicked(core_state::CoreEntity&) override;
    void OnOnNowruz99PrizeClicked(core_state::CoreEntity&) override;

  signals:
    void changed();

  protected:
    void started() override;

  private:
    // The prizes at their starting point, unseen.
    void gatherPrizes();
    // Asks for the loot, then flies the prizes in one after the other.
    void playShow(float delay);
    std::vector<QQuickItem*> prizeItems() const;
    QObject* panel_ = nullptr;
    QQuickItem* prizes_ = nullptr;
    QQuickItem* blast_ = nullptr;
    engine::TaskId show_ = 0;
    bool eventOpen_ = false;
    bool entryShown_ = false;
    bool received_ = false;
    bool prizesShown_ = false;
};

}  // namespace velmora::progression
