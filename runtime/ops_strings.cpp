// Keys and strings: the key read, CHR$, and the string stack's loads, compare and store.
#include "runtime/ops.h"

using rt::g_rt;

namespace rt {
void push_string(std::string s) {
  g_rt->strings.push_back(std::move(s));
}

std::string pop_string() {
  if (g_rt->strings.empty()) throw FatalError("string stack empty");
  std::string s = std::move(g_rt->strings.back());
  g_rt->strings.pop_back();
  return s;
}
}  // namespace rt

void $PfINKEY24(int32_t) {
  const int key = g_rt->keys.pop();
  rt::push_string(key < 0 ? std::string() : std::string(1, static_cast<char>(key)));
}

void $PfCHR24(const int32_t* words) {
  rt::push_string(std::string(1, static_cast<char>(words[1] & 0xFF)));
}

void $PbFldVar5(const BasString& v) {
  rt::push_string(v);
}

void $PbFldConst(const char* bytes, int32_t length) {
  rt::push_string(std::string(bytes, static_cast<size_t>(length)));
}

void $PbFldNull() {
  rt::push_string(std::string());
}

int32_t $PbCMP5() {
  const std::string b = rt::pop_string();
  const std::string a = rt::pop_string();
  return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
}

void $PbStVar5(BasString& v) {
  v = rt::pop_string();
}
