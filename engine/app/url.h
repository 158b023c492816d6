// url.h — building addresses the game hands to the system: query values are
// percent-encoded so an identifier can never change what the address says.
#pragma once

#include <string>
#include <string_view>

namespace sg {

// RFC 3986 unreserved characters stay; everything else becomes %XX.
std::string percentEncode(std::string_view value);
// base + (? or &) + key=encoded value
std::string withQuery(const std::string& base, std::string_view key, std::string_view value);

}  // namespace sg
