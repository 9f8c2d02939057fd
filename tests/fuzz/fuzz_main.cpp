// libFuzzer entry for one target, chosen at build time by BRINKHOP_FUZZ_TARGET.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Rooms run the game's kinds, which may touch the save file: keep it in
    // a folder of the fuzzer's own.
    std::string folder = (std::filesystem::temp_directory_path() / "brinkhop-fuzz-XXXXXX").string();
    if (!mkdtemp(folder.data())) std::abort();
    bh::fuzz::useRoomSaveFolder(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bh::fuzz::Target target = bh::fuzz::targetNamed(BRINKHOP_FUZZ_TARGET);
    target(data, size);
    return 0;
}
