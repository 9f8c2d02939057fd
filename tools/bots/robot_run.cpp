/*
 * Drives a game one frame at a time, with callbacks choosing the keys and judging each step. Key
 * changes go to the game's input and into a list of script lines together, so the list matches
 * what the game was fed. That list can then be handed to writeReplay.
 */
#include "tools/bots/robot_run.h"

#include <fstream>

#include "engine/input_script.h"
#include "game/core/oPlayer.h"
#include "tests/support/game_world.h"

namespace bh {

void RobotKeys::set(long long frame, int code, bool down) {
    // A key not seen before starts as false, so releasing it first records nothing.
    bool& was = held_[code];
    if (was == down) return;
    was = down;
    down ? input_.keyDown(code) : input_.keyUp(code);
    lines_.push_back(std::to_string(frame) + (down ? " press " : " release ") + keyNameOf(code));
}

bool RobotKeys::held(int code) const {
    auto it = held_.find(code);
    return it != held_.end() && it->second;
}

// Members are built in declaration order, so saveDir_ exists before options_ takes its path.
RobotRun::RobotRun(const std::string& room)
    : room_(room),
      options_(headlessRun(saveDir_.path(), room)),
      world_(gameOptions(options_)),
      keys_(world_->input) {}

RobotRun::~RobotRun() = default;

bool RobotRun::start() { return startGame(*world_, options_, gameHooks()); }

RobotRun::End RobotRun::play(long long frames, const std::function<bool(long long)>& press,
                             const std::function<bool(long long)>& check) {
    for (long long f = 0; f < frames && world_->running(); ++f) {
        frame_ = f;
        const oPlayer* p = world_->first<oPlayer>();
        hadPlayer_ = p != nullptr;
        // Read before the step, because the step may remove the player.
        if (p) lastX_ = p->x, lastY_ = p->y;
        if (!press(f)) return End::Stopped;
        world_->step();
        if (!check(f)) return End::Stopped;
        // Tested after check, so a false check on the leaving frame gives Stopped.
        if (world_->room().name != room_) return End::LeftTheRoom;
    }
    // Also reached when the game stops running early.
    return End::TimeUp;
}

void writeReplay(const std::string& file, const std::string& header, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    out << "# " << header << "\n";
    for (const std::string& line : lines) out << line << "\n";
}

}  // namespace bh
