/*
 * Drives one phone with random input drawn from a seed and collects what goes wrong in a report.
 * `run` repeats `act`, which picks an action and then runs frames; `frame` moves the game, gathers
 * new failures and replaces the phone when the game asked to quit. Failures come from the log's
 * count, the watch's Qt warnings, a start that does not finish and a search for the menu that gets
 * nowhere. As frames can replace the phone, item pointers found before them must be looked up
 * again afterwards.
 */
#include "app/tapper/tapper.h"

#include "app/tapper/run_watch.h"

#include <sys/stat.h>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QThread>
#include <array>
#include <chrono>
#include <cstdio>
#include <string_view>

#include "app/phone.h"
#include "core_state/core_context.h"
#include "model/contexts.h"
#include "model/game_context.h"
#include "model/game_manager.h"
#include "platform/engine/log.h"
#include "platform/qt/lifecycle_watcher.h"
#include "platform/qt/scene_objects.h"

namespace velmora::tapper {

namespace {

constexpr std::size_t kRecentActions = 400;

constexpr int kSettleFrames = 40;  // a panel's fade and a little more
constexpr int kMenuFrames = 1200;  // the longest the first start may take to show the menu

// The controls that lead back towards the menu, tried in this order before a
// back key. Names are matched at their end, so "optionsPanelClose" is a close.
constexpr std::array<std::string_view, 16> kWayOut{"houseAdClose",
                                                   "selfPromotionClose",
                                                   "privacyAccept",
                                                   "quitGameConfirm",
                                                   "resultMenuButton",
                                                   "exitCancel",
                                                   "Close",
                                                   "Cancel",
                                                   "Ok",
                                                   "Later",
                                                   "Decline",
                                                   "Leave",
                                                   "rematchOff",
                                                   "roomLeave",
                                                   "updateLater",
                                                   "tutorialBack"};

bool endsWith(const QString& name, std::string_view end) {
    // The length is passed along because a string view need not end in a null character.
    return name.endsWith(QLatin1String(end.data(), static_cast<qsizetype>(end.size())));
}

bool isControl(const QQuickItem& item) {
    const QMetaObject* meta = item.metaObject();
    // The controls of the scene fire these for the player's input only.
    for (const char* signal :
         {"tapped()", "userToggled(bool)", "userSelected(int)", "userEdited(QString)"}) {
        // One of these signals is enough. The signatures must be spelled in Qt's normalized form,
        // without spaces or parameter names, to be found.
        if (meta->indexOfSignal(signal) >= 0) return true;
    }
    // The entries of a list's popup, and the named tap areas (cards, tiles).
    if (item.inherits("QQuickAbstractButton")) return true;
    return item.inherits("QQuickMouseArea") && !item.objectName().isEmpty();
}

void collectControls(QQuickItem* item, std::vector<QQuickItem*>& out) {
    // Hiding or fading out an item does the same to its children, so the whole branch is skipped.
    if (!item->isVisible() || item->opacity() <= 0.0) return;
    if (isControl(*item)) out.push_back(item);
    // A control's children are searched as well, so a control inside another one is listed too.
    for (QQuickItem* child : item->childItems()) collectControls(child, out);
}

QString nameOf(const QQuickItem& item) {
    if (!item.objectName().isEmpty()) return item.objectName();
    QString type = QString::fromUtf8(item.metaObject()->className());
    // The QML engine adds a suffix with a number to the class names of its types: "Foo_QMLTYPE_12"
    // becomes "Foo". Without the cut, one kind of control could be listed under several names.
    const auto cut = type.indexOf(QStringLiteral("_QML"));
    return cut > 0 ? type.left(cut) : type;
}

}  // namespace

std::string summary(const Report& report) {
    char line[512];
    // A line longer than the buffer is cut at 511 characters and still ends properly. The rate is
    // given as 0 when no time was measured, which avoids a division by zero.
    std::snprintf(
        line, sizeof(line),
        "frames %lld in %.1f s (%.0f frames/s); taps %lld, typed %lld, back keys %lld, "
        "pauses %lld, network switches %lld, ways home %lld, restarts %lld, matches "
        "%lld; %zu controls tapped; failures %zu\n",
        static_cast<long long>(report.frames), report.wallSeconds,
        report.wallSeconds > 0 ? static_cast<double>(report.frames) / report.wallSeconds : 0.0,
        static_cast<long long>(report.taps), static_cast<long long>(report.typed),
        static_cast<long long>(report.backKeys), static_cast<long long>(report.pauses),
        static_cast<long long>(report.networkSwitches), static_cast<long long>(report.homeChecks),
        static_cast<long long>(report.restarts), static_cast<long long>(report.matchesStarted),
        report.tapped.size(), report.failures.size());
    return line;
}

// The dice take the low 31 bits of the seed, so seeds that differ only above them give the same
// draws: 0x80000001 acts like 1.
Tapper::Tapper(Options options)
    : options_(std::move(options)),
      dice_(static_cast<std::int32_t>(options_.seed & 0x7FFFFFFFU)),
      network_(std::make_shared<SwitchedNetwork>()),
      watch_(std::make_unique<RunWatch>()),
      started_(std::chrono::steady_clock::now()) {
    // Bluetooth hosts are announced in the runtime folder: one of the run's own
    // keeps them from other programs on this machine.
    const std::filesystem::path runtime = options_.dataDir / "runtime";
    std::filesystem::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);
    // Set before the phone is made, so that all its services find the run's own folder from the
    // start.
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.string()));
    startPhone();
}

Tapper::~Tapper() {
    // The phone goes first, while the network, the watch and the report that its log writes into
    // are still there.
    phone_.reset();
}

void Tapper::startPhone() {
    // The old phone must be gone before the new one is built: `make_unique` finishes its object
    // before the assignment drops the old one, and both would use the same data folder for a
    // while.
    phone_.reset();
    // What the old scene handed to deleteLater goes now, as the event loop of
    // the app would see to on its next turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine::Settings settings;
    settings.dataDir = options_.dataDir;
    settings.debug = true;
    phone_ = std::make_unique<app::Phone>(
        app::PhoneOptions{.settings = settings, .driveFrames = false}, network_);
    watch_->attach(phone_->engine().log(), report_.errorLines);
    // The count belongs to the new phone's log; a total carried over from the old one would hide
    // its first failures.
    seenFailures_ = 0;
    // The game's own random numbers start from the dice, so they too follow from the run's seed,
    // for each restarted phone as well.
    phone_->engine().random().setSeed(dice_.range(0, 0x7FFFFFFF));
    // A day of the year drawn from the seed; the calendar then moves with the frames.
    using std::chrono::hours;
    const auto newYear2026 = std::chrono::sys_days{std::chrono::year{2026} / 1 / 1};
    phone_->engine().calendar().set(newYear2026 + hours(dice_.range(0, 24 * 365)));
    QObject::connect(phone_.get(), &app::Phone::quitRequested, phone_.get(),
                     [this] { quitAsked_ = true; });
    phone_->window()->resize(options_.windowWidth, options_.windowHeight);
    phone_->window()->show();
    // Cleared before the loop below, because `frame` starts the phone again while this is set and
    // would nest one start in another.
    quitAsked_ = false;
    // These frames count in the report and towards the length of the run like any others.
    for (int i = 0; i < kMenuFrames && !loaded(); ++i) {
        frame();
        // The main scene loads in the background, in slices of real time that
        // the window's render loop hands out.
        const QQuickItem* scene =
            qt::findItem(phone_->window()->contentItem(), QStringLiteral("mainScene"));
        if (scene != nullptr && scene->property("status").toInt() != 1) {
            QThread::msleep(2);
        }
    }
    if (!loaded()) fail("the game did not start");
}

bool Tapper::loaded() const {
    if (phone_->gameManager() == nullptr) return false;
    const QQuickItem* loading =
        qt::findItem(phone_->window()->contentItem(), QStringLiteral("loadingScreen"));
    // A loading screen that is not found counts as not loaded yet, so a scene still being built is
    // never taken for a ready one.
    return loading != nullptr && !loading->isVisible();
}

void Tapper::note(std::string action) {
    // At the limit the oldest action makes room, so a report shows the latest ones, each with its
    // frame number in front.
    if (actions_.size() == kRecentActions) actions_.pop_front();
    actions_.push_back(std::to_string(frame_) + " " + std::move(action));
}

void Tapper::pressBack() {
    note("back");
    QTest::keyClick(phone_->window(), Qt::Key_Back);
    ++report_.backKeys;
}

void Tapper::frame(double seconds) {
    // Events are handled before the step, so that waiting input reaches the game in this frame,
    // and again after it for whatever the step itself posted.
    QCoreApplication::processEvents();
    phone_->engine().calendar().advance(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(seconds)));
    phone_->step(seconds);
    QCoreApplication::processEvents();
    ++frame_;
    ++report_.frames;
    // Has to come before a restart below, since the old phone takes its log with it.
    checkLog();
    auto& game = phone_->contexts().game;
    const bool inMatch = game.isGameStart();
    // Counts the change from no match to a match, so a match of a thousand frames still adds one.
    if (inMatch && !wasInMatch_) ++report_.matchesStarted;
    wasInMatch_ = inMatch;
    // The signal only sets a flag and the phone is replaced here, because destroying it inside its
    // own signal would pull the object away from under the running call.
    if (quitAsked_) {
        ++report_.restarts;
        startPhone();
    }
}

void Tapper::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

Report Tapper::run(std::int64_t frames) {
    // The end is checked between actions, so a run can go some frames past it: an action, a search
    // for the menu or a restart is finished first.
    const std::int64_t end = frame_ + frames;
    nextHome_ = frame_ + options_.homeEveryFrames;
    nextProgress_ = frame_ + options_.progressEveryFrames;
    while (frame_ < end && report_.failures.size() < options_.maxFailures) {
        act();
        if (options_.progressEveryFrames > 0 && frame_ >= nextProgress_ && options_.onProgress) {
            // Measured from the making of the tapper, so the first start of the phone is included.
            report_.wallSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
            options_.onProgress(report_);
            nextProgress_ = frame_ + options_.progressEveryFrames;
        }
        if (frame_ >= nextHome_) {
            ++report_.homeChecks;
            if (!findWayHome()) {
                // Recorded before the restart, so that the report describes the phone that was
                // stuck and not the new one.
                fail("no way back to the menu");
                startPhone();
            }
            // Counted from the end of the search, so a long way home does not bring on the next
            // search at once.
            nextHome_ = frame_ + options_.homeEveryFrames;
        }
    }
    report_.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    return report_;
}

void Tapper::act() {
    // With rolls from 0 to 199, 120 of 200 (60%) tap, 5% type, 4% press back, 1.5% pause, 1.5%
    // switch the network and the other 28% just let frames pass. Each branch runs at least one
    // frame, even when there was nothing to tap, or `run` might never reach its end.
    const int roll = dice_.range(0, 200);
    if (roll < 120) {
        if (tapSomething()) ++report_.taps;
        frames(dice_.range(1, 20));
    } else if (roll < 130) {
        typeSomething();
        frames(dice_.range(1, 10));
    } else if (roll < 138) {
        pressBack();
        frames(dice_.range(1, 40));
    } else if (roll < 141) {
        // Away for a while: no frames run until the app comes back, and the
        // first one after covers the time away.
        phone_->lifecycle().setPaused(true);
        ++report_.pauses;
        note("pause");
        const int away = dice_.range(1, 600);
        QCoreApplication::processEvents();
        phone_->lifecycle().setPaused(false);
        phone_->engine().calendar().advance(std::chrono::seconds(away));
        frame(away);
    } else if (roll < 144) {
        *network_->up = !*network_->up;
        ++report_.networkSwitches;
        note(*network_->up ? "network up" : "network down");
        frames(dice_.range(1, 60));
    } else {
        frames(dice_.range(1, 90));
    }
}

std::vector<QQuickItem*> Tapper::tappableControls() const {
    std::vector<QQuickItem*> controls;
    collectControls(phone_->window()->contentItem(), controls);
    std::vector<QQuickItem*> tappable;
    for (QQuickItem* item : controls) {
        // An empty reason means that the item can be tapped.
        if (qt::whyNotTappable(*phone_->window(), *item).isEmpty()) tappable.push_back(item);
    }
    return tappable;
}

bool Tapper::tapSomething() {
    const auto controls = tappableControls();
    if (controls.empty()) return false;
    // Using the size as the upper bound relies on `range` leaving that end out; an empty list has
    // already been turned away above.
    QQuickItem& item = *controls[static_cast<std::size_t>(
        dice_.range(0, static_cast<std::int32_t>(controls.size())))];
    // Stays in the middle 60% of each side: on an item 100 wide the tap falls between 20 and 80,
    // clear of the edges.
    return tapAt(item, 0.2 + 0.6 * dice_.value01(), 0.2 + 0.6 * dice_.value01());
}

// A press and a release at a point of the item given in fractions of its size.
bool Tapper::tapAt(QQuickItem& item, double fx, double fy) {
    QPointF point = item.mapToScene(QPointF(item.width() * fx, item.height() * fy));
    if (!qt::whyNotTappableAt(*phone_->window(), item, point).isEmpty()) {
        // The drawn point may be covered or miss the item's shape, so the tap moves to the centre,
        // which is not tested again here.
        point = item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
    }
    // The name is noted before the press, as the handlers it runs may take the item away.
    report_.tapped.insert(nameOf(item).toStdString());
    note("tap " + nameOf(item).toStdString());
    // Through the window system's own queue, as the pointer's events come; the
    // release follows after a finger's moment, so two taps never make a double click.
    QTest::mousePress(phone_->window(), Qt::LeftButton, Qt::NoModifier, point.toPoint());
    QTest::mouseRelease(phone_->window(), Qt::LeftButton, Qt::NoModifier, point.toPoint(), 30);
    return true;
}

bool Tapper::tapByName(const char* name) {
    QQuickItem* item = qt::findItem(phone_->window()->contentItem(), QString::fromUtf8(name));
    if (item == nullptr || !qt::whyNotTappable(*phone_->window(), *item).isEmpty()) return false;
    return tapAt(*item, 0.5, 0.5);
}

void Tapper::typeSomething() {
    // Persian and Latin letters, digits, a space and a few signs; sometimes Enter.
    static const QString kLetters = QStringLiteral("abcxyz019 @._-سلامپژ");
    QQuickItem* focused = phone_->window()->activeFocusItem();
    // Without a focused text field nothing is sent or counted. The frames that `act` runs
    // afterwards pass all the same.
    if (focused == nullptr || !focused->inherits("QQuickTextInput")) return;
    const int count = dice_.range(1, 12);
    for (int i = 0; i < count; ++i) {
        const QString letter(
            kLetters.at(dice_.range(0, static_cast<std::int32_t>(kLetters.size()))));
        // The key code is 0 and the letter travels as the event's text, so Persian letters need no
        // key of their own.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, letter);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, letter);
        QCoreApplication::sendEvent(phone_->window(), &press);
        QCoreApplication::sendEvent(phone_->window(), &release);
    }
    if (dice_.range(0, 4) == 0) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(phone_->window(), &enter);
    }
    // Counts one for the whole word, not one for each letter.
    ++report_.typed;
    note("type");
}

bool Tapper::atMenu() const {
    if (!loaded() || !phone_->contexts().core.isOnMainMenu()) return false;
    const QQuickItem* play =
        qt::findItem(phone_->window()->contentItem(), QStringLiteral("playComputerButton"));
    // The menu flag alone is not enough: with a panel lying over the menu the button cannot be
    // tapped, and the way home is not finished.
    return play != nullptr && qt::whyNotTappable(*phone_->window(), *play).isEmpty();
}

bool Tapper::findWayHome() {
    note("the way home");
    for (int step = 0; step < options_.homeLimitSteps; ++step) {
        // Each step first lets the last tap's fade end, as controls that are still moving or
        // covered would be missed.
        frames(kSettleFrames);
        if (atMenu()) return true;
        // The debug build's log viewer, once opened, lies over the top of the screen.
        QQuickItem* logViewer =
            qt::findItem(phone_->window()->contentItem(), QStringLiteral("logViewer"));
        // The tap comes last in the condition, so the tab is touched only while the viewer is
        // open. Tapping the tab of a closed one could open it.
        if (logViewer != nullptr && logViewer->isVisible() &&
            logViewer->property("logOpen").toBool() && tapByName("logViewerTab")) {
            continue;
        }
        const auto controls = tappableControls();
        bool tapped = false;
        // The order of the names decides, not the order of the controls: with "fooCancel" and
        // "fooClose" both on screen, "fooClose" is tapped because "Close" stands earlier in the
        // list.
        for (std::string_view way : kWayOut) {
            for (QQuickItem* item : controls) {
                if (endsWith(item->objectName(), way)) {
                    tapAt(*item, 0.5, 0.5);
                    tapped = true;
                    break;
                }
            }
            // One tap to a step, because it may close the panel that the other controls belong to.
            if (tapped) break;
        }
        if (!tapped) {
            // The back key asks to leave a match; on the menu it asks to quit.
            pressBack();
        }
    }
    // The last step ended with a tap or a back key whose effect has not been looked at yet.
    frames(kSettleFrames);
    return atMenu();
}

void Tapper::checkLog() {
    const engine::Log& log = phone_->engine().log();
    if (log.failureCount() > seenFailures_) {
        // The log gives the text of its last failure alone, so the others are told as a number:
        // with 2 seen and 5 counted, 5 - 2 - 1 = 2 more.
        const std::size_t more = log.failureCount() - seenFailures_ - 1;
        seenFailures_ = log.failureCount();
        fail("log: " + log.lastFailure() +
             (more > 0 ? " (and " + std::to_string(more) + " more)" : ""));
    }
    if (watch_->failures.empty()) return;
    // Taken out before they are reported, so a warning raised while `fail` describes the phone
    // lands in the emptied list and not in the one being walked.
    auto found = std::move(watch_->failures);
    watch_->failures.clear();
    for (auto& what : found) fail(std::move(what));
}

void Tapper::fail(std::string what) {
    // The same failure again adds nothing but noise.
    for (const Failure& known : report_.failures) {
        // Failures are compared by their text alone, so the run's failure limit counts different
        // ones, and the costly description is made for new ones only.
        if (known.what == what) return;
    }
    // The state is described at once, as the next frames would change what the phone shows.
    report_.failures.push_back({frame_, std::move(what), describe()});
}

std::string Tapper::describe() const {
    std::string out;
    auto& core = phone_->contexts().core;
    auto& game = phone_->contexts().game;
    out += "  on the menu: " + std::string(core.isOnMainMenu() ? "yes" : "no") +
           ", match: " + std::string(game.isGameStart() ? "yes" : "no") +
           ", network: " + std::string(*network_->up ? "up" : "down") + "\n";
    // The flags that tell what kind of match the table is for.
    out += "  flags:";
    const std::pair<const char*, bool> flags[] = {
        {"OfflineGame", game.isOfflineGame()},
        {"VsBotGame", game.isVsBotGame()},
        {"BotMatchAllowed", game.isBotMatchAllowed()},
        {"BluetoothGame", core.isBluetoothGame()},
        {"OnFriendGame", core.isOnFriendGame()},
        {"FormingOnlineGameUsingFriendsSection", core.isFormingOnlineGameUsingFriendsSection()},
        {"PhotonTryingToConnectTomaster", core.isPhotonTryingToConnectTomaster()},
        {"PhotonFakeConnect", core.isPhotonFakeConnect()},
        {"PhotonConnectedToMaster", core.isPhotonConnectedToMaster()},
        {"PhotonSearchingForOpponent", core.isPhotonSearchingForOpponent()},
        {"PhotonInRoom", core.isPhotonInRoom()},
        {"PhotonOnlineGameStarting", core.isPhotonOnlineGameStarting()},
        {"InternetAvailable", core.isInternetAvailable()},
    };
    for (const auto& [name, set] : flags) {
        // Only flags that are set are printed; a name missing from the line means that the flag is
        // off.
        if (set) out += std::string(" ") + name;
    }
    out += "\n";
    out += "  shown:";
    std::vector<QQuickItem*> stack{phone_->window()->contentItem()};
    while (!stack.empty()) {
        QQuickItem* item = stack.back();
        stack.pop_back();
        // A hidden or nearly transparent item is left out with everything below it, since its
        // children cannot be seen either.
        if (!item->isVisible() || item->opacity() <= 0.01) continue;
        const QString name = item->objectName();
        if (name.endsWith(QStringLiteral("Box")) || name == QStringLiteral("table") ||
            name == QStringLiteral("menu") || name == QStringLiteral("housePlaceholder")) {
            out += " " + name.toStdString();
        }
        for (QQuickItem* child : item->childItems()) stack.push_back(child);
    }
    out += "\n  tappable:";
    for (QQuickItem* item : tappableControls()) out += " " + nameOf(*item).toStdString();
    out += "\n  last actions:";
    for (const auto& action : actions_) out += "\n    " + action;
    out += "\n  last lines:\n" + watch_->recentLines();
    return out;
}

}  // namespace velmora::tapper
