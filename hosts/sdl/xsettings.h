// The desktop's settings as an XSETTINGS manager publishes them (the property
// _XSETTINGS_SETTINGS on the owner of the selection _XSETTINGS_S<screen>). The bytes
// come from another client: every length is checked against what was read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace rt {

// The integer setting `name` (such as "Net/DoubleClickTime") in the property's
// bytes; none when it is absent, not an integer, or the bytes are not well formed.
std::optional<int32_t> xsettings_int(const uint8_t* data, size_t size, std::string_view name);

}  // namespace rt
