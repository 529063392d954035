/*
 * Writes each picture one step late, because a GIF frame carries its own duration and that is
 * known only once the next picture comes. start writes the header and holds the first picture,
 * sample writes the held one when a different picture replaces it, and finish writes the last and
 * closes the file. write_held compares the held picture with what a viewer already shows and
 * stores just the changed rectangle. After a failed write the file is closed and gif_ is null, so
 * later calls to sample and finish do nothing and return "".
 */
#include "tools/gif_recorder.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace shots {

namespace {

constexpr size_t kPixels = static_cast<size_t>(rt::kScreenW) * rt::kScreenH;

// The smallest rectangle holding every pixel where a and b differ; empty when none do.
struct Box {
  // Starts inside out, right of -1 being less than left, so that it counts as empty and the first
  // changed row sets every edge through min and max.
  int left = rt::kScreenW, top = rt::kScreenH, right = -1, bottom = -1;
  bool empty() const { return right < left; }
};
Box changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  Box box;
  for (int y = 0; y < rt::kScreenH; ++y) {
    const size_t row = static_cast<size_t>(y) * rt::kScreenW;
    // Besides saving time, this guarantees a difference in the row, which is what stops the two
    // scans below before they run out of it.
    if (std::memcmp(&a[row], &b[row], rt::kScreenW) == 0) continue;
    int x0 = 0, x1 = rt::kScreenW - 1;
    while (a[row + static_cast<size_t>(x0)] == b[row + static_cast<size_t>(x0)])
      ++x0;
    while (a[row + static_cast<size_t>(x1)] == b[row + static_cast<size_t>(x1)])
      --x1;
    box.left = std::min(box.left, x0);
    box.right = std::max(box.right, x1);
    box.top = std::min(box.top, y);
    // Rows are visited downwards, so the latest changed one is the lowest.
    box.bottom = y;
  }
  return box;
}

}  // namespace

// A recording dropped without finish is closed here, but its held picture is not written and no
// error is reported.
GifRecorder::~GifRecorder() {
  if (gif_) EGifCloseFile(gif_, nullptr);
}

std::string GifRecorder::failure() {
  // Both error values are read before the close, which can change errno and frees the structure
  // that holds Error.
  const int saved = errno;
  const int code = gif_ ? gif_->Error : 0;
  std::string why = saved != 0 ? std::strerror(saved) : GifErrorString(code);
  if (gif_) EGifCloseFile(gif_, nullptr);
  gif_ = nullptr;
  return "cannot write " + path_ + ": " + why;
}

std::string GifRecorder::start(const std::string& path, const uint8_t* frame, int64_t now_ns) {
  path_ = path;
  // Opened here rather than by name in giflib, which makes the file private.
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
  // Cleared so that a nonzero errno in failure comes from the writing and not from some earlier
  // call.
  errno = 0;
  int error = 0;
  gif_ = EGifOpenFileHandle(fd, &error);
  if (!gif_) {
    const int saved = errno;
    close(fd);
    return "cannot write " + path + ": " +
           (saved != 0 ? std::strerror(saved) : GifErrorString(error));
  }
  GifColorType colours[16];
  for (size_t i = 0; i < 16; ++i)
    colours[i] = {static_cast<GifByteType>(rt::kPalette[i] >> 16),
                  static_cast<GifByteType>(rt::kPalette[i] >> 8),
                  static_cast<GifByteType>(rt::kPalette[i])};
  ColorMapObject* map = GifMakeMapObject(16, colours);
  // Has to come before the screen description, which writes the version at the head of the file.
  EGifSetGifVersion(gif_, true);  // GIF89a: delays and the loop
  const bool ok = map && EGifPutScreenDesc(gif_, rt::kScreenW, rt::kScreenH, 4, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  if (!ok) return failure();
  // Loop for ever: the application block that viewers read for it.
  static const GifByteType kLoop[3] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
      EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") != GIF_OK ||
      EGifPutExtensionBlock(gif_, 3, kLoop) != GIF_OK || EGifPutExtensionTrailer(gif_) != GIF_OK)
    return failure();
  // These zeros are never compared with a picture, since the first frame is written whole.
  shown_.assign(kPixels, 0);
  held_.assign(frame, frame + kPixels);
  start_ns_ = held_since_ns_ = now_ns;
  written_cs_ = 0;
  frames_ = 0;
  return "";
}

std::string GifRecorder::sample(const uint8_t* frame, int64_t now_ns) {
  if (!gif_ || std::memcmp(held_.data(), frame, kPixels) == 0) return "";
  // The first frame is the moment the recording started, however short.
  if (frames_ > 0 && now_ns - held_since_ns_ < kShortestFrameNs) {
    // held_since_ns_ stays as it was, so the newcomer inherits the time of the picture it
    // replaces. One held from 100 ms and replaced at 101 ms leaves a frame that starts at 100 ms.
    held_.assign(frame, frame + kPixels);
    return "";
  }
  if (std::string e = write_held(now_ns); !e.empty()) return e;
  held_.assign(frame, frame + kPixels);
  held_since_ns_ = now_ns;
  return "";
}

std::string GifRecorder::finish(int64_t now_ns) {
  if (!gif_) return "";
  if (std::string e = write_held(now_ns); !e.empty()) return e;
  errno = 0;
  int error = 0;
  const int status = EGifCloseFile(gif_, &error);
  // Cleared whatever the status, so that the destructor does not close the file a second time.
  gif_ = nullptr;
  if (status != GIF_OK)
    return "cannot write " + path_ + ": " +
           (errno != 0 ? std::strerror(errno) : GifErrorString(error));
  return "";
}

std::string GifRecorder::write_held(int64_t until_ns) {
  // Delays from the start in whole hundredths, so that rounding never adds up.
  const int64_t end_cs = (until_ns - start_ns_ + 5'000'000) / 10'000'000;
  // Pictures of 24 ms each end at 2, 5 and 7 hundredths, giving delays of 2, 3 and 2; rounded
  // singly they would add up to 6. The upper limit is what the format's 16-bit delay can hold.
  const int64_t delay = std::clamp<int64_t>(end_cs - written_cs_, 1, 65535);
  // Adds the clamped delay, so that time added by the minimum of 1 is taken off the following
  // frames.
  written_cs_ += delay;

  Box box = frames_ == 0 ? Box{0, 0, rt::kScreenW - 1, rt::kScreenH - 1} : changed(shown_, held_);
  if (box.empty()) box = {0, 0, 0, 0};  // a picture drawn over with itself: one pixel
  const int w = box.right - box.left + 1, h = box.bottom - box.top + 1;

  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;  // each frame lies over the ones before
  gcb.DelayTime = static_cast<int>(delay);
  gcb.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&gcb, extension);
  errno = 0;
  // The null colour map makes the frame use the palette written by start.
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK ||
      EGifPutImageDesc(gif_, box.left, box.top, w, h, false, nullptr) != GIF_OK)
    return failure();
  for (int y = box.top; y <= box.bottom; ++y) {
    GifByteType* row =
        &held_[static_cast<size_t>(y) * rt::kScreenW + static_cast<size_t>(box.left)];
    if (EGifPutLine(gif_, row, w) != GIF_OK) return failure();
  }
  // Copying the whole picture is right although only the box was written: outside it the two were
  // already equal, or the frame covered everything.
  shown_ = held_;
  ++frames_;
  return "";
}

}  // namespace shots
