/*
 * Checks how LocalBackendClient hands its answers over: through the post function it was given,
 * not from inside request(). Each test builds a GameQueue, gives the client its post() and has the
 * queued work delivered on demand, which fixes the moment a callback may run. A reply holds either
 * data or an error, and the tests look at the one they expect. The login has to come first,
 * because the client takes the ticket for later requests from that answer.
 */
#include <gtest/gtest.h>

#include "backend_fixture.h"
#include "game_queue.h"
#include "platform/backend/local_backend_client.h"

namespace velmora::backend {
namespace {

using LocalClientTest = BackendTest;

TEST_F(LocalClientTest, AnswersArriveOnlyThroughThePostAndTheTicketStaysInside) {
    GameQueue game;
    LocalBackendClient client(service, game.post());
    bool answered = false;
    client.request(Operation::LoginWithAndroidDeviceID,
                   {{"AndroidDeviceId", "phone"}, {"CreateAccount", true}},
                   [&](const json&) { answered = true; }, {});
    EXPECT_FALSE(answered);
    // The answer waits in the queue, done on the client's thread, until delivered.
    ASSERT_TRUE(game.waitForPosted());
    // Waiting proves that the work was posted, and the flag must still be false because posting
    // alone may not run the callback.
    EXPECT_FALSE(answered);
    game.deliver();
    EXPECT_TRUE(answered);

    const auto login = roundTrip(client, game, Operation::LoginWithAndroidDeviceID,
                                 {{"AndroidDeviceId", "phone"}, {"CreateAccount", true}});
    ASSERT_TRUE(login.data);
    EXPECT_FALSE(login.data->contains("SessionTicket"));
    EXPECT_TRUE(login.data->contains("PlayFabId"));

    // Later requests go out with the ticket the client kept.
    EXPECT_TRUE(roundTrip(client, game, Operation::UpdatePlayerStatistics,
                          {{"Statistics", {{{"StatisticName", "WinKey"}, {"Value", 4}}}}})
                    .data);
    const auto stats = roundTrip(client, game, Operation::GetPlayerStatistics, json::object());
    ASSERT_TRUE(stats.data);
    EXPECT_EQ((*stats.data)["Statistics"][0]["Value"], 4);

    // The client is logged in here, so the 400 is the operation's own refusal and not the 401 that
    // a missing ticket would give.
    const auto refused = roundTrip(client, game, Operation::ExecuteCloudScript, json::object());
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->code, 400);
    EXPECT_EQ(refused.error->report(), "CloudScriptNotFound: This backend runs no cloud script");
}

TEST_F(LocalClientTest, BeforeTheLoginARequestIsRefused) {
    GameQueue game;
    LocalBackendClient client(service, game.post());
    const auto reply = roundTrip(client, game, Operation::GetUserData, json::object());
    ASSERT_TRUE(reply.error);
    EXPECT_EQ(reply.error->code, 401);
}

TEST_F(LocalClientTest, NoCallbackRunsAfterTheClientIsGone) {
    GameQueue game;
    // Both callbacks raise the same counter, so a late error would fail the test just as a late
    // answer would.
    int calls = 0;
    {
        LocalBackendClient client(service, game.post());
        client.request(
            Operation::LoginWithAndroidDeviceID,
            {{"AndroidDeviceId", "phone"}, {"CreateAccount", true}}, [&](const json&) { ++calls; },
            [&](const BackendError&) { ++calls; });
        // Without this wait the client could be gone before anything was posted, and zero calls
        // would prove nothing.
        ASSERT_TRUE(game.waitForPosted());
    }
    game.deliver();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace velmora::backend
