/*
 * Checks three layers of the relay's wire code: the message body codec, the frame reader that cuts
 * a byte stream back into bodies, and the text forms that are parsed and written as strings.
 * Messages go to bytes and back, encoded bodies are wrapped in frames and fed to a reader in
 * pieces, and the text readers, writers and length counters are held against one another. Each
 * test builds its own data, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/net/frame_codec.h"
#include "relay/wire/network_message.h"
#include "relay/wire/wire_texts.h"

namespace velmora::relay {
namespace {

// An absent text and an empty one must stay distinct after a round trip, so the first two fields
// are tried both ways. Non-ASCII text must come back byte for byte.
TEST(NetworkMessage, TextsSurviveTheWireAsTheyAre) {
    const std::string persian =
        "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xd8\xad\xd8\xa7\xd9\x84\xd8\xaa "
        "\xda\x86\xd8\xb7\xd9\x88\xd8\xb1\xd9\x87\xd8\x9f";
    // 65534 bytes is the longest text that encodes; the next test shows 65535 refused. The numbers
    // include a negative one and the largest signed 32-bit value.
    const std::vector<TwmNetworkMessage> cases = {
        TwmNetworkMessage(std::nullopt, std::string(), persian, std::string(65534, 'x'), 17),
        TwmNetworkMessage(std::string(), std::nullopt, std::nullopt, std::nullopt, -5),
        TwmNetworkMessage(persian, persian, std::string("SERVER"), std::string("CallBacks"),
                          2147483647),
    };
    for (const auto& message : cases) {
        std::vector<std::uint8_t> bytes;
        // These are ASSERTs because the lines after them read the encoded bytes and dereference
        // the decoded message.
        ASSERT_TRUE(message.encode(bytes));
        auto back = TwmNetworkMessage::decode(bytes);
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->sameOnWire(message));
        EXPECT_EQ(back->GetMyGameMode(), std::nullopt);  // local only
    }
    // Absent is count 0, empty is count 1.
    std::vector<std::uint8_t> bytes;
    // This case starts with an empty text, so its body must open with a 1, lowest byte first. A
    // leading 0 would turn the empty text into an absent one.
    ASSERT_TRUE(cases[1].encode(bytes));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4),
              (std::vector<std::uint8_t>{1, 0, 0, 0}));
}

TEST(NetworkMessage, OverlongTextIsNotSentAndBadBodiesAreRefused) {
    std::vector<std::uint8_t> bytes;
    // One byte too many fails the whole encode, and the output stays empty, so a caller never
    // holds half a message.
    EXPECT_FALSE(TwmNetworkMessage(std::string(65535, 'x'), {}, {}, {}, 1).encode(bytes));
    EXPECT_TRUE(bytes.empty());

    ASSERT_TRUE(TwmNetworkMessage(std::string("abc"), {}, {}, {}, 1).encode(bytes));
    // Tries each proper prefix, from no bytes up to one byte short. None may decode, so a cut body
    // can't pass for a message with absent texts at its end.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        EXPECT_FALSE(TwmNetworkMessage::decode(net::Bytes(bytes.data(), cut))) << cut;
    }
    // The body must be used up exactly: a single extra zero after a complete message is refused
    // too.
    bytes.push_back(0);
    EXPECT_FALSE(TwmNetworkMessage::decode(bytes));
}

TEST(FrameReader, RecordsSplitAndMergedAtAnyByteComeOutWhole) {
    std::vector<std::uint8_t> stream;
    std::vector<std::vector<std::uint8_t>> bodies;
    const std::string most(65534, 'z');
    const std::vector<TwmNetworkMessage> records = {
        TwmNetworkMessage(std::string("a"), {}, {}, {}, 17),
        TwmNetworkMessage(std::string(), {}, {}, {}, 17),
        TwmNetworkMessage(most, most, most, most, 17),  // the largest record there is
        TwmNetworkMessage(std::string("last"), {}, {}, {}, 17)};
    // Keeps each body beside the framed stream, as the expected result for what the reader hands
    // out later.
    for (const auto& record : records) {
        std::vector<std::uint8_t> body;
        ASSERT_TRUE(record.encode(body));
        // The reader below is built with this limit, so a record that outgrew it would be refused
        // on arrival although it had been encoded without complaint.
        EXPECT_LE(body.size(), net::kMaxRecordBytes);
        net::appendFrame(stream, net::FrameKind::Record, body);
        bodies.push_back(body);
    }
    // A frame of another kind at the end shows that the reader reports kinds apart and still finds
    // the right boundary after the largest record.
    const std::uint8_t ping[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    net::appendFrame(stream, net::FrameKind::Ping, net::Bytes(ping, 8));

    // Pieces of one byte split every frame header at each position. The last size hands over all
    // five frames in one call, so a single feed must run the callback five times.
    for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                              std::size_t{4096}, stream.size()}) {
        net::FrameReader reader(net::kMaxRecordBytes);
        std::vector<std::vector<std::uint8_t>> seen;
        int pings = 0;
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            // The last piece is shorter when the size doesn't divide the stream evenly.
            const auto n = std::min(piece, stream.size() - at);
            ASSERT_TRUE(reader.feed(net::Bytes(stream.data() + at, n),
                                    [&](net::FrameKind kind, net::Bytes body) {
                                        if (kind == net::FrameKind::Ping) ++pings;
                                        // The bytes are copied out, so the comparison after the
                                        // loop doesn't depend on memory the reader may reuse.
                                        if (kind == net::FrameKind::Record)
                                            seen.emplace_back(body.begin(), body.end());
                                        return true;
                                    }));
        }
        EXPECT_EQ(seen, bodies) << "pieces of " << piece;
        EXPECT_EQ(pings, 1);
        // Nothing may be left waiting once the last frame has ended exactly at the end of the
        // stream.
        EXPECT_EQ(reader.buffered(), 0U);
    }
}

TEST(FrameReader, BrokenStreamsStayBroken) {
    // Yields true only if the bytes were accepted and the reader still counts itself as usable.
    const auto feed = [](std::vector<std::uint8_t> bytes) {
        // The limit covers the body alone, while the length in the frame also counts the kind
        // byte. With 100 here, a length of 101 is one kind byte and 100 body bytes and passes; 102
        // would mean a body of 101.
        net::FrameReader reader(100);
        const bool ok = reader.feed(bytes, [](net::FrameKind, net::Bytes) { return true; });
        return ok ? !reader.broken() : false;
    };
    EXPECT_FALSE(feed({102, 0, 0, 0, 0}));  // a body past the limit
    EXPECT_FALSE(feed({0, 0, 0, 0, 0}));    // no kind byte
    EXPECT_FALSE(feed({1, 0, 0, 0, 9}));    // an unknown kind
    EXPECT_TRUE(feed({101, 0, 0, 0, 0}));   // at the limit: waits for its body
}

TEST(WireTexts, ReadersTakeATextWholeOrNotAtAll) {
    const std::string A = "\xC3\xA6";
    // A valid room has seven parts. The literal is broken wherever a separator is followed by a
    // hex digit, as before 12 and False, because a \x escape takes in every hex digit after it.
    // Before True no break is needed.
    const std::string room = "734" + A + "True" + A + "True" + A + "2" + A +
                             "p7\xE2\x88\xA9"
                             "12\xE2\x88\xA9True\xE2\x88\xA9"
                             "False\xE2\x88\xA9test*test" +
                             A + "test\xC2\xB6test" + A + "test\xC2\xB5GameVariant";
    auto parsed = parseRoomText(room);
    ASSERT_TRUE(parsed);
    // at() throws on an empty list, so a reader that lost the member fails the test instead of
    // reading past the end.
    EXPECT_EQ(parsed->members.at(0).connectionId, 12);
    EXPECT_TRUE(parsed->members.at(0).isMaster);
    EXPECT_EQ(parsed->lobbyKeys, (std::vector<std::string>{"test", "GameVariant"}));

    // Each text is refused for one broken part. In the last two, the member's connection number is
    // x, and the property part has no separator between key and value.
    const std::vector<std::string> bad = {
        "734" + A + "True" + A + "True" + A + "2" + A + "x" + A + "test\xC2\xB6test",  // six parts
        "734" + A + "True" + A + "Maybe" + A + "2" + A + "" + A + "test\xC2\xB6test" + A +
            "t",  // not a flag
        "734" + A + "True" + A + "True" + A + "two" + A + "" + A + "t\xC2\xB6t" + A +
            "t",  // not a number
        "734" + A + "True" + A + "True" + A + "2" + A +
            "p\xE2\x88\xA9x\xE2\x88\xA9True\xE2\x88\xA9"
            "False\xE2\x88\xA9t*t" +
            A + "t\xC2\xB6t" + A + "t",
        "734" + A + "True" + A + "True" + A + "2" + A + "" + A + "noseparator" + A + "t",
    };
    for (const auto& text : bad) EXPECT_FALSE(parseRoomText(text)) << text;
}

TEST(WireTexts, WritersFollowTheForms) {
    // Only the name, properties and lobby keys are set. The two True flags, the 10 and the 1 in
    // the expected text come from the defaults of RoomOptionsText.
    RoomOptionsText options;
    options.name = "501";
    options.properties.set("test", "test");
    options.lobbyKeys = {"test"};
    EXPECT_EQ(writeRoomOptionsText(options),
              "501\xC3\xA6True\xC3\xA6True\xC3\xA6"
              "10\xC3\xA6"
              "1\xC3\xA6test*test\xC3\xA6test");
    EXPECT_EQ(writePlayerText("p7", 12, false, false, {{"test", "test"}}),
              "p7\xE2\x88\xA9"
              "12\xE2\x88\xA9"
              "False\xE2\x88\xA9"
              "False\xE2\x88\xA9test*test");
    auto back = parseRoomOptionsText(writeRoomOptionsText(options));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->emptyRoomTtl, 1);
    // Flags ignore case and surrounding spaces. Numbers allow the spaces too, but a trailing
    // letter voids the whole number instead of yielding 12.
    EXPECT_EQ(parseFlag(" tRuE "), true);
    EXPECT_EQ(parseInt32(" -12 "), -12);
    EXPECT_EQ(parseInt32("12x"), std::nullopt);
    EXPECT_TRUE(hasSeparator("a|b"));
    // Multi-byte letters that aren't separators must not be mistaken for one.
    EXPECT_FALSE(hasSeparator("\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85"));
}

// The counting functions give a text's size without the text being written, so they must be
// changed together with the writers. A difference of one byte fails here.
TEST(WireTexts, LengthsAreCountedAsTheTextsAreWritten) {
    struct Case {
        const char* what;
        std::string name;
        bool open, visible;
        std::int32_t number;
        PropertyTable properties;
        std::vector<std::string> keys;
    };
    // The cases vary what changes a length: empty lists, empty entries, flags of both values, and
    // numbers from one character (0) to eleven (-2147483648). The non-ASCII name has four letters
    // but counts as eight bytes.
    const std::vector<Case> cases = {
        {"nothing in any list", "", true, true, 0, {}, {}},
        {"one of each", "r", false, true, 2, {{"a", "1"}}, {"a"}},
        {"several of each",
         "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85",
         true,
         false,
         -2147483648,
         {{"a", "1"}, {"", ""}, {"seed", "42"}},
         {"a", "", "seed"}},
        {"empty keys and values", "r", false, false, 1000000, {{"", ""}}, {"", ""}},
    };
    for (const auto& c : cases) {
        const std::string player =
            writePlayerText(c.name, c.number, c.open, c.visible, c.properties);
        EXPECT_EQ(playerTextBytes(c.name, c.number, c.open, c.visible, c.properties), player.size())
            << c.what;
        // The room holds as many members as its lobby keys, each this player.
        const std::vector<std::string_view> members(c.keys.size(), player);
        // The room count gets only the number of members and the sum of their sizes, so it has to
        // add the separators between them itself. Three keys, for example, give three members and
        // three times the player's size.
        EXPECT_EQ(roomTextBytes(c.name, c.open, c.visible, c.number, members.size(),
                                members.size() * player.size(), c.properties, c.keys),
                  writeRoomText(c.name, c.open, c.visible, c.number, members, c.properties, c.keys)
                      .size())
            << c.what;
    }
}

TEST(WireTexts, PairsPastTheirCapFailAndRepeatedLobbyKeysCanBeKeptOnce) {
    EXPECT_EQ(parsePairs("a*1|b*2", "|", "*", 2)->size(), 2U);
    // A third pair over a cap of two fails the whole parse; the first two aren't returned.
    EXPECT_FALSE(parsePairs("a*1|b*2|c*3", "|", "*", 2));
    // The same answers as without a cap: a missing key or a key given twice fails.
    EXPECT_FALSE(parsePairs("a*1|b", "|", "*"));
    EXPECT_FALSE(parsePairs("a*1|a*2", "|", "*"));
    EXPECT_FALSE(parsePairs("", "|", "*"));
    // A value ends at the next separator, so a*1*x gives a the value 1 and drops the x. A lone *
    // is a valid pair with an empty key and an empty value.
    EXPECT_EQ(*parsePairs("a*1*x|*", "|", "*"), (PropertyTable{{"a", "1"}, {"", ""}}));
    // countPairs must refuse what parsePairs refuses, repeated keys included, and otherwise give
    // the number of pairs.
    EXPECT_EQ(countPairs("a*1|b*2|c*3", "|", "*"), 3U);
    EXPECT_EQ(countPairs("a*1|a*2", "|", "*"), std::nullopt);
    EXPECT_EQ(countPairs("a*1|b", "|", "*"), std::nullopt);

    const std::string A = "\xC3\xA6";
    const std::string text = "r" + A + "True" + A + "True" + A + "2" + A + "1" + A + "k*v" + A +
                             "test^GameVariant^GameVariant^^";
    EXPECT_EQ(parseRoomOptionsText(text)->lobbyKeys,
              (std::vector<std::string>{"test", "GameVariant", "GameVariant", "", ""}));
    // The cap is measured after repeats are dropped: five written keys become test, GameVariant
    // and the empty key, which just fit into three. The first appearance sets the order.
    const RoomOptionsCaps once{kNoCap, 3, true};
    EXPECT_EQ(parseRoomOptionsText(text, once)->lobbyKeys,
              (std::vector<std::string>{"test", "GameVariant", ""}));
    // Three distinct keys don't fit into two. In the next line the single pair k*v already exceeds
    // a property cap of 0.
    EXPECT_FALSE(parseRoomOptionsText(text, RoomOptionsCaps{kNoCap, 2, true}));
    EXPECT_FALSE(parseRoomOptionsText(text, RoomOptionsCaps{0, kNoCap, false}));
}

}  // namespace
}  // namespace velmora::relay
