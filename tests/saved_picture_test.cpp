// Where the Linux window saves a picture: the folder it started in, else the
// user's pictures folder, asked for only then; and what it says when neither
// takes it.
#include "hosts/linux/saved_picture.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "runtime/screen.h"

namespace {

// A new, empty folder for each test, removed at the end of its scope. rmdir takes only an empty
// folder, so the pictures go first; unlinking one that was not written does no harm.
struct Folder {
  std::string path;
  Folder() {
    // mkdtemp replaces the X characters in place, so this has to be a writable array.
    char templ[] = "/tmp/sf-saved-XXXXXX";
    path = mkdtemp(templ);
  }
  ~Folder() {
    for (const char* n : {"/similar-figures-001.png", "/similar-figures-002.png"})
      unlink((path + n).c_str());
    rmdir(path.c_str());
  }
};

const std::vector<uint8_t> kPixels(static_cast<size_t>(rt::kScreenW) * rt::kScreenH, 9);

TEST(SavedPicture, InTheStartFolderThePicturesFolderIsNotAskedFor) {
  Folder start;
  bool asked = false;
  // The comma expression notes the call and then returns a folder, so a needless question shows up
  // in asked.
  const auto pictures = [&] { return asked = true, std::string("/"); };
  const rt::SavedPicture s = rt::save_picture_in(start.path, pictures, kPixels.data());
  EXPECT_FALSE(asked);
  EXPECT_EQ(s.path, start.path + "/similar-figures-001.png");
  EXPECT_EQ(s.name, "similar-figures-001.png");
  EXPECT_TRUE(s.errors.empty());
}

// The start folder does not exist, which forces the second choice.
TEST(SavedPicture, ElseInThePicturesFolderWhichTheNoteNames) {
  Folder pictures;
  const auto folder = [&] { return pictures.path; };
  const rt::SavedPicture s = rt::save_picture_in("/nonexistent/folder", folder, kPixels.data());
  EXPECT_EQ(s.path, pictures.path + "/similar-figures-001.png");
  EXPECT_EQ(s.name, "similar-figures-001.png");
  EXPECT_EQ(s.folder, pictures.path);
  // Looks for the file on disk, as a returned path alone does not prove it was written.
  EXPECT_EQ(access(s.path.c_str(), R_OK), 0);
}

// One reason is expected per distinct folder tried: an empty pictures folder, or one equal to the
// start folder, adds none, while a different one makes two.
TEST(SavedPicture, NeitherSaysWhyForEachFolderTried) {
  struct Case {
    std::string pictures;
    size_t reasons;
  };
  for (const Case& c :
       {Case{"", 1}, Case{"/nonexistent/folder", 1}, Case{"/nonexistent/other", 2}}) {
    SCOPED_TRACE(c.pictures);
    const auto folder = [&] { return c.pictures; };
    const rt::SavedPicture s = rt::save_picture_in("/nonexistent/folder", folder, kPixels.data());
    EXPECT_EQ(s.path, "");
    ASSERT_EQ(s.errors.size(), c.reasons);
    // The start folder is tried first, so its reason comes first.
    EXPECT_NE(s.errors[0].find("/nonexistent/folder"), std::string::npos) << s.errors[0];
  }
}

}  // namespace
