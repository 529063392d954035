// The window keys' own texts, in the user's language: the help that F1 shows over
// the picture, and the note of a change of pace. The texts are the program's
// Shift-JIS, drawn with its font (the windows) or decoded (the page).
#pragma once

#include <string>
#include <vector>

namespace rt {

// Whether the user's language is Japanese: on Linux the first of LC_ALL,
// LC_MESSAGES and LANG that is set starts with "ja"; on Windows the user's
// interface language is Japanese.
bool user_language_japanese();
// The same decision from a language tag or locale name ("ja_JP.UTF-8", "en-GB").
bool japanese_tag(const std::string& tag);

// The help, one line a key. The page leaves F11 and F12 to its browser.
std::vector<std::string> help_lines(bool japanese, bool page = false);

// The note of a new pace: "速さ ×0.5", or "Pace ×0.5".
std::string pace_note(double pace, bool japanese);

}  // namespace rt
