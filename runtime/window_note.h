// What a window shows besides the program's screen: a short note (the pause, a
// saved picture's name) in a black bar where there is room, else over the picture,
// drawn with the program's own 16-dot font. The Linux and the Windows windows draw
// their pixels through draw_window, so that both show the same.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/font.h"
#include "runtime/scaler.h"

namespace rt {

// How long the name of a saved picture stays on the window.
inline constexpr int64_t kSavedNoteNs = 2'000'000'000;
// The smallest window's inside: half the screen each way, still readable.
inline constexpr int kMinW = kScreenW / 2, kMinH = kScreenH / 2;

struct WindowNote {
  std::vector<uint8_t> pixels;  // palette numbers, w x h
  int w = 0, h = 0;
  int64_t until_ns = 0;  // 0: until taken away
  bool shown() const { return w > 0; }
};

// A window's notes: a saved picture's name for a moment, before the pause's.
struct WindowNotes {
  WindowNote paused, saved;
  const WindowNote* shown() const {
    if (saved.shown()) return &saved;
    if (paused.shown()) return &paused;
    return nullptr;
  }
  // Takes the saved picture's name away once its moment is over; whether it did.
  bool expire(int64_t now_ns) {
    if (!saved.shown() || now_ns < saved.until_ns) return false;
    saved = {};
    return true;
  }
};

// The Shift-JIS text white on black with a margin of 4 pixels. The font is loaded
// into `font` when first needed; without one the note is empty (not shown).
WindowNote make_note(std::unique_ptr<Font>& font, const std::string& sjis);

// Where a note of w x h stands in a window of ww x wh holding the picture at p, and
// its scale: in the bar below the picture, or in the bar to its right, at the
// largest scale up to the picture's that fits; else over the picture's
// bottom-right corner.
Rect note_place(int w, int h, int ww, int wh, const Placement& p, int& scale);

// Writes the screen's rectangle r of `frame` into the window's pixels, placed for
// the target's size, and the note (if any) over it where the picture under it was
// drawn, or wherever it stands when `full` (a redraw of the whole window, whose
// bars the host has filled). Returns the window's rectangle written, clipped to it.
Rect draw_window(const uint8_t* frame, Rect r, bool full, const WindowNote* note,
                 const Colours& colours, const Target& t);

}  // namespace rt
