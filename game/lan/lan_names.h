// The names a LAN series is made of: its games and their rooms, the
// characters as they travel on the wire, and the player images a puppet may
// show. Names that come from the wire are checked against these lists.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/kinds.h"

namespace bh::lan {

inline constexpr std::array<const char*, 8> kGameNames = {"Coloryze",   "ShyFloor",   "SuicideSquad", "RocketRain",
                                                          "TheBoulder", "BlockCrush", "GemFinders",   "GiveMeMyJelly"};
inline constexpr const char* kGameRoomPrefix = "Room_Multiplayer_LAN_Game_";
inline constexpr const char* kLobbyRoom = "Room_Multiplayer_LAN_Lobby";
inline constexpr const char* kScoresRoom = "Room_Multiplayer_LAN_Scores";
inline constexpr const char* kSetUpRoom = "Room_Multiplayer_LAN_SetUpGames";
inline constexpr const char* kUserTypeRoom = "Room_Multiplayer_LAN_UserType";
inline constexpr const char* kMultiplayerRoom = "Room_Multiplayer";

inline constexpr std::array<const char*, 7> kCharacterNames = {"Tobo",   "Rask",   "Glimp", "Cubernaut",
                                                               "Ferrow", "Vindle", "Lumvik"};
// The image sets a player shows, each "sPlayer<Set>_" + character name.
inline constexpr std::array<const char*, 6> kPlayerImageSets = {"Idle", "Run", "JumpU", "JumpM", "JumpD", "Slide"};

// A kind by its name; kNoKind for one this build does not have yet.
KindId kindByName(const char* name);

bool isGameName(std::string_view name);
std::string gameRoom(const std::string& game);
bool isGameRoom(std::string_view room);
// The character name of a picked index: 0..6, anything else "Tobo".
std::string characterName(double picked);
bool isCharacterName(std::string_view name);
// One of the 42 player images (six sets of seven characters).
bool isPlayerImage(std::string_view name);

}  // namespace bh::lan
