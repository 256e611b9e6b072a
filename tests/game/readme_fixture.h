// A fixture project for the README generator, and the README it must produce, for the library and tool tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/platform/text_file.h"

namespace game::testing {

// A small project with credits, a game scene and audio data.
inline void WriteFixtureProject(const std::filesystem::path& project) {
  // Both folders are made before the first write, and create_directories does not fail when they
  // are already there.
  std::filesystem::create_directories(project / "assets" / "data");
  std::filesystem::create_directories(project / "assets" / "scenes");
  // A failed ASSERT returns from this helper only, so later files stay unwritten while the caller
  // decides whether to go on. The font entry with neither name nor URL gets no row, while the one
  // with only a URL keeps its row with two blank cells. In the log, the white-space line is
  // dropped, "pre-load" comes out as "preload", and the April and December days vanish because
  // their lists start with an empty text or hold nothing.
  ASSERT_TRUE(runtime::TextFile::WriteAtomic((project / "assets" / "data" / "credits.json").string(), R"({
    "DeveloperFullName": "Green Tee Studio",
    "FontAssetList": [
      {"Name": "Quicksand", "URL": "u1", "License": "SIL_OpenFontLicense"},
      {"Name": "", "URL": "", "License": "Other"},
      {"Name": "", "URL": "https://only.url", "License": "Corvane"}
    ],
    "BackgroundMusicAssetList": [{"Name": "Loop", "License": "Other", "LicenseName": "Our Own Licence"}],
    "SoundEffectsAssetList": [{"Name": "Click", "URL": "x", "License": "CreativeCommonsCC0V1UniversalLicense"}],
    "ArtAndGeneralAssetList": [{"Name": "Hat", "URL": "y"}],
    "DevelopmentLogList": [
      {"Month": "March", "Day": 3, "Year": 2026, "LogList": ["Added the pre-load scene", " \t", "Fixed a crash"]},
      {"Month": "April", "Day": 1, "Year": 2026, "LogList": ["", "hidden text"]},
      {"Month": "December", "Day": 31, "Year": 2025, "LogList": []}
    ]
  })"));
  // The page shows "iOS: N/A" although _iOSURL is filled, because _appleID is 0. AudioController
  // sits in a child object, so the loader has to search below the top level, and its _audioAsset
  // path is relative to the assets folder.
  ASSERT_TRUE(runtime::TextFile::WriteAtomic((project / "assets" / "scenes" / "Game.json").string(), R"({"objects": [
    {"name": "GameController", "components": [{"type": "GameController", "_androidURL": "https://play.example/app", "_appleID": 0,
      "_iOSURL": "https://apps.example/app"}]},
    {"name": "Sound", "children": [{"name": "AudioController", "components": [{"type": "AudioController", "_audioAsset": "data/audio.json"}]}]}
  ]})"));
  // MissionClaim stands before ButtonClick here but after it on the page, so the credit rows do
  // not follow file order. The coin clip gets no row.
  ASSERT_TRUE(runtime::TextFile::WriteAtomic((project / "assets" / "data" / "audio.json").string(),
                                             R"({"SoundEffectDictionary": {
    "MissionClaim": {"AudioClip": "sounds/Corvane_Audio_SoundEffect_MissionClaim3.wav"},
    "ButtonClick": {"AudioClip": "sounds/Corvane_Audio_SoundEffect_ButtonClick10.wav"},
    "CoinCollected": {"AudioClip": "sounds/coin_collected.wav"}
  }})"));
}

// The page is compared byte for byte, including the space after each row's last bar.
inline const char* kFixtureReadme =
    "# [Zelkin v1.0.1](https://wiki.example/zelkin/wiki/v1.0.1)\n\n"
    "# My First Game\n"
    "Developer: Green Tee Studio\n\n"
    "Android: https://play.example/app\n\n"
    "iOS: N/A\n\n"
    "### Font Assets\n| Asset Name | URL | License |\n| ---------- | --- | ------- |\n"
    "| Quicksand | u1 | SIL Open Font License (OFL) | \n"
    "|  | https://only.url |  | \n"
    "\n### Background Music Assets\n| Asset Name | URL | License |\n| ---------- | --- | ------- |\n"
    "| Loop |  | Our Own Licence | \n"
    "\n### Sound Effects Assets\n| Asset Name | URL | License |\n| ---------- | --- | ------- |\n"
    "| Click | x | Creative Commons CC0 1.0 Universal License | \n"
    "| Corvane_Audio_SoundEffect_ButtonClick10 |  | Creative Commons Attribution 3.0 Unported License | \n"
    "| Corvane_Audio_SoundEffect_MissionClaim3 |  | Creative Commons CC0 1.0 Universal License | \n"
    "\n### Art And General Assets\n| Asset Name | URL | License |\n| ---------- | --- | ------- |\n"
    "| Hat | y | Asset Store Terms of Service and EULA | \n"
    "\n### Development Log\n\n"
    "March 3, 2026\n\n"
    "- Added the preload scene\n"
    "- Fixed a crash\n"
    "\n";

}  // namespace game::testing
