// Which key presses the program reads, which belong to the window, and the
// keyboard buffer.
#include "runtime/key_rules.h"

#include <gtest/gtest.h>

#include "runtime/keys.h"

namespace {

using rt::KeyName;
using rt::WindowKey;

rt::KeyEvent ch(uint8_t c, uint8_t mods = 0, bool keypad = false) {
  rt::KeyEvent e;
  e.name = KeyName::kCharacter;
  e.ch = c;
  e.mods = mods;
  e.keypad = keypad;
  return e;
}
rt::KeyEvent named(KeyName n, uint8_t mods = 0, bool keypad = false) {
  rt::KeyEvent e;
  e.name = n;
  e.mods = mods;
  e.keypad = keypad;
  return e;
}
rt::KeyEvent repeated(rt::KeyEvent e) {
  e.repeat = true;
  return e;
}

TEST(KeyRules, OneTableOfEveryRule) {
  const struct {
    const char* what;
    rt::KeyEvent e;
    int code;
    WindowKey window;
    bool fullscreen = false;  // the window is in fullscreen
  } kCases[] = {
      {"Enter", named(KeyName::kEnter), 13, WindowKey::kNone},
      {"keypad Enter", named(KeyName::kEnter, 0, true), 13, WindowKey::kNone},
      // The character as typed: Shift and Caps Lock have had their say.
      {"a", ch('a'), 'a', WindowKey::kNone},
      {"Y typed with Shift", ch('Y', rt::kModShift), 'Y', WindowKey::kNone},
      {"y typed with Shift and Caps Lock", ch('y', rt::kModShift), 'y', WindowKey::kNone},
      {"1", ch('1'), '1', WindowKey::kNone},
      {"! typed with Shift", ch('!', rt::kModShift), '!', WindowKey::kNone},
      {"keypad 9", ch('9', 0, true), '9', WindowKey::kNone},
      {"keypad +", ch('+', 0, true), '+', WindowKey::kNone},
      {"DEL is no character", ch(0x7F), -1, WindowKey::kNone},
      {"e with an accent is no character", ch(0xE9), -1, WindowKey::kNone},
      {"Space", named(KeyName::kSpace), 32, WindowKey::kNone},
      {"Backspace", named(KeyName::kBackspace), 8, WindowKey::kNone},
      {"Tab", named(KeyName::kTab), 9, WindowKey::kNone},
      {"Esc", named(KeyName::kEscape), 27, WindowKey::kNone},
      {"-", ch('-'), '-', WindowKey::kNone},
      {"other key", named(KeyName::kOther), -1, WindowKey::kNone},
      {"Ctrl+c", ch('c', rt::kModCtrl), -1, WindowKey::kNone},
      {"Alt+1", ch('1', rt::kModAlt), -1, WindowKey::kNone},
      {"GUI+y", ch('y', rt::kModGui), -1, WindowKey::kNone},
      {"Ctrl+Space", named(KeyName::kSpace, rt::kModCtrl), -1, WindowKey::kNone},
      {"Ctrl+Alt+q, no AltGr", ch('q', rt::kModCtrl | rt::kModAlt), -1, WindowKey::kNone},
      // AltGr types the layout's character; a system may call it Ctrl+Alt, or right Alt.
      {"@ typed with AltGr as Ctrl+Alt", ch('@', rt::kModCtrl | rt::kModAlt | rt::kModAltGr), '@',
       WindowKey::kNone},
      {"@ typed with AltGr as Alt", ch('@', rt::kModAlt | rt::kModAltGr), '@', WindowKey::kNone},
      {"AltGr and GUI", ch('@', rt::kModGui | rt::kModAltGr), -1, WindowKey::kNone},
      {"AltGr+Space", named(KeyName::kSpace, rt::kModAlt | rt::kModAltGr), -1, WindowKey::kNone},
      {"repeat of a", repeated(ch('a')), -1, WindowKey::kNone},
      {"repeat of Enter", repeated(named(KeyName::kEnter)), -1, WindowKey::kNone},
      {"F11", named(KeyName::kF11), -1, WindowKey::kFullscreen},
      {"Alt+Enter", named(KeyName::kEnter, rt::kModAlt), -1, WindowKey::kFullscreen},
      {"Alt+keypad Enter", named(KeyName::kEnter, rt::kModAlt, true), -1, WindowKey::kFullscreen},
      {"F12", named(KeyName::kF12), -1, WindowKey::kScreenshot},
      {"Pause", named(KeyName::kPause), -1, WindowKey::kPause},
      {"Esc in fullscreen", named(KeyName::kEscape), -1, WindowKey::kLeaveFullscreen, true},
      {"Enter in fullscreen", named(KeyName::kEnter), 13, WindowKey::kNone, true},
      {"Ctrl+s", ch('s', rt::kModCtrl), -1, WindowKey::kScreenshot},
      {"Ctrl+S", ch('S', rt::kModCtrl | rt::kModShift), -1, WindowKey::kScreenshot},
      {"Ctrl+Alt+s", ch('s', rt::kModCtrl | rt::kModAlt), -1, WindowKey::kNone},
      {"s typed with AltGr", ch('s', rt::kModCtrl | rt::kModAlt | rt::kModAltGr), 's',
       WindowKey::kNone},
      {"F9", named(KeyName::kF9), -1, WindowKey::kPause},
      {"F10", named(KeyName::kF10), -1, WindowKey::kStep},
      {"F3", named(KeyName::kF3), -1, WindowKey::kSlower},
      {"F4", named(KeyName::kF4), -1, WindowKey::kFaster},
      {"F1", named(KeyName::kF1), -1, WindowKey::kHelp},
      // Alt+F4 closes the window: the system's, not the pace's.
      {"Alt+F4", named(KeyName::kF4, rt::kModAlt), -1, WindowKey::kNone},
      {"Ctrl+F10", named(KeyName::kF10, rt::kModCtrl), -1, WindowKey::kNone},
      {"Shift+F1", named(KeyName::kF1, rt::kModShift), -1, WindowKey::kHelp},
      // A presenter remote and the mouse go on as Enter does; back goes nowhere.
      {"Page Down", named(KeyName::kPageDown), 13, WindowKey::kNone},
      {"right arrow", named(KeyName::kRight), 13, WindowKey::kNone},
      {"click", named(KeyName::kClick), 13, WindowKey::kNone},
      {"Page Up", named(KeyName::kPageUp), -1, WindowKey::kNone},
      {"left arrow", named(KeyName::kLeft), -1, WindowKey::kNone},
      {"repeat of Page Down", repeated(named(KeyName::kPageDown)), -1, WindowKey::kNone},
      {"repeat of F10", repeated(named(KeyName::kF10)), -1, WindowKey::kNone},
      {"repeat of F11", repeated(named(KeyName::kF11)), -1, WindowKey::kNone},
      {"repeat of Pause", repeated(named(KeyName::kPause)), -1, WindowKey::kNone},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const rt::KeyAction a = rt::key_action(c.e, c.fullscreen);
    EXPECT_EQ(a.code, c.code);
    EXPECT_EQ(a.window, c.window);
    rt::KeyQueue q;
    EXPECT_EQ(rt::key_press(c.e, q, c.fullscreen), c.window);
    EXPECT_EQ(q.pop(), c.code);  // what the program reads, -1 for nothing
  }
}

// A host whose keys come as codes (a script) gives each code through the rules.
TEST(KeyRules, TheKeyOfACodeGivesThatCode) {
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    const bool given = c == 13 || c == 8 || c == 9 || c == 27 || c == 32 || (c > 32 && c < 127);
    const rt::KeyAction a = rt::key_action(rt::key_of_code(static_cast<uint8_t>(c)));
    EXPECT_EQ(a.code, given ? c : -1);
    EXPECT_EQ(a.window, WindowKey::kNone);
  }
}

TEST(KeyQueue, HoldsFifteenOldestFirstAndDropsWhenFull) {
  rt::KeyQueue q;
  EXPECT_EQ(q.pop(), -1);
  for (int i = 0; i < 15; ++i)
    EXPECT_TRUE(q.push(static_cast<uint8_t>('a' + i)));
  EXPECT_FALSE(q.push('z'));
  EXPECT_EQ(q.size(), 15);
  EXPECT_EQ(q.pop(), 'a');
  EXPECT_TRUE(q.push('!'));  // room again; it goes last
  for (int i = 1; i < 15; ++i)
    EXPECT_EQ(q.pop(), 'a' + i);
  EXPECT_EQ(q.pop(), '!');
  EXPECT_EQ(q.pop(), -1);
}

}  // namespace

// A click or tap is Enter where the program is reading keys: at a key wait, and at
// the measurement's read once a step; a press made in the introduction's growth,
// which reads no key for four seconds, or read long after it came, is dropped
// wherever it stands in the queue, and the keys around it stay in order.
TEST(KeyQueue, APressCountsByItsOwnAgeWhereTheProgramReadsKeys) {
  const struct {
    const char* what;
    uint64_t pushed;  // passes after the read before
    uint64_t read;    // passes after the press
    int key;          // what the read gives
  } kCases[] = {
      {"a key wait's next read", 0, 5, 13},
      {"the measurement's next step", 400'000, 600'600, 13},
      {"at the limit", 0, rt::KeyQueue::kReadingPasses, 13},
      {"read too long after", 0, 4'000'900, -1},
      {"made in the growth, read soon after", 3'000'000, 100, -1},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    rt::KeyQueue q;
    EXPECT_EQ(q.read(1000), -1);
    q.set_pass(1000 + c.pushed);
    EXPECT_TRUE(q.push_press());
    EXPECT_EQ(q.at(0), (rt::KeyEntry{1000 + c.pushed, 13, true}));
    EXPECT_EQ(q.read(1000 + c.pushed + c.read), c.key);
    EXPECT_EQ(q.size(), 0);
  }
  rt::KeyQueue q;
  q.read(10);
  q.set_pass(10);
  q.push_press();
  q.push('y');
  EXPECT_EQ(q.read(10 + 4'000'000), 'y');  // the press dropped, the key read
  q.set_pass(10 + 4'000'000);
  q.push('a');
  q.push_press();
  EXPECT_EQ(q.read(10 + 4'000'010), 'a');
  EXPECT_EQ(q.read(10 + 4'000'020), 13);
  // A key typed in the growth, then a click: the key answers, the click is gone
  // though it stood behind the key.
  q.set_pass(10 + 6'100'000);
  q.push('n');
  q.push_press();
  EXPECT_EQ(q.read(10 + 8'000'000), 'n');
  EXPECT_EQ(q.read(10 + 8'000'005), -1);
}

// While a lesson plays from its log, the host's keys and presses are dropped and
// the log's go in, each with its own pass.
TEST(KeyQueue, AQueueClosedToTheHostTakesOnlyTheLogsKeys) {
  rt::KeyQueue q;
  std::vector<rt::KeyEntry> seen;
  q.on_put = [&](const rt::KeyEntry& e) { seen.push_back(e); };
  q.close_to_host(true);
  q.set_pass(50);
  EXPECT_FALSE(q.push('x'));
  EXPECT_FALSE(q.push_press());
  EXPECT_TRUE(q.feed({40, '1', false}));
  q.clear();  // the start-up's: the observer and the closing stay
  EXPECT_TRUE(q.closed_to_host());
  EXPECT_TRUE(q.feed({60, 13, true}));
  EXPECT_EQ(seen, (std::vector<rt::KeyEntry>{{40, '1', false}, {60, 13, true}}));
}

// A key wait is a read again right after one that found nothing: a step that
// reaches it with no key stops there.
TEST(KeyQueue, AKeyWaitIsARepeatedReadThatFindsNothing) {
  rt::KeyQueue q;
  q.begin_read(100);
  EXPECT_FALSE(q.key_wait());  // the first read may find a key
  EXPECT_EQ(q.read(100), -1);
  EXPECT_FALSE(q.key_wait());  // between reads: counting a delay, drawing
  q.begin_read(105);
  EXPECT_TRUE(q.key_wait());
  q.push('x');
  EXPECT_FALSE(q.key_wait());  // a key is there to read
  EXPECT_EQ(q.read(105), 'x');
  q.begin_read(1'000'000);
  EXPECT_FALSE(q.key_wait());  // the measurement's read, a step later
}
