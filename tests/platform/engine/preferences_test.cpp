/*
 * Checks that stored preferences survive restarts, damaged files, failed writes and a killed
 * writer. Values are set through one store and read back through a new one on the same file. A
 * change stays in memory and marks the store dirty until flush() or a late enough tick() writes
 * it. Problems show up in the error count of the log, in the write-failure callback or in the
 * files left in the folder.
 */
#include "platform/engine/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/engine/log.h"

namespace velmora::engine {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together give each test its own folder, also when several test
        // processes run at once.
        dir = fs::temp_directory_path() /
              ("velmora-prefs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "preferences.json";
    }
    // Write permission is given back first, since one test takes it away. If that test stopped
    // early, the files inside could otherwise not be removed.
    void TearDown() override {
        ::chmod(dir.c_str(), 0700);
        fs::remove_all(dir);
    }
    fs::path dir;
    fs::path file;
    Log log;
};

TEST_F(PreferencesTest, ValuesSurviveARestartWithTheirKinds) {
    {
        Preferences prefs(file, log);
        prefs.setString("name", "بازیکن مهمان");
        prefs.setInt("Credit", 10);
        // Zero is also what a careless reader might take for "not set", so hasKey() must still
        // find this key after the restart.
        prefs.setInt("Abandon", 0);
        prefs.setString("gone", "x");
        prefs.deleteKey("gone");
        EXPECT_TRUE(prefs.flush());
    }
    Preferences again(file, log);
    EXPECT_EQ(again.getString("name"), "بازیکن مهمان");
    EXPECT_EQ(again.getInt("Credit"), 10);
    EXPECT_TRUE(again.hasKey("Abandon"));
    EXPECT_FALSE(again.hasKey("gone"));
    EXPECT_EQ(again.getInt("missing", 7), 7);
    EXPECT_EQ(again.getString("missing", "fallback"), "fallback");
    EXPECT_EQ(again.getInt("name", 3), 3);  // read as the other kind: the fallback
}

TEST_F(PreferencesTest, AChangeIsWrittenWithinTheDelayAndNotBefore) {
    Preferences prefs(file, log);
    // The moment is passed to tick(), so the write delay can elapse without any sleeping.
    const auto start = Preferences::Clock::now();
    prefs.setInt("Credit", 5);
    prefs.tick(start);
    EXPECT_FALSE(fs::exists(file));
    prefs.tick(start + Preferences::kWriteDelay + std::chrono::milliseconds(1));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(prefs.dirty());
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    { std::ofstream(file) << "{\"Credit\": 10, \"name\": "; }
    Preferences prefs(file, log);
    // The text breaks off after a complete Credit entry. Even so, nothing of it is kept: a file is
    // loaded whole or not at all.
    EXPECT_FALSE(prefs.hasKey("Credit"));
    EXPECT_EQ(log.errorCount(), 1U);
    int asideCount = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find("damaged") != std::string::npos) ++asideCount;
    }
    EXPECT_EQ(asideCount, 1);
    EXPECT_FALSE(fs::exists(file));  // set aside, not overwritten
}

TEST_F(PreferencesTest, ANumberPast32BitsIsDamageNotACutValue) {
    // The store holds 32-bit numbers: a larger one in the file is not read as
    // the number its low bits make.
    struct Case {
        const char* number;
        bool kept;
    };
    // The first two are the limits of a signed 32-bit number and must load. 4294967306 is 2^32 +
    // 10, so cutting it to its low bits would give a believable 10, and 18446744073709551615 would
    // turn into -1.
    for (const Case& c :
         {Case{"2147483647", true}, Case{"-2147483648", true}, Case{"4294967306", false},
          Case{"-2147483649", false}, Case{"18446744073709551615", false}}) {
        SCOPED_TRACE(c.number);
        // Clears the files of the case before, including any that was set aside, so each number is
        // judged alone.
        fs::remove_all(dir);
        fs::create_directories(dir);
        { std::ofstream(file) << "{\"Credit\": " << c.number << ", \"name\": \"x\"}"; }
        Preferences prefs(file, log);
        // One number out of range makes the whole file count as damaged, so the valid name next to
        // it is gone as well.
        EXPECT_EQ(prefs.hasKey("name"), c.kept);
        EXPECT_EQ(fs::exists(file), c.kept);  // else set aside
        if (c.kept) {
            EXPECT_EQ(std::to_string(prefs.getInt("Credit")), c.number);
        }
    }
}

TEST_F(PreferencesTest, AFailedWriteIsReportedAndRetried) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    Preferences prefs(file, log);
    std::string reported;
    prefs.setOnWriteFailed([&](const std::string& why) { reported = why; });
    ::chmod(dir.c_str(), 0500);
    prefs.setInt("Credit", 1);
    // A failed write must return false, call the handler and leave the store dirty. The value is
    // then still there for the second flush, once the folder can be written again.
    EXPECT_FALSE(prefs.flush());
    EXPECT_FALSE(reported.empty());
    EXPECT_TRUE(prefs.dirty());
    ::chmod(dir.c_str(), 0700);
    EXPECT_TRUE(prefs.flush());
}

TEST_F(PreferencesTest, AFailedWriteIsReportedWhenTheFolderIsAFile) {
    // Works as root too: a file stands where the folder should be.
    std::ofstream(dir / "blocker") << "x";
    Preferences prefs(dir / "blocker" / "preferences.json", log);
    std::string reported;
    prefs.setOnWriteFailed([&](const std::string& why) { reported = why; });
    prefs.setInt("Credit", 1);
    EXPECT_FALSE(prefs.flush());
    EXPECT_FALSE(reported.empty());
}

// Kills a writer at random moments: whatever is on the disk must be a whole
// store, either the last one written or the one before.
TEST_F(PreferencesTest, KillingTheWriterNeverLeavesATornFile) {
    // A fixed seed repeats the same series of pauses, from 2 ms to just under 22 ms, though the
    // point the writer has reached still varies.
    std::mt19937 timing(12345);
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not leave this branch, or it would go on running the parent's test. Its
        // loop has no exit, and the kill signal ends it.
        if (child == 0) {
            Log quiet;
            quiet.setEnabled(false);
            Preferences prefs(file, quiet);
            for (int i = 0;; ++i) {
                prefs.setInt("counter", i);
                // The length is tied to the counter: 100 goes with 4000 + 100 % 97 = 4003
                // characters. A file that mixed two saves would be very likely to break this
                // pairing.
                prefs.setString("padding",
                                std::string(static_cast<std::size_t>(4000 + i % 97), 'x'));
                prefs.flush();
            }
        }
        ::usleep(static_cast<useconds_t>(2000 + timing() % 20000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child has been waited for, so nothing writes to the file while it is read. A
        // separate log counts only the errors of this load.
        Log check;
        Preferences prefs(file, check);
        EXPECT_EQ(check.errorCount(), 0U) << "round " << round;
        // A kill before the first save may leave no file at all. That is accepted, provided that
        // loading reported no error.
        if (prefs.hasKey("counter")) {
            const auto i = prefs.getInt("counter");
            EXPECT_EQ(prefs.getString("padding").size(), static_cast<std::size_t>(4000 + i % 97));
        }
    }
}

}  // namespace
}  // namespace velmora::engine
