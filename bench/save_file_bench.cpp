// The save file is opened, read and closed every frame by the menus and
// written on every jump, so both accesses must stay cheap.
#include <benchmark/benchmark.h>

#include "game/base/save_file.h"
#include "tests/support/temp_folder.h"

namespace {

// A fresh save file in a folder of its own, removed when the run ends.
class ScratchSave {
public:
    ScratchSave() {
        saves.setFolder(folder_.path());
        bh::Scr_Saving_ResetAll(saves, bh::OsKind::Desktop);
    }

private:
    bh::TempFolder folder_{"brinkhop-save-bench"};  // outlives the save file in it

public:
    bh::SaveFile saves;
};

void BM_SaveOpenReadClose(benchmark::State& state) {
    ScratchSave scratch;
    for (auto _ : state) {
        bh::SaveAccess save(scratch.saves);
        benchmark::DoNotOptimize(save.readReal("Completed", "C3_Lvl7", 0));
    }
}
BENCHMARK(BM_SaveOpenReadClose);

void BM_SaveWritingClose(benchmark::State& state) {
    ScratchSave scratch;
    double jumps = 0;
    for (auto _ : state) {
        bh::SaveAccess save(scratch.saves);
        save.write("Config", "JumpsPerformed", ++jumps);
    }
}
BENCHMARK(BM_SaveWritingClose);

}  // namespace
