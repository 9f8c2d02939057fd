#include "game/base/player_settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/diagnostics.h"
#include "engine/game.h"
#include "engine/ini_store.h"
#include "engine/input_script.h"
#include "game/base/save_file.h"

namespace bh {

namespace {

constexpr const char* kAudio = "Audio";
constexpr const char* kControls = "Controls";
constexpr const char* kWindow = "Window";
constexpr const char* kPlay = "Play";

struct ActionInfo {
    const char* name;
    int gameKey;
    std::vector<int> defaults;
};
const std::array<ActionInfo, kActionCount>& actionTable() {
    static const std::array<ActionInfo, kActionCount> table{{
        {"left", key::A, {key::A}},
        {"right", key::D, {key::D}},
        {"jump", key::Space, {key::Space}},
        {"restart", key::R, {key::R}},
        {"pause", key::Escape, {key::Escape, key::Backspace}},
    }};
    return table;
}

constexpr std::array<const char*, kPadActionCount> kPadNames{"pad_jump", "pad_pause"};

// A list of keys longer than this is no list of at most four key names.
constexpr size_t kMaxValueBytes = 256;
// A settings file is a few hundred bytes; this leaves room for what other
// programs and later games keep in it.
constexpr std::int64_t kMaxSettingsBytes = 1 << 20;

std::string trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace((unsigned char)s[b])) ++b;
    while (e > b && std::isspace((unsigned char)s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string lowered(std::string s) {
    for (char& c : s) c = (char)std::tolower((unsigned char)c);
    return s;
}

// A whole number in [lo, hi]; false for anything else.
bool wholeNumber(const std::string& text, int lo, int hi, int& out) {
    double v = 0;
    if (!parseIniNumber(text, v) || v != std::floor(v) || v < lo || v > hi) return false;
    out = int(v);
    return true;
}

// "A, SPACE": the keys, each named once; false with a reason.
bool keyList(const std::string& text, std::vector<int>& out, std::string& why) {
    if (text.size() > kMaxValueBytes) return why = "too long", false;
    out.clear();
    size_t from = 0;
    while (true) {
        size_t comma = text.find(',', from);
        std::string name = trimmed(text.substr(from, comma == std::string::npos ? comma : comma - from));
        const int code = keyCodeByName(name);
        if (code < 0) return why = "'" + name + "' is no key", false;
        if (std::find(out.begin(), out.end(), code) != out.end()) return why = "'" + name + "' twice", false;
        out.push_back(code);
        if (out.size() > size_t(kMaxKeysPerAction))
            return why = "more than " + std::to_string(kMaxKeysPerAction) + " keys", false;
        if (comma == std::string::npos) return true;
        from = comma + 1;
    }
}

bool usablePadButton(PadButton b) { return b != PadButton::DpLeft && b != PadButton::DpRight; }

// What the reader takes from a document, problems named.
PlayerSettings fromDocument(const IniDocument& doc, std::vector<std::string>& problems) {
    PlayerSettings s;
    auto number = [&](const char* section, const char* key, int lo, int hi, int& into) {
        const std::string* v = doc.find(section, key);
        if (!v) return;
        if (!wholeNumber(*v, lo, hi, into))
            problems.push_back(std::string(section) + " " + key + ": '" + v->substr(0, 40) +
                               "' is not a whole number from " + std::to_string(lo) + " to " +
                               std::to_string(hi));
    };
    number(kAudio, "music", 0, kMaxVolume, s.music);
    number(kAudio, "effects", 0, kMaxVolume, s.effects);

    for (int a = 0; a < kActionCount; ++a) {
        const std::string* v = doc.find(kControls, actionTable()[a].name);
        if (!v) continue;
        std::vector<int> keys;
        std::string why;
        if (keyList(*v, keys, why)) s.keys[a] = keys;
        else problems.push_back(std::string(kControls) + " " + actionTable()[a].name + ": " + why);
    }
    // One key, one action: a file that binds a key twice gets every default.
    std::vector<int> seen;
    for (const auto& keys : s.keys)
        for (int k : keys) seen.push_back(k);
    std::sort(seen.begin(), seen.end());
    if (std::adjacent_find(seen.begin(), seen.end()) != seen.end()) {
        problems.push_back(std::string(kControls) +
                           ": a key is bound to two actions; the default keys are used");
        s.keys = PlayerSettings::defaultKeys();
    }

    for (int a = 0; a < kPadActionCount; ++a) {
        const std::string* v = doc.find(kControls, kPadNames[a]);
        if (!v) continue;
        PadButton b;
        if (v->size() <= kMaxValueBytes && padButtonByName(lowered(trimmed(*v)), b) && usablePadButton(b))
            s.pad[a] = b;
        else
            problems.push_back(std::string(kControls) + " " + kPadNames[a] + ": '" + v->substr(0, 40) +
                               "' is no pad button for it");
    }
    if (s.pad[0] == s.pad[1]) {
        problems.push_back(std::string(kControls) +
                           ": one pad button for jump and pause; the default buttons are used");
        s.pad = PlayerSettings::defaultPad();
    }

    number(kWindow, "scale", 1, kMaxWindowScale, s.scale);
    int vsync = 1;
    number(kWindow, "vsync", 0, 1, vsync);
    s.vsync = vsync != 0;
    int ghost = 0;
    number(kPlay, "ghost", 0, 1, ghost);
    s.ghost = ghost != 0;
    return s;
}

}  // namespace

int actionGameKey(Action a) { return actionTable()[int(a)].gameKey; }
const char* actionName(Action a) { return actionTable()[int(a)].name; }
const char* padActionName(PadAction a) { return a == PadAction::Jump ? "jump" : "pause"; }

std::array<std::vector<int>, kActionCount> PlayerSettings::defaultKeys() {
    std::array<std::vector<int>, kActionCount> k;
    for (int a = 0; a < kActionCount; ++a) k[a] = actionTable()[a].defaults;
    return k;
}

std::array<PadButton, kPadActionCount> PlayerSettings::defaultPad() {
    return {PadButton::A, PadButton::Start};
}

KeyMap PlayerSettings::keyMap() const {
    KeyMap m = identityKeyMap();
    for (const ActionInfo& a : actionTable())
        for (int k : a.defaults) m[k] = key::None;
    for (int a = 0; a < kActionCount; ++a)
        for (int k : keys[a]) m[k] = actionTable()[a].gameKey;
    return m;
}

int PlayerSettings::actionOfKey(int code) const {
    for (int a = 0; a < kActionCount; ++a)
        if (std::find(keys[a].begin(), keys[a].end(), code) != keys[a].end()) return a;
    return -1;
}

int PlayerSettings::bindKey(Action a, int code) {
    const int i = int(a);
    const int other = actionOfKey(code);
    if (other == i) {
        keys[i] = {code};
        return -1;
    }
    if (other >= 0) {
        std::vector<int> given = keys[i];
        std::vector<int>& theirs = keys[other];
        theirs.erase(std::remove(theirs.begin(), theirs.end(), code), theirs.end());
        // The other action keeps what it had besides the key, and takes the old keys.
        for (int k : given)
            if (std::find(theirs.begin(), theirs.end(), k) == theirs.end() &&
                theirs.size() < size_t(kMaxKeysPerAction))
                theirs.push_back(k);
    }
    keys[i] = {code};
    return other;
}

void PlayerSettings::bindPad(PadAction a, PadButton b) {
    const int i = int(a), other = 1 - i;
    if (pad[other] == b) pad[other] = pad[i];
    pad[i] = b;
}

PlayerSettings parsePlayerSettings(const std::string& text, std::vector<std::string>& problems) {
    IniDocument doc;
    IniParseError error;
    if (!IniDocument::parse(text, doc, &error)) {
        problems.push_back("line " + std::to_string(error.line) + ": " + error.reason);
        return PlayerSettings{};
    }
    return fromDocument(doc, problems);
}

PlayerSettings& playerSettings(Game& g) { return g.services().get<PlayerSettings>(); }
const PlayerSettings* findPlayerSettings(const Game& g) { return g.services().find<PlayerSettings>(); }

std::string playerSettingsPath(Game& g) { return saveFile(g).folder() + "/" + kSettingsFileName; }

void loadPlayerSettings(Game& g) {
    PlayerSettings& s = playerSettings(g);
    s = PlayerSettings{};
    const std::string path = playerSettingsPath(g);
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return;  // no file: the defaults, quietly
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxSettingsBytes) {
        reportf(DiagLevel::Warning, "settings", "%s is %s; the default settings are used\n", path.c_str(),
                S_ISREG(st.st_mode) ? "too large" : "not a file");
        return;
    }
    IniStore& store = IniStore::forPath(path);
    store.open();
    if (store.corrupt()) {
        reportf(DiagLevel::Warning, "settings", "%s cannot be read; the default settings are used\n",
                path.c_str());
    } else {
        std::vector<std::string> problems;
        s = fromDocument(store.document(), problems);
        for (const std::string& p : problems)
            reportf(DiagLevel::Warning, "settings", "%s: %s; its default is used\n", path.c_str(), p.c_str());
    }
    store.close();
    applyPlayerSettings(g);
}

void applyKeyMap(Game& g) {
    const PlayerSettings& s = playerSettings(g);
    g.input.setKeyMap(s.keysAreDefault() ? identityKeyMap() : s.keyMap());
}

void applyVolumes(Game& g) {
    const PlayerSettings& s = playerSettings(g);
    g.setVolumes(s.music / double(kMaxVolume), s.effects / double(kMaxVolume));
}

void applyWindow(Game& g) {
    const PlayerSettings& s = playerSettings(g);
    if (s.scale > 0) g.system().setWindowScale(s.scale);
    g.system().setVsync(s.vsync);
}

void applyPlayerSettings(Game& g) {
    applyKeyMap(g);
    applyVolumes(g);
    applyWindow(g);
}

namespace {
std::string keyListText(const std::vector<int>& keys) {
    std::string out;
    for (int k : keys) out += (out.empty() ? "" : ",") + keyNameOf(k);
    return out;
}
}  // namespace

void savePlayerSettings(Game& g) {
    const PlayerSettings& s = playerSettings(g);
    IniStore& store = IniStore::forPath(playerSettingsPath(g));
    store.open();
    store.write(kAudio, "music", s.music);
    store.write(kAudio, "effects", s.effects);
    for (int a = 0; a < kActionCount; ++a)
        store.write(kControls, actionTable()[a].name, keyListText(s.keys[a]));
    for (int a = 0; a < kPadActionCount; ++a) store.write(kControls, kPadNames[a], padButtonNameOf(s.pad[a]));
    if (s.scale > 0) store.write(kWindow, "scale", s.scale);
    store.write(kWindow, "vsync", s.vsync ? 1 : 0);
    // No screen changes the ghost: the file keeps what the player wrote.
    store.close();
}

PadButton padButtonFor(const Game& g, PadAction a) {
    const PlayerSettings* s = findPlayerSettings(g);
    return s ? s->pad[int(a)] : PlayerSettings::defaultPad()[int(a)];
}

std::vector<std::string> boundKeyNames(const Game& g, Action a) {
    const PlayerSettings* s = findPlayerSettings(g);
    const std::vector<int> keys = s ? s->keys[int(a)] : PlayerSettings::defaultKeys()[int(a)];
    std::vector<std::string> names;
    for (int k : keys) names.push_back(keyNameOf(k));
    return names;
}

}  // namespace bh
