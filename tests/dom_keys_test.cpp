// A web page's key events: what the program reads, what the page does, and what it
// leaves to the browser.
#include "hosts/web/dom_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using rt::PageKey;

constexpr unsigned kShift = rt::kDomShift, kCtrl = rt::kDomControl, kAlt = rt::kDomAlt,
                   kMeta = rt::kDomMeta, kAltGr = rt::kDomAltGraph;
constexpr int kNumpad = rt::kDomLocationNumpad;

TEST(DomKeys, OneTableOfEveryTranslation) {
  const struct {
    const char* key;
    const char* code;
    int location;
    unsigned mods;
    bool repeat;
    int program;  // the character code queued, -1 none
    PageKey page;
  } kCases[] = {
      {"Enter", "Enter", 0, 0, false, 13, PageKey::kProgram},
      {"Enter", "NumpadEnter", kNumpad, 0, false, 13, PageKey::kProgram},
      {"y", "KeyY", 0, 0, false, 'y', PageKey::kProgram},
      {"Y", "KeyY", 0, kShift, false, 'Y', PageKey::kProgram},
      // The case typed, whatever the modifiers say (Caps Lock, or Shift with it).
      {"y", "KeyY", 0, kShift, false, 'y', PageKey::kProgram},
      {"Y", "KeyY", 0, 0, false, 'Y', PageKey::kProgram},
      {"1", "Digit1", 0, 0, false, '1', PageKey::kProgram},
      {"5", "Numpad5", kNumpad, 0, false, '5', PageKey::kProgram},
      {"End", "Numpad1", kNumpad, 0, false, -1, PageKey::kNone},  // Num Lock off
      {" ", "Space", 0, 0, false, 32, PageKey::kProgram},
      {"Escape", "Escape", 0, 0, false, 27, PageKey::kProgram},
      {"Backspace", "Backspace", 0, 0, false, 8, PageKey::kProgram},
      {"Tab", "Tab", 0, 0, false, 9, PageKey::kProgram},
      // The layout's character, as typed. US: Shift+1 is "!".
      {"!", "Digit1", 0, kShift, false, '!', PageKey::kProgram},
      {"z", "KeyY", 0, 0, false, 'z', PageKey::kProgram},
      {"@", "KeyQ", 0, kCtrl | kAlt | kAltGr, false, '@', PageKey::kProgram},
      // Japanese (JIS): Shift+2 is '"', Shift+7 "'", the key right of 0 '-' and '='.
      {"\"", "Digit2", 0, kShift, false, '"', PageKey::kProgram},
      {"'", "Digit7", 0, kShift, false, '\'', PageKey::kProgram},
      {"-", "Minus", 0, 0, false, '-', PageKey::kProgram},
      {"=", "Minus", 0, kShift, false, '=', PageKey::kProgram},
      // French (AZERTY): the top row types digits with Shift; AltGr+0 is '@', as
      // Windows reports it (Ctrl+Alt) and as Linux does.
      {"&", "Digit1", 0, 0, false, '&', PageKey::kProgram},
      {"1", "Digit1", 0, kShift, false, '1', PageKey::kProgram},
      {"@", "Digit0", 0, kCtrl | kAlt | kAltGr, false, '@', PageKey::kProgram},
      {"@", "Digit0", 0, kAltGr, false, '@', PageKey::kProgram},
      // Held down: read once, and the browser must not scroll with the repeats.
      {" ", "Space", 0, 0, true, -1, PageKey::kProgram},
      {"y", "KeyY", 0, 0, true, -1, PageKey::kProgram},
      // The page's own keys.
      {"s", "KeyS", 0, kCtrl, false, -1, PageKey::kScreenshot},
      {"S", "KeyS", 0, kCtrl | kShift, false, -1, PageKey::kScreenshot},
      {"s", "KeyS", 0, kCtrl, true, -1, PageKey::kProgram},
      {"Enter", "Enter", 0, kAlt, false, -1, PageKey::kFullscreen},
      {"Pause", "Pause", 0, 0, false, -1, PageKey::kPause},
      {"Pause", "Pause", 0, 0, true, -1, PageKey::kProgram},
      {"F9", "F9", 0, 0, false, -1, PageKey::kPause},
      {"F10", "F10", 0, 0, false, -1, PageKey::kStep},
      {"F3", "F3", 0, 0, false, -1, PageKey::kSlower},
      {"F4", "F4", 0, 0, false, -1, PageKey::kFaster},
      {"F1", "F1", 0, 0, false, -1, PageKey::kHelp},
      {"PageDown", "PageDown", 0, 0, false, 13, PageKey::kProgram},
      {"ArrowRight", "ArrowRight", 0, 0, false, 13, PageKey::kProgram},
      {"PageUp", "PageUp", 0, 0, false, -1, PageKey::kNone},
      {"ArrowLeft", "ArrowLeft", 0, 0, false, -1, PageKey::kNone},
      // The browser's.
      {"F11", "F11", 0, 0, false, -1, PageKey::kNone},
      {"F12", "F12", 0, 0, false, -1, PageKey::kNone},
      {"F5", "F5", 0, 0, false, -1, PageKey::kNone},
      {"r", "KeyR", 0, kCtrl, false, -1, PageKey::kNone},
      {"s", "KeyS", 0, kCtrl | kAlt, false, -1, PageKey::kNone},
      {"c", "KeyC", 0, kMeta, false, -1, PageKey::kNone},
      {"ArrowUp", "ArrowUp", 0, 0, false, -1, PageKey::kNone},
      {"Shift", "ShiftLeft", 0, kShift, false, -1, PageKey::kNone},
      {"Dead", "BracketLeft", 0, 0, false, -1, PageKey::kNone},
      {"\xC3\xBC", "BracketLeft", 0, 0, false, -1, PageKey::kNone},  // ü
      {"", "", 0, 0, false, -1, PageKey::kNone},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << "key \"" << c.key << "\" mods " << c.mods << " repeat " << c.repeat);
    const rt::KeyEvent e = rt::key_event({c.key, c.code, c.location, c.mods, c.repeat});
    rt::KeyQueue q;
    rt::key_press(e, q);
    EXPECT_EQ(q.pop(), c.program);
    EXPECT_EQ(q.size(), 0);
    EXPECT_EQ(rt::page_key(e), c.page);
  }
}

// The names the page's script reads modifiers by: each one bit of its own, which the
// keys read as a modifier.
TEST(DomKeys, EveryNamedModifierIsABitTheKeysRead) {
  unsigned seen = 0;
  for (const rt::DomModName& m : rt::kDomModNames) {
    SCOPED_TRACE(std::string(m.name));
    EXPECT_EQ(m.bit & (m.bit - 1), 0u);
    EXPECT_EQ(seen & m.bit, 0u);
    seen |= m.bit;
    EXPECT_NE(rt::key_event({"a", "KeyA", 0, m.bit, false}).mods, 0);
  }
  EXPECT_EQ(seen, kShift | kCtrl | kAlt | kMeta | kAltGr);
}

}  // namespace
