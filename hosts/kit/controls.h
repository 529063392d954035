// The controls around the demonstration, alike on every window and the page: the
// pause and its step, the help, the pace, fullscreen and the saved picture, and
// which presses reach the program. A pure function of the state and one event;
// the kit's one driver (control_driver.h) does what the outcome asks for every
// host, and stands still while the state says so.
#pragma once

#include <cstdint>

#include "runtime/key_rules.h"

namespace rt {

enum class Run : uint8_t {
  kRunning,
  kPaused,
  kStepping,  // left the pause for one step: paused again at the next picture
};

struct Controls {
  Run run = Run::kRunning;
  bool hidden = false;  // the page is hidden: it stands still, with nothing to say
  bool help = false;    // the window keys shown over the picture
  // Program keys pressed while paused, kept for the lesson: true until they have
  // gone to the program (kKeptGiven), after the resume or in the step.
  bool kept = false;
  double pace = 1;  // one of kPaces
};

// The program and its clock stand still.
inline bool stands_still(const Controls& c) {
  return c.run == Run::kPaused || c.hidden;
}
// The pause is said (title and note): paused, or stepping on from it.
inline bool pause_said(const Controls& c) {
  return c.run != Run::kRunning;
}

// What a press of the pointer was, as its host tells it apart.
enum class Press : uint8_t {
  kOne,     // one deliberate press of the main button or one finger on the picture
  kFocus,   // the press that gave the window or the page the focus
  kMulti,   // a second finger: a pinch, any touch of more than one
  kSwipe,   // moved too far between down and up
  kLong,    // a finger held down longer than a tap
  kDouble,  // the second press of a double click or a double tap
  kHeld,    // the same press again while still held (an on-screen key's repeats)
  kOff,     // beside the picture: a bar, a control
};

struct ControlEvent {
  enum Type : uint8_t {
    kKey,         // a key of the keyboard, or an on-screen key
    kPointer,     // a press of the pointer, of kind `press`
    kFrame,       // a picture that changed was shown
    kKeyWait,     // the program waits for a key and none is there
    kHide,        // the page was hidden
    kShow,        // the page is seen again
    kKeptGiven,   // the keys kept in the pause went to the program
    kPaceChosen,  // a pace chosen as such (the page's selector): `pace`
  };
  Type type = kKey;
  KeyEvent key;               // kKey
  bool fullscreen = false;    // kKey: the window is in fullscreen now
  Press press = Press::kOne;  // kPointer
  double pace = 1;            // kPaceChosen
  uint8_t code = 13;          // kPointer: what the press gives (an on-screen key's own)
};

// What the host does besides passing a key on.
enum class Act : uint8_t {
  kNone,
  kToggleFullscreen,
  kLeaveFullscreen,
  kSave,
  kPace,      // the pace changed: say it for a moment
  kHelp,      // show the window keys
  kHelpGone,  // the press that took the help away does nothing else
  kPause,     // say the pause: the title, the note
  kResume,    // the pause is over: its title and note go
  kKeptNote,  // the pause's note says a key is kept
};

struct ControlOutcome {
  Controls next;
  int code = -1;       // a key for the program's queue (-1: none)
  bool press = false;  // the code is a pointer press (KeyQueue::push_press)
  Act act = Act::kNone;
};

ControlOutcome control(const Controls& s, const ControlEvent& e);

// A host's event of its own as the model's.
ControlEvent key_event_of(const KeyEvent& key, bool fullscreen);
ControlEvent pointer_event_of(Press press, uint8_t code = 13);
ControlEvent event_of(ControlEvent::Type type);
ControlEvent pace_event_of(double pace);

}  // namespace rt
