// The source lines that tests, tools and scripts wait on, by name. The numbers are
// the program's own; this header only names them.
#pragma once

#include <cstdint>
#include <string_view>

namespace demo {

struct NamedLine {
  std::string_view name;
  int32_t line;
};

constexpr int32_t kLineStartKey = 21;     // the wait for the key that starts the growth
constexpr int32_t kLineGrowthDelay = 24;  // the delay before each step of the growth
constexpr int32_t kLineQuestion = 36;     // the wait at "once more? (Y or N)"
constexpr int32_t kLineTableKey = 59;     // the wait for the key that starts the table steps
constexpr int32_t kLineStepDelay = 62;    // the delay before each table step
constexpr int32_t kLineStepKey = 70;      // the key read after each table step
constexpr int32_t kLineMenuKey = 73;      // the wait at the closing menu
constexpr int32_t kLineReclen = 108;      // RECLEN's first statement: a row may be recorded
constexpr int32_t kLineAuxlines = 114;    // AUXLINES' first guide line

// The names the shots tool and the scripts use.
constexpr NamedLine kNamedLines[] = {
    {"start-key", kLineStartKey},   {"growth-delay", kLineGrowthDelay},
    {"question", kLineQuestion},    {"table-key", kLineTableKey},
    {"step-delay", kLineStepDelay}, {"step-key", kLineStepKey},
    {"menu", kLineMenuKey},         {"reclen", kLineReclen},
    {"auxlines", kLineAuxlines},
};

// The line of a name, or 0.
constexpr int32_t line_named(std::string_view name) {
  for (const NamedLine& l : kNamedLines)
    if (l.name == name) return l.line;
  return 0;
}

}  // namespace demo
