// The one record that outlives a run: scores, coins, settings, privacy answers, purchases and a few marks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/age_range_type.h"

namespace runtime {
template <class R>
class RecordBuilder;
}

namespace game {

struct SaveGameData {
  static constexpr size_t kShopItemCount = 50;

  std::string Version;
  int32_t Score = 0;
  int32_t HighScore = 0;
  int32_t GamePlayCounter = 0;
  std::vector<int32_t> GameOverScoreList;
  float AlphaModifier = 0;
  bool BackgroundMusicEnabled = true;
  bool SoundEffectsEnabled = true;
  float BackgroundMusicVolume = 1;
  float SoundEffectsVolume = 1;
  bool VibrateEnabled = true;
  bool TutorialEnabled = true;
  std::vector<int32_t> CrossPromotionUsedPidList;
  game::AgeRangeType AgeRangeType = game::AgeRangeType::None;
  bool CCPAComplianceEnabled = false;
  bool UIRateGameEnabled = true;
  int64_t UIRateGameNextShowTime = 0;
  int32_t Coin = 0;
  int32_t CurrentEquippedShopItem = 0;
  std::array<bool, kShopItemCount> OwnShopItemArray = DefaultOwnShopItems();
  std::string AdAction;
  bool FirstInstallAndroid = false;
  // Always the last member: the file's hash covers the text up to this member's name.
  std::string HashOfContents;

  // Every member, in file order; the save file and the script dumps both walk this one list.
  template <class Visitor>
  static void VisitFields(Visitor&& visit) {
    visit("Version", &SaveGameData::Version);
    visit("Score", &SaveGameData::Score);
    visit("HighScore", &SaveGameData::HighScore);
    visit("GamePlayCounter", &SaveGameData::GamePlayCounter);
    visit("GameOverScoreList", &SaveGameData::GameOverScoreList);
    visit("AlphaModifier", &SaveGameData::AlphaModifier);
    visit("BackgroundMusicEnabled", &SaveGameData::BackgroundMusicEnabled);
    visit("SoundEffectsEnabled", &SaveGameData::SoundEffectsEnabled);
    visit("BackgroundMusicVolume", &SaveGameData::BackgroundMusicVolume);
    visit("SoundEffectsVolume", &SaveGameData::SoundEffectsVolume);
    visit("VibrateEnabled", &SaveGameData::VibrateEnabled);
    visit("TutorialEnabled", &SaveGameData::TutorialEnabled);
    visit("CrossPromotionUsedPidList", &SaveGameData::CrossPromotionUsedPidList);
    visit("AgeRangeType", &SaveGameData::AgeRangeType);
    visit("CCPAComplianceEnabled", &SaveGameData::CCPAComplianceEnabled);
    visit("UIRateGameEnabled", &SaveGameData::UIRateGameEnabled);
    visit("UIRateGameNextShowTime", &SaveGameData::UIRateGameNextShowTime);
    visit("Coin", &SaveGameData::Coin);
    visit("CurrentEquippedShopItem", &SaveGameData::CurrentEquippedShopItem);
    visit("OwnShopItemArray", &SaveGameData::OwnShopItemArray);
    visit("AdAction", &SaveGameData::AdAction);
    visit("FirstInstallAndroid", &SaveGameData::FirstInstallAndroid);
    visit("HashOfContents", &SaveGameData::HashOfContents);
  }

  static void Describe(runtime::RecordBuilder<SaveGameData>& record);

  // Back to a fresh player's values, keeping the version, the rating and ad marks and the hash; does not save.
  // The shop is then told to put the (now default) outfit on again.
  void ResetGame();

  static constexpr std::array<bool, kShopItemCount> DefaultOwnShopItems() {
    std::array<bool, kShopItemCount> owned{};
    owned[0] = true;
    return owned;
  }
};

}  // namespace game
