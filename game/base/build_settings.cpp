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

struct Loaded {
    std::string file;
    BuildSettings settings;
};

std::optional<BuildSettings>& overridden() {
    static std::optional<BuildSettings> settings;
    return settings;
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
    if (overridden()) return *overridden();
    static std::optional<Loaded> loaded;
    const std::string file = (std::filesystem::path(g.options().dataDir) / kBuildSettingsFile).string();
    if (!loaded || loaded->file != file) loaded = Loaded{file, readBuildSettings(file)};
    return loaded->settings;
}

void useBuildSettings(std::optional<BuildSettings> settings) { overridden() = std::move(settings); }

}  // namespace bh
