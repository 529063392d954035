// What the runtime needs from the machine it runs on, and what a host may rely on.
// Each host lives in a folder of its own under hosts/ and includes this header, the
// key rules (runtime/key_rules.h) and the screen, never the runtime's own state.
// What the hosts share is written once in hosts/kit/: the scaling into a window,
// the window's notes, and WindowHost, the window keys and the pause of a window.
//
// The contract:
// - Frames. present() shows the palette screen as it stands. The runtime calls it
//   at the nominal time of a finished change of the picture (the program has gone
//   on to wait or to count: never between the removal of a figure and its new
//   drawing), and once a 60 Hz frame while a program keeps drawing. The first call
//   brings the program's first picture: a host may keep its window hidden until
//   then. A host may keep the frame and redraw it whenever its window needs it
//   (exposed, resized, fullscreen).
// - Keys. poll() hands the keys pressed since the last call to the queue, through
//   the key rules: one read per physical press, repeats dropped, keys with Ctrl,
//   Alt or the GUI key and the window keys belong to the host. A character key
//   gives the character it types on the user's layout (Shift, Caps Lock and AltGr
//   applied, with no input method composing); a key that types nothing gives
//   nothing. A host acts on the window keys itself (fullscreen and Esc out of it,
//   screenshot, pause and its step, the pace, the help) and never queues them;
//   Page Down, the right arrow and one deliberate click or tap on the picture give
//   Enter, a click as KeyQueue::push_press (Enter only where the program reads
//   keys). While the help is shown, the next press or click only closes it.
// - Time. now_ns() is a monotonic clock. wait_until_ns() sleeps until that time,
//   and ends at once when a key, a window event or a signal arrives. The runtime
//   sleeps only until its next present or key read, or in a key wait until a key
//   comes (at most a quarter of a second, for a host whose wait a signal cannot
//   end).
// - Pause. While paused, a host stands still inside poll(): the program and its
//   pass clock do not move, the window keeps answering (redraws, fullscreen,
//   screenshots), the program's keys are kept (not in its queue) to act when the
//   lesson goes on, read by the first read after the resume or the step's start as
//   keys pressed then (hosts/kit/control_driver.h), and quit or a signal still
//   ends the wait, poll() then returning false.
//   Pause stops time: the host tells how long it stood still (take_still_ns()) and
//   the nominal clock moves on by that much, so the lesson resumes exactly where it
//   stood. A host may step while paused: run on to the next present that changes
//   the frame, show it and stand still again (a present may then stand still as
//   poll() does), or stand still again at a key wait with no key
//   (KeyQueue::key_wait()).
// - Pace. pace() is how fast the nominal clock runs (0.25 to 2): one pass is worth
//   one microsecond divided by it. A change takes effect from the pass the program
//   stands at, the nominal clock continuous; the frames stay the same.
// - Quit. poll() returns false once the user has asked to end the program (the
//   window closed) or quit_signalled() holds; END follows at the next pass.
// - Faults. A host throws StartupError from open() when it cannot show anything,
//   and HostLost when its display fails while the program runs
//   (runtime/host_errors.h). show_fatal() shows the program's fatal message in the
//   host's error box, and show_startup_failure() a start-up failure (a font that
//   cannot be read, a display that cannot be drawn on) in a box on whatever display
//   there is (a program started from a menu has no terminal); the start-up writes
//   both to stderr as well.
// - Passes. The pass count (pass_count(), runtime/pass_clock.h) is the program's
//   behaviour: each key is stamped with the pass at which poll() handed it over,
//   and the program's frames depend on those passes alone. A host reads the count,
//   never sets it; a host that must hand input over at given passes names the next
//   one (next_input_pass()) and is polled there.
// - Texts. text_drawn() tells which text the program has just drawn (or removed),
//   before the frame that shows it, for a host that also says it in words (a screen
//   reader's live region); a host that shows only pixels ignores it. A cleared
//   screen removes every text, and a drawing over a text removes it, with no call:
//   a host that keeps the texts forgets those whose cells the next frame shows
//   black (as the page does).
// - What every host keeps true: the same keys at the same passes give the same
//   frames; every printable ASCII code the user types (0x21-0x7E), and 13, 8, 9, 27
//   and 32, reaches the program through the key rules, and a host keeps for itself
//   only the window keys and the keys with Ctrl, Alt or the GUI key. A host without
//   a window derives from Host itself (WindowHost is a window's) and leaves pace()
//   and take_still_ns() as they are when it has no pause. docs/architecture.md
//   tells more.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/host_errors.h"
#include "runtime/keys.h"
#include "runtime/screen.h"

namespace rt {

class Host {
 public:
  virtual ~Host() = default;

  // Opens the display with its title; throws StartupError when it cannot.
  virtual void open(const std::string& title_utf8) = 0;
  virtual void present(const Screen& screen) = 0;
  // Hands the keys pressed since the last call to the queue. Returns false once the
  // user has asked to end the program.
  virtual bool poll(KeyQueue& keys) = 0;
  virtual int64_t now_ns() = 0;
  // Sleeps until t_ns, or less when a user event (a key, the window) arrives first.
  virtual void wait_until_ns(int64_t t_ns) = 0;
  // The fatal-error box; the text is also written to stderr by the caller.
  virtual void show_fatal(const std::string& caption_utf8, const std::string& text_utf8) = 0;
  // A start-up failure in a box, until the user closes it; nothing where there is no
  // display to show it on. Called whether open() has run or not.
  virtual void show_startup_failure(const std::string& /*caption_utf8*/,
                                    const std::string& /*text_utf8*/) {}
  // A text drawn on the screen, in the program's Shift-JIS, its first cell's top-left
  // corner at (x, y) in pixels, in palette colour `colour` (0: the text removed). A
  // cleared screen removes every text without a call.
  virtual void text_drawn(std::string_view /*sjis*/, int /*x*/, int /*y*/, uint8_t /*colour*/) {}
  // The pace asked for (one of kPaces, runtime/pace.h); read after every poll().
  virtual double pace() const { return 1; }
  // The host's time spent standing still since the last call (paused, a hidden
  // page), which is no time of the program's; read after every poll() and present().
  virtual int64_t take_still_ns() { return 0; }
  // A host that hands over input at given passes (a lesson played from its log)
  // names the next such pass; the clock polls it at exactly that pass, so a key
  // enters the queue where it entered when it was recorded. Others have none.
  static constexpr uint64_t kNoInput = UINT64_MAX;
  virtual uint64_t next_input_pass() const { return kNoInput; }
  // Something a person must know while the lesson runs (a lesson played from
  // another version's log), in the user's language: said on the display for a
  // while, and on stderr, by a host that has them.
  virtual void tell(const std::string& /*utf8*/) {}
};

// A signal asked the program to end (SIGINT, SIGTERM, SIGHUP): a paused host or a
// host's own wait loop must stop waiting.
bool quit_signalled();

// Where the program stands, for a fault handler that cannot call into the runtime:
// its source file name (nullptr before the module block) and the current line.
// Reads two plain values; safe from a signal handler.
struct ProgramPosition {
  const char* source_name;
  int32_t line;
};
ProgramPosition program_position();

}  // namespace rt
