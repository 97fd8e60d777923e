#pragma once

// The server processes a benchmark drives: started on a free loopback port,
// watched through /proc, stopped by their pid.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <asio.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace velmora::bench {

// Every client of a benchmark comes from one loopback address and stands for
// phones of many: the relay started with these lets one address hold them all.
inline std::vector<std::string> withManyAddresses(std::vector<std::string> env) {
    for (const char* share : {"CONNECTIONS", "ROOMS", "KEPT_ROOMS"})
        env.push_back(std::string("VELMORA_RELAY_") + share + "_PER_ADDRESS=20000");
    env.emplace_back("VELMORA_RELAY_CONNECTS_PER_ADDRESS_PER_SECOND=1000000");
    return env;
}

struct Server {
    pid_t pid = -1;
    std::uint16_t port = 0;
};

// Raises the open-file limit to its hard limit, which the servers started
// later inherit; false, with a line to stderr, when that is still below `needed`.
inline bool raiseOpenFiles(std::size_t needed, const char* who) {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur >= static_cast<rlim_t>(needed)) return true;
    std::fprintf(stderr, "%s: needs %zu open files, the limit is %lu\n", who, needed,
                 static_cast<unsigned long>(limit.rlim_cur));
    return false;
}

inline unsigned long openFilesLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    return static_cast<unsigned long>(limit.rlim_cur);
}

inline std::uint16_t freePort() {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    return acceptor.local_endpoint().port();
}

// Starts the program with its output thrown away, without waiting for it.
inline Server launch(std::vector<std::string> argv, std::vector<std::string> env,
                     std::uint16_t port) {
    Server server;
    server.port = port;
    server.pid = ::fork();
    if (server.pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        if (const char* path = std::getenv("PATH")) env.push_back(std::string("PATH=") + path);
        std::vector<char*> args, envp;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    return server;
}

// Starts the program and waits until it takes TCP connections on `port`.
inline Server spawn(std::vector<std::string> argv, std::vector<std::string> env,
                    std::uint16_t port) {
    Server server = launch(argv, std::move(env), port);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds{5000};
    while (std::chrono::steady_clock::now() < end) {
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        std::error_code ec;
        socket.connect({asio::ip::make_address("127.0.0.1"), port}, ec);
        if (!ec) return server;
        std::this_thread::sleep_for(std::chrono::milliseconds{20});
    }
    std::fprintf(stderr, "%s did not start\n", argv[0].c_str());
    std::exit(1);
}

inline void stop(Server& server) {
    if (server.pid <= 0) return;
    ::kill(server.pid, SIGTERM);
    ::waitpid(server.pid, nullptr, 0);
    server.pid = -1;
}

// CPU seconds the process has used, all its threads together.
inline double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(all.substr(all.rfind(')') + 2));
    std::string field;
    unsigned long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stoul(field);
        if (i == 15) stime = std::stoul(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// A size line of the process's status, such as "VmRSS:", in MiB.
inline double statusMiB(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(field.size())) / 1024.0;
    }
    return 0;
}

inline double rssMiB(pid_t pid) {
    return statusMiB(pid, "VmRSS:");
}

// The most the process has held at once since it started.
inline double peakRssMiB(pid_t pid) {
    return statusMiB(pid, "VmHWM:");
}

}  // namespace velmora::bench
