#include "hosts/headless/headless_host.h"

#include <algorithm>

namespace rt {

void HeadlessHost::present(const Screen& screen) {
  if (on_present) on_present(screen);
  frame_.assign(screen.data(), screen.data() + kScreenW * kScreenH);
  ++presents_;
  if (keep_frames) frames_.push_back({now_ns_, frame_});
}

void HeadlessHost::press_at(int64_t t_ns, uint8_t code) {
  scheduled_.push_back({t_ns, false, key_of_code(code)});
}

void HeadlessHost::wake_at(int64_t t_ns) {
  scheduled_.push_back({t_ns, true, {}});
}

void HeadlessHost::wait_until_ns(int64_t t_ns) {
  if (!pending_.empty()) return;  // a key is waiting: the sleep ends at once
  for (const Scheduled& s : scheduled_) {
    if (s.t_ns <= now_ns_) return;  // due (the clock jumped past it): the same
    t_ns = std::min(t_ns, s.t_ns);
  }
  now_ns_ = std::max(now_ns_, t_ns);
}

bool HeadlessHost::poll(KeyQueue& keys) {
  if (on_poll) on_poll();
  // What was scheduled until now has happened, in the order of its times.
  std::stable_sort(scheduled_.begin(), scheduled_.end(),
                   [](const Scheduled& a, const Scheduled& b) { return a.t_ns < b.t_ns; });
  size_t due = 0;
  while (due < scheduled_.size() && scheduled_[due].t_ns <= now_ns_) {
    if (!scheduled_[due].wake_only) pending_.push_back(scheduled_[due].key);
    ++due;
  }
  scheduled_.erase(scheduled_.begin(), scheduled_.begin() + static_cast<std::ptrdiff_t>(due));
  for (const KeyEvent& e : pending_)
    key_press(e, keys);  // a full queue drops the rest
  pending_.clear();
  return !quit_;
}

void HeadlessHost::show_fatal(const std::string& caption_utf8, const std::string& text_utf8) {
  fatal_caption_ = caption_utf8;
  fatal_text_ = text_utf8;
}

}  // namespace rt
