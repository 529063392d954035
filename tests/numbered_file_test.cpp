// Saved pictures take the next free number, never a taken one, up to 9999.
#include "hosts/kit/numbered_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// A folder that holds `taken`; a try for any other name writes it, or fails there.
struct Folder {
  std::set<std::string> taken;
  std::string fails_at;  // a name whose try fails (a full disk, no permission)
  std::vector<std::string> tried;

  rt::Created create(const std::string& name) {
    tried.push_back(name);
    if (name == fails_at) return rt::Created::kFailed;
    return taken.insert(name).second ? rt::Created::kWritten : rt::Created::kTaken;
  }
  std::string write(bool& all_taken) {
    return rt::write_numbered(
        "shot", [this](const std::string& n) { return create(n); }, all_taken);
  }
};

TEST(NumberedFile, TakesTheNextFreeNumberAndNeverATakenOne) {
  Folder f;
  f.taken = {"shot-001.png", "shot-002.png", "shot-004.png"};
  bool all_taken = true;
  EXPECT_EQ(f.write(all_taken), "shot-003.png");
  EXPECT_FALSE(all_taken);
  EXPECT_EQ(f.write(all_taken), "shot-005.png");  // 003 is taken now, 004 was
  EXPECT_EQ(f.taken.size(), 5u);
}

TEST(NumberedFile, StopsAtAFailureAndAfter9999) {
  Folder failing;
  failing.taken = {"shot-001.png"};
  failing.fails_at = "shot-002.png";
  bool all_taken = true;
  EXPECT_EQ(failing.write(all_taken), "");
  EXPECT_FALSE(all_taken);
  EXPECT_EQ(failing.tried.back(), "shot-002.png");  // no further try after a failure

  Folder full;
  char name[32];
  for (int n = 1; n <= 9999; ++n) {
    std::snprintf(name, sizeof name, "shot-%03d.png", n);
    full.taken.insert(name);
  }
  EXPECT_EQ(full.write(all_taken), "");
  EXPECT_TRUE(all_taken);
  EXPECT_EQ(full.tried.size(), 9999u);
  EXPECT_EQ(full.tried.back(), "shot-9999.png");
  full.taken.erase("shot-9999.png");
  EXPECT_EQ(full.write(all_taken), "shot-9999.png");
  EXPECT_FALSE(all_taken);
}

}  // namespace
