#include "hosts/kit/window_help.h"

#include <cstdio>

#include "hosts/kit/catalogue.h"
#include "runtime/messages.h"

namespace rt {

namespace {

enum Where { kBoth, kWindow, kPage };

struct Line {
  const char* ja;  // Shift-JIS
  const char* en;  // ASCII, and the arrow in Shift-JIS
  Where where;
};

constexpr Line kHelp[] = {
    // F11, Alt+Enter: 全画面 (Esc で戻る)
    {"F11, Alt+Enter: \x91S\x89\xe6\x96\xca (Esc \x82\xc5\x96\xdf\x82\xe9)",
     "F11, Alt+Enter: fullscreen (Esc leaves it)", kWindow},
    // Alt+Enter: 全画面 (Esc で戻る)
    {"Alt+Enter: \x91S\x89\xe6\x96\xca (Esc \x82\xc5\x96\xdf\x82\xe9)",
     "Alt+Enter: fullscreen (Esc leaves it)", kPage},
    // F12, Ctrl+S: 画像を保存
    {"F12, Ctrl+S: \x89\xe6\x91\x9c\x82\xf0\x95\xdb\x91\xb6", "F12, Ctrl+S: save the picture",
     kWindow},
    // Ctrl+S: 画像を保存
    {"Ctrl+S: \x89\xe6\x91\x9c\x82\xf0\x95\xdb\x91\xb6", "Ctrl+S: save the picture", kPage},
    // Pause, F9: 一時停止
    {"Pause, F9: \x88\xea\x8e\x9e\x92\xe2\x8e~", "Pause, F9: pause", kBoth},
    // F10: 一時停止中に一歩進む
    {"F10: \x88\xea\x8e\x9e\x92\xe2\x8e~\x92\x86\x82\xc9\x88\xea\x95\xe0\x90i\x82\xde",
     "F10: one step on while paused", kBoth},
    // F3 / F4: 遅く / 速く
    {"F3 / F4: \x92x\x82\xad / \x91\xac\x82\xad", "F3 / F4: slower / faster", kBoth},
    // Page Down, →, クリック: Enter
    {"Page Down, \x81\xa8, \x83N\x83\x8a\x83"
     "b\x83N: Enter",
     "Page Down, \x81\xa8, click: Enter", kBoth},
    // F1: このヘルプ
    {"F1: \x82\xb1\x82\xcc\x83w\x83\x8b\x83v", "F1: this help", kBoth},
    // どれかのキーで閉じる
    {"\x82\xc7\x82\xea\x82\xa9\x82\xcc\x83L\x81[\x82\xc5\x95\xc2\x82\xb6\x82\xe9",
     "Any key closes this help", kBoth},
};

// 速さ ×, Pace ×
constexpr Line kPaceNote = {"\x91\xac\x82\xb3 \x81~", "Pace \x81~", kBoth};

}  // namespace

bool user_language_japanese() {
  return user_language() == Language::kJapanese;
}

std::string paused_note(bool japanese) {
  return japanese ? kPausedNote : "Paused";
}

std::string paused_kept_note(bool japanese) {
  // 一時停止中（キーを保留）
  return japanese ? std::string(kPausedNote) + "\x81i\x83L\x81[\x82\xf0\x95\xdb\x97\xaf\x81j"
                  : "Paused (key kept)";
}

std::string paused_title_in(const std::string& title_utf8, bool japanese) {
  return japanese ? paused_title(title_utf8) : title_utf8 + " (paused)";
}

std::vector<std::string> help_lines(bool japanese, bool page) {
  std::vector<std::string> lines;
  for (const Line& l : kHelp)
    if (l.where == kBoth || l.where == (page ? kPage : kWindow))
      lines.emplace_back(japanese ? l.ja : l.en);
  return lines;
}

std::string pace_note(double pace, bool japanese) {
  char factor[16];
  std::snprintf(factor, sizeof factor, "%g", pace);
  return std::string(japanese ? kPaceNote.ja : kPaceNote.en) + factor;
}

}  // namespace rt
