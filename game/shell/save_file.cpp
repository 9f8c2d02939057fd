#include "game/shell/save_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/ini_store.h"
#include "game/online/steam_client.h"
#include "game/shell/credential_store.h"

namespace bh {

namespace {

// ---------------------------------------------------------------- where the file lives

struct SaveLocation {
    std::string chosen;  // from setSaveFolder, "" for the default
    std::string folder, path;
    IniStore* store = nullptr;
};

SaveLocation& location() {
    static SaveLocation where;
    return where;
}

std::string withoutTrailingSlashes(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // A lone "/" survives, since the loop stops at one character.
    return dir;
}

// Tries XDG_DATA_HOME, then HOME, then the user database; with none of them the folder is relative
// to the working directory. A HOME of "/home/u/" gives "/home/u/.local/share/brinkhop".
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

const SaveLocation& resolvedLocation() {
    SaveLocation& where = location();
    if (!where.store) {
        where.folder = where.chosen.empty() ? defaultSaveFolder() : where.chosen;
        where.path = where.folder + "/" + kSaveFileName;
        where.store = &IniStore::forPath(where.path);
    }
    return where;
}

// ---------------------------------------------------------------- the token key

constexpr std::string_view kTokenSection = "GameJolt";
constexpr std::string_view kTokenKey = "GJToken";
constexpr std::string_view kTokenPrefix = "enc1:";
constexpr const char* kKeyFileName = "brinkhop.key";

using TokenKey = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

bool isToken(std::string_view section, std::string_view key) {
    return section == kTokenSection && key == kTokenKey;
}

bool sodiumReady() {
    // sodium_init returns 1 when it has already run, so only a negative result is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Missing and Bad are kept apart because tokenKey moves a bad file aside before making a new one.
enum class KeyFile { Loaded, Missing, Bad };

KeyFile readKeyFile(const std::string& path, TokenKey& key) {
    // With O_NOFOLLOW a symbolic link fails to open with an error other than ENOENT, and so counts
    // as Bad.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return errno == ENOENT ? KeyFile::Missing : KeyFile::Bad;
    struct stat st {};
    // The checks use the open descriptor, so the file examined is the file read. A short read may
    // leave `key` partly overwritten; its bytes count only when Loaded is returned.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(key.size()) &&
              ::read(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    // Nobody else may read the key, even if the mode was loosened by hand.
    if (ok && (st.st_mode & 077) != 0) ::fchmod(fd, 0600);
    ::close(fd);
    return ok ? KeyFile::Loaded : KeyFile::Bad;
}

// Writes a fresh random key. The file is made under a private umask with
// mode 0600 and appears under its name only once it is complete.
bool createKeyFile(const std::string& path, TokenKey& key) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    randombytes_buf(key.data(), key.size());
    const std::string temp = path + ".tmp";
    ::unlink(temp.c_str());
    const mode_t oldMask = ::umask(077);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    ::umask(oldMask);
    if (fd < 0) return false;
    const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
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

// The key of the current save folder; made on first need when `create`.
const TokenKey* tokenKey(bool create) {
    static std::string cachedFolder;
    static TokenKey cached{};
    static bool valid = false;
    if (valid && cachedFolder == saveFolder()) return &cached;
    valid = false;
    cachedFolder = saveFolder();
    const std::string path = cachedFolder + "/" + kKeyFileName;
    const KeyFile state = readKeyFile(path, cached);
    if (state == KeyFile::Loaded) {
        valid = true;
    } else if (create) {
        if (state == KeyFile::Bad) {
            ::rename(path.c_str(), (path + ".bad").c_str());
            reportIniDiagnostic("save: " + path + " is not a key file; kept as " + path + ".bad, making a new key");
        }
        valid = createKeyFile(path, cached);
        if (!valid) reportIniDiagnostic("save: cannot create " + path + ": " + std::strerror(errno));
    }
    return valid ? &cached : nullptr;
}

// ---------------------------------------------------------------- the reset's keys

constexpr int kChapters = 8;
constexpr int kLevelsPerChapter = 10;
constexpr const char* kCounterKeys[] = {"Money", "JumpsPerformed", "TotalCoins", "TotalDeaths"};
constexpr const char* kOwnedCharacterKeys[] = {"Rask", "Glimp", "Cubernaut", "Ferrow", "Vindle", "Lumvik"};
constexpr const char* kTrophyKeys[] = {
    "Trophie_JumpsBronze",   "Trophie_DeadsBronze", "Trophie_JumpsSilver",
    "Trophie_DeadsSilver",   "Trophie_JumpsGold",   "Trophie_DeadsGold",
    "Trophie_JumpsPlatinum", "Trophie_DeadsPlatinum", "Trophie_GameCompleted",
};

template <typename Value>
void writeEveryLevel(SaveAccess& save, std::string_view section, const Value& value) {
    for (int chapter = 1; chapter <= kChapters; ++chapter)
        for (int level = 1; level <= kLevelsPerChapter; ++level) save.write(section, levelKey(chapter, level), value);
}

}  // namespace

// ---------------------------------------------------------------- folder

void setSaveFolder(const std::string& dir) {
    SaveLocation& where = location();
    where.chosen = dir.empty() ? std::string() : withoutTrailingSlashes(dir);
    where.store = nullptr;  // resolved again on next use
}

const std::string& saveFolder() { return resolvedLocation().folder; }

const std::string& saveFilePath() { return resolvedLocation().path; }

bool saveFileExists() { return resolvedLocation().store->exists(); }

std::string levelKey(int chapter, int level) {
    return "C" + std::to_string(chapter) + "_Lvl" + std::to_string(level);
}

// ---------------------------------------------------------------- access

SaveAccess::SaveAccess() : store_(resolvedLocation().store) { store_->open(); }

// Also runs after an explicit close(), as in Scr_Saving_ResetAll, so the store's close must bear a
// second call.
SaveAccess::~SaveAccess() { close(); }

double SaveAccess::readReal(std::string_view section, std::string_view key, double def) {
    return store_->readReal(section, key, def);
}

namespace {
// The keyring entry of this save file's token: one per save file.
std::string keyringName() { return saveFilePath() + ":GJToken"; }
}  // namespace

std::string SaveAccess::readString(std::string_view section, std::string_view key, std::string_view def) {
    std::string stored = store_->readString(section, key, def);
    if (!isToken(section, key)) return stored;
    // An empty value means the keyring holds the token, when there is one.
    if (stored.empty())
        if (CredentialStore* keyring = credentialStore())
            if (auto token = keyring->lookup(keyringName())) return *token;
    return unprotectGameJoltToken(stored);
}

void SaveAccess::write(std::string_view section, std::string_view key, double value) {
    if (isToken(section, key))
        write(section, key, std::string_view(formatIniNumber(value)));
    else
        store_->write(section, key, value);
}

void SaveAccess::write(std::string_view section, std::string_view key, std::string_view value) {
    if (!isToken(section, key)) {
        store_->write(section, key, value);
        return;
    }
    // In the keyring where one answers (the file keeps the key empty),
    // otherwise sealed in the file.
    CredentialStore* keyring = credentialStore();
    if (keyring && value.empty()) keyring->clear(keyringName());
    if (keyring && !value.empty() && keyring->store(keyringName(), std::string(value))) {
        store_->write(section, key, std::string_view(""));
        return;
    }
    store_->write(section, key, std::string_view(protectGameJoltToken(value)));
}

bool SaveAccess::close() { return store_->close(); }

// ---------------------------------------------------------------- reset and cloud copy

void Scr_Saving_ResetAll(OsKind os) {
    SaveAccess save;
    if (os == OsKind::Desktop) save.write("Config", "FullScreen", 0);
    for (const char* key : kCounterKeys) save.write("Config", key, 0);

    writeEveryLevel(save, "Completed", 0);
    writeEveryLevel(save, "Best_Time", -1);
    writeEveryLevel(save, "Best_Deaths", -1);
    writeEveryLevel(save, "Medals", std::string_view("No_Medal"));

    save.write("Characters", "Picked", 0);
    for (const char* key : kOwnedCharacterKeys) save.write("Characters", key, 0);

    save.write("GameJolt", "GJUser", std::string_view(""));
    save.write("GameJolt", "GJToken", std::string_view(""));
    for (const char* key : kTrophyKeys) save.write("GameJolt", key, 0);

    if (os == OsKind::Android)
        for (const char* key : kTrophyKeys) save.write("GooglePlay", key, 0);
    save.close();
}

void Scr_Steam_Cloud_Save(SteamClient& steam) {
    if (!steam.isCloudEnabledForApp() || !steam.isCloudEnabledForAccount()) return;
    if (steam.filePersisted("Save.txt")) return;
    steam.fileShare(kSaveFileName);
    steam.fileWrite(kSaveFileName, saveFilePath());
}

// ---------------------------------------------------------------- token protection

std::string protectGameJoltToken(std::string_view token) {
    if (token.empty()) return "";
    const TokenKey* key = sodiumReady() ? tokenKey(true) : nullptr;
    if (!key) {
        // Never fall back to the clear text: the player logs in again instead.
        reportIniDiagnostic("save: no key to protect the Game Jolt token; it is not saved");
        return "";
    }
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + token.size());
    unsigned char* nonce = box.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(box.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(token.data()), token.size(), nonce, key->data());
    std::string text(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(std::strlen(text.c_str()));
    return std::string(kTokenPrefix) + text;
}

std::string unprotectGameJoltToken(std::string_view stored) {
    if (!stored.starts_with(kTokenPrefix)) return std::string(stored);  // an older, plain token
    const auto unreadable = [&](const char* why) {
        reportIniDiagnostic(std::string("save: the Game Jolt token in ") + saveFilePath() + " " + why +
                            "; reading it as empty");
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
    const TokenKey* key = tokenKey(false);
    if (!key) return unreadable("has no key file beside it");
    std::string token(length - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(token.data()),
                                   box.data() + crypto_secretbox_NONCEBYTES, length - crypto_secretbox_NONCEBYTES,
                                   box.data(), key->data()) != 0)
        return unreadable("does not decrypt with this user's key");
    return token;
}

}  // namespace bh
