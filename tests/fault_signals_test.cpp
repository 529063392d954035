// A hardware fault inside the program ends it with the fatal message and code 1.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

TEST(FaultSignals, EachFaultEndsWithTheFatalMessageAndCode1) {
  for (const char* kind : {"segv", "bus", "fpe", "ill"}) {
    SCOPED_TRACE(kind);
    const std::string command = std::string(SF_FAULT_PROBE) + " " + kind + " 2>&1";
    std::FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buf[256];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;)
      text.append(buf, n);
    const int status = pclose(out);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << text;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(text, "続行不可能なエラーが発生しました probe.cpp [42行]\n");
  }
}

}  // namespace
