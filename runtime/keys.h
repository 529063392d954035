// The keyboard buffer between the host, which fills it, and the program, which
// drains it one key at a time. Each key is stamped with the pass at which it came:
// what the program sees is a function of those passes alone, so a lesson can be
// recorded and played again exactly.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace rt {

// One key as it entered the queue.
struct KeyEntry {
  uint64_t pass = 0;   // the program's pass when it came
  uint8_t code = 0;    // the character (13 for Enter)
  bool press = false;  // a press of the pointer (or an on-screen key), not the keyboard
  bool operator==(const KeyEntry&) const = default;
};

class KeyQueue {
 public:
  static constexpr int kCapacity = 15;
  // The program reads keys while it reads at least this often, in passes: a key
  // wait reads on every few passes, the measurement once a step (1000000 passes and
  // its drawing). The introduction's growth reads none for 4000000. A press counts
  // only where the program was reading when it came, and where the read that finds
  // it comes within this many passes of it.
  static constexpr uint64_t kReadingPasses = 2000000;
  // A read this soon after one that found nothing is the same key wait.
  static constexpr uint64_t kWaitPasses = 16;

  // The pass from which what the host hands over counts: the clock sets it before
  // every poll.
  void set_pass(uint64_t pass) { now_pass_ = pass; }
  // A press that finds the queue full is dropped: returns false. While the queue is
  // closed (a lesson played from its log), the host's keys are dropped too.
  bool push(uint8_t code) { return !closed_ && put({now_pass_, code, false}); }
  // A click or tap on the picture (Enter), or an on-screen key (its own code), in
  // order with the keys: it counts where the program reads keys when it comes and
  // is read soon after, and is dropped otherwise, so that a press made while the
  // program reads none never answers a later question.
  bool push_press(uint8_t code = kEnter) { return !closed_ && put({now_pass_, code, true}); }
  // A key of a lesson's log, at the pass the log gives: taken even while closed.
  bool feed(const KeyEntry& e) { return put(e); }
  // The host's own keys stop reaching the program (a lesson played from its log).
  void close_to_host(bool closed) { closed_ = closed; }
  bool closed_to_host() const { return closed_; }
  // Every key that enters, as it enters (the lesson's recorder).
  std::function<void(const KeyEntry&)> on_put;

  // The oldest key, or -1 when none is waiting.
  int pop() {
    if (size_ == 0) return -1;
    const uint8_t c = buf_[static_cast<size_t>(head_)].code;
    head_ = (head_ + 1) % kCapacity;
    --size_;
    return c;
  }
  // The program's key read at pass `pass`: the oldest key, the presses that no
  // longer count dropped first, wherever they stand.
  int read(uint64_t pass) {
    drop_stale_presses(pass);
    const int key = pop();
    last_read_pass_ = pass;
    last_read_empty_ = key < 0;
    in_read_ = false;
    return key;
  }
  // The program is about to read at pass `pass` (read() follows).
  void begin_read(uint64_t pass) {
    waiting_ = last_read_empty_ && pass - last_read_pass_ <= kWaitPasses;
    in_read_ = true;
  }
  // The program waits for a key: it is reading again and again and finds none.
  bool key_wait() const { return in_read_ && waiting_ && size_ == 0; }
  int size() const { return size_; }
  // The key i places from the oldest (0 <= i < size()).
  const KeyEntry& at(int i) const { return buf_[static_cast<size_t>((head_ + i) % kCapacity)]; }
  // Empties the queue and forgets its reads; the observer and the closing stay.
  void clear() {
    KeyQueue fresh;
    fresh.on_put = std::move(on_put);
    fresh.closed_ = closed_;
    *this = std::move(fresh);
  }

 private:
  static constexpr uint8_t kEnter = 13;
  bool put(KeyEntry e) {
    if (size_ == kCapacity) return false;
    // A press made where the program was reading no keys never counts: it is kept
    // in order, but marked, and dropped at the read that finds it.
    const bool live = !e.press || e.pass - last_read_pass_ <= kReadingPasses;
    const auto at = static_cast<size_t>((head_ + size_) % kCapacity);
    buf_[at] = e;
    live_[at] = live;
    ++size_;
    if (on_put) on_put(e);
    return true;
  }
  void drop_stale_presses(uint64_t pass) {
    int kept = 0;
    for (int i = 0; i < size_; ++i) {
      const auto from = static_cast<size_t>((head_ + i) % kCapacity);
      const KeyEntry e = buf_[from];
      const bool live = live_[from];
      if (e.press && (!live || pass - e.pass > kReadingPasses)) continue;
      const auto to = static_cast<size_t>((head_ + kept) % kCapacity);
      buf_[to] = e;
      live_[to] = live;
      ++kept;
    }
    size_ = kept;
  }

  std::array<KeyEntry, kCapacity> buf_{};
  std::array<bool, kCapacity> live_{};  // a press made where the program was reading
  int head_ = 0;
  int size_ = 0;
  uint64_t now_pass_ = 0;
  uint64_t last_read_pass_ = 0;  // the program's start counts as its first read
  bool last_read_empty_ = false;
  bool in_read_ = false;
  bool waiting_ = false;
  bool closed_ = false;
};

}  // namespace rt
