// The LAN messages: each one written and read back, its exact bytes, and the
// truncated, unterminated, overlong and out-of-range variants.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "game/lan/lan_wire.h"
#include "tests/support/test_peer.h"

namespace bh::lan {
namespace {

std::vector<uint8_t> written(const std::function<void(ByteBuffer&)>& write) {
    ByteBuffer b;
    b.u8(99);  // left over from an earlier message: the writer rewinds
    write(b);
    return {b.data(), b.data() + b.size()};
}

struct Exact {
    const char* name;
    std::function<void(ByteBuffer&)> write;
    std::vector<uint8_t> expected;
};

TEST(LanWire, EachMessageHasItsExactBytes) {
    ScoresFields s;
    s.points = {2, 0, 1, 0};
    s.shares = {2.f / 3, 0, 1.f / 3, 0};
    s.played = 3;
    s.left = 0;
    const std::vector<Exact> cases = {
        {"PlayerNumber", [](ByteBuffer& b) { writeByteMessage(b, kPlayerNumber, 3); }, bytes({0, 3})},
        {"PlayerDied", [](ByteBuffer& b) { writeByteMessage(b, kPlayerDied, 1); }, bytes({1, 1})},
        {"DeathReport", [](ByteBuffer& b) { writeIdOnly(b, kDeathReport); }, bytes({1})},
        {"CharacterName", [](ByteBuffer& b) { writeText(b, kCharacterName, "Rask", kMaxCharacterName); },
         bytes({2, 'R', 'a', 's', 'k', 0})},
        {"RoomChange", [](ByteBuffer& b) { writeText(b, kRoomChange, "Room_X", kMaxRoomName); },
         bytes({3, 'R', 'o', 'o', 'm', '_', 'X', 0})},
        {"LobbyRoster",
         [](ByteBuffer& b) { writeRoster(b, RosterFields{2, {"Tobo", "Rask", "", ""}}); },
         bytes({2, 2, 'T', 'o', 'b', 'o', 0, 'R', 'a', 's', 'k', 0, 0, 0})},
        {"PlayerState (rounded, clamped)",
         [](ByteBuffer& b) { writePlayerState(b, kPlayerState, 100.6, -40000, "sA", 2.5, -1, 300); },
         bytes({3, 101, 0, 0x00, 0x80, 's', 'A', 0, 3, 0xff, 127})},
        {"BoulderPosition", [](ByteBuffer& b) { writePosition(b, kBoulderPosition, -2, 513.4); },
         bytes({8, 0xfe, 0xff, 0x01, 0x02})},
        {"BombState", [](ByteBuffer& b) { writeBombState(b, true); }, bytes({10, 1})},
        {"Scores (rounds past 255 wrap no byte)",
         [](ByteBuffer& b) {
             ScoresFields big;
             big.played = 300;
             big.left = -4;
             writeScores(b, big);
         },
         [] {
             auto v = bytes({255, 0, 0, 0, 0});
             v.resize(21, 0);
             v.push_back(255);
             v.push_back(0);
             return v;
         }()},
    };
    for (const Exact& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written(c.write), c.expected);
    }
    EXPECT_EQ(written([&](ByteBuffer& b) { writeScores(b, s); }).size(), 23u);
}

TEST(LanWire, EachMessageReadsBackItsFields) {
    ByteBuffer b;
    PlayerStateFields p{-12, 700, "sPlayerRun_Lumvik", 5, -1, 1};
    writePlayerState(b, kRelayStateP2 + 1, p);
    EXPECT_EQ(b.size(), 9 + p.sprite.size());
    ByteReader r(b.data() + 1, b.size() - 1);
    PlayerStateFields got;
    ASSERT_TRUE(readPlayerState(r, got));
    EXPECT_EQ(got.x, -12);
    EXPECT_EQ(got.y, 700);
    EXPECT_EQ(got.sprite, p.sprite);
    EXPECT_EQ(got.frame, 5);
    EXPECT_EQ(got.xscale, -1);
    EXPECT_EQ(got.yscale, 1);

    RosterFields roster{4, {"Tobo", "Cubernaut", "Glimp", "Vindle"}};
    writeRoster(b, roster);
    ByteReader rr(b.data() + 1, b.size() - 1);
    RosterFields gotRoster;
    ASSERT_TRUE(readRoster(rr, gotRoster));
    EXPECT_EQ(gotRoster.players, 4);
    EXPECT_EQ(gotRoster.names, roster.names);

    ScoresFields s{{1, 2, 0, 0}, {0.25f, 0.5f, 0, 0}, 4, 1};
    writeScores(b, s);
    ByteReader rs(b.data() + 1, b.size() - 1);
    ScoresFields gotScores;
    ASSERT_TRUE(readScores(rs, gotScores));
    EXPECT_EQ(gotScores.points, s.points);
    EXPECT_EQ(gotScores.shares, s.shares);
    EXPECT_EQ(gotScores.played, 4);
    EXPECT_EQ(gotScores.left, 1);

    writePosition(b, kBombPosition, 32767.9, -32769);
    ByteReader rp(b.data() + 1, b.size() - 1);
    int x = 0, y = 0;
    ASSERT_TRUE(readPosition(rp, x, y));
    EXPECT_EQ(x, 32767);
    EXPECT_EQ(y, -32768);
}

TEST(LanWire, TextsLongerThanTheirFieldAreCutWhenWritten) {
    ByteBuffer b;
    writeText(b, kCharacterName, std::string(40, 'a'), kMaxCharacterName);
    EXPECT_EQ(b.size(), 1 + kMaxCharacterName + 1);
    writePlayerState(b, kHostState, 0, 0, std::string(300, 's'), 0, 1, 1);
    EXPECT_EQ(b.size(), 9 + kMaxSpriteName);
    EXPECT_GE(b.capacity(), b.size());
}

struct Bad {
    const char* name;
    std::vector<uint8_t> body;  // after the id
    std::function<bool(ByteReader&)> read;
    ByteReader::Fault fault;
};

TEST(LanWire, MalformedMessagesAreRefusedWithTheirFault) {
    using F = ByteReader::Fault;
    auto state = [](ByteReader& r) {
        PlayerStateFields s;
        return readPlayerState(r, s);
    };
    auto roster = [](ByteReader& r) {
        RosterFields s;
        return readRoster(r, s);
    };
    auto name = [](ByteReader& r) {
        std::string s;
        return readText(r, s, kMaxCharacterName);
    };
    auto room = [](ByteReader& r) {
        std::string s;
        return readText(r, s, kMaxRoomName);
    };
    auto scores = [](ByteReader& r) {
        ScoresFields s;
        return readScores(r, s);
    };
    std::vector<uint8_t> longName(17, 'x');
    longName.push_back(0);
    std::vector<uint8_t> longSprite{0, 0, 0, 0};
    longSprite.insert(longSprite.end(), 65, 's');
    longSprite.insert(longSprite.end(), {0, 0, 1, 1});
    std::vector<uint8_t> longRoom(65, 'R');
    longRoom.push_back(0);
    const std::vector<Bad> cases = {
        {"PlayerState without its scales", bytes({1, 0, 2, 0, 's', 0, 0}), state, F::Overrun},
        {"PlayerState without the sprite's 0", bytes({1, 0, 2, 0, 's', 'A', 1, 1, 1}), state, F::Unterminated},
        {"PlayerState with a 65-byte sprite", longSprite, state, F::TooLong},
        {"PlayerState of one byte", bytes({1}), state, F::Overrun},
        {"CharacterName of 17 bytes", longName, name, F::TooLong},
        {"CharacterName without its 0", bytes({'T', 'o'}), name, F::Unterminated},
        {"empty CharacterName message", {}, name, F::Unterminated},
        {"RoomChange of 65 bytes", longRoom, room, F::TooLong},
        {"LobbyRoster missing a name", bytes({2, 'T', 0, 'R', 0, 0}), roster, F::Unterminated},
        {"Scores cut short", bytes({1, 2, 3, 4, 0, 0, 0, 0}), scores, F::Overrun},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        ByteReader r(c.body.data(), c.body.size());
        EXPECT_FALSE(c.read(r));
        EXPECT_EQ(r.fault(), c.fault);
    }
}

TEST(LanWire, TheSendBufferStartsAtEightBytesAndGrows) {
    ByteBuffer b(kSendBufferSize);
    EXPECT_EQ(b.capacity(), 8u);
    writeRoster(b, RosterFields{4, {"Cubernaut", "Cubernaut", "Cubernaut", "Cubernaut"}});
    EXPECT_EQ(b.size(), 2 + 4 * 10u);
    writeByteMessage(b, kPlayerNumber, 2);
    EXPECT_EQ(b.size(), 2u);  // rewound: only this message's bytes
}

}  // namespace
}  // namespace bh::lan
