// The nominal times the pace benchmark measures against: the introduction's growth
// on the headless host, from the read of the key that starts it to the end of each
// step's drawing, with what that step's figure looks like (so that a frame seen on
// the screen can be told apart), and to the question. One line each:
//   start FIG MAXX PROMPT  the picture at the key wait; PROMPT: pixels of colour 11
//                          in the text place at (400, 350)
//   step K NS FIG MAXX     FIG: pixels of colour 11 left of x 390; MAXX: their largest x
//   question NS PROMPT
#include <cstdio>

#include "app/font_folder.h"
#include "demo/globals.h"
#include "demo/lines.h"
#include "demo/texts.h"
#include "hosts/headless/headless_host.h"
#include "runtime/pass_clock.h"
#include "runtime/startup.h"

int main() {
  rt::HeadlessHost host;
  int64_t key_read = 0;
  int step = 0;
  struct Look {
    int fig = 0, maxx = -1, prompt = 0;
  };
  auto look = [](const rt::Screen& s) {
    Look l;
    for (int y = 0; y < rt::kScreenH; ++y)
      for (int x = 0; x < rt::kScreenW; ++x) {
        if (s.at(x, y) != 11) continue;
        if (x < 390) {
          ++l.fig;
          l.maxx = x > l.maxx ? x : l.maxx;
        } else if (y >= 350 && y < 366 && x >= 400) {
          ++l.prompt;
        }
      }
    return l;
  };
  rt::StartOptions o;
  o.font_folder = rt::font_folder();
  o.on_ready = [&](rt::Runtime& r) {
    r.on_line = [&](int32_t line) {
      if (line == demo::kLineStartKey && step == 0) {
        const Look l = look(r.screen);
        std::printf("start %d %d %d\n", l.fig, l.maxx, l.prompt);
        host.press(' ');
      }
      if (line == 22) key_read = rt::nominal_ns();
      if (line == 32) {
        const Look l = look(r.screen);
        std::printf("step %d %lld %d %d\n", ++step,
                    static_cast<long long>(rt::nominal_ns() - key_read), l.fig, l.maxx);
      }
      if (line == demo::kLineQuestion) {
        std::printf("question %lld %d\n", static_cast<long long>(rt::nominal_ns() - key_read),
                    look(r.screen).prompt);
        host.request_quit();
      }
    };
  };
  return rt::run_program(host, {demo::kTitle.bytes, $BAS_MAIN}, o);
}
