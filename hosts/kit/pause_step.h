// The step while paused (F10), alike on every host: the pause is left for one
// step, and the next frame that changes the picture pauses again once shown.
#pragma once

namespace rt {

struct PauseStep {
  bool on = false;  // left the pause for a step: until the next changed frame

  // F10: only while paused, which it ends for the step.
  void start(bool& paused) {
    if (!paused) return;
    paused = false;
    on = true;
  }
  // A frame was shown; whether it is the step's, after which the host pauses again.
  bool shown(bool changed) {
    if (!on || !changed) return false;
    on = false;
    return true;
  }
};

}  // namespace rt
