#include "game/base/build_settings.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <charconv>
#include <fstream>
#include <functional>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/diagnostics.h"
#include "engine/game.h"

namespace bh {

namespace {

constexpr std::uintmax_t kLargestFile = 64 * 1024;  // a few dozen addresses, with room to spare

void settingsDiagnostic(const std::string& file, const std::string& line) {
    reportf(DiagLevel::Warning, "shell", "settings: %s: %s\n", file.c_str(), line.c_str());
}

bool isWebAddress(const std::string& s) {
    if (!s.starts_with("https://") && !s.starts_with("http://")) return false;
    for (unsigned char c : s)
        if (c <= ' ' || c == 0x7f) return false;  // no spaces or control characters inside an address
    return true;
}

// Scheme and host (and a port) alone, as "https://share.example": the share
// page's path is added to it.
bool isSiteAddress(const std::string& s) {
    if (!isWebAddress(s)) return false;
    const std::string host = s.substr(s.find("://") + 3);
    if (host.empty()) return false;
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != ':') return false;
    return true;
}

using Reader = std::function<void(const nlohmann::json&, BuildSettings&, const std::string& file)>;

// An address: a text that is empty or an http(s) address.
Reader address(std::string BuildSettings::*field) {
    return [field](const nlohmann::json& value, BuildSettings& out, const std::string& file) {
        if (!value.is_string()) {
            settingsDiagnostic(file, "an address must be a text; using none");
            return;
        }
        std::string text = value.get<std::string>();
        if (!text.empty() && !isWebAddress(text)) {
            settingsDiagnostic(file, "'" + text + "' is not an http(s) address; using none");
            return;
        }
        out.*field = text;
    };
}

// A site: empty or scheme and host only.
Reader site(std::string BuildSettings::*field) {
    return [field](const nlohmann::json& value, BuildSettings& out, const std::string& file) {
        if (!value.is_string()) {
            settingsDiagnostic(file, "an address must be a text; using none");
            return;
        }
        std::string text = value.get<std::string>();
        if (!text.empty() && !isSiteAddress(text)) {
            settingsDiagnostic(file, "'" + printable(text) +
                                         "' is not the scheme and host of a site (as https://site.example); using none");
            return;
        }
        out.*field = text;
    };
}

// A workshop item id: decimal digits (a text, as JSON numbers past 2^53 lose
// digits in many tools, or a whole number) of a 64-bit id; 0 is none.
Reader workshopItem(std::uint64_t BuildSettings::*field) {
    return [field](const nlohmann::json& value, BuildSettings& out, const std::string& file) {
        std::uint64_t id = 0;
        bool ok = false;
        if (value.is_number_unsigned()) {
            id = value.get<std::uint64_t>();
            ok = true;
        } else if (value.is_string()) {
            const std::string text = value.get<std::string>();
            const auto parsed = std::from_chars(text.data(), text.data() + text.size(), id);
            ok = !text.empty() && parsed.ec == std::errc() && parsed.ptr == text.data() + text.size();
        }
        if (!ok) {
            settingsDiagnostic(file, "a workshop item id must be decimal digits of a 64-bit number; using none");
            return;
        }
        out.*field = id;
    };
}

bool isWord(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '_') return false;
    return s.size() <= 64;
}

// A handle or hashtag word: letters, digits and "_" only.
Reader word(std::string BuildSettings::*field) {
    return [field](const nlohmann::json& value, BuildSettings& out, const std::string& file) {
        if (!value.is_string() || !isWord(value.get<std::string>())) {
            settingsDiagnostic(file, "a handle must be a word of letters, digits and _; using none");
            return;
        }
        out.*field = value.get<std::string>();
    };
}

bool isLoopbackHost(const std::string& host) {
    return host == "127.0.0.1" || host == "[::1]" || host == "localhost";
}

// The Game Jolt API base: scheme and host (and a port), nothing after them.
// Only https carries a user's token; plain http is taken for this machine
// alone, where tests run their servers.
void apiBase(const nlohmann::json& value, BuildSettings& out, const std::string& file) {
    out.gameJoltApiBase.clear();
    if (!value.is_string()) {
        settingsDiagnostic(file, "gamejolt_api_base must be a text; Game Jolt stays off");
        return;
    }
    std::string text = value.get<std::string>();
    if (text.ends_with("/")) text.pop_back();
    const bool https = text.starts_with("https://");
    const size_t hostStart = https ? 8 : text.starts_with("http://") ? 7 : 0;
    std::string hostPort = hostStart ? text.substr(hostStart) : "";
    bool plain = hostStart != 0 && !hostPort.empty() && hostPort.size() <= 255;
    for (unsigned char c : hostPort)
        if (!(std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']')) plain = false;
    if (!plain) {
        settingsDiagnostic(file, "gamejolt_api_base must be scheme and host, like https://api.gamejolt.com; "
                                 "Game Jolt stays off");
        return;
    }
    std::string host = hostPort;
    if (host.starts_with("[")) host = host.substr(0, host.find(']') + 1);
    else host = host.substr(0, host.find(':'));
    if (!https && !isLoopbackHost(host)) {
        settingsDiagnostic(file, "gamejolt_api_base is not https: a player's token would travel in the "
                                 "clear; Game Jolt stays off");
        return;
    }
    out.gameJoltApiBase = text;
}

void gameId(const nlohmann::json& value, BuildSettings& out, const std::string& file) {
    std::string text;
    if (value.is_string()) text = value.get<std::string>();
    else if (value.is_number_unsigned()) text = std::to_string(value.get<unsigned long long>());
    bool digits = !text.empty() && text.size() <= 20;
    for (unsigned char c : text)
        if (!std::isdigit(c)) digits = false;
    if (!digits) {
        settingsDiagnostic(file, "gamejolt_game_id must be decimal digits; Game Jolt stays off");
        return;
    }
    out.gameJoltGameId = text;
}

void privateKey(const nlohmann::json& value, BuildSettings& out, const std::string& file) {
    bool ok = value.is_string() && value.get<std::string>().size() == 32;
    if (ok)
        for (unsigned char c : value.get<std::string>())
            if (!std::isdigit(c) && !(c >= 'a' && c <= 'f')) ok = false;
    if (!ok) {  // the value itself is never shown
        settingsDiagnostic(file, "gamejolt_private_key must be 32 lowercase hexadecimal characters; "
                                 "Game Jolt stays off");
        return;
    }
    out.gameJoltPrivateKey = value.get<std::string>();
}

bool isAwardKey(const std::string& key) {
    for (const char* k : kAwardFlagKeys)
        if (key == k) return true;
    return false;
}

// An id of Google Play: a short text of visible characters.
bool isPlayId(const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const std::string& s = value.get_ref<const std::string&>();
    if (s.empty() || s.size() > 128) return false;
    for (unsigned char c : s)
        if (c <= ' ' || c >= 0x7f) return false;
    return true;
}

void trophies(const nlohmann::json& value, BuildSettings& out, const std::string& file) {
    if (!value.is_object()) {
        settingsDiagnostic(file, "gamejolt_trophies must be an object; using none");
        return;
    }
    for (const auto& [key, id] : value.items()) {
        if (!isAwardKey(key)) {
            settingsDiagnostic(file, "gamejolt_trophies: unknown award '" + key.substr(0, 64) + "' is ignored");
            continue;
        }
        if (!id.is_number_unsigned() || id.get<unsigned long long>() > (1ull << 53)) {
            settingsDiagnostic(file, "gamejolt_trophies: " + key + " must be a whole number; using none");
            continue;
        }
        out.gameJoltTrophies[key] = static_cast<long long>(id.get<unsigned long long>());
    }
}

void achievements(const nlohmann::json& value, BuildSettings& out, const std::string& file) {
    if (!value.is_object()) {
        settingsDiagnostic(file, "google_play_achievements must be an object; using none");
        return;
    }
    for (const auto& [key, id] : value.items()) {
        if (!isAwardKey(key)) {
            settingsDiagnostic(file,
                               "google_play_achievements: unknown award '" + key.substr(0, 64) + "' is ignored");
            continue;
        }
        if (!isPlayId(id)) {
            settingsDiagnostic(file, "google_play_achievements: " + key + " must be a short text; using none");
            continue;
        }
        out.googlePlayAchievements[key] = id.get<std::string>();
    }
}

Reader leaderboard(std::string BuildSettings::*field) {
    return [field](const nlohmann::json& value, BuildSettings& out, const std::string& file) {
        if (!isPlayId(value)) {
            settingsDiagnostic(file, "a leaderboard id must be a short text; using none");
            return;
        }
        out.*field = value.get<std::string>();
    };
}

Reader videoChannel(int i) {
    return [i](const nlohmann::json& value, BuildSettings& out, const std::string& file) {
        BuildSettings one;
        address (&BuildSettings::studioSite)(value, one, file);
        out.videoChannels[i] = one.studioSite;
    };
}

// Every setting the file may hold, by its name in the file.
const std::map<std::string, Reader>& settingReaders() {
    static const std::map<std::string, Reader> readers = {
        {"studio_site", address(&BuildSettings::studioSite)},
        {"twitter_site", site(&BuildSettings::twitterSite)},
        {"studio_twitter_profile", address(&BuildSettings::studioTwitterProfile)},
        {"gamejolt_site", address(&BuildSettings::gameJoltSite)},
        {"gamejolt_game_page", address(&BuildSettings::gameJoltGamePage)},
        {"google_play_page", address(&BuildSettings::googlePlayPage)},
        {"workshop_page", address(&BuildSettings::workshopPage)},
        {"studio_hashtag", word(&BuildSettings::studioHashtag)},
        {"studio_twitter_handle", word(&BuildSettings::studioTwitterHandle)},
        {"gamejolt_handle", word(&BuildSettings::gameJoltHandle)},
        {"engine_maker_handle", word(&BuildSettings::engineMakerHandle)},
        {"video_channel_ferrow", videoChannel(0)},
        {"video_channel_vindle", videoChannel(1)},
        {"video_channel_lumvik", videoChannel(2)},
        {"gamejolt_api_base", apiBase},
        {"gamejolt_game_id", gameId},
        {"gamejolt_private_key", privateKey},
        {"gamejolt_trophies", trophies},
        {"google_play_achievements", achievements},
        {"google_play_leaderboard_jumps", leaderboard(&BuildSettings::googlePlayLeaderboardJumps)},
        {"google_play_leaderboard_coins", leaderboard(&BuildSettings::googlePlayLeaderboardCoins)},
        {"public_address_lookup_url", address(&BuildSettings::publicAddressLookupUrl)},
        {"workshop_site", site(&BuildSettings::workshopSite)},
        {"workshop_upload_tester_item", workshopItem(&BuildSettings::workshopUploadTesterItem)},
        {"workshop_download_tester_item", workshopItem(&BuildSettings::workshopDownloadTesterItem)},
    };
    return readers;
}

std::optional<nlohmann::json> readJsonObject(const std::string& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        settingsDiagnostic(file, "cannot be read (" + ec.message() + "); using the defaults");
        return std::nullopt;
    }
    if (size > kLargestFile) {
        settingsDiagnostic(file,
                           "is larger than " + std::to_string(kLargestFile) + " bytes; using the defaults");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        settingsDiagnostic(file, "is not a JSON object; using the defaults");
        return std::nullopt;
    }
    return doc;
}

// Each world reads its own data folder's settings once.
struct WorldSettings {
    std::string file;
    std::optional<BuildSettings> loaded;
    std::optional<BuildSettings> overridden;
};

WorldSettings& worldSettings(const Game& g) {
    return const_cast<Game&>(g).services().get<WorldSettings>();  // a cache: reading stays reading
}

}  // namespace

bool namesThisMachine(const std::string& base) {
    const size_t scheme = base.find("://");
    if (scheme == std::string::npos) return false;
    std::string host = base.substr(scheme + 3);
    if (host.starts_with("[")) host = host.substr(0, host.find(']') + 1);
    else host = host.substr(0, host.find_first_of(":/"));
    return isLoopbackHost(host);
}

std::string workshopItemPage(const BuildSettings& settings, std::uint64_t item) {
    if (settings.workshopSite.empty() || item == 0) return "";
    return settings.workshopSite + "/sharedfiles/filedetails/?id=" + std::to_string(item);
}

BuildSettings readBuildSettings(const std::string& file) {
    BuildSettings out;
    std::optional<nlohmann::json> doc = readJsonObject(file);
    if (!doc) return out;
    for (const auto& [name, value] : doc->items()) {
        auto reader = settingReaders().find(name);
        if (reader == settingReaders().end()) {
            settingsDiagnostic(file, "unknown setting '" + name + "' is ignored");
            continue;
        }
        reader->second(value, out, file);
    }
    return out;
}

const BuildSettings& buildSettings(const Game& g) {
    WorldSettings& w = worldSettings(g);
    if (w.overridden) return *w.overridden;
    if (!w.loaded) {
        w.file = !g.options().settingsFile.empty()
                     ? g.options().settingsFile
                     : (std::filesystem::path(g.options().dataDir) / kBuildSettingsFile).string();
        w.loaded = readBuildSettings(w.file);
    }
    return *w.loaded;
}

void useBuildSettings(Game& g, std::optional<BuildSettings> settings) {
    worldSettings(g).overridden = std::move(settings);
}

}  // namespace bh
