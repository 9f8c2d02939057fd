/*
 * Assembles share addresses from fixed texts and the build settings, and hands them to the system
 * to open.
 */
#include "game/online/social_share.h"

#include <cstdio>

#include "engine/diagnostics.h"
#include "engine/game.h"

namespace bh {

std::string shareEndpoint(const BuildSettings& s) { return s.twitterSite + "/intent/tweet?"; }

std::string gameShareAddress(const BuildSettings& s, OsKind os) {
    // The "%23" is an encoded '#'; a bare one would start the address's fragment and cut the text
    // off there.
    std::string address = shareEndpoint(s) + "&text=" + "Check out this cool platform rage game from" + " " +
                          "%23" + s.studioHashtag;
    const std::string& link = os == OsKind::Android ? s.googlePlayPage : s.gameJoltGamePage;
    if (!link.empty()) address += "&url=" + link;
    return address;
}

// Here "%40" encodes '@' and "%0A" a line break, so the handles and the page land on their own
// lines.
std::string shopShareAddress(const BuildSettings& s) {
    return shareEndpoint(s) + "&text=" + "Check out this platform rage game " + "%23Brinkhop" + " from " +
           "%40" + s.studioTwitterHandle + "%0A" + " " + s.workshopPage + "%0A" + " " + "%40" +
           s.gameJoltHandle + " " + "%40" + s.engineMakerHandle + " %23gamedev %23indiedev %23indiegame";
}

void openAddress(Game& g, const std::string& address) {
    if (address.empty()) {
        reportf(DiagLevel::Warning, "online", "social: no address is set for this button; nothing opened\n");
        return;
    }
    g.system().openUrl(address);
}

}  // namespace bh
