// The settings that ship with a build of the game: the studio's web site and
// the addresses of the online services. They live in assets/settings.json
// (see the README), never in the save file.
//
// The file is one JSON object. Every value is checked for its type when the
// file is read; a missing file, a file that is not a JSON object, a value of
// the wrong type or an address that is not an http(s) address gives a
// diagnostic and leaves that setting at its default.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace bh {

class Game;

struct BuildSettings {
    // The studio's web site, opened by the studio logo; "" : the logo opens nothing.
    std::string studioSite;

    // Sharing and following. Addresses are "" or http(s) addresses; handles
    // and the hashtag are words of letters, digits and "_", because they go
    // into share addresses as they are.
    std::string twitterSite = "https://twitter.com";  // the share page is <site>/intent/tweet?
    std::string studioTwitterProfile;
    std::string gameJoltSite = "https://gamejolt.com";
    std::string gameJoltGamePage;  // the desktop share link
    std::string googlePlayPage;    // the Android share link
    std::string workshopPage;      // in the shop's share text
    std::string studioHashtag, studioTwitterHandle, gameJoltHandle, engineMakerHandle;
    // The video channels of the three special characters, by shop position.
    std::string videoChannels[3];

    // Game Jolt. The API base is scheme and host ("https://api.gamejolt.com");
    // a base that is not https is refused (Game Jolt stays off, base "")
    // unless it names this machine (127.0.0.1, ::1, localhost), for tests.
    // The private key signs requests; it ships with every copy, so it is no
    // secret from players, but it is never logged.
    std::string gameJoltApiBase = "https://api.gamejolt.com";
    std::string gameJoltGameId;      // decimal digits; "" : Game Jolt off
    std::string gameJoltPrivateKey;  // 32 lowercase hexadecimal characters; "" : Game Jolt off
    // Trophy ids and Google Play achievement ids by award flag key
    // ("Trophie_JumpsBronze" ... "Trophie_DeadsPlatinum").
    std::map<std::string, long long> gameJoltTrophies;
    std::map<std::string, std::string> googlePlayAchievements;
    std::string googlePlayLeaderboardJumps, googlePlayLeaderboardCoins;

    // The public-address lookup: a plain-text service that answers with the
    // caller's public IPv4 address. "" sends no request (the LAN lobby shows 0).
    std::string publicAddressLookupUrl;

    // The workshop: the site whose item pages the upload opens
    // (<site>/sharedfiles/filedetails/?id=<item>; "" opens none), and the
    // items the two workshop testers work on (0: none).
    std::string workshopSite = "https://steamcommunity.com";
    std::uint64_t workshopUploadTesterItem = 0, workshopDownloadTesterItem = 0;
};

// The page of a workshop item on the workshop site; "" without a site or an item.
std::string workshopItemPage(const BuildSettings& settings, std::uint64_t item);

// The eight award flag keys, as the settings and the save file name them.
inline constexpr const char* kAwardFlagKeys[8] = {
    "Trophie_JumpsBronze", "Trophie_JumpsSilver", "Trophie_JumpsGold", "Trophie_JumpsPlatinum",
    "Trophie_DeadsBronze", "Trophie_DeadsSilver", "Trophie_DeadsGold", "Trophie_DeadsPlatinum",
};

inline constexpr const char* kBuildSettingsFile = "assets/settings.json";

// True when an http(s) base ("scheme://host[:port]") names this machine
// (127.0.0.1, [::1], localhost).
bool namesThisMachine(const std::string& base);

// Reads a settings file (diagnostics on stderr, defaults for what is bad).
BuildSettings readBuildSettings(const std::string& file);

// The settings of a world: the file the game was given (--settings FILE),
// else <its data folder>/assets/settings.json, read on first use. Each world
// keeps its own.
const BuildSettings& buildSettings(const Game& g);

// Tests: this world uses these settings instead of the file; nullopt goes
// back to the file's.
void useBuildSettings(Game& g, std::optional<BuildSettings> settings);

}  // namespace bh
