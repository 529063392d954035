// The window keys' own texts, in the user's language, from the catalogue
// (locale/catalogue.h), in UTF-8: the help that F1 shows over the picture, the
// pause's note and title, and the note of a change of pace. The windows draw them
// with the program's font, in Shift-JIS (utf8_to_sjis); the page shows them as
// they are.
#pragma once

#include <string>
#include <vector>

namespace rt {

// Whether the user's language is Japanese, as the catalogue decides it
// (locale/catalogue.h, user_language).
bool user_language_japanese();

// The paused window's note: "一時停止中", or "Paused".
std::string paused_note(bool japanese);
// The note once a key was pressed while paused: it acts when the lesson goes on.
// "一時停止中（押したキーは再開後に効きます）", or "Paused (a key pressed acts on resuming)".
std::string paused_kept_note(bool japanese);
// The paused window's title: "<title>（一時停止中）", or "<title> (paused)".
std::string paused_title_in(const std::string& title_utf8, bool japanese);

// The help, one line a key, and the line that says how it closes. The page leaves
// F11 and F12 to its browser.
std::vector<std::string> help_lines(bool japanese, bool page = false);

// The note of a new pace: "速さ ×0.5", or "Pace ×0.5".
std::string pace_note(double pace, bool japanese);

}  // namespace rt
