#include "game/base/facebook_client.h"

#include <cstdlib>
#include <cstring>

#include "engine/game.h"

namespace bh {

namespace {

class LocalFacebookClient : public FacebookClient {
public:
    explicit LocalFacebookClient(bool grants) : grants_(grants) {}
    void init() override { initialised_ = true; }
    void login(const std::vector<std::string>& permissions, const std::string&) override {
        state_ = initialised_ && !permissions.empty() ? "PROCESSING" : kFacebookFailed;
    }
    void logout() override { state_ = "IDLE"; }
    std::string status() const override { return state_; }
    void pump() override {
        if (state_ == "PROCESSING") state_ = grants_ ? kFacebookAuthorised : kFacebookFailed;
    }

private:
    bool grants_;
    bool initialised_ = false;
    std::string state_ = "IDLE";
};

// The world's client, made on first use.
struct FacebookSlot {
    std::unique_ptr<FacebookClient> client;
};

std::unique_ptr<FacebookClient>& current(Game& g) { return g.services().get<FacebookSlot>().client; }

}  // namespace

std::vector<std::string> facebookPermissions() { return {"public_profile", "user_friends", "email"}; }

std::unique_ptr<FacebookClient> makeLocalFacebookClient(bool grants) {
    return std::make_unique<LocalFacebookClient>(grants);
}

FacebookClient& facebookClient(Game& g) {
    std::unique_ptr<FacebookClient>& client = current(g);
    if (!client) {
        const char* setting = std::getenv("BRINKHOP_FACEBOOK");
        client = makeLocalFacebookClient(!(setting && std::strcmp(setting, "off") == 0));
    }
    return *client;
}

void useFacebookClient(Game& g, std::unique_ptr<FacebookClient> client) { current(g) = std::move(client); }

}  // namespace bh
