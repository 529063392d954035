// A hardware fault inside the program ends it with the fatal message and code 1,
// after the host's restore hook where it has one.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

constexpr char kMessage[] = "続行不可能なエラーが発生しました probe.cpp [42行]\n";

// The probe's stderr and stdout, and its exit code (-1: ended by a signal).
std::string run_probe(const std::string& args, int& code) {
  const std::string command = std::string(SF_FAULT_PROBE) + " " + args + " 2>&1";
  std::FILE* out = popen(command.c_str(), "r");
  if (!out) return "popen failed";
  std::string text;
  char buf[256];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;)
    text.append(buf, n);
  const int status = pclose(out);
  code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return text;
}

TEST(FaultSignals, EachFaultEndsWithTheFatalMessageAndCode1) {
  for (const char* kind : {"segv", "bus", "fpe", "ill"}) {
    SCOPED_TRACE(kind);
    int code = 0;
    const std::string text = run_probe(kind, code);
    ASSERT_NE(code, -1) << "ended by a signal: " << text;
    EXPECT_EQ(code, 1);
    EXPECT_EQ(text, kMessage);
  }
}

TEST(FaultSignals, TheHostsRestoreHookRunsBeforeTheMessage) {
  for (const char* kind : {"segv", "fpe"}) {
    SCOPED_TRACE(kind);
    int code = 0;
    const std::string text = run_probe(std::string(kind) + " restore", code);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(text, std::string("restored\n") + kMessage);
  }
}

}  // namespace
