#include "game/base/save_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/backend.h"
#include "engine/diagnostics.h"
#include "engine/game.h"
#include "engine/ini_store.h"
#include "game/base/credential_store.h"
#include "game/base/steam_client.h"

namespace bh {

namespace {

// ---------------------------------------------------------------- where the file lives

std::string withoutTrailingSlashes(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string defaultSaveFolder() {
    // Relative XDG paths are invalid by the XDG rules and are ignored.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return withoutTrailingSlashes(data) + "/brinkhop";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    if (home && *home) return withoutTrailingSlashes(home) + "/.local/share/brinkhop";
    return "brinkhop";
}

// ---------------------------------------------------------------- the token key

constexpr std::string_view kTokenSection = "GameJolt";
constexpr std::string_view kTokenKey = "GJToken";
constexpr std::string_view kTokenPrefix = "enc1:";
constexpr const char* kKeyFileName = "brinkhop.key";

using TokenKey = SaveFile::TokenKey;
static_assert(std::tuple_size_v<TokenKey> == crypto_secretbox_KEYBYTES);

bool isToken(std::string_view section, std::string_view key) {
    return section == kTokenSection && key == kTokenKey;
}

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

enum class KeyFile { Loaded, Missing, Bad };

KeyFile readKeyFile(const std::string& path, TokenKey& key) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno == ENOENT ? KeyFile::Missing : KeyFile::Bad;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(key.size()) &&
              ::read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    // Nobody else may read the key, even if the mode was loosened by hand.
    if (ok && (st.st_mode & 077) != 0) ::fchmod(fd, 0600);
    ::close(fd);
    return ok ? KeyFile::Loaded : KeyFile::Bad;
}

// Writes a fresh random key. The file is made with mode 0600 under a name
// of this process's own and appears under its name only once it is complete.
bool createKeyFile(const std::string& path, TokenKey& key) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    randombytes_buf(key.data(), key.size());
    const std::string temp = path + ".tmp-" + std::to_string(::getpid());
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written =
        ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temp.c_str());
        return false;
    }
    const bool linked = ::link(temp.c_str(), path.c_str()) == 0;
    const int linkError = errno;
    ::unlink(temp.c_str());
    if (linked) return true;
    // Someone made the key meanwhile: use theirs.
    return linkError == EEXIST && readKeyFile(path, key) == KeyFile::Loaded;
}

// ---------------------------------------------------------------- the reset's keys

constexpr int kChapters = 8;
constexpr int kLevelsPerChapter = 10;
constexpr const char* kCounterKeys[] = {"Money", "JumpsPerformed", "TotalCoins", "TotalDeaths"};
constexpr const char* kOwnedCharacterKeys[] = {"Rask", "Glimp", "Cubernaut", "Ferrow", "Vindle", "Lumvik"};
constexpr const char* kTrophyKeys[] = {
    "Trophie_JumpsBronze",   "Trophie_DeadsBronze",   "Trophie_JumpsSilver",
    "Trophie_DeadsSilver",   "Trophie_JumpsGold",     "Trophie_DeadsGold",
    "Trophie_JumpsPlatinum", "Trophie_DeadsPlatinum", "Trophie_GameCompleted",
};

// A key's value after reset: a number, or a text when `text` is set.
struct ResetValue {
    double number = 0;
    const char* text = nullptr;
};

// Calls `visit(section, key, value)` for every key of a fresh save file, in
// the file's order.
template <typename Visit> void forEachResetKey(OsKind os, Visit&& visit) {
    const auto everyLevel = [&](std::string_view section, ResetValue value) {
        for (int chapter = 1; chapter <= kChapters; ++chapter)
            for (int level = 1; level <= kLevelsPerChapter; ++level)
                visit(section, std::string_view(levelKey(chapter, level)), value);
    };
    if (os == OsKind::Desktop) visit("Config", "FullScreen", ResetValue{0});
    for (const char* key : kCounterKeys) visit("Config", key, ResetValue{0});

    everyLevel("Completed", ResetValue{0});
    everyLevel("Best_Time", ResetValue{-1});
    everyLevel("Best_Deaths", ResetValue{-1});
    everyLevel("Medals", ResetValue{0, "No_Medal"});

    visit("Characters", "Picked", ResetValue{0});
    for (const char* key : kOwnedCharacterKeys) visit("Characters", key, ResetValue{0});

    visit("GameJolt", "GJUser", ResetValue{0, ""});
    visit("GameJolt", "GJToken", ResetValue{0, ""});
    for (const char* key : kTrophyKeys) visit("GameJolt", key, ResetValue{0});

    if (os == OsKind::Android)
        for (const char* key : kTrophyKeys) visit("GooglePlay", key, ResetValue{0});
}

void writeResetValue(SaveAccess& save, std::string_view section, std::string_view key, ResetValue value) {
    if (value.text) save.write(section, key, std::string_view(value.text));
    else save.write(section, key, value.number);
}

}  // namespace

// ---------------------------------------------------------------- folder

SaveFile::SaveFile(const std::string& dir) { setFolder(dir); }

void SaveFile::setFolder(const std::string& dir) {
    chosen_ = dir.empty() ? std::string() : withoutTrailingSlashes(dir);
    store_ = nullptr;  // resolved again on next use
}

namespace {
// An unreadable save file is kept as ".bad" without a Game Jolt token in the
// clear: a line of the token key keeps only a sealed value.
std::string withoutPlainToken(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size());
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        size_t next = end;
        while (next < bytes.size() && (bytes[next] == '\r' || bytes[next] == '\n')) ++next;
        std::string_view line(bytes.data() + at, end - at);
        std::string_view key = line.substr(0, line.find('='));
        while (!key.empty() && (key.front() == ' ' || key.front() == '\t')) key.remove_prefix(1);
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.remove_suffix(1);
        const bool token = line.find('=') != std::string_view::npos && key == kTokenKey &&
                           line.find(kTokenPrefix) == std::string_view::npos;
        if (token) out += std::string(key) + "=\"\"";
        else out.append(line);
        out.append(bytes, end, next - end);
        at = next;
    }
    return out;
}
}  // namespace

IniStore& SaveFile::store() {
    if (!store_) {
        folder_ = chosen_.empty() ? defaultSaveFolder() : chosen_;
        path_ = folder_ + "/" + kSaveFileName;
        store_ = &IniStore::forPath(path_);
        store_->filterBadCopies(withoutPlainToken);
    }
    return *store_;
}

const std::string& SaveFile::folder() {
    store();
    return folder_;
}

const std::string& SaveFile::path() {
    store();
    return path_;
}

bool SaveFile::exists() { return store().exists(); }

bool SaveFile::flush() { return store().flush(); }

bool SaveFile::readOnly() {
    IniStore& s = store();
    // The folder first, so that the first look takes the lock: two copies
    // started at once on a new folder then see at once which one owns it.
    std::error_code ec;
    std::filesystem::create_directories(folder(), ec);
    s.open();  // the first look is what finds the owner
    return s.readOnly();
}

const TokenKey* SaveFile::tokenKey(bool create) {
    if (keyValid_ && keyFolder_ == folder()) return &key_;
    keyValid_ = false;
    keyFolder_ = folder();
    const std::string keyPath = keyFolder_ + "/" + kKeyFileName;
    const KeyFile state = readKeyFile(keyPath, key_);
    if (state == KeyFile::Loaded) {
        keyValid_ = true;
    } else if (create) {
        if (state == KeyFile::Bad) {
            ::rename(keyPath.c_str(), (keyPath + ".bad").c_str());
            report(DiagLevel::Warning, "save",
                   "save: " + keyPath + " is not a key file; kept as " + keyPath + ".bad, making a new key");
        }
        keyValid_ = createKeyFile(keyPath, key_);
        if (!keyValid_)
            report(DiagLevel::Warning, "save",
                   "save: cannot create " + keyPath + ": " + std::strerror(errno));
    }
    return keyValid_ ? &key_ : nullptr;
}

namespace {
struct WorldSaveFile {
    SaveFile file;
};
}  // namespace

SaveFile& saveFile(Game& g) { return g.services().get<WorldSaveFile>().file; }

std::string levelKey(int chapter, int level) {
    return "C" + std::to_string(chapter) + "_Lvl" + std::to_string(level);
}

// ---------------------------------------------------------------- access

SaveAccess::SaveAccess(SaveFile& file) : file_(file), store_(&file.store()) { store_->open(); }

SaveAccess::~SaveAccess() { close(); }

namespace {
// What a number of the save file may be, by its use.
enum class NumberUse { Any, Count, Record, Time, Index };

NumberUse useOf(std::string_view section, std::string_view key) {
    if (section == "Config") {
        for (const char* k : kCounterKeys)
            if (key == k) return NumberUse::Count;
    }
    if (section == "Best_Deaths") return NumberUse::Record;
    if (section == "Best_Time") return NumberUse::Time;
    if (section == "Characters" && key == "Picked") return NumberUse::Index;
    return NumberUse::Any;
}

bool whole(double v) { return std::floor(v) == v; }

// Empty when `v` fits its use, else what is wrong with it.
const char* unfit(NumberUse use, double v) {
    switch (use) {
        case NumberUse::Any: return nullptr;
        case NumberUse::Count:
            return whole(v) && v >= 0 && v <= kMostInSaveCounter ? nullptr
                                                                 : "not a whole number from 0 to 10^15";
        case NumberUse::Record:
            return (whole(v) && v >= 0 && v <= kMostInSaveCounter) || v == -1
                       ? nullptr
                       : "not -1 or a whole number from 0 to 10^15";
        case NumberUse::Time:
            return (v >= 0 && v <= kMostInSaveCounter) || v == -1 ? nullptr
                                                                   : "not -1 or a time from 0 to 10^15 seconds";
        case NumberUse::Index:
            return whole(v) && std::fabs(v) <= 1e9 ? nullptr : "not a whole number of a sensible size";
    }
    return nullptr;
}
}  // namespace

double SaveAccess::readReal(std::string_view section, std::string_view key, double def) {
    const double v = store_->readReal(section, key, def);
    if (v == def) return v;
    const char* wrong = unfit(useOf(section, key), v);
    if (!wrong) return v;
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", v);
    std::string what = std::string(section) + "/" + std::string(key) + "=" + text;
    if (file_.noteOddValue(what))
        report(DiagLevel::Warning, "save",
               "save: " + file_.path() + ": [" + std::string(section) + "] " + std::string(key) + " = " + text +
                   " is " + wrong + "; read as " + std::to_string((long long)def));
    return def;
}

namespace {
// The keyring entry of this save file's token: one per save file.
std::string keyringName(SaveFile& file) { return file.path() + ":GJToken"; }
}  // namespace

std::string SaveAccess::readString(std::string_view section, std::string_view key, std::string_view def) {
    std::string stored = store_->readString(section, key, def);
    if (!isToken(section, key)) return stored;
    // An empty value means the keyring holds the token, when there is one.
    if (stored.empty())
        if (CredentialStore* keyring = file_.keyring())
            if (auto token = keyring->lookup(keyringName(file_))) return *token;
    return unprotectGameJoltToken(file_, stored);
}

void SaveAccess::write(std::string_view section, std::string_view key, double value) {
    if (file_.writesIgnored()) return;
    if (isToken(section, key)) write(section, key, std::string_view(formatIniNumber(value)));
    else store_->write(section, key, value);
}

void SaveAccess::write(std::string_view section, std::string_view key, std::string_view value) {
    if (file_.writesIgnored()) return;
    if (!isToken(section, key)) {
        store_->write(section, key, value);
        return;
    }
    // In the keyring where one answers (the file keeps the key empty),
    // otherwise sealed in the file.
    CredentialStore* keyring = file_.keyring();
    if (keyring && value.empty()) keyring->clear(keyringName(file_));
    if (keyring && !value.empty() && keyring->store(keyringName(file_), std::string(value))) {
        store_->write(section, key, std::string_view(""));
        return;
    }
    store_->write(section, key, std::string_view(protectGameJoltToken(file_, value)));
}

bool SaveAccess::close() { return store_->close(); }

// ---------------------------------------------------------------- reset and cloud copy

void Scr_Saving_ResetAll(SaveFile& file, OsKind os) {
    SaveAccess save(file);
    forEachResetKey(os, [&](std::string_view section, std::string_view key, ResetValue value) {
        writeResetValue(save, section, key, value);
    });
    save.close();
    // Once at the first start: the new file is on disk before anyone copies it.
    file.flush();
}

namespace {

// A token an older game wrote in the clear is sealed the first time a game
// that protects it starts.
void sealPlainToken(SaveFile& file, SaveAccess& save, IniStore& store) {
    const std::string stored = store.readString(kTokenSection, kTokenKey, "");
    if (stored.empty() || stored.starts_with(kTokenPrefix)) return;
    save.write(kTokenSection, kTokenKey, std::string_view(stored));
    const std::string now = store.readString(kTokenSection, kTokenKey, "");
    const char* where = now.starts_with(kTokenPrefix) ? "it is now stored encrypted"
                        : file.keyring() && file.keyring()->lookup(keyringName(file))
                            ? "it is now kept in the desktop's keyring"
                            : "it could not be protected and is dropped (log in again)";
    report(DiagLevel::Warning, "save",
           "save: the Game Jolt token in " + file.path() + " was stored in the clear; " + where);
}

// Adds the keys a fresh file has and this one lacks, after keeping what the
// file holds as "<file>.incomplete".
void completeSaveFile(SaveFile& file, OsKind os, SaveAccess& save, IniStore& store) {
    int missing = 0, total = 0;
    std::string firstMissing;
    forEachResetKey(os, [&](std::string_view section, std::string_view key, ResetValue) {
        ++total;
        if (store.document().find(section, key)) return;
        if (missing++ == 0) firstMissing = "[" + std::string(section) + "] " + std::string(key);
    });
    if (missing == 0 && store.cutLine() == 0) return;

    const std::string path = file.path();
    if (!store.corrupt()) {  // an unreadable file is kept as .bad by the store itself
        const std::string copy = path + ".incomplete";
        std::string why;
        if (!writeFileAtomically(copy, store.document().toText(), &why)) {
            report(DiagLevel::Warning, "save",
                   "save: " + path + " lacks " + std::to_string(missing) +
                       " keys, but it is left as it is: it could not be kept as " + copy + " (" + why + ")");
            return;
        }
        report(DiagLevel::Warning, "save",
               "save: " + path +
                   (missing == 0 ? " was cut short"
                                 : " lacks " + std::to_string(missing) + " of the " + std::to_string(total) +
                                       " keys of a full save (first " + firstMissing + ")") +
                   "; what it holds is kept as " + copy +
                   ", and the missing keys get the values of a new save");
    }
    forEachResetKey(os, [&](std::string_view section, std::string_view key, ResetValue value) {
        if (!store.document().find(section, key)) writeResetValue(save, section, key, value);
    });
}

}  // namespace

void prepareSaveFile(SaveFile& file, OsKind os, SystemBackend& system) {
    if (file.readOnly()) {
        system.messageBox(kSaveReadOnlyMessage);
        if (!file.exists()) Scr_Saving_ResetAll(file, os);  // this run's progress, in memory
        return;
    }
    if (!file.exists()) {
        Scr_Saving_ResetAll(file, os);
        return;
    }
    IniStore& store = file.store();
    SaveAccess save(file);
    if (store.notAFile()) return;  // reported by the store; nothing can be written there
    sealPlainToken(file, save, store);
    completeSaveFile(file, os, save, store);
    save.close();
}

void Scr_Steam_Cloud_Save(SaveFile& file, SteamClient& steam) {
    if (!steam.isCloudEnabledForApp() || !steam.isCloudEnabledForAccount()) return;
    if (steam.filePersisted("Save.txt")) return;
    file.flush();  // the cloud gets what the game last wrote
    steam.fileShare(kSaveFileName);
    steam.fileWrite(kSaveFileName, file.path());
}

// ---------------------------------------------------------------- token protection

std::string protectGameJoltToken(SaveFile& file, std::string_view token) {
    if (token.empty()) return "";
    const TokenKey* key = sodiumReady() ? file.tokenKey(true) : nullptr;
    if (!key) {
        // Never fall back to the clear text: the player logs in again instead.
        report(DiagLevel::Warning, "save", "save: no key to protect the Game Jolt token; it is not saved");
        return "";
    }
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + token.size());
    unsigned char* nonce = box.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(token.data()), token.size(), nonce,
                          key->data());
    std::string text(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(std::strlen(text.c_str()));
    return std::string(kTokenPrefix) + text;
}

std::string unprotectGameJoltToken(SaveFile& file, std::string_view stored) {
    if (!stored.starts_with(kTokenPrefix)) return std::string(stored);  // an older, plain token
    const auto unreadable = [&](const char* why) {
        report(
            DiagLevel::Warning, "save",
            std::string("save: the Game Jolt token in ") + file.path() + " " + why + "; reading it as empty");
        return std::string();
    };
    if (!sodiumReady()) return unreadable("cannot be decrypted here");
    const std::string_view text = stored.substr(kTokenPrefix.size());
    std::vector<unsigned char> box(text.size());
    size_t length = 0;
    if (sodium_base642bin(box.data(), box.size(), text.data(), text.size(), nullptr, &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return unreadable("is not Base64");
    if (length <= crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return unreadable("is too short");
    const TokenKey* key = file.tokenKey(false);
    if (!key) return unreadable("has no key file beside it");
    std::string token(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(token.data()),
                                   box.data() + crypto_secretbox_NONCEBYTES,
                                   length - crypto_secretbox_NONCEBYTES, box.data(), key->data()) != 0)
        return unreadable("does not decrypt with this user's key");
    return token;
}

}  // namespace bh
