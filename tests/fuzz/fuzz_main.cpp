// libFuzzer entry for one target, chosen at build time by BRINKHOP_FUZZ_TARGET.
#include "tests/fuzz/fuzz_targets.h"
#include "tests/support/temp_folder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Rooms run the game's kinds, which may touch the save file: keep it in
    // a folder of the fuzzer's own, for as long as the fuzzer runs.
    static const bh::TempFolder folder("brinkhop-fuzz");
    bh::fuzz::useRoomSaveFolder(folder.path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bh::fuzz::Target target = bh::fuzz::targetNamed(BRINKHOP_FUZZ_TARGET);
    target(data, size);
    return 0;
}
