#include "hosts/win32/message_fiber.h"

namespace rt {

namespace {

// The timer that hands the thread to the program while the system's move, size or
// menu loop runs.
constexpr UINT_PTR kModalTimer = 1;

}  // namespace

MessageFiber::~MessageFiber() {
  if (message_fiber_) {
    DeleteFiber(message_fiber_);
    ConvertFiberToThread();
  }
}

void MessageFiber::start() {
  program_fiber_ = ConvertThreadToFiber(nullptr);
  if (program_fiber_) {
    message_fiber_ = CreateFiber(0, main, this);
    if (!message_fiber_) ConvertFiberToThread();
  }
}

void MessageFiber::main(void* self) {
  auto* fiber = static_cast<MessageFiber*>(self);
  for (;;) {
    fiber->dispatch();
    fiber->to_program();
  }
}

void MessageFiber::to_program() {
  on_message_fiber_ = false;
  SwitchToFiber(program_fiber_);
}

void MessageFiber::pump() {
  if (!message_fiber_) return dispatch();
  on_message_fiber_ = true;
  SwitchToFiber(message_fiber_);
}

void MessageFiber::dispatch() {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (m.message == WM_QUIT) {
      quit_ = true;
      continue;
    }
    // No TranslateMessage: the keys are read by the hook, so no character
    // messages are made and none beeps.
    DispatchMessageW(&m);
  }
}

bool MessageFiber::take(HWND hwnd, UINT msg, WPARAM wparam) {
  switch (msg) {
    case WM_ENTERSIZEMOVE:
    case WM_ENTERMENULOOP:
      if (on_message_fiber_) {
        in_modal_loop_ = true;
        SetTimer(hwnd, kModalTimer, USER_TIMER_MINIMUM, nullptr);
      }
      return false;
    case WM_EXITSIZEMOVE:
    case WM_EXITMENULOOP:
      if (in_modal_loop_) {
        in_modal_loop_ = false;
        KillTimer(hwnd, kModalTimer);
      }
      return false;
    case WM_TIMER:
      if (wparam != kModalTimer) return false;
      // To the program until it next looks for messages or sleeps.
      if (in_modal_loop_ && on_message_fiber_) to_program();
      return true;
    default:
      return false;
  }
}

}  // namespace rt
