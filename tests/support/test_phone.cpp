/*
 * Runs a whole phone inside the test process and plays it by frames, taps and keys. The
 * constructor empties a data folder and startPhone builds the phone over it from the stored
 * options, which restart uses again. Waiting methods go through step, so game time moves only as
 * frames are run. Taps look up an item by object name, check that it can be reached and then send
 * mouse events to the window, leaving the reason for a refusal in lastFailure_.
 */
#include "test_phone.h"

#include <unistd.h>
#include <QCoreApplication>
#include <QTest>

#include "core_state/core_components.h"
#include "model/contexts.h"
#include "model/game_components.h"
#include "model/game_matcher.h"
#include "platform/qt/lifecycle_watcher.h"
#include "platform/qt/scene_objects.h"
#include "rules/logic/capture.h"

namespace velmora::testing {

namespace {

// The path depends only on the process and the name, so two phones alive at once in one process
// need different names: the second would wipe the first one's data.
std::filesystem::path freshDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("velmora-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

TestPhone::TestPhone(const std::string& name, bool debug, std::optional<std::string> backendUrl,
                     std::optional<std::uint16_t> relayPort,
                     std::shared_ptr<engine::ReachabilityProbe> network)
    : name_(name),
      debug_(debug),
      backendUrl_(std::move(backendUrl)),
      relayPort_(relayPort),
      network_(std::move(network)),
      dataDir_(freshDataDir(name)) {
    startPhone();
}

TestPhone::~TestPhone() {
    // The phone ends before its folder is removed. Left to member destruction, it would still be
    // running over a deleted folder.
    phone_.reset();
    std::filesystem::remove_all(dataDir_);
}

void TestPhone::startPhone() {
    engine::Settings settings;
    settings.dataDir = dataDir_;
    settings.debug = debug_;
    settings.backendUrl = backendUrl_;
    // With no port given, the default in the settings stays.
    if (relayPort_) settings.relayPort = *relayPort_;
    settings.pages = pages_;
    phone_ = std::make_unique<app::Phone>(
        app::PhoneOptions{.settings = settings, .driveFrames = false}, network_);
    phone_->window()->resize(540, 960);
    phone_->window()->show();
    QCoreApplication::processEvents();
}

void TestPhone::step(int frames, double seconds) {
    for (int i = 0; i < frames; ++i) {
        // Events are handled before each frame, so that frame sees input already queued, and once
        // more after the last one for whatever it posted.
        QCoreApplication::processEvents();
        phone_->step(seconds);
    }
    QCoreApplication::processEvents();
}

void TestPhone::wait(double seconds) {
    // The end is fixed once and whole frames are run, so the wait may overshoot by part of a
    // frame. It ends only if the frames move the engine's clock.
    const double until = engine().clock().time() + seconds;
    while (engine().clock().time() < until) step();
}

bool TestPhone::waitForMenu(double limit) {
    const double until = engine().clock().time() + limit;
    while (engine().clock().time() < until) {
        step();
        // The main scene loads in the background, in slices of real time that
        // the window's render loop hands out.
        const QQuickItem* scene = find(QStringLiteral("mainScene"));
        // The limit counts game time, which frames can use up faster than the scene loads. This
        // short real wait gives loading its time, and stops once the status is 1.
        if (scene != nullptr && scene->property("status").toInt() != 1) QTest::qWait(2);
        const QQuickItem* loading = find(QStringLiteral("loadingScreen"));
        // A loading screen that is not found counts as not ready, since it may not have been
        // created yet.
        if (phone_->gameManager() != nullptr && loading != nullptr && !loading->isVisible())
            return true;
    }
    return false;
}

bool TestPhone::closeStartPanels() {
    wait(1.0);
    // Each button is looked up once, in this order, after the earlier panels have closed. An
    // absent or hidden one is skipped, so a panel that opens after its turn stays open.
    for (const char* close : {"privacyAccept", "tutorialPanelClose", "patchNotesPanelClose"}) {
        const QString name = QString::fromUtf8(close);
        const QQuickItem* button = find(name);
        if (button == nullptr || !button->isVisible()) continue;
        if (!tap(name)) return false;
        wait(0.6);
    }
    return true;
}

bool TestPhone::closeFullScreenAd() {
    wait(0.5);
    const QQuickItem* ad = find(QStringLiteral("housePlaceholder"));
    if (ad == nullptr || !ad->isVisible()) return true;
    if (!tap(QStringLiteral("houseAdClose"))) return false;
    wait(0.3);
    return true;
}

QQuickItem* TestPhone::find(const QString& objectName) const {
    return qt::findItem(phone_->window()->contentItem(), objectName);
}

QString TestPhone::whyNotTappable(const QString& objectName) const {
    return whyNotTappableAt(objectName, QPointF(0.5, 0.5));
}

QString TestPhone::whyNotTappableAt(const QString& objectName, QPointF fraction) const {
    const QQuickItem* item = find(objectName);
    if (item == nullptr) return objectName + " is not in the scene";
    // For an item 200 wide and 100 high, the fraction (0.5, 0.5) gives the local point (100, 50),
    // which is then mapped to the scene.
    const QPointF point =
        item->mapToScene(QPointF(item->width() * fraction.x(), item->height() * fraction.y()));
    return qt::whyNotTappableAt(*phone_->window(), *item, point);
}

bool TestPhone::tap(const QString& objectName) {
    return tapAt(objectName, QPointF(0.5, 0.5));
}

bool TestPhone::tapAt(const QString& objectName, QPointF fraction) {
    // Each tap overwrites the last reason, and a successful one clears it. A refused tap sends no
    // events at all.
    lastFailure_ = whyNotTappableAt(objectName, fraction);
    if (!lastFailure_.isEmpty()) return false;
    const QQuickItem* item = find(objectName);
    const QPoint centre =
        item->mapToScene(QPointF(item->width() * fraction.x(), item->height() * fraction.y()))
            .toPoint();
    QTest::mousePress(phone_->window(), Qt::LeftButton, Qt::NoModifier, centre);
    // The release comes 30 milliseconds of real time after the press.
    QTest::mouseRelease(phone_->window(), Qt::LeftButton, Qt::NoModifier, centre, 30);
    QCoreApplication::processEvents();
    return true;
}

void TestPhone::type(const QString& text) {
    // Keys go to the active window's focused field: with two phones, this one's.
    phone_->window()->requestActivate();
    QCoreApplication::processEvents();
    for (const QChar c : text) {
        // The key code is 0 and only the text is filled in, so this serves text fields, not
        // handlers that look for a certain key.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(phone_->window(), &press);
        QCoreApplication::sendEvent(phone_->window(), &release);
    }
    QCoreApplication::processEvents();
}

void TestPhone::pressBack() {
    QTest::keyClick(phone_->window(), Qt::Key_Escape);
    QCoreApplication::processEvents();
}

QString TestPhone::text(const QString& objectName) const {
    // A missing item and an empty text give the same result; use find to tell them apart.
    const QQuickItem* item = find(objectName);
    return item != nullptr ? item->property("text").toString() : QString();
}

void TestPhone::tapMove() {
    model::Contexts& world = phone_->contexts();
    model::GameContext& game = world.game;
    if (!world.core.hasSelf() || !game.isGameStart() || !game.hasTurn()) return;
    const int seat = world.core.self().playerID;
    if (game.turn().turnID != seat || !game.isMyTurnConfirmed()) return;
    model::GameEntity* selected = game.selectedCardEntity();
    if (selected == nullptr) {
        for (model::GameEntity* card : game.getGroup(model::GameMatcher::Player).entities()) {
            if (card->player().playerID != seat || card->hasMid() || card->hasWonByPlayer())
                continue;
            // A jack is passed over while the table is empty; with only jacks in hand, the call
            // taps nothing.
            if (game.isEmptyTable() && card->card().cardNumber == rules::kJack) continue;
            tap(cardName(*card));
            return;
        }
        return;
    }
    // The played card must lie on the table before anything is marked, and a jack needs no marks.
    if (!selected->hasMid() || selected->card().cardNumber == rules::kJack) return;
    std::vector<model::GameEntity*> table;
    std::vector<int> numbers;
    int marked = 0;
    for (model::GameEntity* card : game.getGroup(model::GameMatcher::Mid).entities()) {
        if (card->isSelectedCard() || card->hasWonByPlayer()) continue;
        if (card->isSelectedForFishing()) {
            // Cards marked by earlier calls leave the candidates and count through their sum: with
            // 2 and 3 marked and a 4 unmarked, marked is 5 and numbers holds only 4.
            marked += card->card().cardNumber;
            continue;
        }
        // Both lists grow together, so an index into numbers also finds its card in table.
        table.push_back(card);
        numbers.push_back(card->card().cardNumber);
    }
    // One mark a call: the first card of the first way to take.
    const auto sets = rules::captureChoices(selected->card().cardNumber, numbers, marked);
    if (!sets.empty()) tap(cardName(*table[sets.front().front()]));
}

QString cardName(const model::GameEntity& card) {
    static const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    static const char* suits = "CDHS";
    const auto& face = card.card();
    // Number 12 with type 2 reads ranks[11] and suits[2], giving "cardQH". The number must be 1 to
    // 13 and the type 0 to 3.
    return QStringLiteral("card%1%2")
        .arg(QString::fromUtf8(ranks[face.cardNumber - 1]))
        .arg(QChar::fromLatin1(suits[static_cast<int>(face.type)]));
}

QImage TestPhone::screenshot() {
    // A frame runs first so that the picture shows the latest state; each screenshot therefore
    // advances the game by one frame.
    step();
    return phone_->window()->grabWindow();
}

bool TestPhone::saveScreenshot(const std::filesystem::path& file) {
    return screenshot().save(QString::fromStdString(file.string()));
}

void TestPhone::restart() {
    phone_->lifecycle().notifyQuit();
    // The old phone must be gone before startPhone, which would otherwise build the new one over
    // the same folder while the old still lives. Pointers and references taken from the old phone
    // are invalid from here on.
    phone_.reset();
    startPhone();
}

}  // namespace velmora::testing
