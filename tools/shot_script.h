// The key scripts of similar-figures-shots: what to press and when, and which
// moments to keep as pictures, in the virtual time of the headless host (one pass
// is one microsecond). A picture is what the host shows at that moment: the frame
// it was last given, never the program's screen between two presents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/lesson_log.h"

namespace shots {

// The longest wait and the longest file name a script may give.
constexpr int kMaxWaitSeconds = 3600;
constexpr size_t kMaxNameLength = 64;

struct Step {
  enum Kind { kKey, kWait, kShot, kLine, kGif } kind;
  uint8_t key = 0;      // kKey: the character code the program reads
  int64_t wait_ns = 0;  // kWait
  std::string name;     // kShot, kGif: the file's name without ".png" or ".gif"
  int32_t line = 0;     // kLine: wait until the program reaches this line
};

struct Script {
  std::vector<Step> steps;
  std::string error;                  // "line L, column C: ..." when the text is not a script
  std::vector<std::string> warnings;  // "line L, column C: ...": played, maybe not as meant
};

// Commands, separated by ";" or new lines:
//   key K      press K: one character (y, Y, 5, ...) or enter, space, esc, tab, backspace
//   wait D     let D pass: 4.2s, 250ms
//   line N     wait until the program reaches source line N
//   shot NAME  keep the screen as NAME.png (letters, digits, "-" and "_")
//   gif NAME   record the screen from now to the end of the script as NAME.gif
Script parse(const std::string& text);

extern const char kSyntax[];

// Where the pictures go, as they are taken. A picture is the host's frame: kScreenW
// by kScreenH palette numbers, row by row. Each call returns "" or why it failed,
// which ends the play.
class Output {
 public:
  virtual ~Output() = default;
  virtual std::string shot(const std::string& name, const uint8_t* frame) = 0;
  // A recording starts with the frame shown then; every present of the host offers
  // its frame, and the end of the script (or the next gif) finishes the recording.
  virtual std::string gif_start(const std::string& name, const uint8_t* frame, int64_t now_ns) = 0;
  virtual std::string gif_sample(const uint8_t* frame, int64_t now_ns) = 0;
  virtual std::string gif_finish(int64_t now_ns) = 0;
};

struct Result {
  int exit_code = 0;  // the program's
  std::string error;  // the script could not be played to its end
};

// Runs the demonstration on the headless host with the script, handing each
// picture to `out` when it is known. With `lesson`, the lesson is played from its
// log (the script's keys then do nothing): the script names the moments to keep.
Result play(const Script& script, const std::string& font_folder, Output& out,
            const rt::Lesson* lesson = nullptr);

}  // namespace shots
