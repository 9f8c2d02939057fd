// The save file "Brinkhop.qov": everything the game keeps between runs.
// Each world has its own SaveFile (saveFile(game)), which knows its folder.
//
// Every use opens it, reads or writes a few keys and closes it again:
//
//     SaveAccess save(game);
//     double money = save.readReal("Config", "Money", 0);
//     save.write("Config", "Money", money + 1);
//     // written back when `save` closes or goes out of scope
//
// The parsed file stays in memory between accesses, so an access that only
// reads costs well under a microsecond (the disk is looked at, with one stat,
// at most every 100 ms, to notice a file changed by someone else). A writing
// access is seen by every later reader at once; when it closes, the file is
// rewritten atomically by the store's writer thread, so play never waits
// for the disk (see IniStore in engine/ini_store.h). Room changes and the
// end of the game wait until it is on disk.
//
// Two copies of the game on one save folder: the first one started owns the
// file; a second one plays with the progress it found but never writes it,
// and says so when it starts (prepareSaveFile).
//
// "GJToken" of section "GameJolt" is a credential and never stored in the
// clear; callers read and write the plain token like any other key. Where
// the desktop's keyring answers (see credential_store.h) the token lives
// there and the file keeps the key empty. Otherwise SaveAccess encrypts it
// on write and decrypts it on read. Its stored form is
// "enc1:" + Base64(nonce + secretbox ciphertext) under a per-user random key
// kept in "brinkhop.key" (mode 0600) beside the save file. A stored value
// without the "enc1:" prefix is a token from an older file and is returned as
// it is; a value that cannot be decrypted reads as "" (with a diagnostic).
#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "engine/os_kind.h"

namespace bh {

class CredentialStore;
class Game;
class IniStore;
class SteamClient;
class SystemBackend;

inline constexpr const char* kSaveFileName = "Brinkhop.qov";
// The largest money, count, total or record the save file holds (well below
// the 2^53 up to which every whole number is exact).
inline constexpr double kMostInSaveCounter = 1e15;
// Shown by a second copy of the game on the same save folder.
inline constexpr const char* kSaveReadOnlyMessage =
    "Another copy of Brinkhop is using this save file. This copy will not save your progress.";

// Where a world's save file lives, the keyring its Game Jolt token goes to,
// and the key that seals the token otherwise.
class SaveFile {
public:
    // The save folder: `dir` (the --save-dir option), else
    // $XDG_DATA_HOME/brinkhop, else $HOME/.local/share/brinkhop.
    explicit SaveFile(const std::string& dir = "");
    // An empty `dir` goes back to the default (and looks at the environment again).
    void setFolder(const std::string& dir);
    const std::string& folder();
    const std::string& path();  // folder() + "/Brinkhop.qov"
    bool exists();
    // Waits until every write of the save file is on disk; false when one
    // failed or this copy of the game does not write the file.
    bool flush();
    // Another copy of the game owns the save file: this one never writes it.
    bool readOnly();
    IniStore& store();
    // While set, every write of a SaveAccess is dropped (a kept run played
    // back must leave the file as it was); reads are as always.
    void ignoreWrites(bool on) { ignoreWrites_ = on; }
    bool writesIgnored() const { return ignoreWrites_; }

    // The keyring that keeps the Game Jolt token (see credential_store.h);
    // null (the default) keeps the token encrypted in the file itself.
    void useKeyring(CredentialStore* keyring) { keyring_ = keyring; }
    CredentialStore* keyring() const { return keyring_; }

    // The key of the current folder's "brinkhop.key"; made on first need
    // when `create`. Null when there is none.
    using TokenKey = std::array<unsigned char, 32>;
    const TokenKey* tokenKey(bool create);

    // True the first time a stored value that does not fit its use is seen
    // (it is reported once).
    bool noteOddValue(const std::string& what) { return oddValues_.insert(what).second; }

private:
    std::string chosen_;  // "" for the default
    std::string folder_, path_;
    IniStore* store_ = nullptr;  // resolved on first use
    CredentialStore* keyring_ = nullptr;
    bool ignoreWrites_ = false;
    std::string keyFolder_;
    TokenKey key_{};
    bool keyValid_ = false;
    std::set<std::string> oddValues_;
};

// The world's save file.
SaveFile& saveFile(Game& g);

// "C" + chapter + "_Lvl" + level, e.g. levelKey(2, 10) == "C2_Lvl10".
std::string levelKey(int chapter, int level);

// One open/close of the save file.
class SaveAccess {
public:
    explicit SaveAccess(SaveFile& file);
    explicit SaveAccess(Game& g) : SaveAccess(saveFile(g)) {}
    ~SaveAccess();
    SaveAccess(const SaveAccess&) = delete;
    SaveAccess& operator=(const SaveAccess&) = delete;

    // Missing keys and values that are not numbers read as `def`, and so do
    // numbers that do not fit their use, with a diagnostic: money, counts and
    // totals must be whole and from 0 to kMostInSaveCounter, best deaths -1
    // or such a count, best times -1 or from 0 to kMostInSaveCounter, the
    // picked character whole.
    double readReal(std::string_view section, std::string_view key, double def);
    std::string readString(std::string_view section, std::string_view key, std::string_view def);
    void write(std::string_view section, std::string_view key, double value);
    void write(std::string_view section, std::string_view key, std::string_view value);
    // Writes the file back if something was written; false if that failed
    // (the values stay in memory and the next writing access tries again).
    bool close();

private:
    SaveFile& file_;
    IniStore* store_;
    bool open_ = true;
};

// Writes every key of the save file with its value after reset, in the
// file's order, within one access. For creating a missing save file at
// start-up only: it replaces all progress.
void Scr_Saving_ResetAll(SaveFile& file, OsKind os);

// The start-up's preparation of the save file: creates a missing file with
// Scr_Saving_ResetAll. An existing file that lacks keys of a fresh one (an
// empty, truncated or older file) is kept as "Brinkhop.qov.incomplete" and
// then completed with the values after reset; a Game Jolt token an older
// game left in the clear is sealed (or moved to the keyring). Each with a
// diagnostic. A complete file is not touched. A copy of the game that finds
// the file owned by another copy shows kSaveReadOnlyMessage instead of
// changing anything.
void prepareSaveFile(SaveFile& file, OsKind os, SystemBackend& system);

// Copies the save file to the Steam cloud, unless the cloud is off for the
// game or the account, or the cloud already holds "Save.txt".
void Scr_Steam_Cloud_Save(SaveFile& file, SteamClient& steam);

// The stored form of a Game Jolt token and back (see the top of this file).
// Both are what SaveAccess uses for "GJToken"; empty stays empty.
std::string protectGameJoltToken(SaveFile& file, std::string_view token);
std::string unprotectGameJoltToken(SaveFile& file, std::string_view stored);

}  // namespace bh
