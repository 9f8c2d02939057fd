// Loading a large level whose objects come from templates and whose tile
// layer draws from an external tileset, against the same level with
// everything embedded, side by side in one run: 50,000 objects from 20
// templates and a 10,000 x 8 tile layer. Each iteration loads both; the
// counters give both medians and p99s in milliseconds and the ratio of the
// medians (goal: at most 1.2, as each template is parsed once per load).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/room_data.h"
#include "tests/support/temp_folder.h"

using namespace bh;

namespace {
namespace fs = std::filesystem;

constexpr int kObjects = 50000, kTemplates = 20, kColumns = 10000, kRows = 8;

std::string properties(int k) {
    return R"([{"name":"Mode","type":"string","value":"Move"},{"name":"Speed","type":"float","value":)" +
           std::to_string(1 + k) + R"(},{"name":"depth","type":"int","value":)" + std::to_string(k % 3) + "}]";
}

std::string objectBody(int k) {
    return R"("type":"Obj_Sierra","name":"saw )" + std::to_string(k) +
           R"(","width":32,"height":32,"rotation":0,"visible":true,"properties":)" + properties(k);
}

std::string mapText(bool templates) {
    std::string text = R"({"type":"map","orientation":"orthogonal","width":)" + std::to_string(kColumns) +
                       R"(,"height":)" + std::to_string(kRows) + R"(,"tilewidth":16,"tileheight":16,"tilesets":[)";
    text += templates ? R"({"firstgid":1,"source":"tiles.tsj"})"
                      : R"({"firstgid":1,"name":"Tiles_C1","tilewidth":16,"tileheight":16,"tilecount":64,"columns":8,"image":"Tiles_C1.png"})";
    text += R"(],"layers":[{"type":"tilelayer","name":"ground","width":)" + std::to_string(kColumns) +
            R"(,"height":)" + std::to_string(kRows) + R"(,"data":[)";
    for (int i = 0; i < kColumns * kRows; ++i) text += (i ? "," : "") + std::to_string(i % 64 + 1);
    text += R"(]},{"type":"objectgroup","name":"things","objects":[)";
    for (int i = 0; i < kObjects; ++i) {
        int k = i % kTemplates;
        std::string at = R"("x":)" + std::to_string(i * 3 % (kColumns * 16)) + R"(,"y":)" + std::to_string(i % 128);
        text += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i + 1) + "," + at + ",";
        text += templates ? R"("template":"parts/saw)" + std::to_string(k) + R"(.tj"})" : objectBody(k) + "}";
    }
    return text + "]}]}";
}

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * v.size()))];
}

double loadMs(const std::string& path) {
    RoomData room;
    std::string error;
    auto start = std::chrono::steady_clock::now();
    bool ok = loadRoomFile(path, room, error);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!ok || room.objects.size() != static_cast<std::size_t>(kObjects)) std::abort();
    return ms;
}

void BM_LargeLevelLoad(benchmark::State& state) {
    TempFolder temp("bench-templates");
    fs::path folder = temp.path();
    write(folder / "tiles.tsj",
          R"({"type":"tileset","name":"Tiles_C1","tilewidth":16,"tileheight":16,"tilecount":64,"columns":8,"image":"Tiles_C1.png"})");
    for (int k = 0; k < kTemplates; ++k)
        write(folder / "parts" / ("saw" + std::to_string(k) + ".tj"),
              R"({"type":"template","object":{)" + objectBody(k) + "}}");
    write(folder / "templates.json", mapText(true));
    write(folder / "embedded.json", mapText(false));
    std::vector<double> withTemplates, embedded;
    for (auto _ : state) {
        withTemplates.push_back(loadMs((folder / "templates.json").string()));
        embedded.push_back(loadMs((folder / "embedded.json").string()));
    }
    double t = percentile(withTemplates, 0.5), e = percentile(embedded, 0.5);
    state.counters["templates_median_ms"] = t;
    state.counters["templates_p99_ms"] = percentile(withTemplates, 0.99);
    state.counters["embedded_median_ms"] = e;
    state.counters["embedded_p99_ms"] = percentile(embedded, 0.99);
    state.counters["ratio"] = t / e;
}

}  // namespace

BENCHMARK(BM_LargeLevelLoad)->Iterations(15)->Unit(benchmark::kMillisecond);
