/*
 * Loads small QML scenes into a real window and checks the life of behaviours in them, the
 * delivery of taps, and the toggle, label, sibling and template helpers. The fixture's frame
 * helper first lets the host start waiting behaviours and then advances the engine by a sixtieth
 * of a second. A recording behaviour writes its steps to a list of its own and its name to two
 * static lists shared by all instances. Taps are mouse events sent to the window, counted by
 * properties of the scene's root.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/qt/item_tweens.h"
#include "platform/qt/scene_behaviour.h"
#include "platform/qt/scene_host.h"
#include "platform/qt/scene_objects.h"

namespace velmora::qt {
namespace {

// Writes down each of its steps, for the tests below.
class RecordingBehaviour : public SceneBehaviour {
  public:
    using SceneBehaviour::SceneBehaviour;
    std::vector<std::string> steps;
    // The names of the behaviours made and started, in the order they were.
    static inline std::vector<std::string> createOrder;
    // Both static lists outlive a scene and keep entries of earlier tests, so a test has to clear
    // them before comparing.
    static inline std::vector<std::string> startOrder;

  protected:
    void created() override {
        steps.emplace_back("created");
        // The name must already be set when this step runs, or the order test would record empty
        // names.
        createOrder.push_back(objectName().toStdString());
    }
    void started() override {
        steps.emplace_back("started");
        startOrder.push_back(objectName().toStdString());
    }
    void enabled() override { steps.emplace_back("enabled"); }
    void disabled() override { steps.emplace_back("disabled"); }
};

// Later siblings lie on top: the group covers the whole of "under", and "faded" has exactly the
// rectangle of "behind". The button in the group climbs three parents to reach the root, because
// the group keeps its children in an inner item.
const char* const kScene = R"(
import QtQuick
import Velmora.Ui
import VelmoraTest
Item {
    width: 600; height: 600
    Item { objectName: "shown"; RecordingBehaviour { objectName: "a" } }
    Item { objectName: "hidden"; visible: false; RecordingBehaviour { objectName: "b" } }
    VButton { objectName: "under"; x: 0; y: 0; width: 300; height: 200; onTapped: parent.underTaps++ }
    property int underTaps: 0
    CanvasGroup {
        objectName: "group"; x: 0; y: 0; width: 600; height: 300
        VButton { objectName: "inGroup"; x: 350; y: 0; width: 200; height: 200; onTapped: parent.parent.parent.groupTaps++ }
    }
    property int groupTaps: 0
    VButton { objectName: "behind"; x: 0; y: 300; width: 200; height: 90; onTapped: parent.behindTaps++ }
    VButton { objectName: "faded"; x: 0; y: 300; width: 200; height: 90; opacity: 0; onTapped: parent.fadedTaps++ }
    property int behindTaps: 0
    property int fadedTaps: 0
    VToggle { objectName: "toggle"; y: 400 }
    VLabel { objectName: "label"; y: 500; width: 600; height: 80; wrapMode: Text.NoWrap; fontSizeMode: Text.FixedSize }
}
)";

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before the scene is compiled, or its import of VelmoraTest would not
        // resolve.
        qmlRegisterType<RecordingBehaviour>("VelmoraTest", 1, 0, "RecordingBehaviour");
        qml.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&qml);
        // The scene is compiled from the string; the address only serves as its base URL and in
        // error messages.
        component.setData(kScene, QUrl(QStringLiteral("file:///velmora-test/scene.qml")));
        root = qobject_cast<QQuickItem*>(component.create());
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        root->setParentItem(window.contentItem());
        window.resize(600, 600);
        window.show();
        // Lets the window take up its size and become visible before a test clicks in it.
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // create() hands the object to the caller and setParentItem gives it only a visual parent,
        // so it is deleted here, while host and engines still live.
        delete root;
        std::filesystem::remove_all(dir);
    }
    template <typename T = QQuickItem>
    T* find(const char* name) {
        return root->findChild<T*>(QString::fromUtf8(name));
    }
    void frame() {
        host.startPending();
        engine.frame(1.0 / 60.0);
    }
    void click(QPoint at) { QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, at); }

    // The process id keeps test runs at the same time from sharing a folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("velmora-scene-" + std::to_string(::getpid()));
    engine::Engine engine{dir};
    QQmlEngine qml;
    // Built from the two engines above, so it must be declared after them; members are destroyed
    // in reverse order, which takes the host down first.
    SceneHost host{engine, qml};
    QQuickWindow window;
    QQuickItem* root = nullptr;
};

using Steps = std::vector<std::string>;

TEST_F(SceneTest, StepsComeInOrderAndStartWaitsForTheFirstActiveFrame) {
    auto* a = find<RecordingBehaviour>("a");
    auto* b = find<RecordingBehaviour>("b");
    EXPECT_EQ(a->steps, (Steps{"created", "enabled"}));
    EXPECT_EQ(b->steps, (Steps{"created"}));
    // Two frames, so that a start repeated each frame would show up as a second entry.
    frame();
    frame();
    EXPECT_EQ(a->steps, (Steps{"created", "enabled", "started"}));
    EXPECT_EQ(b->steps, (Steps{"created"}));

    // Showing the item enables the behaviour at once, within the call; only the start waits for a
    // frame.
    setActive(find("hidden"), true);
    EXPECT_EQ(b->steps, (Steps{"created", "enabled"}));
    frame();
    EXPECT_EQ(b->steps, (Steps{"created", "enabled", "started"}));

    // Hiding and showing again adds "disabled" and "enabled" but no second "started". The last
    // "disabled" comes from switching off the behaviour itself, with its item still shown.
    setActive(find("shown"), false);
    setActive(find("shown"), true);
    a->setEnabled(false);
    frame();
    EXPECT_EQ(a->steps,
              (Steps{"created", "enabled", "started", "disabled", "enabled", "disabled"}));
}

// A hidden behaviour waits without being looked at each frame; it starts in the
// first frame after it is shown, by its own item or a parent, and those shown
// together start in the order they were made, whatever the order of showing.
TEST_F(SceneTest, WaitingBehavioursStartOnceShownInTheOrderMade) {
    // Must precede create(), which already runs the created step; the fixture's scene has left its
    // own names in the list.
    RecordingBehaviour::createOrder.clear();
    QQmlComponent component(&qml);
    component.setData(R"(
import QtQuick
import VelmoraTest
Item {
    Item { objectName: "outer"; visible: false; Item { RecordingBehaviour { objectName: "first" } } }
    Item { objectName: "blink"; visible: false; RecordingBehaviour { objectName: "second" } }
    Item { objectName: "late"; visible: false; RecordingBehaviour { objectName: "third" } }
})",
                      QUrl(QStringLiteral("file:///velmora-test/waiting.qml")));
    std::unique_ptr<QObject> made(component.create());
    ASSERT_NE(made, nullptr) << component.errorString().toStdString();
    qobject_cast<QQuickItem*>(made.get())->setParentItem(root);
    frame();
    // The fixture's hidden behaviour is waiting as well, so later checks compare with this count
    // and not with a fixed 3.
    const std::size_t waiting = host.waitingToStart();
    // Cleared after the frame, so that only starts from here on are compared.
    RecordingBehaviour::startOrder.clear();
    auto item = [&](const char* name) { return made->findChild<QQuickItem*>(name); };
    auto* second = made->findChild<RecordingBehaviour*>("second");

    // Shown and hidden between two frames: it is enabled and disabled on the spot, but does not
    // start and keeps its place among the waiting.
    setActive(item("blink"), true);
    setActive(item("blink"), false);
    frame();
    EXPECT_EQ(second->steps, (Steps{"created", "enabled", "disabled"}));
    EXPECT_EQ(host.waitingToStart(), waiting);

    // Shown in the order first, third, second, yet they must start as first, second, third.
    setActive(item("outer"), true);
    setActive(item("late"), true);
    setActive(item("blink"), true);
    frame();
    EXPECT_EQ(RecordingBehaviour::startOrder, RecordingBehaviour::createOrder);
    EXPECT_EQ(host.waitingToStart(), waiting - 3);
}

// Items that a view deletes later (a grid's delegates) may go after the host:
// their behaviours then have nobody to tell.
TEST(SceneHostTest, ABehaviourDeletedAfterItsHostForgetsNothing) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("velmora-scene-late-" + std::to_string(::getpid()));
    {
        engine::Engine engine{dir};
        QQmlEngine qml;
        qmlRegisterType<RecordingBehaviour>("VelmoraTest", 1, 0, "RecordingBehaviour");
        // Held by pointer so that the test can destroy it while the scene is still alive.
        auto host = std::make_unique<SceneHost>(engine, qml);
        QQmlComponent component(&qml);
        component.setData("import QtQuick\nimport VelmoraTest\nItem { RecordingBehaviour {} }",
                          QUrl(QStringLiteral("file:///velmora-test/late.qml")));
        QObject* root = component.create();
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        auto* behaviour = root->findChild<RecordingBehaviour*>();
        ASSERT_NE(behaviour, nullptr);
        ASSERT_EQ(behaviour->host(), host.get());
        // The host has to clear the behaviour's pointer to it here, or deleting the root
        // afterwards would reach into a destroyed object.
        host.reset();
        EXPECT_EQ(behaviour->host(), nullptr);
        delete root;
    }
    // The block above has closed, so the engine is gone before its folder is removed.
    std::filesystem::remove_all(dir);
}

TEST_F(SceneTest, TasksAndTweensEndWithTheirBehaviour) {
    auto* a = find<RecordingBehaviour>("a");
    QQuickItem* shown = find("shown");
    int ran = 0;
    a->after(0.0F, [&] { ++ran; });
    // The ItemTweens object is a temporary; the fade outlives it and is bound to the behaviour's
    // lifetime instead.
    ItemTweens(engine.tweens(), a->lifetime()).fade(shown, 0.0F, 1.0F);
    frame();
    EXPECT_EQ(ran, 1);
    a->after(0.5F, [&] { ++ran; });
    delete a;
    // Ninety frames are 1.5 seconds, enough for both the half-second task and the one-second fade
    // to finish if they had outlived the behaviour.
    for (int i = 0; i < 90; ++i) frame();
    EXPECT_EQ(ran, 1);
    EXPECT_GT(shown->opacity(), 0.9);  // the fade stopped in its first frames
    // The task must be removed from the list, not just kept from running.
    EXPECT_EQ(engine.tasks().pending(), 0U);
}

TEST_F(SceneTest, CanvasGroupsGateAndBlockTaps) {
    auto* group = find("group");
    click(QPoint(100, 100));  // the group lies over the button below and swallows the tap
    click(QPoint(450, 100));
    EXPECT_EQ(root->property("underTaps").toInt(), 0);
    EXPECT_EQ(root->property("groupTaps").toInt(), 1);

    // A group that is not interactable silences its own buttons but still swallows taps meant for
    // what lies below.
    group->setProperty("interactable", false);
    click(QPoint(450, 100));
    click(QPoint(100, 100));
    EXPECT_EQ(root->property("groupTaps").toInt(), 1);
    EXPECT_EQ(root->property("underTaps").toInt(), 0);

    // Only giving up blocksTaps lets the press fall through to the button underneath.
    group->setProperty("blocksTaps", false);
    click(QPoint(100, 100));
    EXPECT_EQ(root->property("underTaps").toInt(), 1);
}

// The tap check agrees with Qt: an item faded to nothing still takes the press,
// and only hiding or disabling it lets the press through to what lies below.
TEST_F(SceneTest, TheTapCheckDeliversAsQtDoes) {
    // The centre of both buttons, which span 0 to 200 across and 300 to 390 down.
    const QPoint at(100, 345);
    auto* faded = find("faded");
    auto* behind = find("behind");
    click(at);
    EXPECT_EQ(root->property("fadedTaps").toInt(), 1);
    EXPECT_EQ(root->property("behindTaps").toInt(), 0);
    bool toFaded = false;
    // The receiver may be an item inside the button, so the loop climbs its parents to see whether
    // the button is among them.
    for (const QQuickItem* item = tapReceiverAt(window.contentItem(), at); item != nullptr;
         item = item->parentItem()) {
        toFaded = toFaded || item == faded;
    }
    EXPECT_TRUE(toFaded);
    EXPECT_TRUE(
        whyNotTappableAt(window, *behind, at).startsWith(QStringLiteral("behind is covered")));
    // Here the check is stricter than delivery: the item has just taken a press, but is still
    // reported as not tappable.
    EXPECT_EQ(whyNotTappableAt(window, *faded, at), QStringLiteral("faded is transparent"));

    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        if (hide) {
            faded->setVisible(false);
        } else {
            // Undoes the first pass, so that disabling alone has to let the press through.
            faded->setVisible(true);
            faded->setEnabled(false);
        }
        // An empty answer means that nothing stands in the way of the tap.
        EXPECT_EQ(whyNotTappableAt(window, *behind, at), QString());
        const int before = root->property("behindTaps").toInt();
        click(at);
        EXPECT_EQ(root->property("behindTaps").toInt(), before + 1);
        EXPECT_EQ(root->property("fadedTaps").toInt(), 1);
    }
}

TEST_F(SceneTest, AValueSetFromCodeFiresNoInputCallback) {
    auto* toggle = find("toggle");
    // The signal is named by its text because the toggle is held as a plain QQuickItem, which has
    // no such member to point to.
    QSignalSpy spy(toggle, SIGNAL(userToggled(bool)));
    toggle->setProperty("isOn", true);
    EXPECT_EQ(spy.count(), 0);
    // Maps the toggle's centre to window coordinates. The toggle was just set on, so this click
    // turns it off and the signal carries false.
    click(toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2)).toPoint());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(toggle->property("isOn").toBool());
}

// A name that came from another phone is drawn as it was typed: markup in it
// is shown, never obeyed.
TEST_F(SceneTest, LabelsDrawMarkupAsPlainText) {
    auto* label = find("label");
    label->setProperty("text", QStringLiteral("Ali"));
    const qreal plain = label->property("contentWidth").toReal();
    label->setProperty("text", QStringLiteral("<b>Ali</b><img src='x'>"));
    // As rich text the string would be little more than a bold "Ali"; drawn literally it is 23
    // characters against 3, well over three times as wide.
    EXPECT_GT(label->property("contentWidth").toReal(), plain * 3);
}

TEST_F(SceneTest, SiblingOrderAndTemplates) {
    QQuickItem* under = find("under");
    // An index of -1 stands for the last place, on top of the other children.
    setSiblingIndex(under, -1);
    EXPECT_EQ(siblingIndex(under), static_cast<int>(root->childItems().size()) - 1);
    setSiblingIndex(under, 0);
    EXPECT_EQ(siblingIndex(under), 0);

    QQmlComponent prefab(&qml);
    prefab.setData(
        "import QtQuick\nRectangle { required property string label; objectName: label }",
        QUrl(QStringLiteral("file:///velmora-test/prefab.qml")));
    // The map supplies initial properties while the object is being made, which is what a required
    // property needs.
    QQuickItem* made = instantiate(prefab, root, {{"label", "card-7"}});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->objectName(), "card-7");
    EXPECT_EQ(made->parentItem(), root);
    EXPECT_EQ(instantiate(prefab, root), nullptr);  // a required property left out
}

}  // namespace
}  // namespace velmora::qt
