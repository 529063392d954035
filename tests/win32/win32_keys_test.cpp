// Win32 keystrokes through the key rules: what the program reads of each.
#include "hosts/win32/win32_keys.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

using rt::WindowKey;

// Every input of a keystroke is set by hand and none is derived from another, so a row has to give
// a combination that belongs together. Shift+y needs both rt::kModShift and 'Y', while Caps Lock y
// has 'Y' with mods 0. With typed left at 0 the key has typed nothing, as for the dead key and the
// function keys.
rt::Keystroke stroke(unsigned vk, uint32_t flags = 0, uint8_t mods = 0, unsigned typed = 0) {
  rt::Keystroke k;
  k.vk = vk;
  // With the count or-ed in, the flags are nonzero even for a plain key, so the rules under test
  // have to look at single bits and cannot compare the whole word with 0.
  k.flags = flags | 1;  // a repeat count of 1, as Windows gives
  k.mods = mods;
  k.typed = typed;
  return k;
}

// Many rows come in pairs that differ in one input, and each pair pins a rule. VK_NEXT gives 13
// with the extended flag and -1 without it; '@' typed with Ctrl and Alt down is read, but '1'
// typed with Alt alone is not. When a rule changes, look for the partner row as well.
TEST(Win32Keys, WhatTheProgramReadsOfEachKeystroke) {
  const struct {
    const char* what;
    rt::Keystroke k;
    // An int, so that -1 can stand for "the program reads nothing" beside the character codes. It
    // need not equal what was typed: Right and Page Down type nothing and still give 13.
    int code;
    // No row expects both a code and a window action: Alt+Enter carries a typed '\r', yet its code
    // is -1 because the window takes the key.
    WindowKey window;
  } kCases[] = {
      {"Return", stroke(VK_RETURN, 0, 0, '\r'), 13, WindowKey::kNone},
      {"keypad Enter (extended Return)", stroke(VK_RETURN, rt::kKeyExtended, 0, '\r'), 13,
       WindowKey::kNone},
      {"Space", stroke(VK_SPACE, 0, 0, ' '), 32, WindowKey::kNone},
      {"Backspace", stroke(VK_BACK, 0, 0, '\b'), 8, WindowKey::kNone},
      {"Tab", stroke(VK_TAB, 0, 0, '\t'), 9, WindowKey::kNone},
      {"Esc", stroke(VK_ESCAPE, 0, 0, 0x1B), 27, WindowKey::kNone},
      // US: the character typed, Shift and Caps Lock applied.
      {"a", stroke('A', 0, 0, 'a'), 'a', WindowKey::kNone},
      {"Shift+y", stroke('Y', 0, rt::kModShift, 'Y'), 'Y', WindowKey::kNone},
      {"Caps Lock y", stroke('Y', 0, 0, 'Y'), 'Y', WindowKey::kNone},
      {"5", stroke('5', 0, 0, '5'), '5', WindowKey::kNone},
      {"Shift+1 is !", stroke('1', 0, rt::kModShift, '!'), '!', WindowKey::kNone},
      {"Shift+9 is (", stroke('9', 0, rt::kModShift, '('), '(', WindowKey::kNone},
      {"keypad 9, Num Lock on", stroke(VK_NUMPAD9, 0, 0, '9'), '9', WindowKey::kNone},
      {"keypad 1, Num Lock off, is End", stroke(VK_END), -1, WindowKey::kNone},
      {"keypad +", stroke(VK_ADD, 0, 0, '+'), '+', WindowKey::kNone},
      {"keypad / (extended)", stroke(VK_DIVIDE, rt::kKeyExtended, 0, '/'), '/', WindowKey::kNone},
      {"Ctrl+Alt+q types nothing", stroke('Q', rt::kKeyAltDown, rt::kModCtrl | rt::kModAlt), -1,
       WindowKey::kNone},
      // Japanese (JIS).
      {"JIS Shift+2", stroke('2', 0, rt::kModShift, '"'), '"', WindowKey::kNone},
      {"JIS Shift+7", stroke('7', 0, rt::kModShift, '\''), '\'', WindowKey::kNone},
      {"JIS right of 0", stroke(VK_OEM_MINUS, 0, 0, '-'), '-', WindowKey::kNone},
      {"JIS Shift+right of 0", stroke(VK_OEM_MINUS, 0, rt::kModShift, '='), '=', WindowKey::kNone},
      {"JIS ^", stroke(VK_OEM_7, 0, 0, '^'), '^', WindowKey::kNone},
      // French (AZERTY): the top row's digits need Shift; AltGr is Ctrl+Alt.
      {"AZERTY &", stroke('1', 0, 0, '&'), '&', WindowKey::kNone},
      {"AZERTY Shift+&", stroke('1', 0, rt::kModShift, '1'), '1', WindowKey::kNone},
      {"AZERTY AltGr+0", stroke('0', rt::kKeyAltDown, rt::kModCtrl | rt::kModAlt, '@'), '@',
       WindowKey::kNone},
      {"AZERTY ^, a dead key", stroke(VK_OEM_6), -1, WindowKey::kNone},
      {"a letter with an accent", stroke('2', 0, 0, 0xE9), -1, WindowKey::kNone},
      {"a held key repeating", stroke('A', rt::kKeyWasDown, 0, 'a'), -1, WindowKey::kNone},
      {"Return repeating", stroke(VK_RETURN, rt::kKeyWasDown, 0, '\r'), -1, WindowKey::kNone},
      {"Ctrl+c", stroke('C', 0, rt::kModCtrl, 0x03), -1, WindowKey::kNone},
      {"Alt+1", stroke('1', rt::kKeyAltDown, rt::kModAlt, '1'), -1, WindowKey::kNone},
      {"Alt+F4", stroke(VK_F4, rt::kKeyAltDown, rt::kModAlt), -1, WindowKey::kNone},
      {"F1", stroke(VK_F1), -1, WindowKey::kHelp},
      {"F3", stroke(VK_F3), -1, WindowKey::kSlower},
      {"F4", stroke(VK_F4), -1, WindowKey::kFaster},
      {"F9", stroke(VK_F9), -1, WindowKey::kPause},
      {"F10", stroke(VK_F10), -1, WindowKey::kStep},
      {"Left", stroke(VK_LEFT, rt::kKeyExtended), -1, WindowKey::kNone},
      {"Page Up", stroke(VK_PRIOR, rt::kKeyExtended), -1, WindowKey::kNone},
      {"Right", stroke(VK_RIGHT, rt::kKeyExtended), 13, WindowKey::kNone},
      {"Page Down", stroke(VK_NEXT, rt::kKeyExtended), 13, WindowKey::kNone},
      {"keypad 3 without Num Lock", stroke(VK_NEXT), -1, WindowKey::kNone},
      {"keypad 6 without Num Lock", stroke(VK_RIGHT), -1, WindowKey::kNone},
      {"Ctrl+S", stroke('S', 0, rt::kModCtrl, 0x13), -1, WindowKey::kScreenshot},
      {"Shift alone", stroke(VK_SHIFT, 0, rt::kModShift), -1, WindowKey::kNone},
      {"F11", stroke(VK_F11), -1, WindowKey::kFullscreen},
      {"Alt+Enter", stroke(VK_RETURN, rt::kKeyAltDown, rt::kModAlt, '\r'), -1,
       WindowKey::kFullscreen},
      {"Alt+Enter repeating", stroke(VK_RETURN, rt::kKeyAltDown | rt::kKeyWasDown, rt::kModAlt), -1,
       WindowKey::kNone},
      {"F12", stroke(VK_F12), -1, WindowKey::kScreenshot},
      {"Pause", stroke(VK_PAUSE), -1, WindowKey::kPause},
  };
  for (const auto& c : kCases) {
    // Names the row in a failure message, since all rows share the same two checks.
    SCOPED_TRACE(c.what);
    // The same two stages for every row: key_event turns the raw stroke into an event, and
    // key_action decides from that event alone.
    const rt::KeyAction a = rt::key_action(rt::key_event(c.k));
    // EXPECT rather than ASSERT, so that one wrong row does not hide the results of the rows after
    // it.
    EXPECT_EQ(a.code, c.code);
    EXPECT_EQ(a.window, c.window);
  }
}

// Return and keypad Enter both end as code 13 in the table above, so a lost keypad mark would go
// unnoticed there. This test looks at the event between the two stages instead.
TEST(Win32Keys, KeypadEnterIsMarkedAsTheKeypads) {
  // For Return the extended flag means the keypad's key. For Right and Page Down in the table it
  // is the other way round: the strokes without it are the keypad's.
  EXPECT_TRUE(rt::key_event(stroke(VK_RETURN, rt::kKeyExtended)).keypad);
  EXPECT_FALSE(rt::key_event(stroke(VK_RETURN)).keypad);
}

}  // namespace
