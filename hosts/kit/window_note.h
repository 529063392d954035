// What a window shows besides the program's screen: a short note (the pause, a
// saved picture's name, the pace) in a black bar where there is room, else over
// the picture, and the help of the window keys over the picture's middle, drawn
// with the program's own 16-dot font. The Linux and the Windows windows draw
// their pixels through draw_window, so that both show the same.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hosts/kit/scaler.h"
#include "runtime/font.h"

namespace rt {

// How long a note of a moment (a saved picture's name, the pace) stays.
inline constexpr int64_t kMomentNoteNs = 2'000'000'000;
// A failure, or a picture saved somewhere else than asked, takes longer to read.
inline constexpr int64_t kFailureNoteNs = 8'000'000'000;
// The smallest window's inside: half the screen each way, still readable.
inline constexpr int kMinW = kScreenW / 2, kMinH = kScreenH / 2;

struct WindowNote {
  std::vector<uint8_t> pixels;  // palette numbers, w x h
  int w = 0, h = 0;
  int64_t until_ns = 0;  // 0: until taken away
  bool centred = false;  // over the middle of the picture (the help)
  bool shown() const { return w > 0; }
};

// A window's notes: the help over all, then a note of a moment (a saved picture's
// name, the pace), then the pause's.
struct WindowNotes {
  WindowNote help, paused, moment;
  const WindowNote* shown() const {
    for (const WindowNote* n : {&help, &moment, &paused})
      if (n->shown()) return n;
    return nullptr;
  }
  // Takes the note of a moment away once its moment is over; whether it did.
  bool expire(int64_t now_ns) {
    if (!moment.shown() || now_ns < moment.until_ns) return false;
    moment = {};
    return true;
  }
};

// The 8-dot columns of a note's line within the screen's width and its margins.
inline constexpr int kNoteColumns = (kScreenW - 8) / 8;

// A Shift-JIS line in lines of at most `columns` 8-dot cells (a two-byte character
// takes two), broken after the last space that allows it, else between characters.
std::vector<std::string> wrapped(const std::string& sjis, int columns);

// The Shift-JIS lines white on black with a margin of 4 pixels, left-aligned, 18
// pixels a line. The font is loaded from `font_folder` into `font` when first
// needed; without one the note is empty (not shown).
WindowNote make_note(std::unique_ptr<Font>& font, const std::string& font_folder,
                     const std::vector<std::string>& lines);
inline WindowNote make_note(std::unique_ptr<Font>& font, const std::string& font_folder,
                            const std::string& sjis) {
  return make_note(font, font_folder, std::vector<std::string>{sjis});
}

// The scale of the notes over a picture placed at p: the picture's own, to the
// nearest whole one (at least 1), so that they read as its text does.
int note_scale(const Placement& p);

// Where a note of w x h stands in a window of ww x wh holding the picture at p, and
// its scale: note_scale(p), smaller only where the window cannot hold the note; in
// the bar below the picture, or in the bar to its right, where it fits, else over
// the picture's bottom-right corner. A centred note (the help) stands over the
// picture's middle, smaller only where the picture cannot hold it.
Rect note_place(const WindowNote& n, int ww, int wh, const Placement& p, int& scale);

// Writes the screen's rectangle r of `frame` into the window's pixels with the
// window's scaler, placed for the target's size, and the note (if any) over it
// where the picture under it was drawn, or wherever it stands when `full` (a
// redraw of the whole window, whose bars the host has filled). Returns the
// window's rectangle written, clipped to it.
Rect draw_window(Scaler& scaler, const uint8_t* frame, Rect r, bool full, const WindowNote* note,
                 const Colours& colours, const Target& t, bool whole_only = false);

}  // namespace rt
