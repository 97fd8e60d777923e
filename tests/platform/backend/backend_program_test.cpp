// velmora-backend as a process of its own: durability under kill -9, a clean
// stop, and the one-line error for a port in use.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves the declaration of environ to the program that uses it; Program copies it for its
// child.
extern char** environ;  // NOLINT(readability-redundant-declaration)

namespace velmora::backend {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A listening socket on a free loopback port.
class Listener {
  public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0 from the initialisation, which asks the kernel to pick a free one;
        // getsockname below reads back which it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        EXPECT_EQ(::bind(fd_, generic, length), 0);
        EXPECT_EQ(::listen(fd_, 1), 0);
        EXPECT_EQ(::getsockname(fd_, generic, &length), 0);
        port_ = ntohs(address.sin_port);
    }
    ~Listener() { close(); }
    // A copy would close the same descriptor a second time, when the number may already belong to
    // something else.
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    void close() {
        if (fd_ >= 0) ::close(fd_);
        // Marks the descriptor as gone, so that the destructor does nothing after an explicit
        // close().
        fd_ = -1;
    }
    int port() const { return port_; }

  private:
    int fd_ = -1;
    int port_ = 0;
};

int freePort() {
    // The temporary Listener is destroyed as the function returns, so the port is free again for
    // the program to bind.
    return Listener().port();
}

// Runs the backend as a child process and owns its process id. The destructor kills and reaps a
// child that was not waited for, so a test that fails halfway leaves no process behind.
class Program {
  public:
    Program(const fs::path& dataDir, int port, const fs::path& errors) {
        // A map keeps one entry per name, so the settings below replace inherited ones of the same
        // name instead of standing beside them.
        std::map<std::string, std::string> env;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text(*entry);
            // Only the first equals sign separates: "A=b=c" is the name A with the value "b=c".
            const auto equals = text.find('=');
            if (equals != std::string::npos) env[text.substr(0, equals)] = text.substr(equals + 1);
        }
        env["VELMORA_DATA_DIR"] = dataDir.string();
        env["VELMORA_BACKEND_PORT"] = std::to_string(port);
        env["VELMORA_LISTEN_ADDRESS"] = "127.0.0.1";
        std::vector<std::string> texts;
        for (const auto& [name, value] : env) texts.push_back(name + "=" + value);
        std::vector<char*> envp;
        // Pointers are taken only once texts is complete. A later push_back could move the strings
        // and leave the earlier pointers dangling.
        for (auto& text : texts) envp.push_back(text.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's error output replaces the file's old content, so a test reads the lines of
        // this run alone.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // A local copy, because argv needs a pointer to characters that are not const.
        std::string program = VELMORA_BACKEND_PROGRAM;
        std::vector<char*> argv{program.data(), nullptr};
        EXPECT_EQ(posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()),
                  0);
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program() {
        // After wait() the id is -1, and kill() with -1 would signal every process this user may
        // signal.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            wait();
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Must be called before wait(), which sets the id to -1.
    void signal(int number) { ::kill(pid_, number); }
    pid_t pid() const { return pid_; }
    // The exit code, or 128 + the signal that ended it.
    int wait() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // A reaped id may be given to another process, so it is forgotten at once.
        pid_ = -1;
        // A child ended by SIGKILL, signal 9, gives 128 + 9 = 137.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

  private:
    pid_t pid_ = -1;
};

// The CPU time a process has used so far, user and system.
std::chrono::milliseconds cpuTime(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The process name stands in parentheses and may itself contain spaces or a closing one, so
    // the fields are counted from the last parenthesis; the 2 skips it and the space after it.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long long user = 0;
    long long system = 0;
    // utime and stime are the 12th and 13th fields after the name.
    for (int i = 0; i < 11; ++i) fields >> field;
    fields >> user >> system;
    // The kernel counts in clock ticks: at 100 ticks a second, 12 user and 3 system ticks are 150
    // ms.
    return std::chrono::milliseconds((user + system) * 1000 / ::sysconf(_SC_CLK_TCK));
}

// A socket to the loopback port, connected; -1 if it is not.
int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    ::close(fd);
    return -1;
}

std::vector<std::string> lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> all;
    // A file that is missing or empty gives an empty list.
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
}

class BackendProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("velmora-backend-program-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The child's log lies directly in this folder, and opening it creates the file but not
        // the folder.
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Posts until the program answers (it may still be starting); the answer's data.
    json post(int port, const std::string& operation, const json& body,
              const std::string& ticket = "") {
        httplib::Client client("127.0.0.1", port);
        httplib::Headers headers;
        if (!ticket.empty()) headers.emplace("X-Authorization", ticket);
        // 200 tries with a pause of 25 ms add up to about five seconds. Only a request without any
        // response is repeated; a response with an error status ends the loop.
        for (int attempt = 0; attempt < 200; ++attempt) {
            if (auto answer =
                    client.Post("/Client/" + operation, headers, body.dump(), "application/json")) {
                // Another status fails the test, but the body is still parsed and returned.
                EXPECT_EQ(answer->status, 200) << answer->body;
                return json::parse(answer->body)["data"];
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        ADD_FAILURE() << "velmora-backend never answered";
        return json::object();
    }

    fs::path dir;
};

TEST_F(BackendProgramTest, AnAcknowledgedWriteSurvivesKillMinus9) {
    const json device = {{"AndroidDeviceId", "durable-phone"}, {"CreateAccount", true}};
    std::string id;
    {
        const int port = freePort();
        Program backend(dir / "data", port, dir / "first.log");
        const auto login = post(port, "LoginWithAndroidDeviceID", device);
        id = login["PlayFabId"];
        const auto ticket = login["SessionTicket"].get<std::string>();
        for (int value = 1; value <= 5; ++value) {
            post(port, "UpdatePlayerStatistics",
                 {{"Statistics", {{{"StatisticName", "WinKey"}, {"Value", value}}}}}, ticket);
        }
        post(port, "UpdateUserData", {{"Data", {{"ownedAvatar", "0,1,2,3,101"}}}}, ticket);
        // SIGKILL cannot be caught, so the program gets no chance to flush. What the second run
        // finds must have been on disk when the last answer came.
        backend.signal(SIGKILL);
        // Waiting also makes sure that the first process is gone before the second opens the same
        // data folder.
        EXPECT_EQ(backend.wait(), 128 + SIGKILL);
    }
    const int port = freePort();
    Program backend(dir / "data", port, dir / "second.log");
    const auto login = post(port, "LoginWithAndroidDeviceID", device);
    // The same id shows that the player was found in the stored data and not created anew.
    EXPECT_EQ(login["PlayFabId"], id);
    const auto ticket = login["SessionTicket"].get<std::string>();
    const auto statistics = post(port, "GetPlayerStatistics", json::object(), ticket);
    EXPECT_EQ(statistics["Statistics"], json::parse(R"([{"StatisticName":"WinKey","Value":5}])"));
    EXPECT_EQ(post(port, "GetUserData", json::object(), ticket)["Data"]["ownedAvatar"]["Value"],
              "0,1,2,3,101");

    // SIGTERM is a clean stop.
    backend.signal(SIGTERM);
    // The log is read after the exit, when its last line must have been written.
    EXPECT_EQ(backend.wait(), 0);
    const auto said = lines(dir / "second.log");
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "velmora-backend: stopped");
}

// Out of descriptors with connections that say nothing: the program neither
// spins on accepting nor keeps a new client waiting for an idle one to time out.
TEST_F(BackendProgramTest, OutOfDescriptorsANewClientIsStillServed) {
    const int port = freePort();
    Program backend(dir / "data", port, dir / "errors.log");
    // This login returns once the program is up, so the limit below does not disturb its start.
    post(port, "LoginWithAndroidDeviceID", {{"AndroidDeviceId", "fd"}, {"CreateAccount", true}});
    constexpr rlim_t kDescriptors = 100;
    const rlimit limit{kDescriptors, kDescriptors};
    // prlimit changes the limit of a process that is already running, which setrlimit can do only
    // for its own.
    ASSERT_EQ(::prlimit(backend.pid(), RLIMIT_NOFILE, &limit, nullptr), 0);
    std::vector<int> silent;
    // 200 connections against a limit of 100 descriptors: the program cannot hold them all. A
    // connect can succeed before the program accepts it, because the kernel completes it in the
    // listen queue.
    for (rlim_t i = 0; i < 2 * kDescriptors; ++i) {
        if (const int fd = connectTo(port); fd >= 0) silent.push_back(fd);
    }
    const auto before = cpuTime(backend.pid());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // Over one second of silence, a loop that kept retrying a failing accept would use close to
    // 1000 ms of CPU time, while a program that waits stays far below 300.
    EXPECT_LT(cpuTime(backend.pid()) - before, std::chrono::milliseconds(300));

    const int fresh = connectTo(port);
    ASSERT_GE(fresh, 0);
    const std::string request = "HEAD / HTTP/1.1\r\nHost: x\r\n\r\n";
    // MSG_NOSIGNAL turns a connection closed by the other side into an error result; otherwise
    // SIGPIPE would end the test program.
    ASSERT_EQ(::send(fresh, request.data(), request.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(request.size()));
    pollfd wait{fresh, POLLIN, 0};
    // The answer has two seconds to arrive while the silent connections are all still open.
    ASSERT_EQ(::poll(&wait, 1, 2000), 1);
    char answer[64] = {};
    // One byte of the zeroed buffer is left unread, so the text stays terminated.
    EXPECT_GT(::recv(fresh, answer, sizeof answer - 1, 0), 0);
    EXPECT_EQ(std::string(answer).substr(0, 12), "HTTP/1.1 404");
    ::close(fresh);
    for (const int fd : silent) ::close(fd);
}

TEST_F(BackendProgramTest, APortInUseIsOneClearLineAndAFailure) {
    // Holds the port until the test ends, so the program cannot bind it.
    const Listener taken;
    Program backend(dir / "data", taken.port(), dir / "errors.log");
    // No signal is sent: wait() returns because the program gives up by itself, and the log is
    // complete from then on.
    EXPECT_NE(backend.wait(), 0);
    const auto said = lines(dir / "errors.log");
    ASSERT_EQ(said.size(), 1U);
    EXPECT_NE(said[0].find("already in use"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(std::to_string(taken.port())), std::string::npos) << said[0];
}

}  // namespace
}  // namespace velmora::backend
