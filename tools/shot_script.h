// The key scripts of similar-figures-shots: what to press and when, and which
// moments to keep as pictures, in the virtual time of the headless host (one pass
// is one microsecond).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/screen.h"

namespace shots {

struct Step {
  enum Kind { kKey, kWait, kShot, kLine } kind;
  uint8_t key = 0;      // kKey: the character code the program reads
  int64_t wait_ns = 0;  // kWait
  std::string name;     // kShot: the file's name without ".png"
  int32_t line = 0;     // kLine: wait until the program reaches this line
};

struct Script {
  std::vector<Step> steps;
  std::string error;  // "position N: ..." when the text is not a script
};

// Commands, separated by ";" or new lines:
//   key K      press K: one character (y, Y, 5, ...) or enter, space, esc, tab, backspace
//   wait D     let D pass: 4.2s, 250ms
//   line N     wait until the program reaches source line N
//   shot NAME  keep the screen as NAME.png (letters, digits, "-" and "_")
Script parse(const std::string& text);

extern const char kSyntax[];

struct Result {
  int exit_code = 0;  // the program's
  std::string error;  // the script could not be played to its end
  std::vector<std::pair<std::string, rt::Screen>> shots;
};

// Runs the demonstration on the headless host with the script.
Result play(const Script& script, const std::string& font_folder);

}  // namespace shots
