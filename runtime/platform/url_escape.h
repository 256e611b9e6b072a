// Form-style URL escaping for query values: the feed's encrypted text goes through it.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

class UrlEscape {
 public:
  // Letters, digits and - _ . ! * ( ) stay; a space becomes "+"; every other byte becomes "%" and two
  // lower-case hexadecimal digits, so Base64's "+", "/" and "=" read %2b, %2f and %3d.
  static std::string Form(std::string_view text);
};

}  // namespace runtime
