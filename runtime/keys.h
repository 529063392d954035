// The keyboard buffer between the host, which fills it, and the program, which
// drains it one key at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace rt {

class KeyQueue {
 public:
  static constexpr int kCapacity = 15;
  // The program reads keys while it reads at least this often, in passes: a key
  // wait reads on every few passes, the measurement once a step (1000000 passes and
  // its drawing). The introduction's growth reads none for 4000000.
  static constexpr uint64_t kReadingPasses = 2000000;
  // A read this soon after one that found nothing is the same key wait.
  static constexpr uint64_t kWaitPasses = 16;

  // A press that finds the queue full is dropped: returns false.
  bool push(uint8_t code) { return put(code, false); }
  // A click or tap on the picture, in order with the keys: Enter, if the program
  // is reading keys when it comes to it (read()), and nothing otherwise, so that
  // a press made while the program reads none never answers a later question.
  bool push_press(uint8_t code = 13) { return put(code, true); }
  // The oldest key, or -1 when none is waiting.
  int pop() {
    if (size_ == 0) return -1;
    const uint8_t c = buf_[static_cast<size_t>(head_)];
    head_ = (head_ + 1) % kCapacity;
    --size_;
    return c;
  }
  // The program's key read at pass `pass`: the oldest key, a press dropped where
  // the program read no key since the one before it.
  int read(uint64_t pass) {
    const bool reading = pass - last_read_pass_ <= kReadingPasses;
    int key = -1;
    while (size_ > 0) {
      const bool press = press_[static_cast<size_t>(head_)];
      key = pop();
      if (!press || reading) break;
      key = -1;
    }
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
  void clear() { *this = KeyQueue{}; }

 private:
  static constexpr uint8_t kEnter = 13;
  bool put(uint8_t code, bool press) {
    if (size_ == kCapacity) return false;
    const auto at = static_cast<size_t>((head_ + size_) % kCapacity);
    buf_[at] = code;
    press_[at] = press;
    ++size_;
    return true;
  }

  std::array<uint8_t, kCapacity> buf_{};
  std::array<bool, kCapacity> press_{};  // the key is a pointer press
  int head_ = 0;
  int size_ = 0;
  uint64_t last_read_pass_ = 0;  // the program's start counts as its first read
  bool last_read_empty_ = false;
  bool in_read_ = false;
  bool waiting_ = false;
};

}  // namespace rt
