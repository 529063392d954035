// The Linux window's boxes as the end-to-end tests read them. Never part of the
// product.
//   window_probe box FONT_FOLDER  the box of the UTF-8 text on stdin as a PGM of
//                                 palette numbers (maxval 15) on stdout
//   window_probe fault            the window, then at the first key a division by
//                                 zero on line 12: the fatal error's box
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>
#include <string>

#include "app/font_folder.h"
#include "demo/texts.h"
#include "hosts/sdl/message_box.h"
#include "hosts/sdl/sdl_host.h"
#include "locale/catalogue.h"
#include "locale/text_encoding.h"
#include "runtime/ops.h"
#include "runtime/startup.h"

namespace {

const rt::ModuleBlock kMcb = {"probe.bas", 0};

void fault_at_a_key() {
  $PbSetMcbMain(&kMcb);
  $PbSetMcb(&kMcb);
  $PbSetCurLineDbg(10);
  $PbCheckTrapMsg();
  $PsLINE(0, 0, 50, 150, 0, 100, 150, 0, 11, 0, 0, 0, 0);
  for (;;) {
    $PbCheckTrapMsg();
    $PfINKEY24(0);
    $PbFldConst("", 0);
    if ($PbCMP5() != 0) break;
  }
  $PbSetCurLineDbg(12);
  $PbCheckTrapMsg();
  volatile Extended zero = 0;
  const Extended v = 1 / zero;
  $PnErrSetCal();
  volatile float stored = $PbFstSng(v);  // used, so that the division is made
  (void)stored;
}

int write_box(const char* folder) {
  const std::string text((std::istreambuf_iterator<char>(std::cin)), {});
  const auto font = rt::box_font(folder);
  const rt::BoxPicture box =
      rt::box_picture(*font, rt::utf8_to_sjis(text), rt::utf8_to_sjis(rt::say(rt::Msg::kBoxClose)));
  std::printf("P5\n%d %d\n15\n", box.w, box.h);
  std::fwrite(box.pixels.data(), 1, box.pixels.size(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "box") == 0) return write_box(argv[2]);
  if (argc != 2 || std::strcmp(argv[1], "fault") != 0) return 2;
  rt::WindowOptions options;
  options.font_folder = rt::font_folder();
  rt::SdlHost window(options);
  rt::StartOptions start;
  start.font_folder = options.font_folder;
  return rt::run_program(window, {demo::kTitle.bytes, fault_at_a_key}, start);
}
