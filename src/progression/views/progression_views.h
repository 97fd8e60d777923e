#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>
#include <QVariantList>

#include "core_state/core_listeners.h"
#include "model/contexts.h"
#include "platform/qt/scene_behaviour.h"
#include "platform/qt/scene_host.h"
#include "progression/logic/coin_counter.h"

namespace velmora::progression {

class AvatarService;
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
    Q_PROPERTY(QQuickItem* coinFlight MEMBER flight_ REQUIRED)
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
    QQuickItem* flight_ = nullptr;
    CoinCounter counter_;
    engine::TaskId count_ = 0;
    int remaining_ = 3;
};

// The avatar grid: which tiles are owned and which is current; it unlocks the
// tiles a win count reaches and the rating avatar.
class AvatarGridView : public velmora::progression::ProgressionView,
                       public core_state::IOwnedAvatarsListener,
                       public core_state::IObtainedAvatarsFromVideoListener,
                       public core_state::ICurrentAvatarListener,
                       public core_state::IMyWinsListener,
                       public core_state::IAlreadyRewardedFromRateListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* panel MEMBER panel_ REQUIRED)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
    Q_PROPERTY(int current READ current NOTIFY tilesChanged)
  public:
    using ProgressionView::ProgressionView;
    QVariantList tiles() const { return tiles_; }
    int current() const { return current_; }
    Q_INVOKABLE bool pick(int id);

    void OnOwnedAvatars(core_state::CoreEntity&, const std::string&) override { rebuild(); }
    void OnObtainedAvatarsFromVideo(core_state::CoreEntity&, const std::string&) override {
        rebuild();
    }
    void OnCurrentAvatar(core_state::CoreEntity&, int id) override;
    void OnMyWins(core_state::CoreEntity&, int value) override;
    void OnAlreadyRewardedFromRate(core_state::CoreEntity&) override;

  signals:
    void tilesChanged();

  protected:
    void started() override;

  private:
    AvatarService* service() const;
    void rebuild();

    QObject* panel_ = nullptr;
    QVariantList tiles_;
    int current_ = 0;
};

// The card-back picker: owned backs can be picked, locked ones cannot.
class CardBackPickerView : public velmora::progression::ProgressionView,
                           public core_state::IOwnedCardBackListener,
                           public core_state::ICurrentCardBackListener {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* panel MEMBER panel_ REQUIRED)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY tilesChanged)
    Q_PROPERTY(int current READ current NOTIFY tilesChanged)
  public:
    using ProgressionView::ProgressionView;
    QVariantList tiles() const { return tiles_; }
    int current() const { return current_; }
    Q_INVOKABLE bool pick(int id);

    void OnOwnedCardBack(core_state::CoreEntity&, const std::string&) override { rebuild(); }
    void OnCurrentCardBack(core_state::CoreEntity&, int id) override;

  signals:
    void tilesChanged();

  protected:
    void started() override;

  private:
    void rebuild();
    QObject* panel_ = nullptr;
    QVariantList tiles_;
    int current_ = 0;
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
    engine::TaskId noticeTask_ = 0;
};

}  // namespace velmora::progression
