/*
 * Tries to save a picture in the start folder and supplies what is needed to fall back on another
 * one. save_picture_in fills a SaveFolders with callbacks and hands it to
 * save_here_else_in_pictures. Each attempt goes through write_numbered_png, whose errno becomes a
 * SaveFailure. pictures_folder gets its answer from a child process and checks it before returning
 * it.
 */
#include "hosts/linux/saved_picture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>

#include "hosts/linux/png.h"
#include "locale/catalogue.h"

extern char** environ;

namespace rt {

namespace {

SaveFailure failure_of(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return SaveFailure::kNotAllowed;
    case ENOSPC:
    case EDQUOT:
      return SaveFailure::kFull;
    case EEXIST:
      return SaveFailure::kAllTaken;
    default:
      return SaveFailure::kFailed;
  }
}

// The folder as a person reads it: its absolute path.
std::string shown_folder(const std::string& folder) {
  char buf[PATH_MAX];
  if (folder == "." && getcwd(buf, sizeof buf)) return buf;
  return folder == "." ? say(Msg::kStartFolder) : folder;
}

bool same_folder(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (a == b) return true;
  // Device and inode together identify a folder, so a symlink or another spelling of the path
  // still matches. If either stat fails the folders count as different.
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

bool is_folder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string pictures_folder() {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both pipe ends are close-on-exec; the copy made on stdout is not, so it is the only one the
  // child keeps.
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  char name[] = "xdg-user-dir", which[] = "PICTURES";
  char* argv[] = {name, which, nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, name, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // Must come before the read loop: while the parent holds a write end, read never reports the end
  // of the output.
  close(out[1]);
  std::string path;
  if (spawned == 0) {
    char buf[512];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 || path.size() > PATH_MAX) break;
      path.append(buf, static_cast<size_t>(n));
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) path.clear();
  }
  close(out[0]);
  // One line, an absolute path of a folder that is there; anything else is no answer.
  if (!path.empty() && path.back() == '\n') path.pop_back();
  if (path.empty() || path[0] != '/' || path.find('\n') != std::string::npos ||
      path.find('\0') != std::string::npos || !is_folder(path))
    return "";
  return path;
}

SavedPicture save_picture_in(const std::string& start,
                             const std::function<std::string()>& pictures_of_user,
                             const uint8_t* pixels) {
  const auto save_in = [&](const std::string& folder) {
    const std::string path = write_numbered_png(folder, "similar-figures", pixels);
    // errno is read straight after the failed write, before another call can change it. With a
    // path present, kFailed only fills the field.
    return Tried{path, path.empty() ? failure_of(errno) : SaveFailure::kFailed};
  };
  SaveFolders f;
  f.start_shown = shown_folder(start);
  f.save_in_start = [&] {
    Tried t = save_in(start);
    // In the working folder stdout names the file alone, as it was asked for.
    if (start == "." && !t.path.empty()) t.path.erase(0, 2);
    return t;
  };
  f.pictures = pictures_of_user;
  // The callbacks hold start, pixels and save_in by reference, so f must not outlive this call.
  f.is_start = [&](const std::string& folder) { return same_folder(folder, start); };
  f.save_in = save_in;
  return save_here_else_in_pictures(f);
}

}  // namespace rt
