#include "engine/runtime_image.h"

#include <set>
#include <vector>

#include "engine/backend.h"
#include "engine/file_read.h"
#include "engine/game.h"

namespace bh {

namespace {

std::uint32_t bigEndian32(std::string_view b, size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

unsigned bigEndian16(std::string_view b, size_t at) {
    return (unsigned(std::uint8_t(b[at])) << 8) | unsigned(std::uint8_t(b[at + 1]));
}

bool pngHeader(std::string_view b, ImageHeader& out, std::string& why) {
    // Signature (8), then the IHDR chunk: length (4), "IHDR", width, height.
    if (b.size() < 24 || b.substr(12, 4) != "IHDR") return why = "a PNG without its IHDR header", false;
    const std::uint32_t w = bigEndian32(b, 16), h = bigEndian32(b, 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return why = "a PNG of no usable size", false;
    out = {ImageFormat::Png, int(w), int(h)};
    return true;
}

bool jpegFrameMarker(unsigned m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

bool jpegHeader(std::string_view b, ImageHeader& out, std::string& why) {
    size_t at = 2;  // after SOI
    while (at + 4 <= b.size()) {
        if (std::uint8_t(b[at]) != 0xFF) return why = "a JPEG whose markers are broken", false;
        const unsigned marker = std::uint8_t(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) break;  // end of image, start of scan: no frame header before
        if ((marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {  // markers without a length
            at += 2;
            continue;
        }
        const unsigned length = bigEndian16(b, at + 2);
        if (length < 2) return why = "a JPEG whose markers are broken", false;
        if (jpegFrameMarker(marker)) {
            if (at + 9 > b.size() || length < 7) break;
            const unsigned h = bigEndian16(b, at + 5), w = bigEndian16(b, at + 7);
            if (w == 0 || h == 0) return why = "a JPEG of no usable size", false;
            out = {ImageFormat::Jpeg, int(w), int(h)};
            return true;
        }
        at += 2 + length;
    }
    return why = "a JPEG without its frame header", false;
}

// The sprites loadImage made, and the numbers of freed ones to hand out again.
struct RuntimeImages {
    std::set<SpriteId> live;
    std::vector<SpriteId> spare;
    int made = 0;  // names "runtime image <n>"
};

}  // namespace

bool readImageHeader(std::string_view bytes, ImageHeader& out, std::string& why) {
    static constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.empty()) return why = "an empty file", false;
    if (bytes.substr(0, 8) == kPngSignature) return pngHeader(bytes, out, why);
    if (bytes.size() >= 3 && std::uint8_t(bytes[0]) == 0xFF && std::uint8_t(bytes[1]) == 0xD8 &&
        std::uint8_t(bytes[2]) == 0xFF)
        return jpegHeader(bytes, out, why);
    return why = "neither a PNG nor a JPEG", false;
}

SpriteId loadImage(Game& g, const std::string& path, const ImageLimits& limits, std::string& why) {
    const std::optional<std::string> bytes = readRegularFile(path, size_t(limits.maxBytes), why);
    if (!bytes) return kNoSprite;
    ImageHeader header;
    if (!readImageHeader(*bytes, header, why)) return kNoSprite;
    if (header.width > limits.maxSide || header.height > limits.maxSide ||
        std::uint64_t(header.width) * std::uint64_t(header.height) > limits.maxPixels) {
        why = std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels is more than " +
              std::to_string(limits.maxPixels) + " pixels or " + std::to_string(limits.maxSide) + " on a side";
        return kNoSprite;
    }
    RuntimeImages& images = g.services().get<RuntimeImages>();
    SpriteInfo info;
    info.name = "runtime image " + std::to_string(images.made);
    if (!images.spare.empty()) info.name = g.assets.info(images.spare.back()).name;
    info.png = path;
    info.width = header.width;
    info.height = header.height;
    info.maskRight = header.width - 1;
    info.maskBottom = header.height - 1;
    if (!g.drawBackend().loadRuntimeImage(info, why)) return kNoSprite;
    if (images.spare.empty()) ++images.made;
    else images.spare.pop_back();
    const SpriteId id = g.assets.addSprite(std::move(info));  // the same name takes the same number
    images.live.insert(id);
    return id;
}

void freeImage(Game& g, SpriteId sprite) {
    RuntimeImages& images = g.services().get<RuntimeImages>();
    if (!images.live.erase(sprite)) return;
    g.drawBackend().freeRuntimeImage(g.assets.info(sprite));
    SpriteInfo empty;
    empty.name = g.assets.info(sprite).name;
    empty.placeholder = true;
    g.assets.addSprite(std::move(empty));
    images.spare.push_back(sprite);
}

int loadedImageCount(Game& g) { return int(g.services().get<RuntimeImages>().live.size()); }

}  // namespace bh
