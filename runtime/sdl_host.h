// The window: SDL2, the screen integer-scaled with black bars, keys from the
// keyboard.
#pragma once

#include <SDL.h>

#include <vector>

#include "runtime/host.h"

namespace rt {

struct WindowOptions {
  int scale = 0;  // 0: the largest that fits the desktop
  bool fullscreen = false;
};

class SdlHost : public Host {
 public:
  explicit SdlHost(const WindowOptions& options) : options_(options) {}
  ~SdlHost() override;

  void open(const std::string& title_utf8) override;
  void present(const Screen& screen) override;
  bool poll(KeyQueue& keys) override;
  int64_t now_ns() override;
  void wait_until_ns(int64_t t_ns) override;
  void show_fatal(const std::string& caption_utf8, const std::string& text_utf8) override;

 private:
  void render();

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<uint32_t> argb_;
  bool quit_ = false;
};

}  // namespace rt
