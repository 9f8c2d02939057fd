#include "game/lan/lan_wire.h"

#include <cmath>
#include <limits>

namespace bh::lan {

namespace {

template <class T> T roundClamp(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::round(v);
    if (r <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (r >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}

std::string_view clip(const std::string& s, size_t maxBytes) {
    std::string_view v(s);
    v = v.substr(0, std::min(v.size(), maxBytes));
    const size_t zero = v.find('\0');  // a 0 inside would end the text early
    return zero == std::string_view::npos ? v : v.substr(0, zero);
}

}  // namespace

int16_t toS16(double v) { return roundClamp<int16_t>(v); }
int8_t toS8(double v) { return roundClamp<int8_t>(v); }
uint8_t toU8(double v) { return roundClamp<uint8_t>(v); }

void writeByteMessage(ByteBuffer& b, uint8_t id, int value) {
    b.rewind();
    b.u8(id);
    b.u8(toU8(value));
}

void writeIdOnly(ByteBuffer& b, uint8_t id) {
    b.rewind();
    b.u8(id);
}

void writeText(ByteBuffer& b, uint8_t id, const std::string& text, size_t maxBytes) {
    b.rewind();
    b.u8(id);
    b.string(clip(text, maxBytes));
}

void writePlayerState(ByteBuffer& b, uint8_t id, double x, double y, const std::string& sprite, double frame,
                      double xscale, double yscale) {
    b.rewind();
    b.u8(id);
    b.s16(toS16(x));
    b.s16(toS16(y));
    b.string(clip(sprite, kMaxSpriteName));
    b.s8(toS8(frame));
    b.s8(toS8(xscale));
    b.s8(toS8(yscale));
}

void writePlayerState(ByteBuffer& b, uint8_t id, const PlayerStateFields& s) {
    writePlayerState(b, id, s.x, s.y, s.sprite, s.frame, s.xscale, s.yscale);
}

void writeRoster(ByteBuffer& b, const RosterFields& r) {
    b.rewind();
    b.u8(kLobbyRoster);
    b.u8(toU8(r.players));
    for (const std::string& n : r.names) b.string(clip(n, kMaxCharacterName));
}

void writePosition(ByteBuffer& b, uint8_t id, double x, double y) {
    b.rewind();
    b.u8(id);
    b.s16(toS16(x));
    b.s16(toS16(y));
}

void writeBombState(ByteBuffer& b, bool exploded) {
    b.rewind();
    b.u8(kBombState);
    b.boolean(exploded);
}

void writeScores(ByteBuffer& b, const ScoresFields& s) {
    b.rewind();
    b.u8(kScores);
    for (int p : s.points) b.u8(toU8(p));
    for (float f : s.shares) b.f32(f);
    b.u8(toU8(s.played));
    b.u8(toU8(s.left));
}

bool readByte(ByteReader& r, int& value) {
    uint8_t v;
    if (!r.u8(v)) return false;
    value = v;
    return true;
}

bool readText(ByteReader& r, std::string& text, size_t maxBytes) { return r.string(text, maxBytes); }

bool readPlayerState(ByteReader& r, PlayerStateFields& s) {
    int16_t x, y;
    int8_t f, xs, ys;
    std::string sprite;
    if (!r.s16(x) || !r.s16(y) || !r.string(sprite, kMaxSpriteName) || !r.s8(f) || !r.s8(xs) || !r.s8(ys))
        return false;
    s.x = x;
    s.y = y;
    s.sprite = std::move(sprite);
    s.frame = f;
    s.xscale = xs;
    s.yscale = ys;
    return true;
}

bool readRoster(ByteReader& r, RosterFields& out) {
    RosterFields got;
    uint8_t n;
    if (!r.u8(n)) return false;
    got.players = n;
    for (std::string& name : got.names)
        if (!r.string(name, kMaxCharacterName)) return false;
    out = std::move(got);
    return true;
}

bool readPosition(ByteReader& r, int& x, int& y) {
    int16_t a, b;
    if (!r.s16(a) || !r.s16(b)) return false;
    x = a;
    y = b;
    return true;
}

bool readBombState(ByteReader& r, bool& exploded) { return r.boolean(exploded); }

bool readScores(ByteReader& r, ScoresFields& s) {
    ScoresFields got;
    uint8_t v;
    for (int& p : got.points) {
        if (!r.u8(v)) return false;
        p = v;
    }
    for (float& f : got.shares)
        if (!r.f32(f)) return false;
    if (!r.u8(v)) return false;
    got.played = v;
    if (!r.u8(v)) return false;
    got.left = v;
    s = got;
    return true;
}

}  // namespace bh::lan
