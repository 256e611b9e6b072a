// One credited asset of the project: its name, where it comes from and the licence it is used under.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/enum_names.h"
#include "runtime/core/field_codec.h"

namespace game {

struct BitbucketAssetData {
  FAIRWAY_ENUM(LicenseType, Corvane = 0, AdobeStockEnterpriseLicenseAgreement = 1, ApacheLicenseV2 = 2,
               CreativeCommonsAttributionV3UnportedLicense = 3,
               CreativeCommonsAttributionV4InternationalPublicLicense = 4, CreativeCommonsCC0V1UniversalLicense = 5,
               CreativeCommonsLicenseAttributionNoDerivsV3 = 6, DL_SoundsEULA = 7, FontAwesomeFreeCommercialLicense = 8,
               Fonts1001FreeForCommercialUseLicense = 9, GameDeveloperStudioStandardLicense = 10,
               GameDevMarketProLicense = 11, K_TypeCommercialLicense = 12, SF_ProFontLicense = 13,
               SIL_OpenFontLicense = 14, ShutterStockLicenseAgreement = 15, AssetStoreTermsOfServiceAndEULA = 16,
               Other = 17);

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
