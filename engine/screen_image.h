// The screen saved as a picture on the game's own request (a workshop
// item's preview): the frame being made when it is asked for, written as a
// PNG once that frame is drawn. The answer comes at the start of a later
// frame, before its first phase: the next one, or, where the backend writes
// the file while the game goes on, the first after it is written.
#pragma once

#include <functional>
#include <string>

namespace bh {

class Game;

// Asks for a picture of this frame at `path` (its folder must exist);
// `done` is told whether it was written. A second request in the same frame
// takes the same picture.
void requestScreenImage(Game& g, const std::string& path, std::function<void(bool written)> done);

}  // namespace bh
