/*
 * Walks an XSETTINGS property from front to back until the wanted name turns up. Reader holds the
 * position and the byte order; each read checks the remaining length first and fails without
 * moving, and xsettings_int gives up at the first failure.
 */
#include "hosts/sdl/xsettings.h"

namespace rt {

namespace {

// The property's bytes, read in its own byte order, never past their end.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size, bool msb_first)
      : data_(data), size_(size), msb_(msb_first) {}
  bool skip(size_t n) {
    // at_ never exceeds size_, so the subtraction cannot wrap, whereas at_ + n could for a large
    // n.
    if (n > size_ - at_) return false;
    at_ += n;
    return true;
  }
  bool card8(uint8_t& v) {
    if (at_ >= size_) return false;
    v = data_[at_++];
    return true;
  }
  bool card16(uint16_t& v) {
    uint32_t w = 0;
    if (!number(2, w)) return false;
    v = static_cast<uint16_t>(w);
    return true;
  }
  bool card32(uint32_t& v) { return number(4, v); }
  bool bytes(size_t n, std::string_view& out) {
    if (n > size_ - at_) return false;
    out = {reinterpret_cast<const char*>(data_ + at_), n};
    at_ += n;
    return true;
  }

 private:
  bool number(size_t n, uint32_t& v) {
    if (n > size_ - at_) return false;
    v = 0;
    for (size_t i = 0; i < n; ++i) {
      // The most significant byte is taken first in either order: 01 02 with msb_ set and 02 01
      // without both give 258.
      const uint32_t b = data_[at_ + (msb_ ? i : n - 1 - i)];
      v = v << 8 | b;
    }
    at_ += n;
    return true;
  }

  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  bool msb_;
};

// Rounds up to a multiple of 4: a 19-byte name takes 20 bytes, so one is skipped after it.
constexpr size_t padded(size_t n) {
  return (n + 3) & ~size_t{3};
}

}  // namespace

std::optional<int32_t> xsettings_int(const uint8_t* data, size_t size, std::string_view name) {
  if (!data || size < 12 || data[0] > 1) return std::nullopt;
  Reader r(data, size, data[0] == 1);
  uint32_t serial = 0, count = 0;
  if (!r.skip(4) || !r.card32(serial) || !r.card32(count)) return std::nullopt;
  // A false, huge count does no harm: the loop ends when the bytes run out.
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t type = 0;
    uint16_t name_len = 0;
    std::string_view setting;
    uint32_t last_change = 0;
    if (!r.card8(type) || !r.skip(1) || !r.card16(name_len) || !r.bytes(name_len, setting) ||
        !r.skip(padded(name_len) - name_len) || !r.card32(last_change))
      return std::nullopt;
    switch (type) {
      case 0: {  // an integer
        uint32_t v = 0;
        if (!r.card32(v)) return std::nullopt;
        // The value is read before the names are compared, so the position is at the next setting
        // either way.
        if (setting == name) return static_cast<int32_t>(v);
        break;
      }
      case 1: {  // a string
        uint32_t len = 0;
        if (!r.card32(len) || !r.skip(padded(len))) return std::nullopt;
        if (setting == name) return std::nullopt;
        break;
      }
      case 2:  // a colour: four 16-bit channels
        if (!r.skip(8)) return std::nullopt;
        if (setting == name) return std::nullopt;
        break;
      default:
        // An unknown type has an unknown length, so the next setting cannot be found.
        return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace rt
