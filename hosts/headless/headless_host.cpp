#include "hosts/headless/headless_host.h"

namespace rt {

void HeadlessHost::present(const Screen& screen) {
  frame_.assign(screen.data(), screen.data() + kScreenW * kScreenH);
}

bool HeadlessHost::poll(KeyQueue& keys) {
  if (on_poll) on_poll();
  for (uint8_t k : pending_)
    keys.push(k);  // a full queue drops the rest
  pending_.clear();
  return !quit_;
}

void HeadlessHost::show_fatal(const std::string& caption_utf8, const std::string& text_utf8) {
  fatal_caption_ = caption_utf8;
  fatal_text_ = text_utf8;
}

}  // namespace rt
