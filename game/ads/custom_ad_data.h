// The feed service's answer (an action and the banner's HTML) and the keyword record kept beside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct CustomAdData {
  std::string Action;
  std::string Body;

  // The answer read as the feed sends it: `action` and `body` are also accepted in lower case (only those two
  // spellings), missing members stay empty, and anything that is not an object whose members are text (wrong
  // types, a list, broken JSON) is no answer at all. Never throws.
  static std::optional<CustomAdData> FromAnswer(std::string_view body);
};

// Kept for the feed's keyword answers; nothing in the game fills it yet.
struct AdText {
  std::string keyword;
  std::string destUrl;
};

}  // namespace game
