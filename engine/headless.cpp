#include "engine/headless.h"

#include <cstdio>

#include "engine/diagnostics.h"

namespace bh {

int RecordingDraw::createTarget(int, int) {
    int id = nextTarget++;
    targets[id] = true;
    return id;
}

int HeadlessAudio::play(const SoundInfo& sound, int, bool loop) {
    playing[sound.name] = Voice{loop ? -1.0 : sound.seconds};
    return 0;
}

void HeadlessAudio::advance(double seconds) {
    if (paused) return;
    for (auto it = playing.begin(); it != playing.end();) {
        Voice& v = it->second;
        if (v.left >= 0) {
            v.left -= seconds;
            if (v.left <= kRoundingMargin) {
                it = playing.erase(it);
                continue;
            }
        }
        ++it;
    }
}

void HeadlessSystem::messageBox(const std::string& text) {
    messages.push_back(text);
    reportf(DiagLevel::Info, "headless", "message: %s\n", text.c_str());
}

std::string HeadlessSystem::textPrompt(const std::string& caption, const std::string& def) {
    if (answers.empty()) return def;
    std::string a = answers.front();
    answers.pop_front();
    return a;
}

void HeadlessSystem::openUrl(const std::string& url) {
    openedUrls.push_back(url);
    reportf(DiagLevel::Info, "headless", "open: %s\n", url.c_str());
}

}  // namespace bh
