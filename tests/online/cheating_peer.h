#pragma once

// A real phone over a real relay on loopback against a phone that cheats or
// stalls: the two meet, and the honest one plays its turns until the
// cheater's comes. The cheater's table is the honest one's too, so a script
// can name any card as it lies on both.

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core_state/core_matcher.h"
#include "online/peer_phone.h"
#include "online/peer_protocol.h"
#include "relay/server/loopback_relay.h"

namespace velmora::testing {

inline constexpr int kSpareSlot = 60;  // a table slot far from the ones in use

inline std::string text(GameEntity* card) {
    return std::to_string(card->card().cardNumber) + "|" + online::suitText(card->card().type);
}

inline GameEntity* sameCard(PeerPhone& phone, GameEntity* card) {
    for (GameEntity* c : phone.contexts().game.getGroup(GameMatcher::Card).entities()) {
        if (c->card().cardNumber == card->card().cardNumber && c->card().type == card->card().type)
            return c;
    }
    return nullptr;
}

struct Heard : core_state::IOpponentLeftOnlineMatchListener,
               core_state::IYouLeftOnlineMatchListener {
    void OnOpponentLeftOnlineMatch(core_state::CoreEntity&) override { ++opponentLeft; }
    void OnYouLeftOnlineMatch(core_state::CoreEntity&) override { ++youLeft; }
    int opponentLeft = 0;
    int youLeft = 0;
};

class CheatingPeer : public ::testing::Test {
  protected:
    // The cheater's own match settings: a longer turn clock keeps it in the
    // room past the honest phone's.
    explicit CheatingPeer(const shell::GameConfigValues& cheaterValues = {})
        : relay_(net::Transport::Tcp, std::filesystem::temp_directory_path() /
                                          ("velmora-cheat-relay-" + std::to_string(::getpid()))) {
        honest = std::make_unique<PeerPhone>("A3", relay_.loop(), relay_.port());
        cheater =
            std::make_unique<PeerPhone>("B7", relay_.loop(), relay_.port(), false, cheaterValues);
    }

    void frame() {
        relay_.serve();
        honest->frame();
        if (!cheaterFrozen) cheater->frame();
        if (everyFrame) everyFrame();
    }
    bool until(const std::function<bool()>& done, double seconds = 30) {
        for (int i = 0; i < static_cast<int>(seconds / PeerPhone::kFrame); ++i) {
            if (done()) return true;
            frame();
            // The relay's answers take a moment of the machine's own time.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    // The seconds of the frame clock stepped until `done`; negative when it
    // does not hold within `seconds`.
    double secondsUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / PeerPhone::kFrame); ++i) {
            if (done()) return i * PeerPhone::kFrame;
            frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done() ? seconds : -1;
    }
    void frames(double seconds) {
        until([] { return false; }, seconds);
    }
    int turnOn(PeerPhone& phone) {
        model::GameContext& game = phone.contexts().game;
        return game.hasTurn() ? game.turn().turnID : 0;
    }

    // A phone goes to the menu and searches.
    void search(PeerPhone& p) {
        p.contexts().game.isMainMenuClicked(true);
        p.contexts().core.isOnMainMenu(true);
        frames(0.3);
        p.contexts().core.isOnMainMenu(false);
        p.contexts().core.createEntity().isPhotonMatchmakingClicked(true);
    }
    // The honest phone makes the room, the cheater joins it, and both start.
    void meet() {
        search(*honest);
        ASSERT_TRUE(until([&] { return honest->contexts().core.isPhotonInRoom(); }));
        search(*cheater);
        ASSERT_TRUE(until([&] {
            return honest->contexts().game.isGameStart() &&
                   cheater->contexts().game.isGameStart() && honest->seat() + cheater->seat() == 3;
        })) << honest->describe();
    }
    // Both meet; the honest phone plays its turns until the cheater's comes.
    void meetUntilTheCheatersTurn() {
        ASSERT_NO_FATAL_FAILURE(meet());
        std::uint64_t state = 77;
        ASSERT_TRUE(until([&] {
            if (turnOn(*honest) == honest->seat()) honest->localMove(state);
            return turnOn(*honest) == cheater->seat() && turnOn(*cheater) == cheater->seat() &&
                   honest->play().pendingMoves().empty() && !honest->contexts().game.isNoMoreMove();
        }));
        frames(0.2);
    }
    // Both play their own parts to the result.
    bool playToTheEnd(std::uint64_t seed = 1) {
        return playBothToTheEnd(*honest, *cheater, seed, [this](const auto& done, double seconds) {
            return until(done, seconds);
        });
    }
    // What a phone, the honest one unless named, hears of leaves from now on.
    Heard& listen(PeerPhone& phone) {
        Heard& heard = heards_.emplace_back();
        phone.contexts().core.createEntity().AddOpponentLeftOnlineMatchListener(&heard);
        phone.contexts().core.createEntity().AddYouLeftOnlineMatchListener(&heard);
        return heard;
    }
    Heard& listen() { return listen(*honest); }
    void send(const std::string& message) { cheater->play().multiPlayer().SendEvent(message); }

    // The cards of one place on the cheater's table, which is the honest one's too.
    std::vector<GameEntity*> where(const std::function<bool(GameEntity&)>& is) {
        std::vector<GameEntity*> found;
        for (GameEntity* c : cheater->contexts().game.getGroup(GameMatcher::Card).entities()) {
            if (is(*c)) found.push_back(c);
        }
        return found;
    }
    std::vector<GameEntity*> handOf(int seat) {
        return where([seat](GameEntity& c) {
            return c.hasPlayer() && c.player().playerID == seat && !c.hasMid() &&
                   !c.hasWonByPlayer();
        });
    }
    std::vector<GameEntity*> table() {
        return where([](GameEntity& c) { return c.hasMid() && !c.hasWonByPlayer(); });
    }
    std::vector<GameEntity*> stock() {
        return where([](GameEntity& c) { return c.isDeck(); });
    }
    // On both phones alike, so that they stay in step.
    void toCheatersHand(GameEntity* card) {
        for (PeerPhone* p : {honest.get(), cheater.get()}) {
            GameEntity* c = sameCard(*p, card);
            c->isDeck(false);
            c->ReplacePlayer(cheater->seat());
        }
    }
    void toStock(GameEntity* card) {
        for (PeerPhone* p : {honest.get(), cheater.get()}) {
            GameEntity* c = sameCard(*p, card);
            if (c->hasMid()) c->RemoveMid();
            if (c->hasPlayer()) c->RemovePlayer();
            c->isDeck(true);
        }
    }
    // A small table card and a stock card that takes it alone, given to the
    // cheater. Without such a pair, two stock cards make one: the first goes
    // to the table.
    std::pair<GameEntity*, GameEntity*> takerOfAny() {
        auto pairFrom = [this](const std::vector<GameEntity*>& taken) {
            for (GameEntity* t : taken) {
                if (t->card().cardNumber >= rules::kJack) continue;
                for (GameEntity* c : stock()) {
                    if (c != t && c->card().cardNumber + t->card().cardNumber == rules::kCaptureSum)
                        return std::pair{t, c};
                }
            }
            return std::pair<GameEntity*, GameEntity*>{nullptr, nullptr};
        };
        auto found = pairFrom(table());
        if (found.first == nullptr) {
            found = pairFrom(stock());
            if (found.first == nullptr) return found;
            for (PeerPhone* p : {honest.get(), cheater.get()}) {
                GameEntity* c = sameCard(*p, found.first);
                c->isDeck(false);
                c->ReplaceMid(kSpareSlot);
            }
        }
        toCheatersHand(found.second);
        return found;
    }
    // A small card on the table; on a swept table, one put there from the stock.
    GameEntity* smallTableCard() {
        for (GameEntity* c : table()) {
            if (c->card().cardNumber < rules::kJack) return c;
        }
        for (GameEntity* c : stock()) {
            if (c->card().cardNumber >= rules::kJack) continue;
            for (PeerPhone* p : {honest.get(), cheater.get()}) {
                GameEntity* same = sameCard(*p, c);
                same->isDeck(false);
                same->ReplaceMid(kSpareSlot);
            }
            return c;
        }
        return nullptr;
    }

    int wonBy(PeerPhone& phone, int seat) {
        int count = 0;
        for (GameEntity* c : phone.contexts().game.getGroup(GameMatcher::Card).entities()) {
            count += c->hasWonByPlayer() && c->wonByPlayer().playerID == seat ? 1 : 0;
        }
        return count;
    }
    int sweepsOf(PeerPhone& phone, int seat) {
        model::GameContext& game = phone.contexts().game;
        if (seat == 1) return game.hasPlayer1Soors() ? game.player1Soors().value : 0;
        return game.hasPlayer2Soors() ? game.player2Soors().value : 0;
    }

    relay::LoopbackRelay relay_;
    std::unique_ptr<PeerPhone> honest;
    std::unique_ptr<PeerPhone> cheater;
    std::function<void()> everyFrame;
    bool cheaterFrozen = false;  // its app stops, its socket stays open

  private:
    std::deque<Heard> heards_;  // the listeners outlive their case
};

}  // namespace velmora::testing
