#include "hosts/headless/headless_host.h"

#include <algorithm>

namespace rt {

void HeadlessHost::present(const Screen& screen) {
  if (on_present) on_present(screen);
  frame_.assign(screen.data(), screen.data() + kScreenW * kScreenH);
  ++presents_;
  if (keep_frames) frames_.push_back({now_ns_, frame_});
  driver_.frame_shown();
}

void HeadlessHost::press(KeyName name) {
  KeyEvent e;
  e.name = name;
  press(e);
}

void HeadlessHost::press_at(int64_t t_ns, const KeyEvent& e) {
  scheduled_.push_back({t_ns, false, {e, false}});
}

void HeadlessHost::press_at(int64_t t_ns, KeyName name) {
  KeyEvent e;
  e.name = name;
  press_at(t_ns, e);
}

void HeadlessHost::tap_at(int64_t t_ns) {
  scheduled_.push_back({t_ns, false, {{}, true}});
}

void HeadlessHost::wake_at(int64_t t_ns) {
  scheduled_.push_back({t_ns, true, {}});
}

void HeadlessHost::wait_until_ns(int64_t t_ns) {
  // A key is waiting: the sleep ends at once.
  if (!pending_.empty() || driver_.keys_due()) return;
  for (const Scheduled& s : scheduled_) {
    if (s.t_ns <= now_ns_) return;  // due (the clock jumped past it): the same
    t_ns = std::min(t_ns, s.t_ns);
  }
  now_ns_ = std::max(now_ns_, t_ns);
}

void HeadlessHost::take_due() {
  // What was scheduled until now has happened, in the order of its times.
  std::stable_sort(scheduled_.begin(), scheduled_.end(),
                   [](const Scheduled& a, const Scheduled& b) { return a.t_ns < b.t_ns; });
  size_t due = 0;
  while (due < scheduled_.size() && scheduled_[due].t_ns <= now_ns_) {
    if (!scheduled_[due].wake_only) pending_.push_back(scheduled_[due].input);
    ++due;
  }
  scheduled_.erase(scheduled_.begin(), scheduled_.begin() + static_cast<std::ptrdiff_t>(due));
  for (const Input& i : pending_) {
    if (i.tap)
      driver_.press(Press::kOne);
    else
      driver_.key(i.key);
  }
  pending_.clear();
}

bool HeadlessHost::poll(KeyQueue& keys) {
  if (on_poll) on_poll();
  take_due();
  driver_.poll(keys);  // a full queue drops the rest
  return !quit_;
}

void HeadlessHost::wait_still() {
  // Standing still, the clock goes on to what the script does next.
  if (scheduled_.empty() && pending_.empty()) {
    quit_ = true;  // nothing more will come: a pause for ever is the script's end
    return;
  }
  if (!scheduled_.empty()) {
    const auto next =
        std::min_element(scheduled_.begin(), scheduled_.end(),
                         [](const Scheduled& a, const Scheduled& b) { return a.t_ns < b.t_ns; });
    now_ns_ = std::max(now_ns_, next->t_ns);
  }
  take_due();
}

void HeadlessHost::show_fatal(const std::string& caption_utf8, const std::string& text_utf8) {
  fatal_caption_ = caption_utf8;
  fatal_text_ = text_utf8;
}

}  // namespace rt
