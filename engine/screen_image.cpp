#include "engine/screen_image.h"

#include <utility>
#include <vector>

#include "engine/backend.h"
#include "engine/game.h"

namespace bh {

namespace {

struct ScreenImageRequest {
    std::string path;
    std::function<void(bool)> done;
    DrawBackend::PicturePoll poll;  // set once its frame is drawn
};

struct ScreenImageRequests {
    bool pumping = false;
    std::vector<ScreenImageRequest> waiting;
};

}  // namespace

void requestScreenImage(Game& g, const std::string& path, std::function<void(bool written)> done) {
    ScreenImageRequests& requests = g.services().get<ScreenImageRequests>();
    if (!requests.pumping) {
        requests.pumping = true;
        Game* game = &g;
        g.addFramePump([game] {
            ScreenImageRequests& r = game->services().get<ScreenImageRequests>();
            // Each picture is taken of the frame just drawn and written while
            // the game goes on; its answer comes at the first frame after.
            std::vector<ScreenImageRequest> current;
            current.swap(r.waiting);  // a request made while answering waits for the next frame
            for (ScreenImageRequest& request : current) {
                if (!request.poll) request.poll = game->drawBackend().screenshotLater(request.path);
                const std::optional<bool> written = request.poll ? request.poll() : std::optional<bool>(false);
                if (!written) {
                    r.waiting.push_back(std::move(request));
                    continue;
                }
                if (request.done) request.done(*written);
            }
        });
    }
    g.drawBackend().pictureWanted();
    requests.waiting.push_back({path, std::move(done), nullptr});
}

}  // namespace bh
