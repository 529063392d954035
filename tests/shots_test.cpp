// similar-figures-shots: its scripts, and that its pictures are the host's frames.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "demo/lines.h"
#include "runtime/keys.h"
#include "tests/demo_run.h"
#include "tools/shot_script.h"

namespace {

// Checks the script language first and then the tool that runs it. The parser tests work on
// strings in this process and look at steps, errors and warnings. The tool tests start the built
// program through the shell, then decode the PNG and GIF files it wrote into palette numbers.
// Those pictures are compared with the frames of a headless run in this process, or with each
// other, which works because both sides use virtual time and the same palette numbers. Each tool
// test has its own temporary directory, so an empty one proves that nothing was written.
TEST(ShotScript, Parses) {
  // Mixes both separators, a semicolon and a line break, with and without spaces around them.
  const shots::Script s = shots::parse("key space; wait 4.2s\nshot a-1;line 73 ;key Y;wait 250ms");
  ASSERT_TRUE(s.error.empty()) << s.error;
  ASSERT_EQ(s.steps.size(), 6u);
  EXPECT_EQ(s.steps[0].key, 32);
  // 4.2 s must come out as exactly 4200000000 ns, which is too large for 32 bits.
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
    // The help text must show each line as its name, a space and its number in brackets, so a line
    // added to the table has to be added to the help too.
    const std::string listed = std::string(l.name) + " (" + std::to_string(l.line) + ")";
    EXPECT_NE(std::string(shots::kSyntax).find(listed), std::string::npos);
  }
}

TEST(ShotScript, BadTextNamesTheLineAndColumn) {
  // The expected texts are built from the parser's own limits, so a changed limit needs no change
  // here.
  const std::string wait_error = "wait takes a duration such as 4.2s or 250ms, at most " +
                                 std::to_string(shots::kMaxWaitSeconds) + "s";
  const std::string name_error = "takes a name of up to " + std::to_string(shots::kMaxNameLength) +
                                 " letters, digits, - and _";
  const std::string long_name(shots::kMaxNameLength + 1, 'a');
  // Columns count from 1 and point at the value at fault. When the value is absent they point just
  // past the end: "key space; key" has 14 characters, so the error is at column 15.
  const struct {
    std::string text, error;
  } kCases[] = {
      {"", "line 1, column 1: the script is empty"},
      {"jump 3", "line 1, column 1: unknown command \"jump\""},
      {"key space; key", "line 1, column 15: key takes one character or a key name"},
      {"key spacebar", "line 1, column 5: key takes one character or a key name"},
      {"wait 4", "line 1, column 6: " + wait_error},
      {"wait -1s", "line 1, column 6: " + wait_error},
      {"wait 1.5h", "line 1, column 6: " + wait_error},
      {"wait " + std::to_string(shots::kMaxWaitSeconds + 1) + "s",
       "line 1, column 6: " + wait_error},
      {"line x", "line 1, column 6: line takes a source line number or a line's name"},
      {"shot ../etc", "line 1, column 6: shot " + name_error},
      {"gif " + long_name, "line 1, column 5: gif " + name_error},
      {"shot a b", "line 1, column 8: one value after shot"},
      {"shot a\nkey space\n  shot a",
       "line 3, column 8: shot a again: the name was given at line 1, column 6"},
      {"gif g; wait 1s; gif g",
       "line 1, column 21: gif g again: the name was given at line 1, column 5"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const shots::Script s = shots::parse(c.text);
    EXPECT_EQ(s.error, c.error);
    // A script with an error yields no steps, even when its earlier commands were good, as in "key
    // space; key".
    EXPECT_TRUE(s.steps.empty());
  }
  // The limits are in the help too, and the longest allowed values are taken.
  EXPECT_NE(
      std::string(shots::kSyntax).find("at most " + std::to_string(shots::kMaxWaitSeconds) + "s"),
      std::string::npos);
  EXPECT_NE(
      std::string(shots::kSyntax).find("up to " + std::to_string(shots::kMaxNameLength) + " "),
      std::string::npos);
  // Both limits are inclusive: these exact values pass, while one more second or one more letter
  // fails in the table above.
  EXPECT_EQ(shots::parse("wait " + std::to_string(shots::kMaxWaitSeconds) + "s; shot " +
                         std::string(shots::kMaxNameLength, 'a'))
                .error,
            "");
  // A shot and a gif may share a name: their files differ.
  EXPECT_EQ(shots::parse("shot a; gif a").error, "");
}

TEST(ShotScript, MoreKeysThanTheBufferWithoutAWaitIsAWarning) {
  const int cap = rt::KeyQueue::kCapacity;
  // Each key command is 11 characters long with its separator, which the column worked out below
  // depends on.
  auto keys = [](int n) {
    std::string t;
    for (int i = 0; i < n; ++i)
      t += "key enter; ";
    return t;
  };
  EXPECT_TRUE(shots::parse(keys(cap)).warnings.empty());
  // A wait or a line command between two full runs starts the count again, as the program can take
  // keys meanwhile. A shot does not, so the last script here overflows.
  EXPECT_TRUE(shots::parse(keys(cap) + "wait 1ms; " + keys(cap)).warnings.empty());
  EXPECT_TRUE(shots::parse(keys(cap) + "line menu; " + keys(cap)).warnings.empty());
  const shots::Script s = shots::parse(keys(cap) + "shot a; " + keys(cap));
  EXPECT_EQ(s.error, "");
  EXPECT_NE(std::string(shots::kSyntax).find("holds\n" + std::to_string(cap) + ","),
            std::string::npos);
  ASSERT_EQ(s.warnings.size(), 1u);  // one for the run of keys, at its first dropped key
  // Points at the first key after the shot. With a capacity of 10, say, it would be 110 + 8 + 1 =
  // 119.
  const size_t column = keys(cap).size() + std::string("shot a; ").size() + 1;
  EXPECT_EQ(s.warnings[0], "line 1, column " + std::to_string(column) + ": more than " +
                               std::to_string(cap) +
                               " keys without a wait between them: the program's buffer holds " +
                               std::to_string(cap) + ", the rest are dropped");
}

// Reads in libpng's two stages: the first fills in the size and format, from which the buffers are
// sized, and the second decodes. Asking for a colour-mapped format gives one byte a pixel, and a
// row stride of 0 means rows without padding, so the result can be compared directly with a host's
// frame.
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

// Returns the tool's exit code, or -1 if it did not exit normally. Single quotes keep a script
// with spaces and semicolons together as one argument, so an argument must not contain a single
// quote itself.
int run_tool(const std::vector<std::string>& args) {
  std::string cmd = SF_SHOTS_BINARY;
  for (const auto& a : args)
    cmd += " '" + a + "'";
  cmd += " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct GifFrames {
  std::vector<std::vector<uint8_t>> pictures;  // each frame laid over the ones before
  // In hundredths of a second, with the same index as the picture it belongs to.
  std::vector<int> delays_cs;
};

GifFrames read_gif(const std::string& path) {
  GifFrames out;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  EXPECT_NE(gif, nullptr) << path;
  // An empty result lets the caller's checks on the number of pictures fail without touching a
  // null pointer.
  if (!gif) return out;
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_EQ(gif->SWidth, rt::kScreenW);
  EXPECT_EQ(gif->SHeight, rt::kScreenH);
  // Lives across the loop because a frame may cover just a part of the screen; the rest keeps what
  // earlier frames left. A frame at left 100, top 50 starts at index 50 * 672 + 100 = 33700.
  std::vector<uint8_t> canvas(rt::kScreenW * rt::kScreenH, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& im = gif->SavedImages[i];
    const GifImageDesc& d = im.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x)
        canvas[static_cast<size_t>((d.Top + y) * rt::kScreenW + d.Left + x)] =
            im.RasterBits[y * d.Width + x];
    out.pictures.push_back(canvas);
    GraphicsControlBlock gcb{};
    // Fails for a frame without a graphics control block, so every frame must state its delay.
    EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &gcb), GIF_OK);
    out.delays_cs.push_back(gcb.DelayTime);
  }
  DGifCloseFile(gif, &error);
  return out;
}

// The frame a host shows at t_ns: the last one presented at or before it.
const std::vector<uint8_t>& shown_at(const rt::HeadlessHost& host, int64_t t_ns) {
  // The last match wins, so this relies on the frames being in order of time. The result refers
  // into the host's own list and must not outlive it; the static empty vector gives the failing
  // case something lasting to refer to.
  const std::vector<uint8_t>* shown = nullptr;
  for (const auto& f : host.frames())
    if (f.t_ns <= t_ns) shown = &f.frame;
  EXPECT_NE(shown, nullptr) << "nothing shown by " << t_ns << " ns";
  static const std::vector<uint8_t> kNone;
  return shown ? *shown : kNone;
}

TEST(ShotsTool, PicturesAreTheHostsFramesAtThoseTimes) {
  const auto dir = std::filesystem::temp_directory_path() / ("shots-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  ASSERT_EQ(
      run_tool({"--out", dir.string(), "key space; gif g; wait 1s; shot a; wait 3.5s; shot b"}), 0);

  // The same keys at the same virtual times, with every presented frame kept. At 1 s
  // the program has already drawn the next step, which the host shows only later:
  // the picture is the frame shown, not the program's screen.
  test::DemoRun run;
  run.host.keep_frames = true;
  // Queued before the run starts, to match the tool's script, whose first command is the key.
  run.host.press(' ');
  std::vector<uint8_t> drawn_at_1s;
  run.on_poll = [&] {
    const int64_t now = run.host.now_ns();
    // The test for empty makes this a single copy, taken at the first poll at or after 1 s.
    if (drawn_at_1s.empty() && now >= 1000000000) {
      const rt::Screen s = test::screen_now();
      drawn_at_1s.assign(s.data(), s.data() + rt::kScreenW * rt::kScreenH);
    }
    // The waits of 1 s and 3.5 s put the second shot at 4.5 s. Quitting only after that moment
    // keeps a frame presented exactly then.
    if (now > 4500000000) run.host.request_quit();
  };
  ASSERT_EQ(run.run(), 0);
  const std::vector<uint8_t>& a = shown_at(run.host, 1000000000);
  // Shows that the two pictures really differ at 1 s. Without this, the next check could not tell
  // a saved frame from a copy of the program's screen.
  EXPECT_NE(a, drawn_at_1s);
  EXPECT_EQ(read_png((dir / "a.png").string()), a);
  EXPECT_EQ(read_png((dir / "b.png").string()), shown_at(run.host, 4500000000));

  // The recording starts black, before the first frame, and each picture after that
  // is one the host showed, up to the one shown at the end.
  const GifFrames g = read_gif((dir / "g.gif").string());
  ASSERT_GE(g.pictures.size(), 2u);
  EXPECT_TRUE(g.pictures.front() == std::vector<uint8_t>(a.size(), 0));
  for (size_t i = 1; i < g.pictures.size(); ++i) {
    bool presented = false;
    // Looks through all the presented frames, so this proves that the picture was shown but not
    // that the order is right.
    for (const auto& f : run.host.frames())
      presented = presented || f.frame == g.pictures[i];
    EXPECT_TRUE(presented) << "frame " << i;
  }
  EXPECT_TRUE(g.pictures.back() == shown_at(run.host, 4500000000));
  std::filesystem::remove_all(dir);
}

TEST(ShotsTool, TheGrowthAsAGifStartsAndEndsWithThePicturesOfThoseMoments) {
  const auto dir = std::filesystem::temp_directory_path() / ("gif-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // No time passes between the first shot and the start of the recording, so the two must agree,
  // and likewise the last shot and the recording's end.
  ASSERT_EQ(run_tool({"--out", dir.string(),
                      "line start-key; shot first; gif growth; wait 1s; key space; line question; "
                      "wait 1s; shot last"}),
            0);
  const GifFrames g = read_gif((dir / "growth.gif").string());
  // The prompt for a second; the figure without it for one delay; steps 1 to 19 for
  // one delay each; step 20 drawn together with the question, shown for a second.
  const int kDelayCs = 20;  // 200000 passes of a microsecond
  // One prompt, one bare figure, 19 steps and the last step with its question: 1 + 1 + 19 + 1 =
  // 22.
  ASSERT_EQ(g.pictures.size(), 22u);
  // A key reaches a program that waits for one at its next poll, and the script's
  // end comes at a poll too: a few hundredths more than the waits.
  EXPECT_GE(g.delays_cs.front(), 100);
  EXPECT_LE(g.delays_cs.front(), 105);
  // Covers frames 1 to 20, leaving out the two long ones. Writing i + 1 < size avoids the wrap
  // that size - 1 would give for an empty list.
  for (size_t i = 1; i + 1 < g.delays_cs.size(); ++i)
    EXPECT_EQ(g.delays_cs[i], kDelayCs) << "frame " << i;
  EXPECT_GE(g.delays_cs.back(), 100);
  EXPECT_LE(g.delays_cs.back(), 105);
  // A picture that stays must lengthen its delay, not appear as a second frame.
  for (size_t i = 1; i < g.pictures.size(); ++i)
    EXPECT_NE(g.pictures[i], g.pictures[i - 1]) << "frame " << i << " repeats the one before";
  EXPECT_EQ(g.pictures.front(), read_png((dir / "first.png").string()));
  EXPECT_EQ(g.pictures.back(), read_png((dir / "last.png").string()));
  std::filesystem::remove_all(dir);
}

TEST(ShotsTool, BadScriptExits2AndWritesNothing) {
  const auto dir = std::filesystem::temp_directory_path() / ("bad-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The bad wait comes after a good shot, yet no a.png may appear: the whole script has to be
  // accepted before any picture is written. A script left out and an unknown option give the same
  // exit code, 2.
  EXPECT_EQ(run_tool({"--out", dir.string(), "shot a; key space; wait soon; shot b"}), 2);
  EXPECT_EQ(run_tool({"--out", dir.string()}), 2);
  EXPECT_EQ(run_tool({"--bogus", "shot a"}), 2);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

TEST(ShotsTool, AScriptThatOutlivesTheProgramWritesNothing) {
  const auto dir = std::filesystem::temp_directory_path() / ("end-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // Exit code 1 sets this apart from a script that can't be parsed. The first shot comes while the
  // program still runs, but it must not be left behind when the script can't be finished.
  EXPECT_EQ(
      run_tool(
          {"--out", dir.string(),
           "shot a; key space; wait 4.2s; key n; key space; wait 21s; key 1; wait 1s; shot b"}),
      1);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  std::filesystem::remove_all(dir);
}

}  // namespace
