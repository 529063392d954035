#include "tools/shot_script.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>

#include "app/lesson_player.h"
#include "demo/globals.h"
#include "demo/lines.h"
#include "demo/texts.h"
#include "hosts/headless/headless_host.h"
#include "runtime/keys.h"
#include "runtime/pass_clock.h"
#include "runtime/startup.h"

namespace shots {

const char kSyntax[] =
    "A script is commands separated by \";\" or new lines:\n"
    "  key K      press K: one character (y, Y, 5, ...) or enter, space, esc, tab, backspace\n"
    "  wait D     let D pass in virtual time: 4.2s, 250ms; at most 3600s\n"
    "  line N     wait until the program reaches its source line N, or a line by name:\n"
    "             start-key (21), growth-delay (24), question (36), table-key (59),\n"
    "             step-delay (62), step-key (70), menu (73), reclen (108), auxlines (114)\n"
    "  shot NAME  keep the screen as NAME.png (up to 64 letters, digits, - and _)\n"
    "  gif NAME   record the screen from here to the end of the script (or to the next\n"
    "             gif) as NAME.gif, a frame for each change, looping\n"
    "Each picture is written when it is known, and each name is used once. Keys given\n"
    "without a wait or line between them reach the program together: its buffer holds\n"
    "15, more are dropped (a warning says so). When the script fails, the pictures it\n"
    "wrote are removed. A picture is the frame the host shows at that moment: the one\n"
    "it was last presented, never the program's screen between two presents.\n"
    "Example, the four phases:\n"
    "  similar-figures-shots --out docs 'line start-key; shot intro; key space;\n"
    "    line question; shot grown; key n; line table-key; key space; wait 1.5s;\n"
    "    key enter; wait 1s; key enter; line menu; shot table; key 5; wait 50ms; shot menu'\n";

namespace {

bool parse_duration(const std::string& w, int64_t& ns) {
  size_t unit = w.size();
  while (unit > 0 && std::isalpha(static_cast<unsigned char>(w[unit - 1])))
    --unit;
  const std::string number = w.substr(0, unit), suffix = w.substr(unit);
  if (number.empty() || number.find_first_not_of("0123456789.") != std::string::npos) return false;
  char* end = nullptr;
  const double v = std::strtod(number.c_str(), &end);
  if (*end != '\0' || !(v >= 0)) return false;
  double seconds;
  if (suffix == "s")
    seconds = v;
  else if (suffix == "ms")
    seconds = v / 1e3;
  else
    return false;
  if (seconds > kMaxWaitSeconds) return false;
  ns = static_cast<int64_t>(seconds * 1e9 + 0.5);
  return true;
}

bool parse_key(const std::string& w, uint8_t& key) {
  static const std::map<std::string, uint8_t> kNamed = {
      {"enter", 13}, {"space", 32}, {"esc", 27}, {"tab", 9}, {"backspace", 8}};
  if (auto it = kNamed.find(w); it != kNamed.end()) {
    key = it->second;
    return true;
  }
  if (w.size() == 1 && w[0] > 32 && w[0] < 127) {
    key = static_cast<uint8_t>(w[0]);
    return true;
  }
  return false;
}

bool valid_name(const std::string& w) {
  if (w.empty() || w.size() > kMaxNameLength) return false;
  for (char c : w)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

// "line L, column C" of a character of the script, both from 1.
std::string where(const std::string& text, size_t pos) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < pos && i < text.size(); ++i) {
    if (text[i] == '\n')
      ++line, column = 1;
    else
      ++column;
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

Script parse(const std::string& text) {
  Script s;
  size_t i = 0;
  auto fail = [&](size_t pos, const std::string& what) {
    s.steps.clear();
    s.warnings.clear();
    s.error = where(text, pos) + ": " + what;
    return s;
  };
  auto word = [&](size_t& start) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
      ++i;
    start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != ';')
      ++i;
    return text.substr(start, i - start);
  };
  std::map<std::string, size_t> shot_names, gif_names;  // name -> where it was first given
  int keys_together = 0;  // keys since the last wait or line: they arrive at one poll
  const std::string kWaitLimit = "at most " + std::to_string(kMaxWaitSeconds) + "s";
  const std::string kNameRule =
      "a name of up to " + std::to_string(kMaxNameLength) + " letters, digits, - and _";
  while (i < text.size()) {
    size_t at;
    const std::string command = word(at);
    if (command.empty()) {
      if (i < text.size()) ++i;  // a separator
      continue;
    }
    size_t arg_at;
    const std::string arg = word(arg_at);
    Step step{};
    if (command == "key") {
      step.kind = Step::kKey;
      if (!parse_key(arg, step.key)) return fail(arg_at, "key takes one character or a key name");
      if (++keys_together == rt::KeyQueue::kCapacity + 1)
        s.warnings.push_back(where(text, at) + ": more than " +
                             std::to_string(rt::KeyQueue::kCapacity) +
                             " keys without a wait between them: the program's buffer holds " +
                             std::to_string(rt::KeyQueue::kCapacity) + ", the rest are dropped");
    } else if (command == "wait") {
      step.kind = Step::kWait;
      if (!parse_duration(arg, step.wait_ns))
        return fail(arg_at, "wait takes a duration such as 4.2s or 250ms, " + kWaitLimit);
      keys_together = 0;
    } else if (command == "line") {
      step.kind = Step::kLine;
      char* end = nullptr;
      const long n = std::strtol(arg.c_str(), &end, 10);
      if (const int32_t named = demo::line_named(arg); named != 0)
        step.line = named;
      else if (arg.empty() || *end != '\0' || n < 1 || n > 65535)
        return fail(arg_at, "line takes a source line number or a line's name");
      else
        step.line = static_cast<int32_t>(n);
      keys_together = 0;
    } else if (command == "shot" || command == "gif") {
      step.kind = command == "shot" ? Step::kShot : Step::kGif;
      if (!valid_name(arg)) return fail(arg_at, command + " takes " + kNameRule);
      auto& names = command == "shot" ? shot_names : gif_names;
      if (auto [it, fresh] = names.emplace(arg, arg_at); !fresh)
        return fail(arg_at, command + " " + arg + " again: the name was given at " +
                                where(text, it->second));
      step.name = arg;
    } else {
      return fail(at, "unknown command \"" + command + "\"");
    }
    s.steps.push_back(step);
    size_t extra_at;
    if (!word(extra_at).empty()) return fail(extra_at, "one value after " + command);
  }
  if (s.steps.empty()) return fail(0, "the script is empty");
  return s;
}

namespace {

// Plays the steps as the program runs: at each poll of the host, in the host's time
// (the host is woken at the time of the next step), and at each new source line. A
// line is reached in the program's own time, ahead of the host's clock, which has
// not come there yet and cannot know when it will: the pass clock's nominal time of
// that pass, on the host's clock, is the moment of the line. A picture taken at time
// T is the frame the host shows then: the last one presented at or before T, which
// may still be coming. It is kept once the host's clock has passed T (at a present
// or a poll after it), or when the program ends.
struct Player {
  const Script& script;
  rt::HeadlessHost& host;
  Output& out;
  Result& result;
  size_t next = 0;
  int64_t resume_ns = 0;  // a wait runs until then
  int32_t awaited_line = 0;
  bool recording = false;  // a gif is open
  bool played = false;     // every step played: the script ends when its pictures are kept
  bool done = false;       // the script ended, or was given up

  // A picture asked for at t_ns, kept once the host's clock has passed it.
  struct Pending {
    enum Kind { kShot, kGifStart, kGifEnd } kind;
    const std::string* name;  // kShot, kGifStart
    int64_t t_ns;
  };
  std::vector<Pending> pending{};

  // A line not reached in this long (virtual time) is not coming: the whole
  // demonstration takes under half a minute.
  static constexpr int64_t kGiveUpNs = 120LL * 1000000000;

  // What the host shows: its last frame, or black before the first.
  const uint8_t* shown() const {
    static const std::vector<uint8_t> kBlack(static_cast<size_t>(rt::kScreenW) * rt::kScreenH, 0);
    return host.frame().empty() ? kBlack.data() : host.frame().data();
  }

  void stop(const std::string& error) {
    if (done) return;
    done = true;
    pending.clear();
    if (recording) {
      recording = false;
      const std::string e = out.gif_finish(host.now_ns());
      if (result.error.empty()) result.error = e;
    }
    if (result.error.empty()) result.error = error;
    host.request_quit();
  }

  // Keeps the pictures asked for before now_ns: the host shows its frame since then.
  void keep_until(int64_t now_ns) {
    size_t kept = 0;
    std::string error;
    for (; kept < pending.size() && pending[kept].t_ns < now_ns && error.empty(); ++kept) {
      const Pending& p = pending[kept];
      switch (p.kind) {
        case Pending::kShot:
          error = out.shot(*p.name, shown());
          break;
        case Pending::kGifStart:
          error = out.gif_start(*p.name, shown(), p.t_ns);
          recording = error.empty();
          break;
        case Pending::kGifEnd:
          recording = false;
          error = out.gif_finish(p.t_ns);
          break;
      }
    }
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(kept));
    if (!error.empty()) return stop(error);
    if (played && pending.empty()) stop("");
  }

  // Plays the steps due at now_ns.
  void advance(int64_t now) {
    while (!done && next < script.steps.size()) {
      const Step& s = script.steps[next];
      if (now < resume_ns || awaited_line) return;
      switch (s.kind) {
        case Step::kKey:
          host.press(s.key);
          break;
        case Step::kWait:
          resume_ns = now + s.wait_ns;
          host.wake_at(resume_ns);  // the next step happens then, whatever the program does
          break;
        case Step::kLine:
          awaited_line = s.line;
          resume_ns = now + kGiveUpNs;
          host.wake_at(resume_ns);
          break;
        case Step::kShot:
          pending.push_back({Pending::kShot, &s.name, now});
          break;
        case Step::kGif:
          if (recording || open_gif_pending()) pending.push_back({Pending::kGifEnd, nullptr, now});
          pending.push_back({Pending::kGifStart, &s.name, now});
          break;
      }
      ++next;
    }
    if (!done && next == script.steps.size() && now >= resume_ns && !played) {
      played = true;
      if (recording || open_gif_pending()) pending.push_back({Pending::kGifEnd, nullptr, now});
      if (pending.empty()) stop("");
    }
  }

  // A recording asked for and not yet started or ended.
  bool open_gif_pending() const {
    for (auto p = pending.rbegin(); p != pending.rend(); ++p)
      if (p->kind != Pending::kShot) return p->kind == Pending::kGifStart;
    return false;
  }

  void on_poll() {
    if (done) return;
    keep_until(host.now_ns());
    if (done) return;
    if (awaited_line && host.now_ns() >= resume_ns)
      return stop("line " + std::to_string(awaited_line) + " was not reached");
    advance(host.now_ns());
  }

  void on_present(const rt::Screen& screen) {
    if (done) return;
    keep_until(host.now_ns());
    if (recording)
      if (std::string e = out.gif_sample(screen.data(), host.now_ns()); !e.empty()) stop(e);
  }

  void on_line(int32_t line) {
    if (!done && awaited_line == line) {
      awaited_line = 0;
      resume_ns = 0;
      advance(rt::nominal_ns());
    }
  }
};

}  // namespace

Result play(const Script& script, const std::string& font_folder, Output& out,
            const rt::Lesson* lesson) {
  Result result;
  rt::HeadlessHost host;
  Player player{script, host, out, result};
  host.on_poll = [&player] { player.on_poll(); };
  host.on_present = [&player](const rt::Screen& screen) { player.on_present(screen); };
  rt::StartOptions o;
  o.font_folder = font_folder;
  // A log played to its end ends the program; one that stops short ends it there.
  std::unique_ptr<rt::LessonPlayer> from_log;
  if (lesson) from_log = std::make_unique<rt::LessonPlayer>(host, *lesson, false);
  o.on_ready = [&player, &from_log](rt::Runtime& r) {
    if (from_log) from_log->start(r);
    r.on_line = [&player](int32_t line) { player.on_line(line); };
    player.advance(player.host.now_ns());  // what comes before the first wait happens at the start
  };
  rt::Host& runs_on = from_log ? static_cast<rt::Host&>(*from_log) : host;
  result.exit_code = rt::run_program(runs_on, {demo::kTitle.bytes, $BAS_MAIN}, o);
  // What the host showed last is what it shows from then on.
  player.keep_until(std::numeric_limits<int64_t>::max());
  if (!player.done) {
    // The program ended first: a recording still open ends with it.
    const size_t at = player.next;
    player.stop("");
    if (result.error.empty())
      result.error = "the program ended before the script (at step " + std::to_string(at + 1) + ")";
  }
  return result;
}

}  // namespace shots
