#pragma once

#include <memory>
#include <thread>

#include "backend_fixture.h"
#include "platform/backend/http_backend_server.h"

namespace velmora::backend {

// The service behind a real server on a loopback port, run on its own thread.
class ServedBackendTest : public BackendTest {
  protected:
    void SetUp() override {
        BackendTest::SetUp();
        server = std::make_unique<HttpBackendServer>(*service);
        ASSERT_FALSE(server->bind("127.0.0.1", 0));
        thread = std::thread([this] { server->run(); });
    }
    void TearDown() override {
        stopServer();
        server.reset();
        BackendTest::TearDown();
    }

    void stopServer() {
        if (!thread.joinable()) return;
        server->stop();
        thread.join();
    }

    std::unique_ptr<HttpBackendServer> server;
    std::thread thread;
};

}  // namespace velmora::backend
