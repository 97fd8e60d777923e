/*
 * Connects the scene's coin, avatar, card back, achievement, opponent and New-Year gift items to
 * the game state. Most views register listeners on a new core entity in started() and copy the
 * values already there; later callbacks update the cached fields and emit the signal that makes
 * QML read them again. The achievements come from a service instead, which reports through
 * callbacks. User actions go the other way, as event entities, component changes or service calls,
 * and their effect often returns through the view's own listeners. Timed effects run as engine
 * tasks and tweens, so their callbacks may meet items that are gone.
 */
#include "progression/views/progression_views.h"

#include <QPointer>
#include <QVariantMap>
#include <memory>
#include <vector>

#include "core_state/core_components.h"
#include "core_state/core_context.h"
#include "core_state/core_entity.h"
#include "model/game_manager.h"
#include "model/meta_components.h"
#include "model/services/ad_handler_service.h"
#include "platform/engine/engine.h"
#include "platform/qt/item_tweens.h"
#include "progression/achievements_service.h"
#include "progression/logic/catalogue.h"
#include "progression/logic/id_list.h"
#include "progression/services.h"
#include "progression/systems/access.h"
#include "progression/systems/coins.h"
#include "progression/systems/features.h"
#include "progression/systems/rewards.h"
#include "progression/views/coin_flights.h"
#include "shell/views/ui_manager.h"

namespace velmora::progression {

namespace {
// Calls the method by name through Qt's meta-object, so a panel's function can be written in QML.
// A null object is skipped, which lets a scene leave a panel out.
void invoke(QObject* object, const char* method) {
    if (object != nullptr) QMetaObject::invokeMethod(object, method);
}

// The achievement popup's run, counted from its start.
constexpr float kPopupInSeconds = 0.4F;
// Includes the way in: the popup rests for 3.0 - 0.4 = 2.6 s and is hidden at about 3.2 s.
constexpr float kPopupShownSeconds = 3.0F;
constexpr float kPopupOutSeconds = 0.2F;

// Null both without a host and when the host finds no ad service, so callers need only one test.
model::IAdHandlerService* adFacade(const qt::SceneHost* host) {
    return host != nullptr ? host->find<model::IAdHandlerService>() : nullptr;
}
}  // namespace

// ---- Coins ----

bool CreditView::testBuild() const {
    const model::GameManager* manager =
        host() != nullptr ? host()->find<model::GameManager>() : nullptr;
    return manager != nullptr && manager->isTestbuild();
}

void CreditView::started() {
    core_state::CoreEntity& listener = contexts().core.createEntity();
    listener.AddCreditListener(this);
    listener.AddCreditIncreasionAnimationListener(this);
    listener.AddDailyCreditAvailableTimesListener(this);
    // There is no earlier amount when the view starts, so the counter gets the balance without
    // one.
    if (contexts().core.hasCredit())
        counter_.onCredit(contexts().core.credit().Value, std::nullopt);
    // Runs after the listeners are registered, so that a remaining count set by the check can
    // reach OnDailyCreditAvailableTimes().
    CheckDailyCreditAvailableTimes(contexts(), host()->engine());
    emit shownChanged();
    emit remainingChanged();
}

void CreditView::OnCredit(core_state::CoreEntity&, int value) {
    core_state::CoreContext& core = contexts().core;
    const std::optional<int> before = core.hasCreditBeforeChange()
                                          ? std::optional<int>(core.creditBeforeChange().Value)
                                          : std::nullopt;
    counter_.onCredit(value, before);
    emit shownChanged();
    // One task is enough: it reads counter_ anew in each frame, so a change that arrives during a
    // count is picked up by the running task. A second task would advance the counter twice per
    // frame.
    if (!counter_.counting() || host()->engine().tasks().running(count_)) return;
    engine::Task task;
    // Each frame advances the counter by the time passed and signals the amount before testing for
    // the end, so the last value is also shown. The pulse is sent only for frames in which frame()
    // returns true.
    task.everyFrameUntil([this] {
        if (counter_.frame(host()->engine().clock().deltaTime())) emit pulse();
        emit shownChanged();
        return !counter_.counting();
    });
    count_ = startTask(std::move(task));
}

void CreditView::OnCreditIncreasionAnimation(core_state::CoreEntity& entity,
                                             const core_state::Vector3&) {
    // ShowCoins(true) switches the flight to its closer spacing, 0.02 s instead of 0.08 s, and
    // that stays for later coin flights.
    if (flight_ != nullptr) flight_->ShowCoins(true);
    // The entity is a one-time event. It is destroyed even when the scene has no flight, and last,
    // because nothing may use it afterwards.
    entity.destroy();
}

void CreditView::OnDailyCreditAvailableTimes(core_state::CoreEntity&, int remainingTimes) {
    remaining_ = remainingTimes;
    emit remainingChanged();
}

void CreditView::OnCreditShopPanel() {
    CheckDailyCreditAvailableTimes(contexts(), host()->engine());
}
void CreditView::WatchVideoToEarnCredit() {
    // The qualified name is needed: inside the class the plain name finds this method, which takes
    // no arguments.
    progression::WatchVideoToEarnCredit(contexts());
}
void CreditView::TestIncreaseCredit(int amount) {
    if (testBuild()) requestCoins(contexts(), amount);
}

// ---- Avatars ----

AvatarService* AvatarGridView::service() const {
    if (!contexts().meta.hasAvatarService()) return nullptr;
    // The component holds the interface, while refresh() and selectAvatar() work on the concrete
    // class. The cast gives null for a null instance or another implementation, and callers test
    // for that.
    return dynamic_cast<AvatarService*>(contexts().meta.avatarService().instance);
}

void AvatarGridView::started() {
    core_state::CoreEntity& listener = contexts().core.createEntity();
    listener.AddOwnedAvatarsListener(this);
    listener.AddObtainedAvatarsFromVideoListener(this);
    listener.AddCurrentAvatarListener(this);
    listener.AddAvatarUnlockedAnimationListener(this);
    listener.AddAllAvatarsAreUnlockedListener(this);
    core_state::CoreContext& core = contexts().core;
    // Must be set before rebuild(), which compares each tile's id with it.
    if (core.hasCurrentAvatar()) current_ = core.currentAvatar().id;
    rebuild();
}

void AvatarGridView::rebuild() {
    AvatarService* avatars = service();
    if (avatars == nullptr) return;
    core_state::CoreContext& core = contexts().core;
    // Comes before the list is read, so that the tiles' ownership reflects the stored lists.
    // Without a stored owned list the default one stands in; without a list of video avatars an
    // empty one does.
    avatars->refresh(
        core.hasOwnedAvatars() ? core.ownedAvatars().value : std::string(kDefaultOwnedAvatars),
        core.hasObtainedAvatarsFromVideo() ? core.obtainedAvatarsFromVideo().value : std::string());
    tiles_.clear();
    for (const model::AvatarItem& tile : avatars->AvatarList()) {
        QVariantMap entry;
        entry[QStringLiteral("id")] = tile.id;
        entry[QStringLiteral("owned")] = tile.isOwned;
        // 0: free, 1: special, 2: from a video, else the wins it needs.
        entry[QStringLiteral("requirement")] = tile.unlockRequirement;
        entry[QStringLiteral("current")] = tile.id == current_;
        // Each tile carries the view itself, so the item drawn for it can call back to the grid it
        // belongs to.
        entry[QStringLiteral("picker")] = QVariant::fromValue<QObject*>(this);
        tiles_.append(entry);
    }
    // Sent once after the whole list is filled, so QML is not told of a half-built grid.
    emit tilesChanged();
}

void AvatarGridView::OnCurrentAvatar(core_state::CoreEntity&, int id) {
    current_ = id;
    rebuild();
}

void AvatarGridView::OnAvatarUnlockedAnimation(core_state::CoreEntity&, int index) {
    // The id is stored and signalled before the panel opens, so that the panel does not open on
    // the previous avatar.
    unlockedId_ = index;
    emit tilesChanged();
    invoke(unlockedPanel_, "OpenPanel");
}

void AvatarGridView::OnAllAvatarsAreUnlocked(core_state::CoreEntity&) {
    invoke(allUnlockedPanel_, "OpenPanel");
}

// The facade's avatar video draws the avatar and logs its purchase.
void AvatarGridView::WatchForAvatar() {
    if (auto* ads = adFacade(host())) ads->ShowObtainedAvatarsVideo();
}

void AvatarGridView::TestFreeAvatar() {
    const model::GameManager* manager = host()->find<model::GameManager>();
    if (manager != nullptr && manager->isTestbuild()) {
        // Calls the reward directly, without a video. The result is not needed here, because a won
        // avatar and an exhausted list are both published through the context.
        rewardVideoAvatar(contexts(), host()->engine().random());
    }
}

bool AvatarGridView::pick(int id) {
    AvatarService* avatars = service();
    // selectAvatar() decides whether the avatar may be chosen. On a refusal the panel stays open
    // and the caller gets false.
    if (avatars == nullptr || !selectAvatar(contexts(), *avatars, id)) return false;
    invoke(panel_, "ClosePanel");
    return true;
}

// ---- Card backs ----

void CardBackPickerView::started() {
    core_state::CoreEntity& listener = contexts().core.createEntity();
    listener.AddOwnedCardBackListener(this);
    listener.AddCurrentCardBackListener(this);
    listener.AddUnlockingCardBackAllowedListener(this);
    listener.AddUnlockingCardBackAllowedRemovedListener(this);
    listener.AddCardBackRewardedFromVideoListener(this);
    // Only the starting value is read here. The flag carries no value of its own, so its setting
    // and its removal arrive through two separate listeners.
    offerAllowed_ = contexts().core.isUnlockingCardBackAllowed();
    if (contexts().core.hasCurrentCardBack())
        current_ = contexts().core.currentCardBack().cardIndex;
    rebuild();
}

void CardBackPickerView::rebuild() {
    core_state::CoreContext& core = contexts().core;
    const std::string owned = core.hasOwnedCardBack() ? core.ownedCardBack().ownedCardIndexes
                                                      : std::string(kDefaultOwnedCardBacks);
    tiles_.clear();
    for (int id : cardBackIds()) {
        QVariantMap entry;
        entry[QStringLiteral("id")] = id;
        // A card back that everyone has counts as owned even when the stored list lacks it. With
        // "3,5" stored, 5 is owned through the list, and an id outside it only through the second
        // test.
        entry[QStringLiteral("owned")] = hasId(owned, ',', id) || cardBackForEveryone(id);
        entry[QStringLiteral("current")] = id == current_;
        entry[QStringLiteral("picker")] = QVariant::fromValue<QObject*>(this);
        tiles_.append(entry);
    }
    emit tilesChanged();
}

void CardBackPickerView::OnCurrentCardBack(core_state::CoreEntity&, int id) {
    current_ = id;
    rebuild();
}

void CardBackPickerView::OnUnlockingCardBackAllowed(core_state::CoreEntity&) {
    offerAllowed_ = true;
    emit tilesChanged();
}

void CardBackPickerView::OnUnlockingCardBackAllowedRemoved(core_state::CoreEntity&) {
    offerAllowed_ = false;
    emit tilesChanged();
    // The field and the tiles are already up to date here, so a scene without the mark misses just
    // the animation.
    if (notAllowedMark_ == nullptr) return;
    // Today's card back is taken: the mark shows with a short punch.
    QPointer<QQuickItem> mark(notAllowedMark_);
    qt::ItemTweens tweens(host()->engine().tweens(), lifetime());
    // A punch that is still running is stopped and the scale put back to 1; otherwise the new one
    // would start from a size in mid-swing.
    tweens.stop(mark);
    mark->setScale(1);
    // The mark may be destroyed before the punch ends, so the callback holds a guarded pointer. It
    // sets the scale to exactly 1 at the end.
    tweens.punchScale(mark, 0.1F, 0.3F, 2, 1.0F, [mark] {
        if (mark) mark->setScale(1);
    });
}

// The won card back is celebrated and becomes the current one.
void CardBackPickerView::OnCardBackRewardedFromVideo(core_state::CoreEntity&, int index) {
    // Stored and signalled before the panel opens, as with the avatars, so the panel has the new
    // card back to show.
    rewardId_ = index;
    emit tilesChanged();
    invoke(rewardPanel_, "OpenPanel");
    qt::ItemTweens tweens(host()->engine().tweens(), lifetime());
    if (rewardContent_ != nullptr) {
        // An earlier reward's tween could still be changing the opacity, so it is stopped before
        // the fade starts again from 0.
        tweens.stop(rewardContent_);
        rewardContent_->setOpacity(0);
        tweens.fade(rewardContent_, 1.0F, 0.3F);
    }
    if (rewardPicture_ != nullptr) {
        tweens.stop(rewardPicture_);
        rewardPicture_->setScale(0);
        // OutBack runs a little past full size and settles back, so the picture pops in while the
        // content around it fades in.
        tweens.scale(rewardPicture_, 1.0F, 0.4F, engine::Ease::OutBack);
    }
    playSound(contexts(), model::SoundClip::soor);
    if (auto* ui = host()->find<shell::UiManager>()) ui->playHappyParticles();
    playSound(contexts(), model::SoundClip::win);
    // Goes through the context instead of setting current_, so that OnCurrentCardBack() rebuilds
    // the tiles and other listeners hear of the change too.
    contexts().core.ReplaceCurrentCardBack(index);
}

void CardBackPickerView::ScaleImageOnExit() {
    if (rewardPicture_ == nullptr) return;
    // Takes 0.1 s against the 0.4 s of the way in. The next reward starts the picture from 0
    // again, so nothing has to restore its scale here.
    qt::ItemTweens(host()->engine().tweens(), lifetime())
        .scale(rewardPicture_, 0.0F, 0.1F, engine::Ease::OutBack);
}

void CardBackPickerView::WatchForCardBack() {
    // Reads the flag from the context at the moment of the tap, not the copy in offerAllowed_ that
    // the tiles are shown by.
    if (!contexts().core.isUnlockingCardBackAllowed()) return;
    if (auto* ads = adFacade(host())) ads->ShowCardBackVideo();
}

void CardBackPickerView::TestFreeCardBack() {
    const model::GameManager* manager = host()->find<model::GameManager>();
    // Unlike WatchForCardBack(), this does not ask whether the offer is allowed; the test build is
    // the only condition.
    if (manager != nullptr && manager->isTestbuild())
        rewardCardBack(contexts(), host()->engine().random());
}

bool CardBackPickerView::pick(int id) {
    if (!selectCardBack(contexts(), id)) return false;
    invoke(panel_, "ClosePanel");
    return true;
}

// ---- Achievements ----

void AchievementsView::started() {
    AchievementsService* service = host()->find<AchievementsService>();
    if (service == nullptr) return;
    // The service may outlive the scene: it tells the view only while it lives.
    service->setListener([view = QPointer<AchievementsView>(this)](int id, bool announce) {
        if (view) view->announce(id, announce);
    });
    // The view is tested first because the host is reached through it. The UI manager is looked up
    // at each celebration, so none has to exist when the view starts.
    service->setCelebration([view = QPointer<AchievementsView>(this)] {
        if (!view) return;
        if (auto* ui = view->host()->find<shell::UiManager>()) ui->playHappyParticles();
    });
    // Fills the grid with what the service already knows; later reports rebuild it through
    // announce().
    rebuild();
}

void AchievementsView::announce(int id, bool announce) {
    rebuild();
    const Achievement* entry = achievement(id);
    // The grid is rebuilt for every report, but the popup needs an announced award, a known id and
    // a popup in the scene. A silent report therefore still updates the tiles.
    if (!announce || entry == nullptr || popup_ == nullptr) return;
    // A string view need not end in a zero byte, so the length is passed along with the data.
    auto text = [](std::string_view view) {
        return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
    };
    // All texts are set while the popup is being prepared, before it is made visible, so it does
    // not appear with the previous award's words.
    popup_->setProperty("achievementId", id);
    popup_->setProperty("titleFa", text(entry->titleFa));
    popup_->setProperty("titleEn", text(entry->titleEn));
    popup_->setProperty("textFa", text(entry->textFa));
    popup_->setProperty("textEn", text(entry->textEn));
    popup_->setVisible(true);
    // In to its place, out three seconds after it began, gone 0.2 s later; a
    // second award starts a second run, and the first one's ending still takes
    // the popup away.
    qt::ItemTweens tweens(host()->engine().tweens(), lifetime());
    // Kept for both moves, so the popup travels only vertically: to inY on the way in and to outY
    // on the way out.
    const qreal x = popup_->x();
    tweens.move(popup_, QPointF(x, popup_->property("inY").toReal()), kPopupInSeconds,
                engine::Ease::OutBack);
    after(kPopupShownSeconds, [this, x] {
        qt::ItemTweens(host()->engine().tweens(), lifetime())
            .move(popup_, QPointF(x, popup_->property("outY").toReal()), kPopupOutSeconds,
                  engine::Ease::InBack, [this] { popup_->setVisible(false); });
    });
}

void AchievementsView::rebuild() {
    AchievementsService* service = host()->find<AchievementsService>();
    if (service == nullptr) return;
    auto text = [](std::string_view view) {
        return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
    };
    tiles_.clear();
    // The tiles keep the order the service sorts them in. Each carries both the Fa and the En
    // texts, which leaves the choice between them to the item that draws it.
    for (int id : service->sortedIds()) {
        const Achievement* entry = achievement(id);
        QVariantMap tile;
        tile[QStringLiteral("id")] = id;
        tile[QStringLiteral("earned")] = service->isEarned(id);
        tile[QStringLiteral("titleFa")] = text(entry->titleFa);
        tile[QStringLiteral("titleEn")] = text(entry->titleEn);
        tile[QStringLiteral("textFa")] = text(entry->textFa);
        tile[QStringLiteral("textEn")] = text(entry->textEn);
        tiles_.append(tile);
    }
    emit tilesChanged();
}

// ---- Opponent's profile ----

void OpponentProfileView::started() {
    core_state::CoreEntity& listener = contexts().core.createEntity();
    listener.AddOpponentNameListener(this);
    listener.AddOpponentAvatarListener(this);
    listener.AddOpponentStateListener(this);
    listener.AddOpponentWinsListener(this);
    listener.AddOpponentProfilePublicListener(this);
    listener.AddOpponentProfilePublicRemovedListener(this);
    // Shows what is already known of the opponent, since the listeners tell of later changes.
    refresh();
}

// Values that were removed (a new opponent) show as absent.
void OpponentProfileView::refresh() {
    core_state::CoreContext& core = contexts().core;
    name_ = core.hasOpponentName() ? QString::fromStdString(core.opponentName().value) : QString();
    avatar_ = core.hasOpponentAvatar() ? core.opponentAvatar().id : 0;
    state_ = core.hasOpponentState() ? static_cast<int>(core.opponentState().value) : -1;
    wins_ = core.hasOpponentWins() ? core.opponentWins().value : -1;
    closed_ = core.isOpponentProfilePublic();
    emit changed();
}

// The value passed in is not used, here or in the callbacks below. Each reads the whole set again
// through refresh(), so the order in which the opponent's values arrive does not matter.
void OpponentProfileView::OnOpponentName(core_state::CoreEntity&, const std::string&) {
    refresh();
}
void OpponentProfileView::OnOpponentAvatar(core_state::CoreEntity&, int) {
    refresh();
}
void OpponentProfileView::OnOpponentState(core_state::CoreEntity&, core_state::StatesEnum) {
    refresh();
}
void OpponentProfileView::OnOpponentWins(core_state::CoreEntity&, int) {
    refresh();
}
void OpponentProfileView::OnOpponentProfilePublic(core_state::CoreEntity&) {
    refresh();
}
void OpponentProfileView::OnOpponentProfilePublicRemoved(core_state::CoreEntity&) {
    refresh();
}

// Installs the notice handler each time the service is fetched, so a notice raised by the call
// that follows comes back to this view. The guarded pointer is there because the service keeps the
// handler and may outlive the view. A running match becomes notice 1, any other kind notice 2.
ProfileService* OpponentProfileView::profile() {
    ProfileService* service = host()->find<ProfileService>();
    if (service == nullptr) return nullptr;
    service->setNoticeHandler(
        [view = QPointer<OpponentProfileView>(this)](ProfileService::Notice notice) {
            if (view) view->showNotice(notice == ProfileService::Notice::MatchRunning ? 1 : 2);
        });
    return service;
}

void OpponentProfileView::showNotice(int notice) {
    // A second tap of a kind whose notice still shows does nothing. The notice
    // turns red and grows for a second, holds, and after two seconds the line's
    // own text comes back while it shrinks and whitens again.
    engine::TaskId& task = noticeTasks_[notice == 1 ? 0 : 1];
    // Each kind has its own timer, slot 0 for notice 1 and slot 1 for notice 2, so a running
    // notice holds back only its own kind.
    if (host()->engine().tasks().running(task)) return;
    notice_ = notice;
    emit changed();
    if (infoText_ != nullptr) {
        qt::ItemTweens tweens(host()->engine().tweens(), lifetime());
        tweens.colour(infoText_, "color", warningColour_, 1.0F);
        tweens.scale(infoText_, 1.15F, 1.0F);
    }
    // task refers to the slot in noticeTasks_, so this assignment is what the running() test sees
    // at the next tap. A copy would lose the id.
    task = after(2.0F, [this] {
        // Tested again because this runs two seconds later, when the text item need not be there
        // any more.
        if (infoText_ != nullptr) {
            qt::ItemTweens(host()->engine().tweens(), lifetime()).scale(infoText_, 1.0F, 1.0F);
        }
        notice_ = 0;
        emit changed();
        if (infoText_ != nullptr) {
            qt::ItemTweens(host()->engine().tweens(), lifetime())
                .colour(infoText_, "color", restColour_, 1.0F);
        }
    });
}

void OpponentProfileView::OpenOpInstagram() {
    // Fetches the service through profile(), not straight from the host, so the notice handler is
    // in place before the call.
    if (ProfileService* service = profile()) service->OpenOpInstagram();
}

void OpponentProfileView::OpenOpTelegram() {
    if (ProfileService* service = profile()) service->OpenOpTelegram();
}

// ---- The player's own pages ----

void MyProfileLinksView::OpenMyInstagram() {
    // No notice handler is installed here: the notices belong to the opponent's page. Without a
    // service the tap does nothing.
    if (ProfileService* service = host()->find<ProfileService>()) service->OpenMyInstagram();
}

void MyProfileLinksView::OpenMyTelegram() {
    if (ProfileService* service = host()->find<ProfileService>()) service->OpenMyTelegram();
}

// ---- New-Year gift ----

void Nowruz99View::started() {
    core_state::CoreEntity& listener = contexts().core.createEntity();
    listener.AddEnteredOnNowruz99Listener(this);
    listener.AddRecievedNowruz99PrizesListener(this);
    listener.AddOnNowruz99PanelClickedListener(this);
    listener.AddOnNowruz99PrizeClickedListener(this);
    received_ = contexts().core.isRecievedNowruz99Prizes();
    // Read before the flag is set below, so it tells whether the entry was already recorded. An
    // entry made now reaches the field through OnEnteredOnNowruz99().
    entryShown_ = contexts().core.isEnteredOnNowruz99();
    // The event is closed unless the scene opens it.
    if (eventOpen_) contexts().core.isEnteredOnNowruz99(true);
    emit changed();
}

void Nowruz99View::OnNowruz99PanelClicked() {
    // The tap only creates an event entity. This view hears it through its own listener,
    // OnOnNowruz99PanelClicked(), which does the showing, and other listeners can react to the
    // same event.
    contexts().core.createEntity().isOnNowruz99PanelClicked(true);
}
void Nowruz99View::OnNowruz99PrizeClicked() {
    // Once the gift is received, a tap on it creates no further event.
    if (!received_) contexts().core.createEntity().isOnNowruz99PrizeClicked(true);
}

void Nowruz99View::OnEnteredOnNowruz99(core_state::CoreEntity&) {
    entryShown_ = true;
    emit changed();
}

void Nowruz99View::OnRecievedNowruz99Prizes(core_state::CoreEntity&) {
    received_ = true;
    emit changed();
}

// After the gift was received the panel opens on the prizes and plays the
// show again, which asks for the loot again and changes nothing.
void Nowruz99View::OnOnNowruz99PanelClicked(core_state::CoreEntity&) {
    // Before the gift is received the panel opens with the prizes hidden; afterwards it opens
    // straight on them.
    prizesShown_ = received_;
    emit changed();
    // Done before the panel opens, so the prizes are not seen at the places where an earlier show
    // left them.
    gatherPrizes();
    invoke(panel_, "OpenPanel");
    if (received_) playShow(0.5F);
}

void Nowruz99View::OnOnNowruz99PrizeClicked(core_state::CoreEntity&) {
    prizesShown_ = true;
    emit changed();
    playSound(contexts(), model::SoundClip::explode);
    // The shorter wait follows a tap on the gift itself; reopening the panel waits 0.5 s.
    playShow(0.3F);
}

std::vector<QQuickItem*> Nowruz99View::prizeItems() const {
    std::vector<QQuickItem*> items;
    if (prizes_ == nullptr) return items;
    for (QQuickItem* child : prizes_->childItems()) {
        // Other children of the item are left alone. The order of the matching children is also
        // the order in which the show sends them out.
        if (child->objectName().startsWith(QStringLiteral("nowruzPrize"))) items.push_back(child);
    }
    return items;
}

void Nowruz99View::gatherPrizes() {
    if (prizes_ == nullptr) return;
    const QPointF origin(prizes_->property("originX").toReal(),
                         prizes_->property("originY").toReal());
    qt::ItemTweens tweens(host()->engine().tweens(), lifetime());
    for (QQuickItem* prize : prizeItems()) {
        // A move that is still running would carry the prize away from the origin again, so it is
        // stopped before the position is set.
        tweens.stop(prize);
        prize->setPosition(origin);
        prize->setScale(0);
    }
}

void Nowruz99View::playShow(float delay) {
    // A show still under way is ended first; otherwise two runs would move the same prizes and mix
    // their sounds.
    host()->engine().tasks().stop(show_);
    engine::Task task;
    // The loot is requested as the first step, ahead of every wait, so a show that is cut short
    // later has already asked for it.
    task.call([this] { contexts().core.createEntity().isGiveNowruz99Loot(true); })
        .wait(delay)
        .call([this] {
            playSound(contexts(), model::SoundClip::cheer);
            if (auto* ui = host()->find<shell::UiManager>()) ui->playHappyParticles();
        });
    const std::vector<QQuickItem*> items = prizeItems();
    // Each prize starts 0.4 s after the one before. With three prizes and a delay of 0.3 s, they
    // leave at about 0.3, 0.7 and 1.1 s, and the closing sound comes at about 1.5 s.
    for (QQuickItem* item : items) {
        task.call([this, prize = QPointer<QQuickItem>(item)] {
                // The list was made when the show was built, so a prize may be gone by its turn.
                // It is then skipped, but its 0.4 s wait still passes.
                if (!prize || prizes_ == nullptr) return;
                playSound(contexts(), model::SoundClip::prize);
                qt::ItemTweens tweens(host()->engine().tweens(), lifetime());
                tweens.stop(prize);
                // Put back to the origin here as well, because a tap on the gift starts the show
                // without calling gatherPrizes().
                prize->setPosition(QPointF(prizes_->property("originX").toReal(),
                                           prizes_->property("originY").toReal()));
                prize->setScale(0);
                invoke(blast_, "burst");
                const QPointF place(prize->property("placeX").toReal(),
                                    prize->property("placeY").toReal());
                // The 0.6 s move is longer than the 0.4 s wait, so the next prize sets out while
                // this one is still settling.
                tweens.move(prize, place, 0.6F, engine::Ease::OutBack);
                tweens.scale(prize, 1.0F, 0.5F, engine::Ease::OutBack);
            })
            .wait(0.4F);
    }
    task.call([this] { playSound(contexts(), model::SoundClip::good); });
    // Kept so that the next playShow() can stop this run.
    show_ = startTask(std::move(task));
}

}  // namespace velmora::progression
