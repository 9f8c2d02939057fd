// The LAN messages: ids, field layouts and their bounds. Every message is
// built in one ByteBuffer rewound for it (id first, then the fields) and read
// back with a ByteReader that checks each field against the message's length.
// Whole-number fields take fractional values rounded to the nearest whole
// number and clamped to the type's range.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/byte_buffer.h"
#include "engine/network.h"

namespace bh::lan {

inline constexpr size_t kMaxMessage = 512;       // longest message on the wire
inline constexpr size_t kMaxCharacterName = 16;  // bytes of a character name
inline constexpr size_t kMaxSpriteName = 64;     // bytes of an image name
inline constexpr size_t kMaxRoomName = 64;       // bytes of a room name
inline constexpr size_t kSendBufferSize = 8;     // initial size of a machine's send buffer
inline constexpr size_t kMaxReadPerFrame = 65536;
inline constexpr size_t kMaxQueuedPerJoiner = 65536;

// The framing limits every LAN connection uses.
inline StreamLimits streamLimits() { return StreamLimits{kMaxMessage, kMaxReadPerFrame, kMaxQueuedPerJoiner}; }

// Host to joiner.
enum HostMessage : uint8_t {
    kPlayerNumber = 0,
    kPlayerDied = 1,
    kLobbyRoster = 2,
    kRoomChange = 3,
    kHostState = 4,
    kRelayStateP2 = 5,  // 6 for player 3, 7 for player 4
    kBoulderPosition = 8,
    kBombPosition = 9,
    kBombState = 10,
    kScores = 255,
};
// Joiner to host.
enum JoinerMessage : uint8_t {
    kDeathReport = 1,
    kCharacterName = 2,
    kPlayerState = 3,
};

inline uint8_t relayStateId(int player) { return static_cast<uint8_t>(kRelayStateP2 + (player - 2)); }

int16_t toS16(double v);
int8_t toS8(double v);
uint8_t toU8(double v);

// A player's state as it travels (PlayerState, HostState, RelayState).
struct PlayerStateFields {
    int x = 0, y = 0;
    std::string sprite = "sPlayerIdle_Tobo";
    int frame = 0, xscale = 1, yscale = 1;
};
struct RosterFields {
    int players = 0;
    std::array<std::string, 4> names;  // host, slot 2, slot 3, slot 4
};
struct ScoresFields {
    std::array<int, 4> points{};
    std::array<float, 4> shares{};
    int played = 0, left = 0;
};

// Writers: rewind the buffer and write one whole message. Texts longer than
// their field are cut to it.
void writeByteMessage(ByteBuffer& b, uint8_t id, int value);  // PlayerNumber, PlayerDied
void writeIdOnly(ByteBuffer& b, uint8_t id);                  // DeathReport
void writeText(ByteBuffer& b, uint8_t id, const std::string& text, size_t maxBytes);  // RoomChange, CharacterName
void writePlayerState(ByteBuffer& b, uint8_t id, double x, double y, const std::string& sprite, double frame,
                      double xscale, double yscale);
void writePlayerState(ByteBuffer& b, uint8_t id, const PlayerStateFields& s);
void writeRoster(ByteBuffer& b, const RosterFields& r);
void writePosition(ByteBuffer& b, uint8_t id, double x, double y);  // BoulderPosition, BombPosition
void writeBombState(ByteBuffer& b, bool exploded);
void writeScores(ByteBuffer& b, const ScoresFields& s);

// Readers: read the fields after the id. False (the reader says why) when
// the message does not hold them; the output is then not to be used.
bool readByte(ByteReader& r, int& value);
bool readText(ByteReader& r, std::string& text, size_t maxBytes);
bool readPlayerState(ByteReader& r, PlayerStateFields& s);
bool readRoster(ByteReader& r, RosterFields& out);
bool readPosition(ByteReader& r, int& x, int& y);
bool readBombState(ByteReader& r, bool& exploded);
bool readScores(ByteReader& r, ScoresFields& s);

}  // namespace bh::lan
