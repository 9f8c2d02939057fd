// Kinds are looked up by name in many places (contact tables, never-suspend
// lists, rooms). A misspelt name would be skipped without a word, so every
// kind name the game's code and rooms use must be a registered kind or a kind
// still to come (pending_kinds.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "engine/kinds.h"
#include "pending_kinds.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

const fs::path kSourceRoot = fs::path(TEST_FIXTURES) / ".." / "..";

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every quoted word shaped like a kind name ("Obj_..." or "o" + capital),
// with the first file that uses it.
std::map<std::string, std::string> kindNamesUsed() {
    static const std::regex quotedKind("\"(Obj_[A-Za-z0-9_]+|o[A-Z][A-Za-z0-9_]*)\"");
    std::map<std::string, std::string> used;
    auto scan = [&](const fs::path& folder, std::initializer_list<const char*> extensions) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            std::string ext = entry.path().extension().string();
            if (std::find_if(extensions.begin(), extensions.end(), [&](const char* e) { return ext == e; }) ==
                extensions.end())
                continue;
            std::string text = readAll(entry.path());
            for (std::sregex_iterator m(text.begin(), text.end(), quotedKind), end; m != end; ++m)
                used.emplace((*m)[1].str(), fs::relative(entry.path(), kSourceRoot).string());
        }
    };
    scan(kSourceRoot / "game", {".cpp", ".h"});
    scan(kSourceRoot / "rooms", {".json", ".tmj"});
    return used;
}

TEST(KindNames, EveryNameUsedIsAKindOrStillToCome) {
    auto used = kindNamesUsed();
    ASSERT_GT(used.size(), 10u) << "the scan found the game's sources";
    for (const auto& [name, file] : used) {
        bool registered = Kinds::registry().find(name) != kNoKind;
        EXPECT_TRUE(registered || isPendingKind(name))
            << name << " (used in " << file
            << ") is no kind of the game: a typo, or add it to pending_kinds.h";
    }
}

TEST(KindNames, KindsStillToComeAreNotRegisteredYet) {
    for (std::string_view name : kPendingKinds)
        EXPECT_EQ(Kinds::registry().find(std::string(name)), kNoKind)
            << name << " exists now: remove it from pending_kinds.h";
}

// A parent is a class in the registration, so the compiler knows it exists;
// it must be a kind as well, or its children would stand alone.
TEST(KindNames, EveryParentNamedIsAKind) {
    Kinds& kinds = Kinds::registry();
    kinds.resolve();
    for (KindId k = 0; k < static_cast<KindId>(kinds.size()); ++k) {
        const KindInfo& kind = kinds.info(k);
        if (!kind.parentName.empty()) {
            EXPECT_NE(kind.parent, kNoKind) << kind.name << "'s parent " << kind.parentName << " is no kind";
        }
    }
}

}  // namespace
}  // namespace bh
