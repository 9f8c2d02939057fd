#include "game/editor/workshop.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/diagnostics.h"
#include "engine/game.h"
#include "game/base/build_settings.h"
#include "game/base/save_file.h"

namespace bh {

namespace fs = std::filesystem;

std::string workshopTempPath(Game& g, const std::string& name) {
    const fs::path folder = fs::path(saveFile(g).folder()) / workshop::kTempFolder;
    std::error_code ec;
    if (!fs::is_symlink(folder, ec)) fs::create_directories(folder, ec);
    if (fs::is_symlink(folder, ec) || !fs::is_directory(folder, ec)) {
        reportf(DiagLevel::Warning, "editor", "workshop: %s is not a folder; nothing is kept there\n",
                folder.string().c_str());
        return "";
    }
    return (folder / name).string();
}

std::string shownLine(const std::string& text, std::size_t characters) {
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size() && count < characters;) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The length of a well-formed UTF-8 character starting here, 0 if none.
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        for (std::size_t k = 1; length && k < length; ++k)
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) length = 0;
        if (length == 0) {
            out += '?';
            ++i;
            ++count;
            continue;
        }
        const bool control = c < 0x20 || c == 0x7F || c == '#' ||
                             (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0);  // C1 controls
        if (!control) {
            out.append(text, i, length);
            ++count;
        }
        i += length;
    }
    return out;
}

std::uint64_t steamAnswerId(const nlohmann::json& answer) {
    if (!answer.is_object()) return 0;
    const auto it = answer.find("id");
    return it != answer.end() && it->is_number_integer() && it->get<std::int64_t>() > 0
               ? static_cast<std::uint64_t>(it->get<std::int64_t>())
               : 0;
}

std::string steamEventType(const nlohmann::json& answer) { return steamTextField(answer, "event_type"); }

int steamResult(const nlohmann::json& answer) {
    if (!answer.is_object()) return 0;
    const auto it = answer.find("result");
    return it != answer.end() && it->is_number_integer() && it->get<std::int64_t>() >= 0 &&
                   it->get<std::int64_t>() < 1000
               ? static_cast<int>(it->get<std::int64_t>())
               : 0;
}

std::uint64_t steamIdField(const nlohmann::json& answer, const char* key) {
    if (!answer.is_object()) return 0;
    const auto it = answer.find(key);
    if (it == answer.end()) return 0;
    if (it->is_number_unsigned()) return it->get<std::uint64_t>();
    if (it->is_number_integer()) return it->get<std::int64_t>() > 0 ? static_cast<std::uint64_t>(it->get<std::int64_t>()) : 0;
    if (!it->is_string()) return 0;
    const std::string& text = it->get_ref<const std::string&>();
    std::uint64_t id = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), id);
    return !text.empty() && parsed.ec == std::errc() && parsed.ptr == text.data() + text.size() ? id : 0;
}

std::string steamTextField(const nlohmann::json& answer, const char* key) {
    if (!answer.is_object()) return "";
    const auto it = answer.find(key);
    return it != answer.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool openWorkshopPage(Game& g, std::uint64_t item) {
    const std::string page = workshopItemPage(buildSettings(g), item);
    if (page.empty()) return false;
    g.system().openUrl(page);
    return true;
}

}  // namespace bh
