#include "engine/byte_buffer.h"

#include <cstring>

namespace bh {

void ByteBuffer::put(const void* p, size_t n) {
    if (used + n > bytes.size()) {
        size_t grown = bytes.size();
        while (grown < used + n) grown *= 2;
        bytes.resize(grown);
    }
    std::memcpy(bytes.data() + used, p, n);
    used += n;
}

void ByteBuffer::s16(int16_t v) {
    const uint16_t u = static_cast<uint16_t>(v);
    const uint8_t b[2] = {static_cast<uint8_t>(u & 0xff), static_cast<uint8_t>(u >> 8)};
    put(b, 2);
}

void ByteBuffer::f32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                          static_cast<uint8_t>(u >> 24)};
    put(b, 4);
}

void ByteBuffer::string(std::string_view text) {
    put(text.data(), text.size());
    u8(0);
}

bool ByteReader::take(void* out, size_t count) {
    if (fault_ != Fault::None) return false;
    if (count > n - pos) {
        fault_ = Fault::Overrun;
        return false;
    }
    std::memcpy(out, p + pos, count);
    pos += count;
    return true;
}

bool ByteReader::u8(uint8_t& v) { return take(&v, 1); }
bool ByteReader::s8(int8_t& v) { return take(&v, 1); }

bool ByteReader::s16(int16_t& v) {
    uint8_t b[2];
    if (!take(b, 2)) return false;
    v = static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
    return true;
}

bool ByteReader::f32(float& v) {
    uint8_t b[4];
    if (!take(b, 4)) return false;
    const uint32_t u = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    std::memcpy(&v, &u, 4);
    return true;
}

bool ByteReader::boolean(bool& v) {
    uint8_t b;
    if (!take(&b, 1)) return false;
    v = b != 0;
    return true;
}

bool ByteReader::string(std::string& out, size_t maxBytes) {
    if (fault_ != Fault::None) return false;
    // An empty rest holds no 0 (and may have no storage at all).
    const void* zero = pos < n ? std::memchr(p + pos, 0, n - pos) : nullptr;
    if (!zero) {
        fault_ = Fault::Unterminated;
        return false;
    }
    const size_t len = static_cast<size_t>(static_cast<const uint8_t*>(zero) - (p + pos));
    if (len > maxBytes) {
        fault_ = Fault::TooLong;
        return false;
    }
    out.assign(reinterpret_cast<const char*>(p + pos), len);
    pos += len + 1;
    return true;
}

const char* faultName(ByteReader::Fault f) {
    switch (f) {
        case ByteReader::Fault::None: return "none";
        case ByteReader::Fault::Overrun: return "fields overrun the message";
        case ByteReader::Fault::Unterminated: return "text without its terminating 0";
        case ByteReader::Fault::TooLong: return "text longer than its field";
    }
    return "?";
}

}  // namespace bh
