// Form-style URL escaping byte by byte; UTF-8 sequences are escaped byte-wise as the feed service expects.
#include "runtime/platform/url_escape.h"

namespace runtime {

std::string UrlEscape::Form(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string escaped;
  escaped.reserve(text.size() * 3);
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '_' || byte == '.' || byte == '!' || byte == '*' || byte == '(' ||
                       byte == ')';
    if (plain) {
      escaped.push_back(c);
    } else if (byte == ' ') {
      escaped.push_back('+');
    } else {
      escaped.push_back('%');
      escaped.push_back(kDigits[byte >> 4]);
      escaped.push_back(kDigits[byte & 15]);
    }
  }
  return escaped;
}

}  // namespace runtime
