// The project's credits data: who made it, the credited fonts, music, sounds and art, and the development log.
#pragma once

#include <string>
#include <vector>

#include "game/docs_tools/bitbucket_asset_data.h"
#include "game/docs_tools/bitbucket_development_log_data.h"
#include "runtime/core/field_codec.h"

namespace game {

// Holds the project's credits as plain data, which ReadmeGenerator::Build turns into the README's
// header, asset tables and development log. Describe ties each member to a field name for the
// record builder, so a new member needs its own line there too.
struct BitbucketAsset {
  std::string DeveloperFullName;
  std::vector<BitbucketAssetData> FontAssetList;
  std::vector<BitbucketAssetData> BackgroundMusicAssetList;
  std::vector<BitbucketAssetData> SoundEffectsAssetList;
  std::vector<BitbucketAssetData> ArtAndGeneralAssetList;
  // Printed in list order, without sorting by date; entries whose first line is blank are left
  // out.
  std::vector<BitbucketDevelopmentLogData> DevelopmentLogList;

  static void Describe(runtime::RecordBuilder<BitbucketAsset>& record) {
    record.Field("DeveloperFullName", &BitbucketAsset::DeveloperFullName)
        .Field("FontAssetList", &BitbucketAsset::FontAssetList)
        .Field("BackgroundMusicAssetList", &BitbucketAsset::BackgroundMusicAssetList)
        .Field("SoundEffectsAssetList", &BitbucketAsset::SoundEffectsAssetList)
        .Field("ArtAndGeneralAssetList", &BitbucketAsset::ArtAndGeneralAssetList)
        .Field("DevelopmentLogList", &BitbucketAsset::DevelopmentLogList);
  }
};

}  // namespace game
