#include "engine/runner.h"

#include "engine/picture_on_request.h"

#include <chrono>
#include <thread>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "engine/diagnostics.h"
#include "engine/file_read.h"
#include "engine/game.h"
#include "engine/headless.h"
#include "engine/ini_store.h"
#include "engine/input_recorder.h"
#include "engine/input_script.h"

namespace bh {

std::string runnerUsage() {
    return "usage: brinkhop [--fullscreen] [--data DIR] [--save-dir DIR] [--seed N] [--os desktop|android]\n"
           "                [--room NAME|FILE] [--record FILE] [--settings FILE] [--visit-seed N] [--watch LEVEL]\n"
           "       brinkhop --headless [--data DIR] [--save-dir DIR] [--seed N] [--os desktop|android]\n"
           "                [--room NAME|FILE] [--frames N] [--input FILE] [--trace FILE] [--settings FILE]\n"
           "                [--trace-kinds K1,K2] [--trace-text] [--screenshot FRAME:FILE.png]\n"
           "                [--record FILE] [--realtime] [--lan-port N] [--visit-seed N] [--watch LEVEL]\n"
           "       brinkhop [--data DIR] [--save-dir DIR] --death-map LEVEL OUT.png\n";
}

namespace {

// Scripts of a long soak run stay far below this.
constexpr std::size_t kMaxInputScriptBytes = 16u << 20;
// The run did its frames but its trace could not be written whole.
constexpr int kExitTraceFailed = 1;

// True only when the whole text is one number. stoll stops at the first character it cannot use,
// so "12x" gives used = 2 against a size of 3 and is refused; a text without digits or a value out
// of range throws. A minus sign passes, so callers check the sign themselves.
bool parseWhole(const std::string& s, long long& out) {
    if (s.empty()) return false;
    size_t used = 0;
    try {
        out = std::stoll(s, &used);
    } catch (...) {
        return false;
    }
    return used == s.size();
}

// Empty parts are dropped: "a,,b," gives a and b, and an empty text gives an empty list.
std::vector<std::string> splitComma(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ','))
        if (!part.empty()) out.push_back(part);
    return out;
}

// A full disk or a lost device must not leave a cut trace behind an exit 0.
bool traceWritten(std::ofstream& trace, const std::string& file) {
    // Without a trace file the stream was never opened. The fail state sticks, so one check also
    // finds an earlier failed write.
    if (file.empty() || !trace.fail()) return true;
    reportf(DiagLevel::Error, "runner",
            "brinkhop: writing the trace %s failed (disk full?); the trace is incomplete\n", file.c_str());
    return false;
}

}  // namespace

bool parseRunnerArgs(const std::vector<std::string>& args, RunnerOptions& o, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--trace-text") o.traceText = true;
        else if (a == "--fullscreen") o.fullScreen = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--save-dir") {
            if (!value(o.saveDir)) return false;
        } else if (a == "--settings") {
            if (!value(o.settingsFile)) return false;
        } else if (a == "--room") {
            if (!value(o.room)) return false;
        } else if (a == "--input") {
            if (!value(o.inputFile)) return false;
        } else if (a == "--trace") {
            if (!value(o.traceFile)) return false;
        } else if (a == "--record") {
            if (!value(o.recordFile)) return false;
        } else if (a == "--trace-kinds") {
            if (!value(v)) return false;
            o.traceKinds = splitComma(v);
        } else if (a == "--seed") {
            long long n;
            if (!value(v)) return false;
            if (!parseWhole(v, n) || n < 0)
                return error = "--seed needs a whole number >= 0, not '" + v + "'", false;
            o.seed = (uint64_t)n;
            o.seeded = true;
        } else if (a == "--visit-seed") {
            long long n;
            if (!value(v)) return false;
            if (!parseWhole(v, n) || n < 0)
                return error = "--visit-seed needs a whole number >= 0, not '" + v + "'", false;
            o.visitSeed = (uint64_t)n;
            o.visitSeeded = true;
        } else if (a == "--watch") {
            if (!value(o.watch)) return false;
            if (o.watch.empty()) return error = "--watch needs a level key", false;
        } else if (a == "--death-map") {
            if (!value(o.deathMap)) return false;
            if (!value(o.screenshotFile)) return false;
            if (o.deathMap.empty() || o.screenshotFile.empty())
                return error = "--death-map needs a level key and a PNG file", false;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!parseWhole(v, o.frames) || o.frames < 0)
                return error = "--frames needs a whole number >= 0, not '" + v + "'", false;
        } else if (a == "--realtime") {
            o.realtime = true;
        } else if (a == "--lan-port") {
            long long n;
            if (!value(v)) return false;
            if (!parseWhole(v, n) || n < 1 || n > 65535)
                return error = "--lan-port needs a port from 1 to 65535, not '" + v + "'", false;
            o.lanPort = (int)n;
        } else if (a == "--os") {
            if (!value(v)) return false;
            if (v == "desktop") o.os = OsKind::Desktop;
            else if (v == "android") o.os = OsKind::Android;
            else return error = "--os must be desktop or android, not '" + v + "'", false;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            size_t colon = v.find(':');
            if (colon == std::string::npos || !parseWhole(v.substr(0, colon), o.screenshotFrame) ||
                o.screenshotFrame < 0 || colon + 1 == v.size())
                return error = "--screenshot needs FRAME:FILE.png, not '" + v + "'", false;
            o.screenshotFile = v.substr(colon + 1);
        } else {
            return error = "unknown argument '" + a + "'", false;
        }
    }
    if (!o.deathMap.empty()) {  // one frame, headless, drawn into the file
        o.headless = true;
        o.frames = 1;
        o.screenshotFrame = 0;
    }
    return true;
}

GameOptions gameOptions(const RunnerOptions& opts) {
    GameOptions go;
    if (!opts.dataDir.empty()) go.dataDir = opts.dataDir;
    go.seed = opts.seed;
    go.seeded = opts.seeded;
    go.os = opts.os;
    go.headless = opts.headless;
    go.settingsFile = opts.settingsFile;
    return go;
}

bool recordingWritten(Game& game) {
    const InputRecorder* r = InputRecorder::of(game);
    return !r || r->ok();
}

bool startGame(Game& game, const RunnerOptions& opts, const RunnerHooks& hooks) {
    failWritesPastTheSizeLimit();
    std::string error;
    if (!game.loadRoomOrder(game.options().dataDir + "/rooms/order.txt", error))
        reportf(DiagLevel::Error, "runner", "brinkhop: %s\n", error.c_str());
    if (hooks.setup) hooks.setup(game, opts);
    std::string first = opts.room.empty() ? hooks.firstRoom : opts.room;
    if (!opts.deathMap.empty()) {
        if (!hooks.startDeathMap) error = "this game draws no death maps";
        if (!hooks.startDeathMap || !hooks.startDeathMap(game, opts.deathMap, first, error)) {
            reportf(DiagLevel::Error, "runner", "brinkhop: --death-map %s: %s\n", opts.deathMap.c_str(), error.c_str());
            return false;
        }
    }
    if (!opts.watch.empty()) {
        if (!hooks.startWatch) error = "this game keeps no runs to watch";
        if (!hooks.startWatch || !hooks.startWatch(game, opts.watch, first, error)) {
            reportf(DiagLevel::Error, "runner", "brinkhop: --watch %s: %s\n", opts.watch.c_str(), error.c_str());
            return false;
        }
    }
    if (!game.start(first, error)) {
        reportf(DiagLevel::Error, "runner", "brinkhop: cannot start in room '%s': %s\n", first.c_str(),
                error.c_str());
        return false;
    }
    if (!opts.recordFile.empty()) {
        auto recorder = InputRecorder::open(game, opts.recordFile, error);
        if (!recorder) {
            reportf(DiagLevel::Error, "runner", "brinkhop: --record: %s\n", error.c_str());
            return false;
        }
        game.input.setListener(std::move(recorder));
    }
    return true;
}

int runHeadless(const RunnerOptions& opts, const RunnerHooks& hooks) {
    std::vector<ScriptEvent> script;
    if (!opts.inputFile.empty()) {
        std::string error;
        std::optional<std::string> text = readRegularFile(opts.inputFile, kMaxInputScriptBytes, error);
        if (!text) {
            reportf(DiagLevel::Error, "runner", "brinkhop: cannot read input script %s: %s\n",
                    opts.inputFile.c_str(), error.c_str());
            return 2;
        }
        if (!parseInputScript(*text, script, error)) {
            reportf(DiagLevel::Error, "runner", "brinkhop: %s: %s\n", opts.inputFile.c_str(), error.c_str());
            return 2;
        }
    }
    std::ofstream traceOut;
    if (!opts.traceFile.empty()) {
        traceOut.open(opts.traceFile, std::ios::binary | std::ios::trunc);
        if (!traceOut) {
            reportf(DiagLevel::Error, "runner", "brinkhop: cannot write trace %s\n", opts.traceFile.c_str());
            return 2;
        }
    }
    RecordingDraw recording;
    recording.measureText = hooks.measureText;
    DrawBackend* pictures = nullptr;
    if (opts.screenshotFrame >= 0) {
        std::string error = "pictures are not available in this build";
        if (hooks.makeScreenshotDraw) pictures = hooks.makeScreenshotDraw(error);
        if (!pictures) {
            reportf(DiagLevel::Error, "runner", "brinkhop: --screenshot: %s\n", error.c_str());
            return 2;
        }
    }
    // Without --screenshot the game may still ask for a picture of the screen
    // (a workshop preview): the software renderer is made for it then.
    std::unique_ptr<PictureOnRequest> onRequest;
    if (!pictures && hooks.makeScreenshotDraw)
        onRequest = std::make_unique<PictureOnRequest>(recording, hooks.makeScreenshotDraw);
    HeadlessAudio audio;
    HeadlessSystem system;
    GameOptions go = gameOptions(opts);
    go.headless = true;
    Game game(go, pictures ? pictures : onRequest ? static_cast<DrawBackend*>(onRequest.get()) : &recording, &audio,
              &system);
    if (!opts.traceFile.empty()) game.setTrace({&traceOut, opts.traceKinds, opts.traceText});
    if (!startGame(game, opts, hooks)) return 2;
    size_t next = 0;
    auto due = std::chrono::steady_clock::now();
    for (long long f = 0; f < opts.frames && game.running(); ++f) {
        while (next < script.size() && script[next].frame == f)
            applyScriptEvent(script[next++], game.input, &system);
        while (next < script.size() && script[next].frame < f) ++next;
        if (opts.realtime) {
            // One frame per 1/speed seconds; a late frame does not make the next ones hurry.
            const double speed = game.room().speed > 0 ? game.room().speed : 60;
            due += std::chrono::microseconds((long long)(1e6 / speed));
            const auto now = std::chrono::steady_clock::now();
            if (due > now) std::this_thread::sleep_until(due);
            else due = now;
        }
        game.step();
        if (f == opts.screenshotFrame && !pictures->screenshot(opts.screenshotFile)) {
            reportf(DiagLevel::Error, "runner", "brinkhop: could not write %s\n",
                    opts.screenshotFile.c_str());
            return 2;
        }
        if (!traceWritten(traceOut, opts.traceFile) || !recordingWritten(game)) return kExitTraceFailed;
    }
    if (game.running()) game.endProgram();
    if (traceOut.is_open()) traceOut.close();
    if (!traceWritten(traceOut, opts.traceFile)) return kExitTraceFailed;
    if (!recordingWritten(game)) return kExitTraceFailed;
    return 0;
}

}  // namespace bh
