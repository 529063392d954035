#include "tools/shot_script.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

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
    "  wait D     let D pass in the program's time: 4.2s, 250ms; at most 3600s\n"
    "  line N     wait until the program reaches its source line N, or a line by name:\n"
    "             start-key (21), growth-delay (24), question (36), table-key (59),\n"
    "             step-delay (62), step-key (70), menu (73), reclen (108), auxlines (114)\n"
    "  shot NAME  keep the screen as NAME.png (up to 64 letters, digits, - and _)\n"
    "  gif NAME   record the screen from here to the end of the script (or to the next\n"
    "             gif) as NAME.gif, a frame for each change, looping\n"
    "Each picture is written when it is taken, and each name is used once. Keys given\n"
    "without a wait or line between them reach the program together: its buffer holds\n"
    "15, more are dropped (a warning says so). When the script fails, the pictures it\n"
    "wrote are removed.\n"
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

// Plays the steps as the program runs: at each poll of the host (the host is woken
// at the time of the next step) and at each new source line.
struct Player {
  const Script& script;
  rt::HeadlessHost& host;
  Output& out;
  Result& result;
  size_t next = 0;
  int64_t resume_ns = 0;  // a wait runs until then
  int32_t awaited_line = 0;
  bool recording = false;  // a gif is open
  bool done = false;       // every step played, or given up

  // A line not reached in this long (virtual time) is not coming: the whole
  // demonstration takes under half a minute.
  static constexpr int64_t kGiveUpNs = 120LL * 1000000000;

  void stop(const std::string& error) {
    if (done) return;
    done = true;
    if (recording) {
      recording = false;
      std::string e;
      if (rt::g_rt) e = out.gif_sample(rt::g_rt->screen, now());  // the last moment
      if (e.empty()) e = out.gif_finish(now());
      if (result.error.empty()) result.error = e;
    }
    if (result.error.empty()) result.error = error;
    host.request_quit();
  }

  // The script's clock: the program's own time. It runs ahead of the host's
  // clock while nothing can be seen, and the host's clock moves on while the
  // program sleeps in a key wait.
  int64_t now() const {
    const int64_t host_ns = host.now_ns();
    return rt::g_rt ? std::max(host_ns, rt::nominal_ns()) : host_ns;
  }

  void advance() {
    while (!done && next < script.steps.size()) {
      const Step& s = script.steps[next];
      if (now() < resume_ns || awaited_line) return;
      std::string error;
      switch (s.kind) {
        case Step::kKey:
          host.press(s.key);
          break;
        case Step::kWait:
          resume_ns = now() + s.wait_ns;
          host.wake_at(resume_ns);  // the next step happens then, whatever the program does
          break;
        case Step::kLine:
          awaited_line = s.line;
          resume_ns = now() + kGiveUpNs;
          host.wake_at(resume_ns);
          break;
        case Step::kShot:
          error = out.shot(s.name, rt::g_rt->screen);
          break;
        case Step::kGif:
          if (recording) error = out.gif_sample(rt::g_rt->screen, now());
          if (recording && error.empty()) error = out.gif_finish(now());
          if (error.empty()) error = out.gif_start(s.name, rt::g_rt->screen, now());
          recording = error.empty();
          break;
      }
      ++next;
      if (!error.empty()) return stop(error);
    }
    if (!done && next == script.steps.size() && now() >= resume_ns) stop("");
  }

  void on_poll() {
    if (done) return;
    if (awaited_line && now() >= resume_ns)
      return stop("line " + std::to_string(awaited_line) + " was not reached");
    if (recording)
      if (std::string e = out.gif_sample(rt::g_rt->screen, now()); !e.empty()) return stop(e);
    advance();
  }

  void on_line(int32_t line) {
    if (!done && awaited_line == line) {
      awaited_line = 0;
      resume_ns = 0;
      advance();
    }
  }
};

}  // namespace

Result play(const Script& script, const std::string& font_folder, Output& out) {
  Result result;
  rt::HeadlessHost host;
  Player player{script, host, out, result};
  host.on_poll = [&player] { player.on_poll(); };
  rt::StartOptions o;
  o.font_folder = font_folder;
  o.on_ready = [&player](rt::Runtime& r) {
    r.on_line = [&player](int32_t line) { player.on_line(line); };
    player.advance();  // what comes before the first wait happens at the start
  };
  result.exit_code = rt::run_program(host, {demo::kTitle.bytes, $BAS_MAIN}, o);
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
