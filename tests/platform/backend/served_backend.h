/*
 * Runs the server on its own thread from SetUp until TearDown, so that tests can talk to it over a
 * socket. Log lines are gathered under a mutex, because the server may report one while a test
 * reads them.
 */
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend_fixture.h"
#include "platform/backend/http_backend_server.h"

namespace velmora::backend {

// The service behind a real server on a loopback port, run on its own thread.
class ServedBackendTest : public BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        server = std::make_unique<HttpBackendServer>(*service, limits(),
                                                     [this](const std::string& line) {
                                                         const std::lock_guard lock(logMutex);
                                                         log.push_back(line);
                                                     });
        // Port 0 lets the system pick a free one. A failed bind returns before the thread starts,
        // and stopServer then has nothing to join.
        ASSERT_FALSE(server->bind("127.0.0.1", 0));
        thread = std::thread([this] { server->run(); });
    }
    void TearDown() override {
        stopServer();
        server.reset();
        BackendTest::TearDown();
    }

    void stopServer() {
        // A test may stop the server itself; the call from TearDown then ends here, since a joined
        // thread is no longer joinable.
        if (!thread.joinable()) return;
        server->stop();
        thread.join();
    }

    virtual HttpBackendServer::Limits limits() const { return {}; }
    // The operator's lines so far.
    std::vector<std::string> logLines() {
        const std::lock_guard lock(logMutex);
        return log;
    }

    std::unique_ptr<HttpBackendServer> server;
    std::mutex logMutex;
    std::vector<std::string> log;
    std::thread thread;
};

}  // namespace velmora::backend
