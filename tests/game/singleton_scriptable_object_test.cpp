// The single data asset of a type: found in the packaged resources, or logged once and replaced by defaults.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/util/singleton_scriptable_object.h"
#include "runtime/core/assets.h"
#include "runtime/core/field_codec.h"
#include "runtime/core/log.h"

namespace game::testing {
namespace {

// Checks how the one data asset of a type is looked up: read from the packaged resources when a
// file is there, otherwise logged and replaced by the defaults. Two record types have the same
// default count of 7, but the fixture writes a file with 3 for just one of them, so the count
// tells which way was taken. The instance is kept between calls, so each test has a type of its
// own that the other has not touched.
struct MissingCatalogue {
  static constexpr const char* kResourceFolder = "MissingCatalogue";
  static constexpr const char* kTypeName = "MissingCatalogue";
  int32_t _count = 7;
  static void Describe(runtime::RecordBuilder<MissingCatalogue>& record) {
    record.Field("_count", &MissingCatalogue::_count);
  }
};

struct FoundCatalogue {
  static constexpr const char* kResourceFolder = "FoundCatalogue";
  static constexpr const char* kTypeName = "FoundCatalogue";
  int32_t _count = 7;
  static void Describe(runtime::RecordBuilder<FoundCatalogue>& record) {
    record.Field("_count", &FoundCatalogue::_count);
  }
};

class SingletonAsset : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("fairway_singleton_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "resources" / "FoundCatalogue");
    std::ofstream(folder_ / "resources" / "FoundCatalogue" / "Catalogue.json") << R"({"_count": 3})";
    // Replaces the roots, so the lookup sees nothing but this folder.
    runtime::Assets::SetRoots({folder_});
    // Must be in place before a test first asks for an instance, since the error is logged only
    // that first time.
    token_ = runtime::Log::AddListener([this](const std::string& text, const std::string&, runtime::Log::Level level) {
      if (level == runtime::Log::Level::Error) errors_.push_back(text);
    });
  }
  void TearDown() override {
    runtime::Log::RemoveListener(token_);
    // The roots are shared by the whole process and would otherwise still point to the folder
    // deleted next.
    runtime::Assets::SetRoots({});
    std::filesystem::remove_all(folder_);
  }

  std::filesystem::path folder_;
  int32_t token_ = 0;
  std::vector<std::string> errors_;
};

TEST_F(SingletonAsset, SingletonScriptableObject_MissingAssetIsLoggedOnceAndDefaultsStandIn) {
  EXPECT_EQ(SingletonScriptableObject<MissingCatalogue>::Instance()._count, 7);
  // The second call gives the same default without a second error.
  EXPECT_EQ(SingletonScriptableObject<MissingCatalogue>::Instance()._count, 7);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("[MissingCatalogue]"), std::string::npos) << errors_[0];
}

TEST_F(SingletonAsset, SingletonScriptableObject_PackagedAssetIsFoundAndKept) {
  EXPECT_EQ(SingletonScriptableObject<FoundCatalogue>::Instance()._count, 3);
  EXPECT_TRUE(errors_.empty());
}

}  // namespace
}  // namespace game::testing
