// The Bluetooth service over the local socket that stands in for the radio:
// hosting, the picker, one client, line framing and the reader's pace.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <filesystem>
#include <functional>

#include "online/bluetooth_link.h"
#include "online/bluetooth_service.h"
#include "platform/engine/engine.h"

namespace velmora::online {
namespace {

namespace fs = std::filesystem;

// One phone's Bluetooth service on its own clock, and what it heard.
struct Side {
    Side(const fs::path& root, const std::string& name)
        : engine(root / name), service(engine, BluetoothLink::makeLocal(name), name) {
        engine.log().setEnabled(false);
        service.onPacket = [this](const std::string& packet) { packets.push_back(packet); };
        service.OnConnectAsServerAction() += [this] { ++asServer; };
        service.OnConnectToServerAction() += [this] { ++toServer; };
    }
    engine::Engine engine;
    BluetoothService service;
    std::vector<std::string> packets;
    int asServer = 0;
    int toServer = 0;
};

class LocalBluetooth : public ::testing::Test {
  protected:
    LocalBluetooth()
        : root_(fs::temp_directory_path() / ("velmora-bt-" + std::to_string(::getpid()))) {
        fs::create_directories(root_ / "run");
        fs::permissions(root_ / "run", fs::perms::owner_all);
        // The hosts' notes go into this test's own folder.
        qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString((root_ / "run").string()));
        host = std::make_unique<Side>(root_, "Host");
        client = std::make_unique<Side>(root_, "Client");
        third = std::make_unique<Side>(root_, "Third");
    }
    ~LocalBluetooth() override {
        host.reset();
        client.reset();
        third.reset();
        fs::remove_all(root_);
    }
    // Socket events only: nothing is read from the links meanwhile.
    static void events() {
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    }
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            events();
            for (Side* side : {host.get(), client.get(), third.get()}) side->engine.frame(1.0 / 60);
        }
    }
    // The client opens the picker and connects to the first host it lists.
    bool connectFirstHost(Side& side) {
        side.service.showDevices();
        if (side.service.devices().empty()) return false;
        side.service.pick(side.service.devices().front());
        side.service.connect();
        run(0.5);
        return true;
    }

    std::unique_ptr<Side> host, client, third;

  private:
    fs::path root_;
};

TEST_F(LocalBluetooth, AHostThatStoppedHostingIsNeitherListedNorReachable) {
    struct Way {
        const char* name;
        std::function<void()> stop;
    };
    const std::vector<Way> ways = {
        {"reset", [&] { host->service.SetPanelToDefaultState(); }},  // also the page's close
        {"picked a host",
         [&] {
             host->service.pick({"nowhere", "Nowhere"});
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        host->service.initServer();
        client->service.showDevices();
        ASSERT_EQ(client->service.devices().size(), 1U);
        const BluetoothDevice old = client->service.devices().front();
        EXPECT_EQ(old.name, "Host");
        way.stop();
        client->service.showDevices();
        EXPECT_TRUE(client->service.devices().empty());
        client->service.pick(old);
        client->service.connect();
        run(0.5);
        EXPECT_EQ(host->asServer + host->toServer, 0);
        EXPECT_EQ(client->toServer, 0);
        client->service.SetPanelToDefaultState();
        host->service.SetPanelToDefaultState();
    }
}

TEST_F(LocalBluetooth, OneClientTakesTheSeatsAndLinesArriveOneInAFifthOfASecond) {
    host->service.initServer();
    ASSERT_TRUE(connectFirstHost(*client));
    EXPECT_EQ(host->asServer, 1);
    EXPECT_EQ(host->toServer, 0);
    EXPECT_EQ(client->toServer, 1);
    EXPECT_EQ(client->asServer, 0);
    // The host takes no further phone once its game is on.
    third->service.showDevices();
    EXPECT_TRUE(third->service.devices().empty());
    // Lines: ASCII, one packet each, "?" for the rest; read at the reader's pace.
    host->packets.clear();
    client->service.send("5|42");
    client->service.send("4|\xd8\xb3\xd8\xa7");
    client->service.send("3|2");
    events();
    run(0.25);
    EXPECT_LE(host->packets.size(), 2U);
    run(0.5);
    EXPECT_EQ(host->packets, (std::vector<std::string>{"5|42", "4|??", "3|2"}));
}

TEST_F(LocalBluetooth, LinesOfAnEarlierLinkNeverReachTheNextGame) {
    host->service.initServer();
    ASSERT_TRUE(connectFirstHost(*client));
    // Lines of the old game come in, unread, as both radios go off.
    for (int i = 0; i < 3; ++i) host->service.send("18|18");
    events();
    client->service.TurnOffBluetooth();
    host->service.TurnOffBluetooth();
    client->packets.clear();
    host->service.SetPanelToDefaultState();
    client->service.SetPanelToDefaultState();
    host->service.initServer();
    ASSERT_TRUE(connectFirstHost(*client));
    host->service.send("5|7");
    run(1);
    EXPECT_EQ(client->packets, (std::vector<std::string>{"5|7"}));
}

// A line far longer than any phone sends is not held: it goes whole, and the
// line after it still comes.
TEST_F(LocalBluetooth, AHugeLineIsDroppedAndTheNextLineStillArrives) {
    host->service.initServer();
    ASSERT_TRUE(connectFirstHost(*client));
    host->packets.clear();
    client->service.send(std::string(std::size_t{1} << 20, 'x'));
    client->service.send("5|7");
    run(1);
    ASSERT_EQ(host->packets.size(), 1U);
    EXPECT_EQ(host->packets[0], "5|7");
}

TEST(PacketReader, HoldsNoLineOverItsCapAndNoMoreLinesThanItsQueueTakes) {
    PacketReader reader;
    const std::string longest(PacketReader::kMaxLineBytes, 'a');
    reader.add(longest + "\n");
    // A line past the cap, in pieces, none with a line feed.
    for (int i = 0; i < 64; ++i) reader.add(std::string(std::size_t{1} << 16, 'x'));
    reader.add("\n4|B7\n");
    // Compared, not printed: a line of the wrong length may be megabytes long.
    EXPECT_TRUE(reader.next() == longest) << "the longest line a phone sends";
    EXPECT_TRUE(reader.next() == "4|B7") << "the line after the overlong one";
    EXPECT_EQ(reader.next(), std::nullopt);
    // A flood: the queue keeps what came first, and reads on once emptied.
    for (std::size_t i = 0; i < 4 * PacketReader::kMaxQueuedLines; ++i) {
        reader.add(std::to_string(i) + "\n");
    }
    std::size_t read = 0;
    while (auto line = reader.next()) EXPECT_EQ(*line, std::to_string(read++));
    EXPECT_EQ(read, PacketReader::kMaxQueuedLines);
    reader.add("3|2\n");
    EXPECT_EQ(reader.next(), "3|2");
}

}  // namespace
}  // namespace velmora::online
