// Binary buffers for network messages: a growable buffer that messages are
// written into (rewound for each one, so exactly the bytes written are sent)
// and a reader that checks every read against the bytes it was given.
// All values are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

class ByteBuffer {
public:
    explicit ByteBuffer(size_t initialSize = 8) { bytes.resize(initialSize ? initialSize : 1); }
    // Starts the next message at position 0; the storage stays.
    void rewind() { used = 0; }
    void u8(uint8_t v) { put(&v, 1); }
    void s8(int8_t v) { put(&v, 1); }
    void s16(int16_t v);
    void f32(float v);
    void boolean(bool v) { u8(v ? 1 : 0); }
    // The text's bytes and one 0.
    void string(std::string_view text);

    const uint8_t* data() const { return bytes.data(); }
    size_t size() const { return used; }  // bytes written since the last rewind
    size_t capacity() const { return bytes.size(); }

private:
    void put(const void* p, size_t n);
    std::vector<uint8_t> bytes;
    size_t used = 0;
};

// Reads values from a message. A read that does not fit what is left fails,
// leaves the value alone and records why; every later read fails too.
class ByteReader {
public:
    enum class Fault { None, Overrun, Unterminated, TooLong };
    ByteReader(const uint8_t* data, size_t size) : p(data), n(size) {}
    bool u8(uint8_t& v);
    bool s8(int8_t& v);
    bool s16(int16_t& v);
    bool f32(float& v);
    bool boolean(bool& v);  // any byte but 0 is true
    // Text up to its 0. Fails with Unterminated when no 0 follows and with
    // TooLong when the text has more than `maxBytes` bytes.
    bool string(std::string& out, size_t maxBytes);
    size_t remaining() const { return n - pos; }
    bool ok() const { return fault_ == Fault::None; }
    Fault fault() const { return fault_; }

private:
    bool take(void* out, size_t count);
    const uint8_t* p;
    size_t n;
    size_t pos = 0;
    Fault fault_ = Fault::None;
};

const char* faultName(ByteReader::Fault f);

}  // namespace bh
