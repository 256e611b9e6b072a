// The save record's field table for dumps, and its reset.
#include "game/core/save_game_data.h"

#include "game/shop/ui_shop.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/field_codec.h"

// The fifty ownership flags, as a plain list of bools in dumps.
template <>
struct runtime::FieldCodec<std::array<bool, game::SaveGameData::kShopItemCount>> {
  using Array = std::array<bool, game::SaveGameData::kShopItemCount>;
  // The length is checked before anything is written, but entries are copied as they are checked:
  // a bad entry at index 3 returns the error with entries 0 to 2 of `out` already replaced.
  static Result Read(const Json& j, Array& out, LoadContext& context) {
    if (!j.is_array() || j.size() != out.size()) return context.Error("expected a list of 50 true or false");
    for (size_t i = 0; i < out.size(); ++i) {
      if (!j[i].is_boolean()) return context.Error("expected a list of 50 true or false");
      out[i] = j[i].get<bool>();
    }
    return {};
  }
  static void Write(const Array& value, Json& out) {
    out = Json::array();
    for (bool each : value) out.push_back(each);
  }
};

namespace game {

// The lambda takes `auto` because each member pointer has its own type. A member added to
// VisitFields shows up here without further work.
void SaveGameData::Describe(runtime::RecordBuilder<SaveGameData>& record) {
  VisitFields([&record](const char* name, auto member) { record.Field(name, member); });
}

// These values repeat the member initializers in the header by hand, so a changed default has to
// be changed in both places.
void SaveGameData::ResetGame() {
  Score = 0;
  HighScore = 0;
  GamePlayCounter = 0;
  GameOverScoreList.clear();
  AlphaModifier = 0;
  BackgroundMusicEnabled = true;
  SoundEffectsEnabled = true;
  BackgroundMusicVolume = 1;
  SoundEffectsVolume = 1;
  VibrateEnabled = true;
  TutorialEnabled = true;
  CrossPromotionUsedPidList.clear();
  AgeRangeType = game::AgeRangeType::None;
  CCPAComplianceEnabled = false;
  Coin = 0;
  CurrentEquippedShopItem = 0;
  OwnShopItemArray = DefaultOwnShopItems();
  // Comes last, once the equipped item and the ownership list hold their defaults. With no UI
  // controller or no shop, only the record is reset.
  if (UIController* ui = UIController::Instance()) {
    if (UIShop* shop = ui->GetUIShop()) shop->EquipShopItem();
  }
}

}  // namespace game
