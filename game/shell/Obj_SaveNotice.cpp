#include "game/shell/Obj_SaveNotice.h"

#include "engine/draw.h"
#include "engine/ini_store.h"
#include "engine/services.h"
#include "game/base/PlayerBody.h"
#include "game/base/save_file.h"

namespace bh {

BH_ROOT_KIND(Obj_SaveNotice, "", -100000, true);
BH_KEEP_AWAKE(Obj_SaveNotice);  // it stands at no place in the room

namespace {
constexpr double kMargin = 8;
constexpr Color kNoticeColour{255, 220, 120};

// Whether the last look found the save file owned by another copy, per world.
struct SaveWatch {
    bool started = false;
    bool readOnly = false;
};

std::string reasonOf(const std::string& error) {
    if (error.find("No space") != std::string::npos || error.find("quota") != std::string::npos)
        return "the disk is full";
    if (error.find("too large") != std::string::npos) return "the save file may not grow larger here";
    if (error.find("Permission denied") != std::string::npos || error.find("Read-only") != std::string::npos)
        return "the save folder cannot be written";
    if (error.find("No such file") != std::string::npos) return "the save folder cannot be made";
    return "the save file cannot be written";
}
}  // namespace

std::string saveProblem(SaveFile& file) {
    IniStore& store = file.store();
    std::string why;
    if (store.readOnly()) why = "another copy of Brinkhop is using the save file";
    else if (store.notAFile()) why = "something other than a file is at the save file's place";
    else if (store.writeFailing()) why = reasonOf(store.writeError());
    return why.empty() ? "" : "Progress is not being saved: " + why + ".";
}

void watchSaveFile(Game& g) {
    SaveWatch& watch = g.services().get<SaveWatch>();
    SaveFile& file = saveFile(g);
    const bool readOnly = file.store().readOnly();
    // At start-up the save file's preparation has said so already.
    if (watch.started && readOnly && !watch.readOnly) g.system().messageBox(kSaveReadOnlyMessage);
    watch.started = true;
    watch.readOnly = readOnly;
    const std::string problem = saveProblem(file);
    Obj_SaveNotice* notice = nullptr;
    for (Entity* e : g.all(kindOf<Obj_SaveNotice>(), true)) notice = static_cast<Obj_SaveNotice*>(e);
    if (problem.empty()) {
        if (notice) notice->destroy();
        return;
    }
    if (!notice) notice = g.create<Obj_SaveNotice>(0, 0);
    if (notice) notice->text = problem;
}

void Obj_SaveNotice::onDrawOverlay(Draw& d) {
    if (text.empty()) return;
    d.setFont("Font_LevelSelectScores");
    d.setAlign(HAlign::Left, VAlign::Bottom);
    d.setColor(kBlack);
    d.text(kMargin + 1, kScreenHeight - kMargin + 1, text);
    d.setColor(kNoticeColour);
    d.text(kMargin, kScreenHeight - kMargin, text);
}

}  // namespace bh
