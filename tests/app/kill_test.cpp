// The game killed at random moments loses nothing it stored: a child process
// earns progress on one data folder, is killed with SIGKILL after a random
// while, and starts again. The preferences file must parse whenever it is read,
// never hold less than it held before, and be what the next start reads.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Stored = std::map<std::string, std::string>;

const char* const kCounts[] = {"Credit", "WinKey"};
const char* const kIdLists[] = {"OwnedCardBack", "ownedAvatar", "ObtainedAvatarsFromVideo"};

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The file's values as text, as the child prints them; empty when there is no
// file yet. A file that does not parse fails the test.
std::optional<Stored> readStore(const fs::path& file) {
    if (!fs::exists(file)) return Stored{};
    const std::string text = readAll(file);
    Json document;
    try {
        document = Json::parse(text);
    } catch (const std::exception& failure) {
        ADD_FAILURE() << "the preferences file does not parse (" << failure.what() << "): " << text;
        return std::nullopt;
    }
    Stored stored;
    for (const auto& [key, value] : document.items()) {
        stored[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return stored;
}

std::string get(const Stored& stored, const std::string& key) {
    const auto found = stored.find(key);
    return found == stored.end() ? "-" : found->second;
}

// The ids of a list, whichever of the two separators it uses.
std::set<std::string> ids(const std::string& list) {
    std::set<std::string> out;
    std::string id;
    for (const char c : list + ",") {
        if (c == ',' || c == '-') {
            if (!id.empty()) out.insert(id);
            id.clear();
        } else {
            id += c;
        }
    }
    return out;
}

// Progress only grows while the child plays: counts go up, owned ids stay owned.
void expectNoLoss(const Stored& before, const Stored& after, const std::string& when) {
    for (const char* key : kCounts) {
        if (get(before, key) == "-") continue;
        EXPECT_NE(get(after, key), "-") << key << " is gone " << when;
        if (get(after, key) == "-") continue;
        EXPECT_GE(std::stoll(get(after, key)), std::stoll(get(before, key))) << key << " " << when;
    }
    for (const char* key : kIdLists) {
        const auto had = ids(get(before, key) == "-" ? "" : get(before, key));
        const auto has = ids(get(after, key) == "-" ? "" : get(after, key));
        for (const auto& id : had)
            EXPECT_TRUE(has.contains(id)) << key << " lost " << id << " " << when;
    }
}

TEST(KillingTheGame, AtRandomMomentsLosesNoStoredProgress) {
    const fs::path dir =
        fs::temp_directory_path() / ("velmora-test-" + std::to_string(::getpid()) + "-kill");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path prefs = dir / "preferences.json";
    std::mt19937 dice(20261229);
    std::uniform_int_distribution<int> lifeMillis(150, 2500);
    constexpr int kLives = 16;

    Stored best;  // the last store read from the disk
    for (int life = 0; life < kLives; ++life) {
        const fs::path out = dir / ("life-" + std::to_string(life) + ".out");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(fd, STDOUT_FILENO);
            const std::string seed = std::to_string(life + 1);
            ::execl(VELMORA_PROGRESS_CHILD, VELMORA_PROGRESS_CHILD, dir.c_str(), seed.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const Stored atStart = best;
        // Most lives end at any moment, the start among them; every fourth one
        // lives until it has played a match, so that the lives surely earn (a
        // slow build starts slowly).
        const bool earns = life % 4 == 3;
        const auto born = std::chrono::steady_clock::now();
        auto until = born + std::chrono::milliseconds(lifeMillis(dice));
        while (std::chrono::steady_clock::now() < until ||
               (earns && readAll(out).find("earned") == std::string::npos &&
                std::chrono::steady_clock::now() - born < std::chrono::seconds(90))) {
            std::this_thread::sleep_for(std::chrono::milliseconds(7));
            const auto now = readStore(prefs);
            ASSERT_TRUE(now.has_value());
            expectNoLoss(best, *now, "while life " + std::to_string(life) + " runs");
            best = *now;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "life " << life << " ended by itself: " << readAll(out);

        const auto after = readStore(prefs);
        ASSERT_TRUE(after.has_value());
        expectNoLoss(best, *after, "after killing life " + std::to_string(life));
        best = *after;

        // What this life started from is what the last one left on the disk.
        const std::string printed = readAll(out);
        if (!printed.empty()) {
            const std::string first = printed.substr(0, printed.find('\n'));
            std::string expected = "start";
            for (const char* key : kCounts)
                expected += std::string(" ") + key + "=" + get(atStart, key);
            for (const char* key : kIdLists)
                expected += std::string(" ") + key + "=" + get(atStart, key);
            EXPECT_EQ(first, expected) << "life " << life;
        }
        EXPECT_EQ(printed.find("failure:"), std::string::npos)
            << "life " << life << ": " << printed;
        for (const auto& entry : fs::directory_iterator(dir)) {
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
                << entry.path();
        }
    }
    // The lives earned something, or the test proved nothing.
    ASSERT_NE(get(best, "Credit"), "-");
    EXPECT_GT(std::stoll(get(best, "Credit")), 0);
    EXPECT_GT(ids(get(best, "OwnedCardBack")).size(), 2U);
    fs::remove_all(dir);
}

}  // namespace
