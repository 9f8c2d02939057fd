#include "engine/screen_image.h"

#include <utility>
#include <vector>

#include "engine/backend.h"
#include "engine/game.h"

namespace bh {

namespace {

struct ScreenImageRequests {
    bool pumping = false;
    std::vector<std::pair<std::string, std::function<void(bool)>>> waiting;
};

}  // namespace

void requestScreenImage(Game& g, const std::string& path, std::function<void(bool written)> done) {
    ScreenImageRequests& requests = g.services().get<ScreenImageRequests>();
    if (!requests.pumping) {
        requests.pumping = true;
        Game* game = &g;
        g.addFramePump([game] {
            ScreenImageRequests& r = game->services().get<ScreenImageRequests>();
            std::vector<std::pair<std::string, std::function<void(bool)>>> ready;
            ready.swap(r.waiting);  // a request made while answering waits for the next frame
            for (auto& [file, tell] : ready) {
                const bool written = game->drawBackend().screenshot(file);
                if (tell) tell(written);
            }
        });
    }
    g.drawBackend().pictureWanted();
    requests.waiting.emplace_back(path, std::move(done));
}

}  // namespace bh
