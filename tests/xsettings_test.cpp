// The desktop's settings read from the bytes an XSETTINGS manager publishes.
#include "hosts/sdl/xsettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A property's bytes as a manager writes them, in either byte order.
class Property {
 public:
  explicit Property(bool msb_first) : msb_(msb_first) {
    bytes_ = {static_cast<uint8_t>(msb_first ? 1 : 0), 0, 0, 0};
    card32(7);  // the serial
    card32(0);  // the count, set as settings come
  }
  Property& integer(const std::string& name, int32_t v) {
    head(0, name);
    card32(static_cast<uint32_t>(v));
    return *this;
  }
  Property& string(const std::string& name, const std::string& v) {
    head(1, name);
    card32(static_cast<uint32_t>(v.size()));
    text(v);
    return *this;
  }
  Property& colour(const std::string& name) {
    head(2, name);
    for (int i = 0; i < 8; ++i)
      bytes_.push_back(0xFF);
    return *this;
  }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  void head(uint8_t type, const std::string& name) {
    bytes_.push_back(type);
    bytes_.push_back(0);
    put(2, static_cast<uint32_t>(name.size()));
    text(name);
    card32(3);  // the serial of its last change
    const uint32_t n = ++count_;
    for (size_t i = 0; i < 4; ++i)
      bytes_[8 + i] = static_cast<uint8_t>(n >> 8 * (msb_ ? 3 - i : i));
  }
  void card32(uint32_t v) { put(4, v); }
  void put(size_t n, uint32_t v) {
    for (size_t i = 0; i < n; ++i)
      bytes_.push_back(static_cast<uint8_t>(v >> 8 * (msb_ ? n - 1 - i : i)));
  }
  void text(const std::string& s) {
    bytes_.insert(bytes_.end(), s.begin(), s.end());
    while (bytes_.size() % 4 != 0)
      bytes_.push_back(0);
  }
  bool msb_;
  uint32_t count_ = 0;
  std::vector<uint8_t> bytes_;
};

std::optional<int32_t> double_click(const std::vector<uint8_t>& b) {
  return rt::xsettings_int(b.data(), b.size(), "Net/DoubleClickTime");
}

TEST(XSettings, TheDoubleClickTimeAmongTheOthers) {
  for (const bool msb : {false, true}) {
    SCOPED_TRACE(msb ? "most significant byte first" : "least significant byte first");
    const Property p = Property(msb)
                           .string("Net/ThemeName", "Adwaita")
                           .colour("Gtk/Colour")
                           .integer("Net/DoubleClick", 1)
                           .integer("Net/DoubleClickTime", 400)
                           .integer("Net/CursorBlinkTime", 1200);
    EXPECT_EQ(double_click(p.bytes()), 400);
    EXPECT_EQ(double_click(Property(msb).integer("Net/CursorBlinkTime", 1200).bytes()),
              std::nullopt);
    EXPECT_EQ(double_click(Property(msb).string("Net/DoubleClickTime", "400").bytes()),
              std::nullopt);
    // Cut short anywhere before its end: never read past the end, never a value
    // from half a setting.
    const Property last = Property(msb)
                              .string("Net/ThemeName", "Adwaita")
                              .colour("Gtk/Colour")
                              .integer("Net/DoubleClickTime", 400);
    EXPECT_EQ(double_click(last.bytes()), 400);
    for (size_t n = 0; n < last.bytes().size(); ++n) {
      const std::vector<uint8_t> cut(last.bytes().begin(), last.bytes().begin() + n);
      EXPECT_EQ(double_click(cut), std::nullopt) << n << " bytes";
    }
  }
}

TEST(XSettings, BytesThatAreNoSettings) {
  std::vector<uint8_t> b = Property(false).integer("Net/DoubleClickTime", 400).bytes();
  b[0] = 2;  // no byte order
  EXPECT_EQ(double_click(b), std::nullopt);
  b = Property(false).integer("Net/DoubleClickTime", 400).bytes();
  b[14] = 0xFF;  // a name longer than the property
  b[15] = 0xFF;
  EXPECT_EQ(double_click(b), std::nullopt);
  b = Property(false).integer("Net/DoubleClickTime", 400).bytes();
  b[12] = 9;  // a type there is none of
  EXPECT_EQ(double_click(b), std::nullopt);
  b = Property(false)
          .string("Net/ThemeName", "Adwaita")
          .integer("Net/DoubleClickTime", 400)
          .bytes();
  b[38] = 0xFF;  // a string longer than the property
  b[39] = 0xFF;
  EXPECT_EQ(double_click(b), std::nullopt);
}

}  // namespace
