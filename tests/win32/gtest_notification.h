// GoogleTest's Notification, for GCC 12's win32 thread model, whose libstdc++ has
// no std::mutex or std::condition_variable for GoogleTest's own one: the same on
// Windows's lock and condition variable. Read before GoogleTest's headers
// (-include), without <windows.h>, which would bring its macros into every test.
#pragma once

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing::internal {

class Notification {
 public:
  Notification() = default;
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;

  void Notify();
  void WaitForNotification();

 private:
  // An SRWLOCK and a CONDITION_VARIABLE, each one pointer, zero at the start.
  void* lock_ = nullptr;
  void* woken_ = nullptr;
  bool notified_ = false;
};

}  // namespace testing::internal
