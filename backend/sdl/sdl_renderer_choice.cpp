#include "backend/sdl/sdl_renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/file_read.h"
#include "engine/ini_store.h"

namespace bh {

namespace {

enum class Wish { None, Auto, Software, OpenGL, Unknown };

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    const auto first = s.find_first_not_of(" \t"), last = s.find_last_not_of(" \t");
    return first == std::string::npos ? "" : s.substr(first, last - first + 1);
}

Wish wishOf(const std::string& text) {
    const std::string t = lower(text);
    if (t.empty()) return Wish::None;
    if (t == "auto") return Wish::Auto;
    if (t == "software") return Wish::Software;
    if (t == "opengl") return Wish::OpenGL;
    return Wish::Unknown;
}

// Texts shown in the log are cut short and kept printable.
std::string shown(const std::string& text) {
    std::string s = text.substr(0, 40);
    for (char& c : s)
        if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
    return s;
}

}  // namespace

bool isSoftwareRasteriser(const std::string& glRenderer) {
    const std::string r = lower(glRenderer);
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

RendererPick chooseRenderer(const std::string& fromEnvironment, const std::string& fromSettings,
                            const RendererOffer& offer) {
    RendererPick pick;
    std::string notes;
    Wish wish = Wish::None;
    const char* by = "";
    for (auto [text, source] : {std::pair{&fromEnvironment, "BRINKHOP_RENDERER"},
                                std::pair{&fromSettings, "settings.ini [Window] renderer"}}) {
        const Wish w = wishOf(*text);
        if (w == Wish::Unknown) {
            notes += std::string(source) + " \"" + shown(*text) + "\" is not software, opengl or auto; ";
            continue;
        }
        if (w != Wish::None) {
            wish = w;
            by = source;
            break;
        }
    }
    if (wish == Wish::Software) {
        pick.kind = RendererKind::Software;
        pick.why = notes + "software, as " + by + " asks";
    } else if (wish == Wish::OpenGL && offer.openGL) {
        pick.kind = RendererKind::OpenGL;
        pick.why = notes + "OpenGL, as " + by + " asks";
    } else if (wish == Wish::OpenGL) {
        pick.kind = RendererKind::Software;
        pick.why = notes + std::string(by) + " asks for OpenGL, which this system does not offer: software";
    } else if (offer.openGL && !offer.openGLInSoftware) {
        pick.kind = RendererKind::OpenGL;
        pick.why = notes + "OpenGL on the graphics card";
    } else {
        pick.kind = RendererKind::Software;
        pick.why = notes + (offer.openGL ? "software: the only OpenGL here draws in software"
                                         : "software: no OpenGL here");
    }
    return pick;
}

std::string rendererSetting(const std::string& saveFolder) {
    constexpr std::size_t kMaxSettingsBytes = 1 << 20;
    std::string why;
    const std::optional<std::string> text = readRegularFile(saveFolder + "/settings.ini", kMaxSettingsBytes, why);
    if (!text) return "";
    IniDocument doc;
    if (!IniDocument::parse(*text, doc)) return "";
    const std::string* value = doc.find("Window", "renderer");
    return value ? *value : "";
}

}  // namespace bh
