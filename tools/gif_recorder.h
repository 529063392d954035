// An animated GIF of the host's frames, written as it is recorded: a frame for each
// change, each frame only the rectangle that changed, looping.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/screen.h"

struct GifFileType;

namespace shots {

class GifRecorder {
 public:
  // A picture shown for less than this is not a frame of its own (the prompt is
  // removed microseconds after it was shown when the key was already waiting): the
  // next picture replaces it. GIF delays count hundredths of a second.
  static constexpr int64_t kShortestFrameNs = 20'000'000;

  GifRecorder() = default;
  GifRecorder(const GifRecorder&) = delete;
  GifRecorder& operator=(const GifRecorder&) = delete;
  ~GifRecorder();

  // Each returns "" or why the file could not be written. A frame is kScreenW by
  // kScreenH palette numbers.
  std::string start(const std::string& path, const uint8_t* frame, int64_t now_ns);
  std::string sample(const uint8_t* frame, int64_t now_ns);
  std::string finish(int64_t now_ns);

  int frames_written() const { return frames_; }

 private:
  std::string write_held(int64_t until_ns);
  std::string failure();

  GifFileType* gif_ = nullptr;
  std::string path_;
  std::vector<uint8_t> shown_;  // what a viewer shows after the frames written so far
  std::vector<uint8_t> held_;   // the newest picture: written when its time is known
  int64_t start_ns_ = 0, held_since_ns_ = 0;
  int64_t written_cs_ = 0;  // the delays written so far, added up
  int frames_ = 0;
};

}  // namespace shots
