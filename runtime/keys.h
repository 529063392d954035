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

  // A press that finds the queue full is dropped: returns false.
  bool push(uint8_t code) {
    if (size_ == kCapacity) return false;
    buf_[static_cast<size_t>((head_ + size_) % kCapacity)] = code;
    ++size_;
    return true;
  }
  // The oldest key, or -1 when none is waiting.
  int pop() {
    if (size_ == 0) return -1;
    const uint8_t c = buf_[static_cast<size_t>(head_)];
    head_ = (head_ + 1) % kCapacity;
    --size_;
    return c;
  }
  int size() const { return size_; }
  void clear() { head_ = size_ = 0; }

 private:
  std::array<uint8_t, kCapacity> buf_{};
  int head_ = 0;
  int size_ = 0;
};

}  // namespace rt
