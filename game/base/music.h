// Background music: a piece that is already playing is never restarted, so
// music runs on across deaths, respawns and the levels of one chapter.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

// Stops every sound and loops `name` at priority 10, unless it plays already.
void playMusicUnlessPlaying(Game& g, const std::string& name);

// The music of a level: BG_Boss for level "10" of any chapter, else
// BG_Music, BG_Music2 or BG_Music3 for chapter "1", "2" or "3". Other
// chapters have no music of their own: whatever plays goes on.
void Scr_PlayBGMusic(Game& g, const std::string& chap, const std::string& lvl);

}  // namespace bh
