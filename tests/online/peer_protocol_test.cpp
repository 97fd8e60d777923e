/*
 * Pins down the text format two phones exchange and the endpoint string that names a relay.
 * Messages are built and split on bars, then each field is read by a strict parser that yields
 * nullopt for text it does not accept. Free text is made fit to send first, since a line break or
 * an overlong line would upset the receiving end.
 */
#include <gtest/gtest.h>

#include "online/peer_protocol.h"
#include "online/relay_endpoint.h"

namespace velmora::online {
namespace {

TEST(PeerProtocol, MessagesAreTheOpcodeAndEachArgumentAfterABar) {
    EXPECT_EQ(peerMessage(1, {"10", "Hearts"}), "1|10|Hearts");
    EXPECT_EQ(peerMessage(6, {"2", "5", "0", ""}), "6|2|5|0|");
    EXPECT_EQ(peerMessage(18, {"18"}), "18|18");
    EXPECT_EQ(splitFields("4|Ali|Reza"), (std::vector<std::string>{"4", "Ali", "Reza"}));
    // The empty field after the last bar counts: 6, 2, 5, 1 and "" make five.
    EXPECT_EQ(splitFields("6|2|5|1|").size(), 5U);
    EXPECT_EQ(splitFields(""), (std::vector<std::string>{""}));
}

TEST(PeerProtocol, ArgumentsReadOnlyInTheirForms) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // A minus sign and leading zeros pass, but a plus sign or a space does not; 2147483648 is one
    // past the largest 32-bit int.
    for (const Case& c : {Case{"42", 42}, Case{"-7", -7}, Case{"0", 0}, Case{"", std::nullopt},
                          Case{"x", std::nullopt}, Case{"01", 1}, Case{" 1", std::nullopt},
                          Case{"+1", std::nullopt}, Case{"2147483647", 2147483647},
                          Case{"2147483648", std::nullopt}, Case{"3.5", std::nullopt}}) {
        EXPECT_EQ(readInt(c.text), c.value) << c.text;
    }
    EXPECT_EQ(readSuit("Hearts"), model::CardType::Hearts);
    EXPECT_EQ(readSuit("hearts"), std::nullopt);
    EXPECT_EQ(readBool("TRUE"), true);
    EXPECT_EQ(readBool("false"), false);
    EXPECT_EQ(readBool("yes"), std::nullopt);
    EXPECT_EQ(readProvince("NotIran"), core_state::StatesEnum::NotIran);
    EXPECT_EQ(readProvince("Mars"), std::nullopt);
}

TEST(PeerProtocol, TextsLoseTheirLineBreaksAndStopAtTheCap) {
    // A line break over the serial link would end the line and start a
    // message of its own: "hi\n1|5|Clubs" must not place a card.
    EXPECT_EQ(sendableText("hi\n1|5|Clubs"), "hi 1|5|Clubs");
    // Each break character becomes its own space, so a CR LF pair leaves two.
    EXPECT_EQ(sendableText("a\r\nb"), "a  b");
    const std::string longLine(500, 'x');
    EXPECT_EQ(sendableText(longLine).size(), kMaxPeerTextCharacters);
    // The cap counts characters, and never cuts one in half.
    std::string persian;
    // One two-byte UTF-8 letter, so a capped text holds twice as many bytes as characters.
    for (int i = 0; i < 200; ++i) persian += "\xd8\xb3";
    EXPECT_EQ(sendableText(persian).size(), kMaxPeerTextCharacters * 2);
}

TEST(PeerProtocol, TheLinkCarriesAsciiWithOneMarkPerOtherCharacter) {
    EXPECT_EQ(asciiForLink("Sara"), "Sara");
    EXPECT_EQ(asciiForLink("\xd8\xb3\xd8\xa7\xd8\xb1"), "???");
}

TEST(RelayEndpoint, TakesOnlyAWholePortOfTheRange) {
    const auto udp = parseEndpoint("relay.example_7777_Udp");
    ASSERT_TRUE(udp);
    EXPECT_EQ(udp->address, "relay.example");
    EXPECT_EQ(udp->port, 7777);
    EXPECT_TRUE(udp->isUdp);
    // The protocol word is case-sensitive, and another spelling still parses, only not as UDP.
    EXPECT_FALSE(parseEndpoint("h_7777_udp")->isUdp);
    EXPECT_FALSE(parseEndpoint("h_7777_UDP")->isUdp);
    EXPECT_TRUE(parseEndpoint("h_1_Tcp_extra"));
    for (const char* bad :
         {"h_7777", "h_0_Udp", "h_65536_Udp", "h_-1_Tcp", "h_x_Tcp", "h__Tcp", "h_70000_Tcp"}) {
        EXPECT_FALSE(parseEndpoint(bad)) << bad;
    }
}

}  // namespace
}  // namespace velmora::online
