// Inputs the fuzzers (and the hostile-file hunts before them) found faults
// with, kept in tests/fixtures/fuzz/<target>/ and replayed through the same
// routines the fuzzers use: each must now be read or refused without a
// crash, a sanitizer report or a broken promise.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/diagnostics.h"
#include "game/base/save_file.h"
#include "tests/fuzz/fuzz_targets.h"
#include "tests/support/case_names.h"
#include "tests/support/temp_folder.h"

namespace bh {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> findingsOf(const std::string& target) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(TEST_FIXTURES) / "fuzz" / target, ec))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzFindings : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { fuzz::useRoomSaveFolder(saveDir.string()); }
    TempFolder folder{"brinkhop-findings"};
    const fs::path saveDir = folder.path();
};

TEST_P(FuzzFindings, AreReadOrRefusedCleanly) {
    fuzz::Target target = fuzz::targetNamed(GetParam());
    ASSERT_NE(target, nullptr);
    std::vector<fs::path> files = findingsOf(GetParam());
    EXPECT_FALSE(files.empty()) << "no findings kept for " << GetParam();
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        DiagCapture quiet;  // the diagnostics they earn are not the point here
        target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzFindings, ::testing::Values("room", "save", "input"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace bh
