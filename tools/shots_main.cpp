// similar-figures-shots: plays a key script through the demonstration in virtual
// time and writes PNG pictures and GIF recordings of the moments it names.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/font_folder.h"
#include "app/lesson_options.h"
#include "hosts/linux/png.h"
#include "runtime/startup.h"
#include "tools/gif_recorder.h"
#include "tools/shot_script.h"

namespace {

// A developer's tool: its usage and errors are in English only, unlike the
// programs' texts (locale/catalogue.h).
const char kUsage[] = "usage: similar-figures-shots [--out FOLDER] [--replay LOG] SCRIPT";

// Writes each picture into the folder when it is taken, so that only the one
// being recorded is held in memory.
class FolderOutput : public shots::Output {
 public:
  explicit FolderOutput(std::string folder) : folder_(std::move(folder)) {}

  std::string shot(const std::string& name, const uint8_t* frame) override {
    const std::string path = folder_ + "/" + name + ".png";
    // Cleared first, so that the reason given below cannot be one left over from an earlier call.
    errno = 0;
    if (!rt::write_png(path, frame, false))
      return "cannot write " + path + ": " + std::strerror(errno);
    written_.push_back(path);
    return "";
  }
  std::string gif_start(const std::string& name, const uint8_t* frame, int64_t now_ns) override {
    // The player queues the end of an open recording ahead of the next start, so gif_finish has
    // already emptied gif_ when a second gif begins.
    gif_ = std::make_unique<shots::GifRecorder>();
    const std::string path = folder_ + "/" + name + ".gif";
    written_.push_back(path);  // removed with the rest if anything fails
    return gif_->start(path, frame, now_ns);
  }
  std::string gif_sample(const uint8_t* frame, int64_t now_ns) override {
    return gif_ ? gif_->sample(frame, now_ns) : "";
  }
  std::string gif_finish(int64_t now_ns) override {
    // The result is taken before the recorder is destroyed; with none open, the answer is "",
    // which the player reads as success.
    std::string e = gif_ ? gif_->finish(now_ns) : "";
    gif_.reset();
    return e;
  }

  const std::vector<std::string>& written() const { return written_; }
  void remove_all() {
    // The recorder goes before the files do, so that none is still at work on a path being
    // unlinked.
    gif_.reset();
    for (const std::string& path : written_)
      unlink(path.c_str());
    written_.clear();
  }

 private:
  std::string folder_;
  std::vector<std::string> written_;
  std::unique_ptr<shots::GifRecorder> gif_;
};

}  // namespace

int main(int argc, char** argv) {
  std::string out = ".", text, log;
  bool have_text = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf(
          "%s\nRuns the demonstration without a window, one pass a microsecond.\n"
          "With --replay, the lesson recorded in LOG (similar-figures --record) is played,\n"
          "and the script only names the moments to keep.\n\n%s",
          kUsage, shots::kSyntax);
      return 0;
    }
    // An option given last, with no value after it, fails this test and ends in the last branch as
    // unexpected, with exit code 2.
    if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
      out = argv[++i];
    } else if (std::strcmp(argv[i], "--replay") == 0 && i + 1 < argc) {
      log = argv[++i];
    } else if (!have_text && argv[i][0] != '-') {
      // An empty argument counts as a script too: have_text tells it from a missing one, and parse
      // then reports that the script is empty.
      text = argv[i];
      have_text = true;
    } else {
      std::fprintf(stderr, "similar-figures-shots: unexpected %s; %s\n", argv[i], kUsage);
      return 2;
    }
  }
  if (!have_text) {
    std::fprintf(stderr, "similar-figures-shots: no script; %s\n", kUsage);
    return 2;
  }
  const shots::Script script = shots::parse(text);
  if (!script.error.empty()) {
    std::fprintf(stderr, "similar-figures-shots: bad script at %s\n", script.error.c_str());
    return 2;
  }
  for (const std::string& w : script.warnings)
    std::fprintf(stderr, "similar-figures-shots: warning at %s\n", w.c_str());
  // Declared out here because play gets a pointer to it, which has to stay valid for the whole
  // run.
  rt::Lesson lesson;
  if (!log.empty()) {
    std::string error;
    if (!rt::read_lesson_file(log, lesson, error)) {
      std::fprintf(stderr, "similar-figures-shots: %s\n", error.c_str());
      return 2;
    }
  }
  FolderOutput files(out);
  const shots::Result r =
      shots::play(script, rt::font_folder(), files, log.empty() ? nullptr : &lesson);
  // A program that ends with a nonzero code loses its pictures even when the script played
  // through.
  if (!r.error.empty() || r.exit_code != 0) {
    files.remove_all();
    if (!r.error.empty())
      std::fprintf(stderr, "similar-figures-shots: %s; nothing written\n", r.error.c_str());
    // A script error gives 1 whatever the program returned; without one the program's own code is
    // passed on, so 3 stays 3.
    return r.error.empty() ? r.exit_code : 1;
  }
  // Paths come in the order they were noted, a recording at its start: "gif a; wait 1s; shot b"
  // with --out docs prints docs/a.gif, then docs/b.png.
  for (const std::string& path : files.written())
    std::printf("%s\n", path.c_str());
  return 0;
}
