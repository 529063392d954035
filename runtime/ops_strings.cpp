// Keys and strings: the key read, CHR$, and the string stack's loads, compare and store.
#include "runtime/ops.h"

using rt::g_rt;

namespace rt {
void string_stack_empty() {
  throw FatalError("string stack empty");
}
}  // namespace rt

void $PfINKEY24(int32_t) {
  g_rt->keys.begin_read(rt::pass_count());
  rt::before_key_read();
  const int key = g_rt->keys.read(rt::pass_count());
  std::string& top = rt::push_slot();
  top.clear();
  if (key >= 0) top.push_back(static_cast<char>(key));
}

void $PfCHR24(const int32_t* words) {
  rt::push_slot().assign(1, static_cast<char>(words[1] & 0xFF));
}

void $PbFldVar5(const BasString& v) {
  rt::push_slot() = v;
}

void $PbFldConst(const char* bytes, int32_t length) {
  rt::push_string(bytes, static_cast<size_t>(length));
}

void $PbFldNull() {
  rt::push_slot().clear();
}

int32_t $PbCMP5() {
  const std::string& b = rt::pop_string();
  const std::string& a = rt::pop_string();  // both stay valid: nothing is pushed here
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

void $PbStVar5(BasString& v) {
  v = rt::pop_string();
}
