// The window kit's controls around the real demonstration, on a window of its own
// in virtual time: a key pressed while paused acts when the lesson goes on, a step
// at a key wait stops there, and a click is Enter only where the program reads keys.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "demo/globals.h"
#include "demo/texts.h"
#include "hosts/kit/window_host.h"
#include "runtime/startup.h"

namespace {

constexpr int kW = 672, kH = 480;  // the window: the picture fills it

// A window with nothing to show: the kit's controls, a virtual clock, and a script
// of what the user does, at the n-th arrival at a line or while paused.
class KitWindow : public rt::WindowHost {
 public:
  using Action = std::function<void(KitWindow&)>;

  KitWindow() : WindowHost(SF_FONT_DIR) {}

  void open(const std::string& title_utf8) override { set_window_title(title_utf8); }
  void present(const rt::Screen& screen) override { take_frame(screen); }
  bool poll(rt::KeyQueue& keys) override {
    for (Action& a : std::exchange(due_, {}))
      a(*this);
    while (!timed_.empty() && timed_.begin()->first <= now_ns_) {
      Action a = timed_.begin()->second;
      timed_.erase(timed_.begin());
      a(*this);
    }
    for (const Input& i : std::exchange(inputs_, {}))
      deliver(i);
    take_controls(keys);
    return !quit_ && rt::pass_count() < 200'000'000;
  }
  int64_t now_ns() override { return now_ns_; }
  void wait_until_ns(int64_t t_ns) override {
    if (!timed_.empty()) t_ns = std::min(t_ns, timed_.begin()->first);
    if (inputs_.empty() && due_.empty() && !keys_due()) now_ns_ = std::max(now_ns_, t_ns);
  }
  void show_fatal(const std::string&, const std::string& text) override { ADD_FAILURE() << text; }

  // What the user does.
  void key(rt::KeyName name) {
    rt::KeyEvent e;
    e.name = name;
    inputs_.push_back({e, false});
  }
  void key(uint8_t code) { inputs_.push_back({rt::key_of_code(code), false}); }
  void click() { inputs_.push_back({{}, true}); }
  // A finger's down or up at x on the picture's middle row.
  void finger(rt::PointerInput::Type type, int id, int x) {
    inputs_.push_back({{}, true, true, type, id, x});
  }
  // Done while paused, one at each look at the window (a tenth of a second).
  std::vector<Action> while_paused;
  void at(int32_t line, int nth, Action a) { rules_[{line, nth}].push_back(std::move(a)); }
  // Done ms of virtual time from now.
  void after_ms(int64_t ms, Action a) { timed_.emplace(now_ns_ + ms * 1'000'000, std::move(a)); }
  void quit() { quit_ = true; }

  void on_line(int32_t line) {
    const int n = ++arrivals_[line];
    if (line == 108) recorded.push_back(static_cast<int>(J));  // RECLEN
    auto it = rules_.find({line, n});
    if (it != rules_.end())
      for (Action& a : it->second)
        due_.push_back(a);
  }
  int arrivals(int32_t line) { return arrivals_[line]; }

  std::vector<int> recorded;  // the steps whose lengths the table shows
  std::vector<std::string> titles;
  int paused_looks = 0;  // looks at the window while standing still
  using rt::WindowHost::stands_still_now;
  using rt::WindowHost::title;

 private:
  struct Input {
    rt::KeyEvent key;
    bool click;
    bool touch = false;
    rt::PointerInput::Type type = rt::PointerInput::kDown;
    int id = 0;
    int x = kW / 2;
  };
  void deliver(const Input& i) {
    if (!i.click) return rt::WindowHost::key(i.key);
    rt::PointerInput in;
    in.type = i.type;
    in.id = i.id;
    in.touch = i.touch;
    in.t_ns = now_ns_;
    in.x = i.x;
    in.y = kH / 2;
    pointer(in, kW, kH, false);
  }
  void toggle_fullscreen() override {}
  bool fullscreen() const override { return false; }
  void show_title(const std::string& t) override { titles.push_back(t); }
  void redraw() override {}
  void wait_paused(int ms) override {
    ++paused_looks;
    now_ns_ += static_cast<int64_t>(ms) * 1'000'000;
    if (!while_paused.empty()) {
      Action a = while_paused.front();
      while_paused.erase(while_paused.begin());
      a(*this);
      for (const Input& i : std::exchange(inputs_, {}))
        deliver(i);
    }
  }
  rt::SavedPicture save_picture(const uint8_t*) override { return {}; }

  int64_t now_ns_ = 0;
  std::vector<Action> due_;
  std::vector<Input> inputs_;
  std::map<std::pair<int32_t, int>, std::vector<Action>> rules_;
  std::multimap<int64_t, Action> timed_;
  std::map<int32_t, int> arrivals_;
};

int run(KitWindow& w) {
  rt::StartOptions o;
  o.font_folder = SF_FONT_DIR;
  o.on_ready = [&w](rt::Runtime& r) { r.on_line = [&w](int32_t line) { w.on_line(line); }; };
  return rt::run_program(w, {demo::kTitle.bytes, $BAS_MAIN}, o);
}

// Into the measurement: any key, "n" at the question, any key to start the table;
// 1 at the closing menu ends.
void to_table_and_end(KitWindow& w) {
  w.at(21, 1, [](KitWindow& k) { k.key(' '); });
  w.at(36, 1, [](KitWindow& k) { k.key('n'); });
  w.at(59, 1, [](KitWindow& k) { k.key(' '); });
  w.at(73, 1, [](KitWindow& k) { k.key('1'); });
}

// Enter pressed while the measurement stands paused in step 5's delay is recorded
// as an Enter pressed at the resume: at step 5's read, with step 5's figure; the
// note says it is kept meanwhile.
TEST(WindowControls, APauseKeepsAnEnterForTheResume) {
  KitWindow w;
  to_table_and_end(w);
  w.at(62, 5, [](KitWindow& k) { k.key(rt::KeyName::kF9); });
  w.while_paused = {[](KitWindow& k) { k.key(13); }, [](KitWindow&) {}, [](KitWindow&) {},
                    [](KitWindow& k) { k.key(rt::KeyName::kF9); }};
  EXPECT_EQ(run(w), 0);
  EXPECT_EQ(w.recorded, std::vector<int>{5});
  EXPECT_EQ(w.paused_looks, 4);
  ASSERT_GE(w.titles.size(), 3u);
  EXPECT_NE(w.titles[w.titles.size() - 2], w.titles.back());  // paused, then not
  EXPECT_EQ(w.titles.back(), w.titles.front());
}

// F9 then F10 at the question: nothing comes without a key, so the step ends there,
// still paused; F9 resumes, and the next key answers the question.
TEST(WindowControls, AStepAtAKeyWaitStaysPausedUntilTheResume) {
  KitWindow w;
  w.at(21, 1, [](KitWindow& k) { k.key(' '); });
  w.at(36, 1, [](KitWindow& k) { k.key(rt::KeyName::kF9); });
  bool paused_after_step = false;
  int question_reads = 0;
  w.while_paused = {[](KitWindow& k) { k.key(rt::KeyName::kF10); },
                    [&](KitWindow& k) {
                      paused_after_step = k.stands_still_now();
                      question_reads = k.arrivals(36);
                    },
                    [](KitWindow& k) { k.key(rt::KeyName::kF9); }};
  w.at(36, 1, [](KitWindow& k) { k.after_ms(1000, [](KitWindow& l) { l.key('n'); }); });
  w.at(41, 1, [](KitWindow& k) { k.quit(); });
  EXPECT_EQ(run(w), 0);
  EXPECT_TRUE(paused_after_step);
  EXPECT_EQ(question_reads, 1);  // stood at the question all along
  EXPECT_EQ(w.arrivals(41), 1);  // the key after the resume answered it
  EXPECT_EQ(w.titles.back(), w.titles.front());
}

// A click during the introduction's growth, where the program reads no key, is
// dropped: the question waits for its own answer. At the question, and at a
// measurement step, a click is Enter.
TEST(WindowControls, AClickIsEnterOnlyWhereTheProgramReadsKeys) {
  KitWindow w;
  w.at(21, 1, [](KitWindow& k) { k.click(); });
  w.at(24, 10, [](KitWindow& k) { k.click(); });
  // The question stays until a click of its own, a second later.
  w.at(36, 1, [](KitWindow& k) { k.after_ms(1000, [](KitWindow& l) { l.click(); }); });
  int64_t asked_ns = 0, answered_ns = 0;
  w.at(35, 1, [&asked_ns](KitWindow& k) { asked_ns = k.now_ns(); });
  w.at(40, 1, [&answered_ns](KitWindow& k) { answered_ns = k.now_ns(); });
  w.at(59, 1, [](KitWindow& k) { k.key(' '); });
  w.at(62, 3, [](KitWindow& k) { k.click(); });
  w.at(62, 8, [](KitWindow& k) { k.click(); });
  w.at(73, 1, [](KitWindow& k) { k.key('1'); });
  EXPECT_EQ(run(w), 0);
  EXPECT_GE(answered_ns - asked_ns, 1'000'000'000);  // the growth's click answered nothing
  EXPECT_EQ(w.recorded, (std::vector<int>{3, 8}));
}

// Presses in a pupil's rhythm through the measurement's steps: every press that is
// no double's second fills a row, the next step's when two come in one step. At x2
// the steps are 500 ms apart, so one click a figure with +-60 ms of jitter is never
// a double; taps 450 ms apart at x1 are a press and a double by turns.
constexpr int kJitterMs[] = {60, -60, 25, -45, 60, -10, -60, 50, -30, 60};

TEST(WindowControls, PressesInARhythmFillARowEach) {
  const struct {
    const char* what;
    bool fast;  // at x2
    bool touch;
    int64_t gap_ms;
    bool jitter;
    size_t rows;
  } kCases[] = {
      {"clicks once a figure at x2, +-60 ms", true, false, 500, true, 10},
      {"taps 450 ms apart at x1", false, true, 450, false, 5},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    KitWindow w;
    w.at(21, 1, [&c](KitWindow& k) {
      if (c.fast) k.key(rt::KeyName::kF4);
      k.key(' ');
    });
    w.at(36, 1, [](KitWindow& k) { k.key('n'); });
    w.at(59, 1, [](KitWindow& k) { k.key(' '); });
    w.at(73, 1, [](KitWindow& k) { k.key('1'); });
    w.at(62, 2, [&c](KitWindow& k) {
      for (int i = 0; i < 10; ++i) {
        const int64_t t = 100 + i * c.gap_ms + (c.jitter ? kJitterMs[i] : 0);
        if (!c.touch) {
          k.after_ms(t, [](KitWindow& l) { l.click(); });
          continue;
        }
        k.after_ms(t, [i](KitWindow& l) { l.finger(rt::PointerInput::kDown, i, kW / 2); });
        k.after_ms(t + 90, [i](KitWindow& l) { l.finger(rt::PointerInput::kUp, i, kW / 2); });
      }
    });
    EXPECT_EQ(run(w), 0);
    ASSERT_EQ(w.recorded.size(), c.rows);
    for (size_t i = 1; i < w.recorded.size(); ++i)
      EXPECT_EQ(w.recorded[i], w.recorded[i - 1] + 1) << "a step without its row";
  }
}

// A palm rolling across the picture in step 3 (one contact lifting as the next
// lands further on) is one press: step 3's row, and none after it.
TEST(WindowControls, ARollingPalmIsOnePress) {
  KitWindow w;
  to_table_and_end(w);
  w.at(62, 3, [](KitWindow& k) {
    constexpr auto kDown = rt::PointerInput::kDown, kUp = rt::PointerInput::kUp;
    k.finger(kDown, 1, 300);
    k.after_ms(80, [](KitWindow& l) { l.finger(kUp, 1, 300); });
    k.after_ms(90, [](KitWindow& l) { l.finger(kDown, 2, 350); });
    k.after_ms(170, [](KitWindow& l) { l.finger(kUp, 2, 350); });
  });
  EXPECT_EQ(run(w), 0);
  EXPECT_EQ(w.recorded, std::vector<int>{3});
}

}  // namespace

// F3 and F4 in the window: the growth's steps of 0.2 s take twice as long at half
// the pace. The program draws ahead of the clock, so line 35 comes once the 20th
// step is drawn while the 19th is shown: 19 steps' time, 3.8 s at pace 1.
TEST(WindowControls, F3AndF4SetThePaceOfTheLesson) {
  const struct {
    std::vector<rt::KeyName> keys;
    double pace;
    int64_t growth_ms;
  } kCases[] = {
      {{}, 1, 3800},
      {{rt::KeyName::kF4}, 2, 1900},
      {{rt::KeyName::kF3}, 0.5, 7600},
      {{rt::KeyName::kF3, rt::KeyName::kF3}, 0.25, 15200},
      {{rt::KeyName::kF4, rt::KeyName::kF4, rt::KeyName::kF3}, 1, 3800},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pace);
    KitWindow w;
    w.at(21, 1, [&c](KitWindow& k) {
      for (rt::KeyName n : c.keys)
        k.key(n);
      k.key(' ');
    });
    int64_t from_ns = 0, to_ns = 0;
    w.at(23, 1, [&from_ns](KitWindow& k) { from_ns = k.now_ns(); });
    w.at(35, 1, [&](KitWindow& k) {
      to_ns = k.now_ns();
      k.quit();
    });
    EXPECT_EQ(run(w), 0);
    EXPECT_EQ(w.pace(), c.pace);
    EXPECT_NEAR(static_cast<double>(to_ns - from_ns) / 1e6, static_cast<double>(c.growth_ms), 5);
  }
}
