// One credited asset of the project: its name, where it comes from and the licence it is used under.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/field_codec.h"

namespace game {

struct BitbucketAssetData {
  enum class LicenseType : int32_t {
    Corvane = 0,
    AdobeStockEnterpriseLicenseAgreement = 1,
    ApacheLicenseV2 = 2,
    CreativeCommonsAttributionV3UnportedLicense = 3,
    CreativeCommonsAttributionV4InternationalPublicLicense = 4,
    CreativeCommonsCC0V1UniversalLicense = 5,
    CreativeCommonsLicenseAttributionNoDerivsV3 = 6,
    DL_SoundsEULA = 7,
    FontAwesomeFreeCommercialLicense = 8,
    Fonts1001FreeForCommercialUseLicense = 9,
    GameDeveloperStudioStandardLicense = 10,
    GameDevMarketProLicense = 11,
    K_TypeCommercialLicense = 12,
    SF_ProFontLicense = 13,
    SIL_OpenFontLicense = 14,
    ShutterStockLicenseAgreement = 15,
    AssetStoreTermsOfServiceAndEULA = 16,
    Other = 17,
  };

  std::string Name;
  std::string URL;
  LicenseType License = LicenseType::AssetStoreTermsOfServiceAndEULA;
  // The licence's text when it is Other.
  std::string LicenseName;

  static void Describe(runtime::RecordBuilder<BitbucketAssetData>& record) {
    record.Field("Name", &BitbucketAssetData::Name)
        .Field("URL", &BitbucketAssetData::URL)
        .Field("License", &BitbucketAssetData::License)
        .Field("LicenseName", &BitbucketAssetData::LicenseName);
  }
};

}  // namespace game

#define FAIRWAY_LICENSE(name) {game::BitbucketAssetData::LicenseType::name, #name}
FAIRWAY_ENUM_NAMES(game::BitbucketAssetData::LicenseType, FAIRWAY_LICENSE(Corvane),
                   FAIRWAY_LICENSE(AdobeStockEnterpriseLicenseAgreement), FAIRWAY_LICENSE(ApacheLicenseV2),
                   FAIRWAY_LICENSE(CreativeCommonsAttributionV3UnportedLicense),
                   FAIRWAY_LICENSE(CreativeCommonsAttributionV4InternationalPublicLicense),
                   FAIRWAY_LICENSE(CreativeCommonsCC0V1UniversalLicense),
                   FAIRWAY_LICENSE(CreativeCommonsLicenseAttributionNoDerivsV3), FAIRWAY_LICENSE(DL_SoundsEULA),
                   FAIRWAY_LICENSE(FontAwesomeFreeCommercialLicense),
                   FAIRWAY_LICENSE(Fonts1001FreeForCommercialUseLicense),
                   FAIRWAY_LICENSE(GameDeveloperStudioStandardLicense), FAIRWAY_LICENSE(GameDevMarketProLicense),
                   FAIRWAY_LICENSE(K_TypeCommercialLicense), FAIRWAY_LICENSE(SF_ProFontLicense),
                   FAIRWAY_LICENSE(SIL_OpenFontLicense), FAIRWAY_LICENSE(ShutterStockLicenseAgreement),
                   FAIRWAY_LICENSE(AssetStoreTermsOfServiceAndEULA), FAIRWAY_LICENSE(Other));
#undef FAIRWAY_LICENSE
