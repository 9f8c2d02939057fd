#include "game/base/build_settings.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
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
        {"twitter_site", address(&BuildSettings::twitterSite)},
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
        {"public_address_lookup_url", address(&BuildSettings::publicAddressLookupUrl)},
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
        w.file = (std::filesystem::path(g.options().dataDir) / kBuildSettingsFile).string();
        w.loaded = readBuildSettings(w.file);
    }
    return *w.loaded;
}

void useBuildSettings(Game& g, std::optional<BuildSettings> settings) {
    worldSettings(g).overridden = std::move(settings);
}

}  // namespace bh
