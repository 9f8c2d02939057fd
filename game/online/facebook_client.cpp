#include "game/online/facebook_client.h"

#include <cstdlib>
#include <cstring>

namespace bh {

namespace {

class LocalFacebookClient : public FacebookClient {
public:
    explicit LocalFacebookClient(bool grants) : grants_(grants) {}
    void init() override { initialised_ = true; }
    void login(const std::vector<std::string>& permissions, const std::string&) override {
        // Without init, or with no permissions to ask for, the request fails at once and pump has
        // nothing to settle.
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

std::unique_ptr<FacebookClient>& current() {
    static std::unique_ptr<FacebookClient> client;
    return client;
}

}  // namespace

std::vector<std::string> facebookPermissions() { return {"public_profile", "user_friends", "email"}; }

std::unique_ptr<FacebookClient> makeLocalFacebookClient(bool grants) {
    return std::make_unique<LocalFacebookClient>(grants);
}

FacebookClient& facebookClient() {
    if (!current()) {
        const char* setting = std::getenv("BRINKHOP_FACEBOOK");
        current() = makeLocalFacebookClient(!(setting && std::strcmp(setting, "off") == 0));
    }
    return *current();
}

void useFacebookClient(std::unique_ptr<FacebookClient> client) { current() = std::move(client); }

}  // namespace bh
