// The Facebook client as the Android game uses it: sign in with a list of
// permissions, sign out, and a status the menu's Facebook button shows.
// Answers come later, never inside the request: the game reads the status
// every frame.
//
// There is no Facebook client on this machine, so the game has its own
// stand-in: a sign-in is granted on the next frame pump and kept until a
// sign-out; BRINKHOP_FACEBOOK=off makes every sign-in fail.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace bh {

inline constexpr const char* kFacebookAuthorised = "AUTHORISED";
inline constexpr const char* kFacebookFailed = "FAILED";

class FacebookClient {
public:
    virtual ~FacebookClient() = default;
    virtual void init() = 0;
    virtual void login(const std::vector<std::string>& permissions, const std::string& loginType) = 0;
    virtual void logout() = 0;
    // "AUTHORISED", "FAILED", "PROCESSING" while a sign-in waits, or "IDLE".
    virtual std::string status() const = 0;
    // Delivers the answer to a waiting sign-in (once a frame).
    virtual void pump() = 0;
};

// The permissions the game asks for, in this order.
std::vector<std::string> facebookPermissions();

// The local stand-in; `grants` false makes every sign-in fail.
std::unique_ptr<FacebookClient> makeLocalFacebookClient(bool grants);

class Game;

// The world's Facebook client (the stand-in unless a test set another).
FacebookClient& facebookClient(Game& g);
void useFacebookClient(Game& g, std::unique_ptr<FacebookClient> client);

}  // namespace bh
