// The controls around the demonstration, one pure function: its whole table of
// states and events, and what a pointer's gestures give the program.
#include "hosts/kit/controls.h"

#include <gtest/gtest.h>

#include <vector>

#include "hosts/kit/press_gesture.h"

namespace {

using rt::Act;
using rt::ControlEvent;
using rt::Controls;
using rt::KeyName;
using rt::Press;
using rt::Run;

// Goes through key_event_of, so the rows test the mapping from key to event as well as the control
// function. The defaults describe a plain first press in a window. `fullscreen` is passed beside
// the key event because one key can mean two things: Escape gives kLeaveFullscreen with it and
// code 27 to the program without it.
ControlEvent key(KeyName n, uint8_t mods = 0, bool repeat = false, bool fullscreen = false) {
  rt::KeyEvent e;
  e.name = n;
  e.mods = mods;
  e.repeat = repeat;
  return rt::key_event_of(e, fullscreen);
}
// A typed character needs kCharacter as its name and the character itself in `ch`. The modifiers
// decide who gets it: plain 'y' reaches the program as its code, while 's' with kModCtrl becomes
// kSave and sends nothing.
ControlEvent chr(uint8_t c, uint8_t mods = 0) {
  rt::KeyEvent e;
  e.name = KeyName::kCharacter;
  e.ch = c;
  e.mods = mods;
  return rt::key_event_of(e, false);
}

// Sets the run state and the three flags but leaves `pace` at its default, so two states built
// here differ only in what the call names. The flags are positional, in the order help, kept,
// hidden: state(Run::kPaused, false, true) is a pause with keys kept.
Controls state(Run run, bool help = false, bool kept = false, bool hidden = false) {
  Controls c;
  c.run = run;
  c.help = help;
  c.kept = kept;
  c.hidden = hidden;
  return c;
}

TEST(Controls, TheWholeTableOfStatesAndEvents) {
  // These serve both as starting states and as expected results, so a row such as "F9 pauses"
  // reads running to paused. `kept` is short for paused with keys kept; the stepping and running
  // forms have names of their own, because the kept flag outlives a change of run state.
  const Controls running = state(Run::kRunning), paused = state(Run::kPaused),
                 stepping = state(Run::kStepping), kept = state(Run::kPaused, false, true),
                 help = state(Run::kRunning, true), paused_help = state(Run::kPaused, true),
                 hidden = state(Run::kRunning, false, false, true),
                 paused_hidden = state(Run::kPaused, false, false, true),
                 stepping_kept = state(Run::kStepping, false, true),
                 running_kept = state(Run::kRunning, false, true),
                 stepping_help = state(Run::kStepping, true);
  // `click` names no code, and its rows expect 13, so they also hold pointer_event_of to Enter as
  // its default. The last three are events that come from no key or pointer.
  const ControlEvent enter = key(KeyName::kEnter), f9 = key(KeyName::kF9),
                     pause = key(KeyName::kPause), f10 = key(KeyName::kF10),
                     click = rt::pointer_event_of(Press::kOne),
                     frame = rt::event_of(ControlEvent::kFrame),
                     wait = rt::event_of(ControlEvent::kKeyWait),
                     given = rt::event_of(ControlEvent::kKeptGiven);
  // One row is one call: a state and an event in, then the complete outcome expected. Each starts
  // from its own `from`, so rows can be added or reordered without touching the others.
  const struct {
    const char* what;
    Controls from;
    ControlEvent e;
    // The whole next state, so a row also fails when the event changes a field it should have left
    // alone.
    Controls to;
    // The character code handed to the program, or -1 for none. A key pressed during a pause still
    // has its code here: Enter while paused gives 13, and the pause shows only in `kept` turning
    // true.
    int code;
    // True only where a pointer press yields a code, which tells a click's 13 from the Enter key's
    // 13. A click that merely takes the help away has false.
    bool press;
    // What the outcome asks for besides the new state. kKeptNote comes with the first key kept in
    // a pause, when `kept` turns from false to true; a second key finds it true already and gives
    // kNone.
    Act act;
  } kCases[] = {
      // The program's keys, at once while running, kept in the queue while paused.
      {"Enter, running", running, enter, running, 13, false, Act::kNone},
      {"y, running", running, chr('y'), running, 'y', false, Act::kNone},
      {"Enter held: its repeats", running, key(KeyName::kEnter, 0, true), running, -1, false,
       Act::kNone},
      {"Enter, paused: kept, and said", paused, enter, kept, 13, false, Act::kKeptNote},
      {"a second key, paused", kept, chr('1'), kept, '1', false, Act::kNone},
      {"Enter, stepping: the program runs", stepping, enter, stepping, 13, false, Act::kNone},
      {"Enter, hidden page", hidden, enter, hidden, 13, false, Act::kNone},
      {"Ctrl+c: the window's, does nothing", running, chr('c', rt::kModCtrl), running, -1, false,
       Act::kNone},
      // The pointer: one press is Enter where the program reads keys (KeyQueue).
      {"a click, running", running, click, running, 13, true, Act::kNone},
      {"a click, paused: kept", paused, click, kept, 13, true, Act::kKeptNote},
      {"a focus press", running, rt::pointer_event_of(Press::kFocus), running, -1, false,
       Act::kNone},
      {"a press beside the picture", running, rt::pointer_event_of(Press::kOff), running, -1, false,
       Act::kNone},
      // Pause, resume, and the step.
      {"F9 pauses", running, f9, paused, -1, false, Act::kPause},
      {"Pause pauses", running, pause, paused, -1, false, Act::kPause},
      {"F9 resumes", paused, f9, running, -1, false, Act::kResume},
      // Keys kept stay kept until they have gone to the program.
      {"F9 resumes with keys kept", kept, f9, running_kept, -1, false, Act::kResume},
      {"F9 pauses again before they went", running_kept, f9, kept, -1, false, Act::kPause},
      {"F9 while a step runs resumes", stepping, f9, running, -1, false, Act::kResume},
      {"F9 repeated", running, key(KeyName::kF9, 0, true), running, -1, false, Act::kNone},
      {"F10 paused: a step", paused, f10, stepping, -1, false, Act::kNone},
      {"F10 with keys kept: a step", kept, f10, state(Run::kStepping, false, true), -1, false,
       Act::kNone},
      {"F10 running: nothing", running, f10, running, -1, false, Act::kNone},
      {"F10 stepping: still the one step", stepping, f10, stepping, -1, false, Act::kNone},
      {"the step's picture", stepping, frame, paused, -1, false, Act::kNone},
      {"the step's picture, keys kept", stepping_kept, frame, kept, -1, false, Act::kNone},
      {"the step at a key wait", stepping, wait, paused, -1, false, Act::kNone},
      {"a picture, running", running, frame, running, -1, false, Act::kNone},
      {"a key wait, paused", paused, wait, paused, -1, false, Act::kNone},
      // The kept keys gone to the program: the pause, still said, says its own note.
      {"kept keys given, stepping", stepping_kept, given, stepping, -1, false, Act::kPause},
      {"kept keys given, resumed", running_kept, given, running, -1, false, Act::kNone},
      {"nothing kept to give", stepping, given, stepping, -1, false, Act::kNone},
      // The help: shown by F1; the next press, key or pointer, only takes it away.
      {"F1", running, key(KeyName::kF1), help, -1, false, Act::kHelp},
      {"Enter with the help", help, enter, running, -1, false, Act::kHelpGone},
      {"F9 with the help", help, f9, running, -1, false, Act::kHelpGone},
      {"a click with the help", help, click, running, -1, false, Act::kHelpGone},
      {"a focus press with the help", help, rt::pointer_event_of(Press::kFocus), running, -1, false,
       Act::kHelpGone},
      {"a press held with the help", help, rt::pointer_event_of(Press::kHeld), help, -1, false,
       Act::kNone},
      {"a repeat with the help", help, key(KeyName::kEnter, 0, true), help, -1, false, Act::kNone},
      {"Enter with the help, paused", paused_help, enter, paused, -1, false, Act::kHelpGone},
      {"F10 with the help, paused: no step", paused_help, f10, paused, -1, false, Act::kHelpGone},
      {"F1 with the help: gone", help, key(KeyName::kF1), running, -1, false, Act::kHelpGone},
      {"the step's picture with the help", stepping_help, frame, paused_help, -1, false,
       Act::kNone},
      // The window's keys.
      {"F11", running, key(KeyName::kF11), running, -1, false, Act::kToggleFullscreen},
      {"Alt+Enter", running, key(KeyName::kEnter, rt::kModAlt), running, -1, false,
       Act::kToggleFullscreen},
      {"Esc in fullscreen", running, key(KeyName::kEscape, 0, false, true), running, -1, false,
       Act::kLeaveFullscreen},
      {"Esc in a window: the program's", running, key(KeyName::kEscape), running, 27, false,
       Act::kNone},
      {"F12", paused, key(KeyName::kF12), paused, -1, false, Act::kSave},
      {"Ctrl+S", running, chr('s', rt::kModCtrl), running, -1, false, Act::kSave},
      // The page hidden: standing still, with nothing said.
      {"hidden", running, rt::event_of(ControlEvent::kHide), hidden, -1, false, Act::kNone},
      {"seen again", hidden, rt::event_of(ControlEvent::kShow), running, -1, false, Act::kNone},
      {"hidden while paused", paused, rt::event_of(ControlEvent::kHide), paused_hidden, -1, false,
       Act::kNone},
      {"seen again, still paused", paused_hidden, rt::event_of(ControlEvent::kShow), paused, -1,
       false, Act::kNone},
      {"Enter, hidden while paused: kept", paused_hidden, enter,
       state(Run::kPaused, false, true, true), 13, false, Act::kKeptNote},
  };
  for (const auto& c : kCases) {
    // Adds the row's description to a failure, since the line number is the same for all rows.
    SCOPED_TRACE(c.what);
    const rt::ControlOutcome o = rt::control(c.from, c.e);
    // The fields are compared one by one, so a failure names the one that differs.
    EXPECT_EQ(o.next.run, c.to.run);
    EXPECT_EQ(o.next.help, c.to.help);
    EXPECT_EQ(o.next.kept, c.to.kept);
    EXPECT_EQ(o.next.hidden, c.to.hidden);
    // No row holds a pace event, so this checks that none of the events above moves the pace.
    EXPECT_EQ(o.next.pace, c.to.pace);
    EXPECT_EQ(o.code, c.code);
    EXPECT_EQ(o.press, c.press);
    EXPECT_EQ(o.act, c.act);
  }
}

// F3 and F4: slower and faster through the four paces, stopping at each end.
TEST(Controls, F3AndF4SetThePace) {
  // Starts at the default pace of 1, which the first expected value relies on: one F3 from there
  // is 0.5.
  Controls c;
  const ControlEvent f3 = key(KeyName::kF3), f4 = key(KeyName::kF4);
  const struct {
    ControlEvent e;
    double pace;
  } kSteps[] = {{f3, 0.5}, {f3, 0.25}, {f3, 0.25}, {f4, 0.5}, {f4, 1}, {f4, 2}, {f4, 2}, {f3, 1}};
  // The steps form one walk, so their order matters: from 1 down to 0.5 and 0.25, held there by a
  // third F3, then up through 0.5 and 1 to 2, held there by a fourth F4, and back to 1.
  for (const auto& s : kSteps) {
    const rt::ControlOutcome o = rt::control(c, s.e);
    // Expected at the ends too, where the pace stays as it was: the key is still answered with
    // kPace.
    EXPECT_EQ(o.act, Act::kPace);
    // Exact comparison of doubles is sound here, as 0.25, 0.5, 1 and 2 are powers of two and have
    // no rounding.
    EXPECT_EQ(o.next.pace, s.pace);
    // Carries the state into the next step; without it each key would start from pace 1 again.
    c = o.next;
  }
  // The pace leaves the pause and the kept keys alone.
  for (const Controls& from : {state(Run::kPaused), state(Run::kPaused, false, true)}) {
    // Both keys start from pace 1, which has a neighbour on either side, so each must change it.
    // From 0.25 or 2 the inequality below would fail for one of them.
    for (const ControlEvent& e : {f3, f4}) {
      const rt::ControlOutcome o = rt::control(from, e);
      EXPECT_EQ(o.next.run, Run::kPaused);
      EXPECT_EQ(o.next.kept, from.kept);
      EXPECT_EQ(o.act, Act::kPace);
      EXPECT_NE(o.next.pace, from.pace);
    }
  }
}

// A pace chosen as such (the page's selector) is the model's: one of the four, said.
TEST(Controls, APaceChosenIsOneOfTheFour) {
  // Values outside the four are refused, not moved to the nearest: 3 leaves the pace at 1 instead
  // of giving 2. The 1 in those rows is the starting pace, kept.
  const struct {
    double chosen, pace;
    Act act;
  } kCases[] = {{0.25, 0.25, Act::kPace},
                {2, 2, Act::kPace},
                {3, 1, Act::kNone},
                {0, 1, Act::kNone},
                {-1, 1, Act::kNone}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.chosen);
    // Starting from a pause shows as well that choosing a pace does not set the program running.
    const rt::ControlOutcome o = rt::control(state(Run::kPaused), rt::pace_event_of(c.chosen));
    EXPECT_EQ(o.next.pace, c.pace);
    EXPECT_EQ(o.next.run, Run::kPaused);
    // A refused value gives kNone, unlike F3 or F4 at an end, which still give kPace.
    EXPECT_EQ(o.act, c.act);
  }
}

// A pointer's gestures, as a host hands them in, and what the program receives.
struct Input {
  rt::PointerInput::Type type;
  // Milliseconds, for readable rows; received() turns them into the nanoseconds PointerInput
  // takes. Rows list their inputs in rising time.
  int64_t t_ms;
  int x, y;
  // Tells fingers apart. Rows with a single finger or a mouse leave it 0; the pinch and the palm
  // use 1, 2 and 3. The rows fill these fields by position, so a new field belongs at the end.
  int id = 0;
  bool focus = false;
  bool on_picture = true;
  // What a press at this place means to the program: Enter on the picture, or an on-screen key's
  // own code such as 'Y'.
  uint8_t code = 13;
};

// Plays the inputs through one PressGesture and then through control(), as a single session, and
// returns the codes in the order the program would get them. The gesture object must last for the
// whole list, because a double press is recognised from the press before it.
std::vector<int> received(bool touch, const std::vector<Input>& inputs, double pace = 1) {
  rt::PressGesture g;
  // Set before the first input, since the pace affects how close two presses may come and still
  // count as two: taps 450 ms apart all count at pace 2 but only half of them at pace 1.
  g.set_pace(pace);
  Controls c;
  std::vector<int> codes;
  for (const Input& i : inputs) {
    rt::PointerInput in;
    in.type = i.type;
    in.touch = touch;
    in.id = i.id;
    // `t_ms` is 64 bits wide, so the product is too, and does not overflow for times like these.
    in.t_ns = i.t_ms * 1'000'000;
    in.x = i.x;
    in.y = i.y;
    in.focus = i.focus;
    in.on_picture = i.on_picture;
    in.code = i.code;
    Press kind = Press::kOne;
    uint8_t code = 0;
    // False means this input completes no press to report, as with a finger's movement, so `kind`
    // and `code` are not used.
    if (!g.take(in, &kind, &code)) continue;
    const rt::ControlOutcome o = rt::control(c, rt::pointer_event_of(kind, code));
    c = o.next;
    // A reported press may still carry no code: the one that gave the focus comes out of control()
    // as -1. An empty result can thus come from either stage.
    if (o.code >= 0) codes.push_back(o.code);
  }
  return codes;
}

// A mouse press counts when the button goes down, so many click rows have no kUp. A touch can only
// be judged once the finger lifts: by then it may have become a swipe, a pinch, a long press or a
// cancelled scroll, and none of these may send Enter.
TEST(Controls, APressIsEnterOnlyWhenItIsOneDeliberatePress) {
  constexpr auto kDown = rt::PointerInput::kDown, kMove = rt::PointerInput::kMove,
                 kUp = rt::PointerInput::kUp, kCancel = rt::PointerInput::kCancel;
  // One Enter, two, or none. `twice` shows that the second press was taken as new and not as the
  // second half of a double.
  const std::vector<int> enter{13}, twice{13, 13}, nothing{};
  const struct {
    const char* what;
    bool touch;
    std::vector<Input> inputs;
    std::vector<int> codes;
  } kCases[] = {
      {"a click", false, {{kDown, 0, 100, 100}, {kUp, 90, 100, 100}}, enter},
      {"a click held a long time: one press",
       false,
       {{kDown, 0, 100, 100}, {kUp, 3000, 100, 100}},
       enter},
      {"the click that gave the focus", false, {{kDown, 0, 100, 100, 0, true}}, nothing},
      {"a double click", false, {{kDown, 0, 100, 100}, {kDown, 200, 101, 100}}, enter},
      {"a triple click: a double, then a press afresh",
       false,
       {{kDown, 0, 100, 100}, {kDown, 200, 100, 100}, {kDown, 400, 100, 100}},
       twice},
      {"two clicks apart in time", false, {{kDown, 0, 100, 100}, {kDown, 600, 100, 100}}, twice},
      {"two clicks apart in place", false, {{kDown, 0, 100, 100}, {kDown, 200, 300, 100}}, twice},
      {"a click beside the picture", false, {{kDown, 0, 100, 100, 0, false, false}}, nothing},
      {"a tap", true, {{kDown, 0, 100, 100}, {kMove, 50, 103, 101}, {kUp, 120, 104, 101}}, enter},
      {"the tap that gave the focus",
       true,
       {{kDown, 0, 100, 100, 0, true}, {kUp, 100, 100, 100}},
       nothing},
      {"a pinch",
       true,
       {{kDown, 0, 100, 100, 1},
        {kDown, 30, 200, 200, 2},
        {kMove, 60, 80, 80, 1},
        {kUp, 200, 80, 80, 1},
        {kUp, 210, 220, 220, 2}},
       nothing},
      {"two fingers tapping at once",
       true,
       {{kDown, 0, 100, 100, 1},
        {kDown, 10, 200, 100, 2},
        {kUp, 90, 100, 100, 1},
        {kUp, 95, 200, 100, 2}},
       nothing},
      {"a swipe",
       true,
       {{kDown, 0, 100, 100}, {kMove, 80, 160, 100}, {kUp, 150, 220, 100}},
       nothing},
      {"a long press", true, {{kDown, 0, 100, 100}, {kUp, 800, 100, 100}}, nothing},
      {"a double tap",
       true,
       {{kDown, 0, 100, 100}, {kUp, 80, 100, 100}, {kDown, 200, 108, 104}, {kUp, 280, 108, 104}},
       enter},
      {"two taps apart in time",
       true,
       {{kDown, 0, 100, 100}, {kUp, 80, 100, 100}, {kDown, 700, 100, 100}, {kUp, 780, 100, 100}},
       twice},
      {"a tap the browser took (a scroll)",
       true,
       {{kDown, 0, 100, 100}, {kCancel, 60, 100, 100}},
       nothing},
      {"a finger held on the picture",
       true,
       {{kDown, 0, 100, 100}, {kUp, 2000, 100, 100}},
       nothing},
      {"the click that gave the focus, then a quick one",
       false,
       {{kDown, 0, 100, 100, 0, true}, {kDown, 150, 100, 100}},
       enter},
      {"the tap that gave the focus, then a quick one",
       true,
       {{kDown, 0, 100, 100, 0, true},
        {kUp, 80, 100, 100},
        {kDown, 200, 100, 100},
        {kUp, 280, 100, 100}},
       enter},
      {"a palm rolling across the picture: one press",
       true,
       {{kDown, 0, 100, 100, 1},
        {kUp, 80, 100, 100, 1},
        {kDown, 90, 150, 100, 2},
        {kUp, 170, 150, 100, 2},
        {kDown, 180, 200, 104, 3},
        {kUp, 260, 200, 104, 3}},
       enter},
      {"a tap there after the palm has lifted",
       true,
       {{kDown, 0, 100, 100, 1},
        {kUp, 80, 100, 100, 1},
        {kDown, 90, 150, 100, 2},
        {kUp, 170, 150, 100, 2},
        {kDown, 900, 150, 100, 3},
        {kUp, 980, 150, 100, 3}},
       twice},
      {"the same finger up and down again (a tap held a moment)",
       true,
       {{kDown, 0, 100, 100}, {kUp, 499, 100, 100}},
       enter},
      {"a tap on an on-screen key: its own code",
       true,
       {{kDown, 0, 100, 100, 0, false, true, 'Y'}, {kUp, 80, 100, 100, 0, false, true, 'Y'}},
       {'Y'}},
      {"a double tap on an on-screen key",
       true,
       {{kDown, 0, 100, 100, 0, false, true, 13},
        {kUp, 80, 100, 100, 0, false, true, 13},
        {kDown, 200, 100, 100, 0, false, true, 13},
        {kUp, 280, 100, 100, 0, false, true, 13}},
       enter},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each row gets a fresh gesture and fresh controls, at pace 1, so no press of one row can pair
    // with a press of the next.
    EXPECT_EQ(received(c.touch, c.inputs), c.codes);
  }
  // An on-screen key or the picture held down repeats as a held press: nothing more.
  EXPECT_EQ(rt::control(Controls{}, rt::pointer_event_of(Press::kHeld)).code, -1);
}

// Presses in a rhythm, a pupil's once a figure: ten presses `gap_ms` apart, each
// off by the jitter, at the lesson's pace.
TEST(Controls, PressesInARhythmCountAtEveryPace) {
  // Ten offsets, one for each press. The tightest pair is the first, +60 then -60: at a gap of 500
  // ms the presses fall at 1060 and 1440, only 380 ms apart, and both must still count.
  constexpr int kJitterMs[] = {60, -60, 25, -45, 60, -10, -60, 50, -30, 60};
  const struct {
    const char* what;
    bool touch;
    double pace;
    int64_t gap_ms;
    bool jitter;
    // How many of the ten presses reach the program. With 5, the presses at 1000, 1900, 2800 and
    // so on count, and each one between them is taken as the second of a double.
    size_t counted;
  } kCases[] = {
      {"clicks once a figure at x2, +-60 ms", false, 2, 500, true, 10},
      {"clicks once a figure at x1, +-60 ms", false, 1, 1000, true, 10},
      {"taps once a figure at x2, +-60 ms", true, 2, 500, true, 10},
      {"taps 450 ms apart at x2", true, 2, 450, false, 10},
      // Under the double time: a press and a double's second by turns, never one
      // endless double.
      {"taps 450 ms apart at x1", true, 1, 450, false, 5},
      {"clicks 450 ms apart at x1", false, 1, 450, false, 5},
      {"clicks 600 ms apart at x0.5: the system's time is the shorter", false, 0.5, 600, false, 10},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    std::vector<Input> inputs;
    for (int i = 0; i < 10; ++i) {
      // The 1000 ms start keeps the times well above zero whatever the offset. Without jitter the
      // gaps are exact, so those rows test the time limit itself.
      const int64_t t = 1000 + i * c.gap_ms + (c.jitter ? kJitterMs[i] : 0);
      // All presses land on the same spot, so time alone decides whether two of them pair.
      inputs.push_back({rt::PointerInput::kDown, t, 100, 100});
      // A touch needs its lift to count. At 90 ms it is a short tap, and it ends before the next
      // press even at the tightest gap of 380 ms, so the list stays in order of time.
      if (c.touch) inputs.push_back({rt::PointerInput::kUp, t + 90, 101, 100});
    }
    EXPECT_EQ(received(c.touch, inputs, c.pace).size(), c.counted);
  }
}

}  // namespace
