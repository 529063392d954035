// The window's messages dispatched on a fiber of their own, so that the lesson goes
// on while the system holds the window in a loop of its own. Who runs when:
//
// - The program's fiber is the thread itself, made a fiber by start(); the runtime
//   runs the program on it. Whenever the program looks for messages (a poll, a
//   paused wait, a sleep) pump() switches to the message fiber.
// - The message fiber dispatches every pending message, then switches back to the
//   program's fiber, which goes on after its pump(). The next pump() resumes the
//   message fiber there, and it dispatches again.
// - Dragging the title bar, holding a border or opening the window menu makes the
//   system run a move, size or menu loop inside one DispatchMessageW, until the
//   mouse is released or the menu closed. The loop's WM_ENTERSIZEMOVE or
//   WM_ENTERMENULOOP starts a timer; each WM_TIMER that the loop dispatches switches
//   from inside the loop to the program's fiber, which runs until its next pump()
//   and so switches back into the loop. Meanwhile a sleep of the program is a
//   series of pumps (the loop does the waiting, for its timer or the mouse), and
//   the keys are the loop's own. WM_EXITSIZEMOVE or WM_EXITMENULOOP stops the
//   timer; the dispatch returns and the message fiber goes on as before.
// - A loop entered while messages are dispatched on the program's fiber (inside a
//   message box's own loop, say) starts no timer: that fiber cannot hand the thread
//   to itself. Where the system gives no fibers, pump() always dispatches there,
//   and the program waits for the end of such a loop.
#pragma once

#include <windows.h>

namespace rt {

class MessageFiber {
 public:
  // `quit`: set on WM_QUIT.
  explicit MessageFiber(bool& quit) : quit_(quit) {}
  ~MessageFiber();
  MessageFiber(const MessageFiber&) = delete;
  MessageFiber& operator=(const MessageFiber&) = delete;

  // Makes the thread the program's fiber and creates the message fiber; without
  // them pump() dispatches on the thread's own stack.
  void start();
  // Dispatches the pending messages: returns once they are, or, in a loop of the
  // system's, at the loop's next timer.
  void pump();
  // The system's move, size or menu loop is running (its keys are its own, and it
  // does the waiting).
  bool in_modal_loop() const { return in_modal_loop_; }
  // The window procedure's look at each message for the loops' start, end and
  // timer: whether the message was the timer, which is then answered with 0; the
  // others go on to DefWindowProcW.
  bool take(HWND hwnd, UINT msg, WPARAM wparam);

 private:
  static void CALLBACK main(void* self);
  void dispatch();
  // To the program's fiber, where it last called pump().
  void to_program();

  bool& quit_;
  void* program_fiber_ = nullptr;  // the thread's own, where the program runs
  void* message_fiber_ = nullptr;  // where the messages are dispatched
  bool on_message_fiber_ = false;
  bool in_modal_loop_ = false;
};

}  // namespace rt
