/*
 * Lets threads wait for a flag that is set under an SRW lock and never reset, so a wait begun
 * after Notify returns at once.
 */
#include "tests/win32/gtest_notification.h"

#include <windows.h>

static_assert(sizeof(SRWLOCK) == sizeof(void*) && sizeof(CONDITION_VARIABLE) == sizeof(void*));

namespace testing::internal {

void Notification::Notify() {
  AcquireSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&lock_));
  notified_ = true;
  ReleaseSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&lock_));
  WakeAllConditionVariable(reinterpret_cast<PCONDITION_VARIABLE>(&woken_));
}

void Notification::WaitForNotification() {
  AcquireSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&lock_));
  // The sleep frees the lock while waiting and retakes it before returning; the loop rechecks the
  // flag because wakeups can be spurious.
  while (!notified_)
    SleepConditionVariableSRW(reinterpret_cast<PCONDITION_VARIABLE>(&woken_),
                              reinterpret_cast<PSRWLOCK>(&lock_), INFINITE, 0);
  ReleaseSRWLockExclusive(reinterpret_cast<PSRWLOCK>(&lock_));
}

}  // namespace testing::internal
