#include "tools/shot_script.h"

#include <cctype>
#include <cstdlib>

#include "demo/globals.h"
#include "demo/lines.h"
#include "demo/texts.h"
#include "hosts/headless/headless_host.h"
#include "runtime/startup.h"

namespace shots {

const char kSyntax[] =
    "A script is commands separated by \";\" or new lines:\n"
    "  key K      press K: one character (y, Y, 5, ...) or enter, space, esc, tab, backspace\n"
    "  wait D     let D pass in the program's time: 4.2s, 250ms\n"
    "  line N     wait until the program reaches its source line N, or a line by name:\n"
    "             start-key (21), growth-delay (24), question (36), table-key (59),\n"
    "             step-delay (62), step-key (70), menu (73), reclen (108), auxlines (114)\n"
    "  shot NAME  keep the screen as NAME.png (letters, digits, - and _)\n"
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
  if (*end != '\0' || !(v >= 0) || v > 3600) return false;
  if (suffix == "s")
    ns = static_cast<int64_t>(v * 1e9);
  else if (suffix == "ms")
    ns = static_cast<int64_t>(v * 1e6);
  else
    return false;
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
  if (w.empty() || w.size() > 64) return false;
  for (char c : w)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

}  // namespace

Script parse(const std::string& text) {
  Script s;
  size_t i = 0;
  auto fail = [&](size_t pos, const std::string& what) {
    s.steps.clear();
    s.error = "position " + std::to_string(pos + 1) + ": " + what;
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
    } else if (command == "wait") {
      step.kind = Step::kWait;
      if (!parse_duration(arg, step.wait_ns))
        return fail(arg_at, "wait takes a duration such as 4.2s or 250ms");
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
    } else if (command == "shot") {
      step.kind = Step::kShot;
      if (!valid_name(arg)) return fail(arg_at, "shot takes a name of letters, digits, - and _");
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
  Result& result;
  size_t next = 0;
  int64_t resume_ns = 0;  // a wait runs until then
  int32_t awaited_line = 0;

  // A line not reached in this long (virtual time) is not coming: the whole
  // demonstration takes under half a minute.
  static constexpr int64_t kGiveUpNs = 120LL * 1000000000;

  void advance() {
    while (next < script.steps.size()) {
      const Step& s = script.steps[next];
      if (host.now_ns() < resume_ns || awaited_line) return;
      switch (s.kind) {
        case Step::kKey:
          host.press(s.key);
          break;
        case Step::kWait:
          resume_ns = host.now_ns() + s.wait_ns;
          host.wake_at(resume_ns);  // the next step happens then, whatever the program does
          break;
        case Step::kLine:
          awaited_line = s.line;
          resume_ns = host.now_ns() + kGiveUpNs;
          host.wake_at(resume_ns);
          break;
        case Step::kShot:
          result.shots.emplace_back(s.name, rt::g_rt->screen);
          break;
      }
      ++next;
    }
    if (next == script.steps.size() && host.now_ns() >= resume_ns) host.request_quit();
  }

  void on_poll() {
    if (awaited_line && host.now_ns() >= resume_ns) {
      result.error = "line " + std::to_string(awaited_line) + " was not reached";
      host.request_quit();
      return;
    }
    advance();
  }

  void on_line(int32_t line) {
    if (awaited_line == line) {
      awaited_line = 0;
      resume_ns = 0;
      advance();
    }
  }
};

}  // namespace

Result play(const Script& script, const std::string& font_folder) {
  Result result;
  rt::HeadlessHost host;
  Player player{script, host, result};
  host.on_poll = [&player] { player.on_poll(); };
  rt::StartOptions o;
  o.font_folder = font_folder;
  o.on_ready = [&player](rt::Runtime& r) {
    r.on_line = [&player](int32_t line) { player.on_line(line); };
    player.advance();  // what comes before the first wait happens at the start
  };
  result.exit_code = rt::run_program(host, {demo::kTitle.bytes, $BAS_MAIN}, o);
  if (result.error.empty() && player.next < script.steps.size())
    result.error =
        "the program ended before the script (at step " + std::to_string(player.next + 1) + ")";
  return result;
}

}  // namespace shots
