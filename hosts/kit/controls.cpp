#include "hosts/kit/controls.h"

#include "runtime/pace.h"

namespace rt {

namespace {

// A program key: for the queue, read when the program reads; while paused it is
// kept, and acts when the lesson goes on, as if pressed then.
ControlOutcome to_program(const Controls& s, int code, bool press) {
  ControlOutcome o{s, code, press, Act::kNone};
  if (s.run == Run::kPaused && !s.kept) {
    o.next.kept = true;
    o.act = Act::kKeptNote;
  }
  return o;
}

ControlOutcome window_key(const Controls& s, WindowKey key) {
  ControlOutcome o{s, -1, false, Act::kNone};
  Controls& n = o.next;
  switch (key) {
    case WindowKey::kFullscreen:
      o.act = Act::kToggleFullscreen;
      break;
    case WindowKey::kLeaveFullscreen:
      o.act = Act::kLeaveFullscreen;
      break;
    case WindowKey::kScreenshot:
      o.act = Act::kSave;
      break;
    case WindowKey::kPause:
      // While a step runs the pause is still said: Pause ends it.
      // Keys kept stay kept until they have gone to the program.
      n.run = s.run == Run::kRunning ? Run::kPaused : Run::kRunning;
      o.act = n.run == Run::kPaused ? Act::kPause : Act::kResume;
      break;
    case WindowKey::kStep:
      if (s.run == Run::kPaused) n.run = Run::kStepping;
      break;
    case WindowKey::kSlower:
    case WindowKey::kFaster:
      n.pace = next_pace(s.pace, key == WindowKey::kSlower ? -1 : 1);
      o.act = Act::kPace;
      break;
    case WindowKey::kHelp:
      n.help = true;
      o.act = Act::kHelp;
      break;
    case WindowKey::kNone:
      break;
  }
  return o;
}

}  // namespace

ControlOutcome control(const Controls& s, const ControlEvent& e) {
  ControlOutcome o{s, -1, false, Act::kNone};
  switch (e.type) {
    case ControlEvent::kKey: {
      if (e.key.repeat) return o;  // a key held down is one press
      if (s.help) {
        o.next.help = false;
        o.act = Act::kHelpGone;
        return o;
      }
      const KeyAction a = key_action(e.key, e.fullscreen);
      if (a.code >= 0) return to_program(s, a.code, false);
      return window_key(s, a.window);
    }
    case ControlEvent::kPointer:
      if (e.press == Press::kHeld) return o;
      if (s.help) {
        // Closing the help counts for any press, wherever it is.
        o.next.help = false;
        o.act = Act::kHelpGone;
        return o;
      }
      if (e.press != Press::kOne) return o;
      return to_program(s, e.code, true);
    case ControlEvent::kFrame:
    case ControlEvent::kKeyWait:
      // The step is over at its picture, or where none can come without a key.
      if (s.run == Run::kStepping) o.next.run = Run::kPaused;
      return o;
    case ControlEvent::kHide:
      o.next.hidden = true;
      return o;
    case ControlEvent::kShow:
      o.next.hidden = false;
      return o;
    case ControlEvent::kKeptGiven:
      // The pause, if it is still said, goes back to its own note.
      if (!s.kept) return o;
      o.next.kept = false;
      if (pause_said(s)) o.act = Act::kPause;
      return o;
    case ControlEvent::kPaceChosen:
      if (!known_pace(e.pace)) return o;
      o.next.pace = e.pace;
      o.act = Act::kPace;
      return o;
  }
  return o;
}

ControlEvent key_event_of(const KeyEvent& key, bool fullscreen) {
  ControlEvent e;
  e.key = key;
  e.fullscreen = fullscreen;
  return e;
}

ControlEvent pointer_event_of(Press press, uint8_t code) {
  ControlEvent e;
  e.type = ControlEvent::kPointer;
  e.press = press;
  e.code = code;
  return e;
}

ControlEvent event_of(ControlEvent::Type type) {
  ControlEvent e;
  e.type = type;
  return e;
}

ControlEvent pace_event_of(double pace) {
  ControlEvent e;
  e.type = ControlEvent::kPaceChosen;
  e.pace = pace;
  return e;
}

}  // namespace rt
