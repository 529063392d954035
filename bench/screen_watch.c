/* The pace benchmark's eyes and fingers, outside the program: polls a rectangle of
 * the X server's screen through shared memory (XShm) as fast as the server answers,
 * and presses keys through XTEST when told to on stdin.
 *
 * Usage: screen_watch X Y (the rectangle's top-left; 672 x 480, the window at
 * scale 1). stdin: "key NAME" (a keysym name: space, y, Return) or "quit".
 * stdout, one line each, times in CLOCK_MONOTONIC nanoseconds:
 *   ready T POLL_NS                    polling; the median time of one poll
 *   key T NAME                         the press was sent
 *   frame T BLACK FIG MAXX PROMPT MAG  the rectangle changed; T is the midpoint
 *     between the poll that saw it and the one before. BLACK: every pixel black;
 *     FIG: pixels of colour 11 left of x 390 (the figure and its labels); MAXX:
 *     the largest x of those (-1: none); PROMPT: pixels of colour 11 in the text
 *     place at (400, 350); MAG: pixels of colour 5 (the reference outline). */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>
#include <unistd.h>

enum { kW = 672, kH = 480 };

static int64_t now_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

static int cmp_i64(const void* a, const void* b) {
  const int64_t x = *(const int64_t*)a, y = *(const int64_t*)b;
  return x < y ? -1 : x > y;
}

static void report_frame(int64_t t, const uint32_t* px, int stride) {
  int black = 1, fig = 0, maxx = -1, prompt = 0, mag = 0;
  for (int y = 0; y < kH; ++y) {
    const uint32_t* row = px + (size_t)y * (size_t)stride;
    for (int x = 0; x < kW; ++x) {
      const uint32_t c = row[x] & 0xFFFFFF;
      if (c != 0) black = 0;
      if (c == 0x55FFFF) {
        if (x < 390) {
          ++fig;
          if (x > maxx) maxx = x;
        } else if (y >= 350 && y < 366 && x >= 400) {
          ++prompt;
        }
      } else if (c == 0xAA00AA) {
        ++mag;
      }
    }
  }
  printf("frame %lld %d %d %d %d %d\n", (long long)t, black, fig, maxx, prompt, mag);
  fflush(stdout);
}

static void press(Display* d, const char* name) {
  const KeySym sym = XStringToKeysym(name);
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
  if (!code) {
    fprintf(stderr, "screen_watch: no key %s\n", name);
    return;
  }
  XTestFakeKeyEvent(d, code, True, CurrentTime);
  const int64_t t = now_ns();
  XFlush(d);
  XTestFakeKeyEvent(d, code, False, CurrentTime);
  XFlush(d);
  printf("key %lld %s\n", (long long)t, name);
  fflush(stdout);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fputs("usage: screen_watch X Y\n", stderr);
    return 2;
  }
  const int x0 = atoi(argv[1]), y0 = atoi(argv[2]);
  Display* d = XOpenDisplay(NULL);
  int ev, err, major, minor;
  if (!d || !XShmQueryExtension(d) || !XTestQueryExtension(d, &ev, &err, &major, &minor)) {
    fputs("screen_watch: needs an X display with XShm and XTEST\n", stderr);
    return 1;
  }
  const int screen = DefaultScreen(d);
  const Window root = RootWindow(d, screen);
  XShmSegmentInfo shm;
  XImage* img = XShmCreateImage(d, DefaultVisual(d, screen), (unsigned)DefaultDepth(d, screen),
                                ZPixmap, NULL, &shm, kW, kH);
  if (!img || img->bits_per_pixel != 32) {
    fputs("screen_watch: needs a 24-bit screen\n", stderr);
    return 1;
  }
  shm.shmid = shmget(IPC_PRIVATE, (size_t)img->bytes_per_line * kH, IPC_CREAT | 0600);
  shm.shmaddr = img->data = shmat(shm.shmid, NULL, 0);
  shm.readOnly = False;
  XShmAttach(d, &shm);
  XSync(d, False);
  shmctl(shm.shmid, IPC_RMID, NULL);  // gone once both ends detach
  // Keys go where the pointer is when no window manager gives the focus.
  XWarpPointer(d, None, root, 0, 0, 0, 0, x0 + kW / 2, y0 + kH / 2);
  XSync(d, False);

  const size_t bytes = (size_t)img->bytes_per_line * kH;
  uint8_t* last = calloc(1, bytes);
  int have_last = 0;
  int64_t polls[64];
  int npolls = 0;
  int64_t prev_end = now_ns();
  char line[256];
  for (;;) {
    struct pollfd in = {0, POLLIN, 0};
    if (poll(&in, 1, 0) > 0) {
      if (!fgets(line, sizeof line, stdin) || strncmp(line, "quit", 4) == 0) break;
      char name[64];
      if (sscanf(line, "key %63s", name) == 1) press(d, name);
    }
    XShmGetImage(d, root, img, x0, y0, AllPlanes);
    const int64_t end = now_ns();
    if (npolls < 64) {
      polls[npolls++] = end - prev_end;
      if (npolls == 64) {
        qsort(polls, 64, sizeof polls[0], cmp_i64);
        printf("ready %lld %lld\n", (long long)end, (long long)polls[32]);
        fflush(stdout);
      }
    }
    if (!have_last || memcmp(last, img->data, bytes) != 0) {
      memcpy(last, img->data, bytes);
      have_last = 1;
      report_frame(prev_end + (end - prev_end) / 2, (const uint32_t*)img->data,
                   img->bytes_per_line / 4);
    }
    prev_end = end;
  }
  XShmDetach(d, &shm);
  shmdt(shm.shmaddr);
  XCloseDisplay(d);
  free(last);
  return 0;
}
