// The Linux window's saved pictures: a file already there is never replaced, and
// the recorder of the pace benchmark passes every call of a host on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/probe_host.h"
#include "hosts/linux/png.h"

namespace {

// Runs two separate checks against real files: the numbered PNG writer must step past names that
// are taken, and the recorder must forward calls to the host it wraps while keeping its own record
// on disk. Both read files back through one helper, which yields an empty string when a file can't
// be opened. Temporary names carry the process id, so test processes running at once don't share
// them.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SavedPng, AFileAlreadyThereIsNeverReplaced) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sf-saved-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // writer looks for a free number.
  std::ofstream(dir / "similar-figures-001.png") << "a teacher's own file";
  std::filesystem::create_directory(dir / "similar-figures-002.png");  // not even a file
  const std::vector<uint8_t> screen(rt::kScreenW * rt::kScreenH, 5);
  // 001 is taken by a file and 002 by a directory, so the first free number is 003.
  EXPECT_EQ(rt::write_numbered_png(dir.string(), "similar-figures", screen.data()),
            (dir / "similar-figures-003.png").string());
  EXPECT_EQ(contents((dir / "similar-figures-001.png").string()), "a teacher's own file");
  // A PNG begins with one byte that is not text and then these letters, hence the offset of 1.
  EXPECT_EQ(contents((dir / "similar-figures-003.png").string()).substr(1, 3), "PNG");
  std::filesystem::remove_all(dir);
}

// A host that notes each call with what it was given.
class Noted : public rt::Host {
 public:
  std::vector<std::string> calls;
  void open(const std::string& t) override { calls.push_back("open " + t); }
  void present(const rt::Screen&) override { calls.push_back("present"); }
  bool poll(rt::KeyQueue& keys) override {
    // Pushed into the queue passed in, so a size of 1 in the caller's queue shows that the key
    // came through exactly once.
    keys.push('k');
    calls.push_back("poll");
    return false;
  }
  int64_t now_ns() override { return 42; }
  void wait_until_ns(int64_t t) override { calls.push_back("wait " + std::to_string(t)); }
  void show_fatal(const std::string& c, const std::string& t) override {
    calls.push_back("fatal " + c + " " + t);
  }
  void text_drawn(std::string_view s, int x, int y, uint8_t colour) override {
    calls.push_back("text " + std::string(s) + " " + std::to_string(x) + " " + std::to_string(y) +
                    " " + std::to_string(colour));
  }
  double pace() const override { return 0.5; }
  int64_t take_still_ns() override { return 7; }
};

TEST(ProbeHost, PassesEveryCallOn) {
  Noted inner;
  const std::string record =
      std::filesystem::temp_directory_path() / ("sf-probe-" + std::to_string(getpid()) + ".txt");
  {
    // The inner scope destroys the probe before its record is read back.
    rt::ProbeHost probe(inner, record);
    rt::Host& h = probe;
    h.open("t");
    h.present(rt::Screen{});
    rt::KeyQueue keys;
    EXPECT_FALSE(h.poll(keys));
    EXPECT_EQ(keys.size(), 1);
    EXPECT_EQ(h.now_ns(), 42);
    h.wait_until_ns(9);
    h.show_fatal("c", "x");
    h.text_drawn("AB", 3, 4, 15);
    EXPECT_EQ(h.pace(), 0.5);
    EXPECT_EQ(h.take_still_ns(), 7);
  }
  EXPECT_EQ(inner.calls, (std::vector<std::string>{"open t", "present", "poll", "wait 9",
                                                   "fatal c x", "text AB 3 4 15"}));
  EXPECT_NE(contents(record).find("key "), std::string::npos);  // and it recorded the key
  std::remove(record.c_str());
}

}  // namespace
