// The number written into an objective text.
#include "game/tutorial/dynamic_tutorial_trigger.h"

#include "runtime/ui/string_table.h"

namespace game {

void DynamicTutorialTrigger::WithNumber(std::string_view english, int32_t number, std::string& out) {
  // Asked every frame: the lookup finds the translation without a copy, so a running objective allocates nothing.
  const std::string_view text = runtime::StringTable::Translate(english);
  constexpr std::string_view kSlot = "{0}";
  const std::string value = std::to_string(number);
  out.clear();
  size_t from = 0;
  for (size_t at = text.find(kSlot); at != std::string_view::npos; at = text.find(kSlot, from)) {
    out.append(text.substr(from, at - from));
    out.append(value);
    from = at + kSlot.size();
  }
  out.append(text.substr(from));
}

}  // namespace game
