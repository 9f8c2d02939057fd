#include "game/online/social_share.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/diagnostics.h"
#include "engine/game.h"

namespace bh {

std::string shareEndpoint(const BuildSettings& s) { return s.twitterSite + "/intent/tweet?"; }

namespace {
// A value in the share address's query: spaces and everything an address
// gives a meaning to (&, #, ?, =, +, %) are percent-encoded; the escapes the
// texts already hold ("%23" for #) are kept.
std::string encoded(const std::string& text, bool keepEscapes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = (unsigned char)text[i];
        const bool escape = keepEscapes && c == '%' && i + 2 < text.size() && std::isxdigit((unsigned char)text[i + 1]) &&
                            std::isxdigit((unsigned char)text[i + 2]);
        if (std::isalnum(c) || std::strchr("-._~:/", c) || escape) {
            out += (char)c;
            continue;
        }
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}
}  // namespace

std::string gameShareAddress(const BuildSettings& s, OsKind os) {
    std::string address = shareEndpoint(s) + "&text=" +
                          encoded(std::string("Check out this cool platform rage game from") + " " + "%23" +
                                      s.studioHashtag,
                                  true);
    const std::string& link = os == OsKind::Android ? s.googlePlayPage : s.gameJoltGamePage;
    if (!link.empty()) address += "&url=" + encoded(link, false);
    return address;
}

std::string shopShareAddress(const BuildSettings& s) {
    return shareEndpoint(s) + "&text=" +
           encoded(std::string("Check out this platform rage game ") + "%23Brinkhop" + " from " + "%40" +
                       s.studioTwitterHandle + "%0A" + " ",
                   true) +
           encoded(s.workshopPage, false) +
           encoded(std::string("%0A") + " " + "%40" + s.gameJoltHandle + " " + "%40" + s.engineMakerHandle +
                       " %23gamedev %23indiedev %23indiegame",
                   true);
}

void openAddress(Game& g, const std::string& address) {
    if (address.empty()) {
        reportf(DiagLevel::Warning, "online", "social: no address is set for this button; nothing opened\n");
        return;
    }
    g.system().openUrl(address);
}

}  // namespace bh
