// Reading the feed's answer without ever throwing.
#include "game/ads/custom_ad_data.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::optional<CustomAdData> CustomAdData::FromAnswer(std::string_view body) {
  // The feed spells its members either way; the quotes keep the replacement to member names and exact texts.
  std::string text(body);
  ReplaceAll(text, "\"action\"", "\"Action\"");
  ReplaceAll(text, "\"body\"", "\"Body\"");
  const nlohmann::json answer = nlohmann::json::parse(text, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) return std::nullopt;
  CustomAdData data;
  for (const auto& [name, member] : {std::pair{"Action", &data.Action}, std::pair{"Body", &data.Body}}) {
    const auto found = answer.find(name);
    if (found == answer.end()) continue;
    if (!found->is_string()) return std::nullopt;
    *member = found->get<std::string>();
  }
  return data;
}

}  // namespace game
