/*
 * Percent-encodes text byte by byte and uses that to add a query pair to an address.
 */
#include "engine/app/url.h"

namespace sg {

std::string percentEncode(std::string_view value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high four bits come first: a space, 0x20, becomes %20.
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// `base` is taken as it is; only key and value are encoded. "page?x=1" with id and "b c" gives
// "page?x=1&id=b%20c".
std::string withQuery(const std::string& base, std::string_view key, std::string_view value) {
  return base + (base.find('?') == std::string::npos ? "?" : "&") + percentEncode(key) + "=" + percentEncode(value);
}

}  // namespace sg
