// similar-figures-shots: its scripts, and that its pictures are the screen.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "demo/lines.h"
#include "tests/demo_run.h"
#include "tools/shot_script.h"

namespace {

TEST(ShotScript, Parses) {
  const shots::Script s = shots::parse("key space; wait 4.2s\nshot a-1;line 73 ;key Y;wait 250ms");
  ASSERT_TRUE(s.error.empty()) << s.error;
  ASSERT_EQ(s.steps.size(), 6u);
  EXPECT_EQ(s.steps[0].key, 32);
  EXPECT_EQ(s.steps[1].wait_ns, 4200000000);
  EXPECT_EQ(s.steps[2].name, "a-1");
  EXPECT_EQ(s.steps[3].line, 73);
  EXPECT_EQ(s.steps[4].key, 'Y');
  EXPECT_EQ(s.steps[5].wait_ns, 250000000);
}

TEST(ShotScript, LinesByNameAreTheirNumbersAndTheSyntaxNamesThemAll) {
  for (const demo::NamedLine& l : demo::kNamedLines) {
    SCOPED_TRACE(std::string(l.name));
    const shots::Script s = shots::parse("line " + std::string(l.name));
    ASSERT_TRUE(s.error.empty()) << s.error;
    EXPECT_EQ(s.steps[0].line, l.line);
    const std::string listed = std::string(l.name) + " (" + std::to_string(l.line) + ")";
    EXPECT_NE(std::string(shots::kSyntax).find(listed), std::string::npos);
  }
}

TEST(ShotScript, BadTextNamesThePosition) {
  const struct {
    const char* text;
    const char* error;
  } kCases[] = {
      {"", "position 1: the script is empty"},
      {"jump 3", "position 1: unknown command \"jump\""},
      {"key space; key", "position 15: key takes one character or a key name"},
      {"key spacebar", "position 5: key takes one character or a key name"},
      {"wait 4", "position 6: wait takes a duration such as 4.2s or 250ms"},
      {"wait -1s", "position 6: wait takes a duration such as 4.2s or 250ms"},
      {"wait 1.5h", "position 6: wait takes a duration such as 4.2s or 250ms"},
      {"line x", "position 6: line takes a source line number or a line's name"},
      {"shot ../etc", "position 6: shot takes a name of letters, digits, - and _"},
      {"shot a b", "position 8: one value after shot"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const shots::Script s = shots::parse(c.text);
    EXPECT_EQ(s.error, c.error);
    EXPECT_TRUE(s.steps.empty());
  }
}

std::vector<uint8_t> read_png(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << path;
  EXPECT_EQ(image.width, 672u);
  EXPECT_EQ(image.height, 480u);
  EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_COLORMAP);
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  std::vector<uint8_t> colormap(PNG_IMAGE_COLORMAP_SIZE(image));
  image.format = PNG_FORMAT_RGB_COLORMAP;
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, colormap.data()));
  return pixels;  // colour-map indices: palette numbers, as written
}

int run_tool(const std::vector<std::string>& args) {
  std::string cmd = SF_SHOTS_BINARY;
  for (const auto& a : args)
    cmd += " '" + a + "'";
  cmd += " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ShotsTool, PicturesAreTheHeadlessScreenAtThoseTimes) {
  const auto dir = std::filesystem::temp_directory_path() / ("shots-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_EQ(run_tool({"--out", dir.string(), "key space; wait 1s; shot a; wait 3.5s; shot b"}), 0);

  // The same keys at the same virtual times, captured from the runtime directly.
  test::DemoRun run;
  rt::Screen a, b;
  bool took_a = false, took_b = false;
  run.host.press(' ');
  run.on_poll = [&] {
    const int64_t now = run.host.now_ns();
    if (!took_a && now >= 1000000000) a = test::screen_now(), took_a = true;
    if (!took_b && now >= 4500000000)
      b = test::screen_now(), took_b = true, run.host.request_quit();
  };
  ASSERT_EQ(run.run(), 0);
  ASSERT_TRUE(took_a && took_b);
  EXPECT_EQ(read_png((dir / "a.png").string()),
            std::vector<uint8_t>(a.data(), a.data() + rt::kScreenW * rt::kScreenH));
  EXPECT_EQ(read_png((dir / "b.png").string()),
            std::vector<uint8_t>(b.data(), b.data() + rt::kScreenW * rt::kScreenH));
  std::filesystem::remove_all(dir);
}

TEST(ShotsTool, BadScriptExits2AndWritesNothing) {
  const auto dir = std::filesystem::temp_directory_path() / ("bad-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  EXPECT_EQ(run_tool({"--out", dir.string(), "shot a; key space; wait soon; shot b"}), 2);
  EXPECT_EQ(run_tool({"--out", dir.string()}), 2);
  EXPECT_EQ(run_tool({"--bogus", "shot a"}), 2);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

TEST(ShotsTool, AScriptThatOutlivesTheProgramWritesNothing) {
  const auto dir = std::filesystem::temp_directory_path() / ("end-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  EXPECT_EQ(
      run_tool(
          {"--out", dir.string(),
           "shot a; key space; wait 4.2s; key n; key space; wait 21s; key 1; wait 1s; shot b"}),
      1);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

}  // namespace
