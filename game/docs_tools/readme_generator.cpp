// The README text, piece by piece in the order the page reads, and its write over an existing README.md only.
#include "game/docs_tools/readme_generator.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <filesystem>

#include "game/util/string_extension.h"
#include "runtime/core/field_codec.h"
#include "runtime/platform/text_file.h"

namespace game {
namespace {

using License = BitbucketAssetData::LicenseType;

// Builds a project's README as Markdown and replaces an existing README.md with it. WriteReadme
// checks the target and calls Build, which joins the headings, the credit tables and the
// development log in page order. The asset tables and the rows for built-in sounds both take
// licence names from LicenseEnumToLicenseName. The sound rows come from a table fixed at compile
// time and searched by clip name.
struct SoundCredit {
  const char* name;
  License license;
};

// Built-in sound effects from the template's library and their licences; clips are matched by whole name.
constexpr std::array<SoundCredit, 45> kSoundCredits = [] {
  std::array<SoundCredit, 45> rows{};
  // The order matters because kCc0 below holds positions in this list: the clicks take 0 to 24,
  // MissionComplete0 to 9 take 25 to 34, and MissionClaim0 to 9 take 35 to 44. So 27 is
  // MissionComplete2 and 44 is MissionClaim9. A name inserted in the middle shifts the ones after
  // it, and their licences with them.
  constexpr const char* kNames[45] = {
      "Corvane_Audio_SoundEffect_ButtonClick1",     "Corvane_Audio_SoundEffect_ButtonClick2",
      "Corvane_Audio_SoundEffect_ButtonClick3",     "Corvane_Audio_SoundEffect_ButtonClick4",
      "Corvane_Audio_SoundEffect_ButtonClick5",     "Corvane_Audio_SoundEffect_ButtonClick6",
      "Corvane_Audio_SoundEffect_ButtonClick7",     "Corvane_Audio_SoundEffect_ButtonClick8",
      "Corvane_Audio_SoundEffect_ButtonClick9",     "Corvane_Audio_SoundEffect_ButtonClick10",
      "Corvane_Audio_SoundEffect_ButtonClick11",    "Corvane_Audio_SoundEffect_ButtonClick12",
      "Corvane_Audio_SoundEffect_ButtonClick13",    "Corvane_Audio_SoundEffect_ButtonClick14",
      "Corvane_Audio_SoundEffect_ButtonClick15",    "Corvane_Audio_SoundEffect_ButtonClick16",
      "Corvane_Audio_SoundEffect_ButtonClick17",    "Corvane_Audio_SoundEffect_ButtonClick18",
      "Corvane_Audio_SoundEffect_ButtonClick19",    "Corvane_Audio_SoundEffect_ButtonClick20",
      "Corvane_Audio_SoundEffect_ButtonClick21",    "Corvane_Audio_SoundEffect_ButtonClick22",
      "Corvane_Audio_SoundEffect_ButtonClick23",    "Corvane_Audio_SoundEffect_ButtonClick24",
      "Corvane_Audio_SoundEffect_ButtonClick25",    "Corvane_Audio_SoundEffect_MissionComplete0",
      "Corvane_Audio_SoundEffect_MissionComplete1", "Corvane_Audio_SoundEffect_MissionComplete2",
      "Corvane_Audio_SoundEffect_MissionComplete3", "Corvane_Audio_SoundEffect_MissionComplete4",
      "Corvane_Audio_SoundEffect_MissionComplete5", "Corvane_Audio_SoundEffect_MissionComplete6",
      "Corvane_Audio_SoundEffect_MissionComplete7", "Corvane_Audio_SoundEffect_MissionComplete8",
      "Corvane_Audio_SoundEffect_MissionComplete9", "Corvane_Audio_SoundEffect_MissionClaim0",
      "Corvane_Audio_SoundEffect_MissionClaim1",    "Corvane_Audio_SoundEffect_MissionClaim2",
      "Corvane_Audio_SoundEffect_MissionClaim3",    "Corvane_Audio_SoundEffect_MissionClaim4",
      "Corvane_Audio_SoundEffect_MissionClaim5",    "Corvane_Audio_SoundEffect_MissionClaim6",
      "Corvane_Audio_SoundEffect_MissionClaim7",    "Corvane_Audio_SoundEffect_MissionClaim8",
      "Corvane_Audio_SoundEffect_MissionClaim9"};
  // MissionComplete2, 3, 5, 6, 7 and MissionClaim3, 5, 9 are public domain; the rest ask for attribution.
  constexpr int kCc0[8] = {27, 28, 30, 31, 32, 38, 40, 44};
  // Attribution is set on every row first; the next loop then overwrites the public domain ones,
  // so the two must keep this order.
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = {kNames[i], License::CreativeCommonsAttributionV3UnportedLicense};
  for (int index : kCc0) rows[static_cast<size_t>(index)].license = License::CreativeCommonsCC0V1UniversalLicense;
  return rows;
}();

// The cast matters: std::isalnum is undefined for negative values, which a plain char can hold for
// non-ASCII bytes.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Checks the characters on both sides of each hit. A name ending in ButtonClick1 is found in
// "ButtonClick12" too, but the "2" after it rejects that hit; in "ButtonClick1.wav" the dot ends
// the word and it matches. After a rejected hit the search goes on one character further.
bool ContainsWholeWord(std::string_view text, std::string_view word) {
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const bool startsWord = at == 0 || !IsWordChar(text[at - 1]);
    const size_t end = at + word.size();
    const bool endsWord = end == text.size() || !IsWordChar(text[end]);
    if (startsWord && endsWord) return true;
  }
  return false;
}

// The title and table header are written even for an empty list, so the page keeps its sections.
void AppendSection(std::string& out, const char* title, const std::vector<BitbucketAssetData>& entries) {
  out += fmt::format("### {}\n| Asset Name | URL | License |\n| ---------- | --- | ------- |\n", title);
  for (const auto& entry : entries) {
    // An entry needs a name or an address to get a row; a licence alone is not enough.
    if (entry.Name.empty() && entry.URL.empty()) continue;
    out += fmt::format("| {} | {} | {} | \n", entry.Name, entry.URL,
                       ReadmeGenerator::LicenseEnumToLicenseName(entry.License, entry.LicenseName));
  }
}

}  // namespace

// Capitalises each run of letters and lowers the rest, but leaves runs already in capitals: "my
// USA tour" gives "My USA Tour". Digits separate words, so "3d" becomes "3D".
std::string ReadmeGenerator::ToTitleCase(std::string_view text) {
  std::string out(text);
  size_t start = 0;
  while (start < out.size()) {
    while (start < out.size() && !std::isalpha(static_cast<unsigned char>(out[start]))) ++start;
    size_t end = start;
    // An apostrophe inside a word belongs to it ("o'clock").
    while (end < out.size() &&
           (std::isalpha(static_cast<unsigned char>(out[end])) ||
            (out[end] == '\'' && end + 1 < out.size() && std::isalpha(static_cast<unsigned char>(out[end + 1]))))) {
      ++end;
    }
    // Stays true when only non-letters were left and the word is empty, which keeps the write to
    // out[start] below from running past the end.
    bool allCapitals = true;
    for (size_t i = start; i < end; ++i) {
      if (std::islower(static_cast<unsigned char>(out[i]))) allCapitals = false;
    }
    if (!allCapitals) {
      out[start] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[start])));
      for (size_t i = start + 1; i < end; ++i)
        out[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[i])));
    }
    start = end;
  }
  return out;
}

// Takes the folder just above the last path piece: "/work/my-golf-game/Assets" gives "My Golf
// Game". Only "/" separates, and the path must not end in one, since the empty last piece would
// make "Assets" the name. A path without any "/" gives an empty name.
std::string ReadmeGenerator::GameName(std::string_view dataPath) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t slash = dataPath.find('/', start);
    pieces.push_back(dataPath.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  if (pieces.size() < 2) return {};
  std::string name(pieces[pieces.size() - 2]);
  for (char& c : name) {
    if (c == '-') c = ' ';
  }
  return ToTitleCase(name);
}

// The second argument is used only for Other. Corvane gives an empty text, so its licence column
// stays blank.
std::string ReadmeGenerator::LicenseEnumToLicenseName(License license, std::string_view other) {
  switch (license) {
    case License::Corvane:
      return {};
    case License::AdobeStockEnterpriseLicenseAgreement:
      return "Adobe Stock Enterprise License Agreement";
    case License::ApacheLicenseV2:
      return "Apache License 2.0";
    case License::CreativeCommonsAttributionV3UnportedLicense:
      return "Creative Commons Attribution 3.0 Unported License";
    case License::CreativeCommonsAttributionV4InternationalPublicLicense:
      return "Creative Commons Attribution 4.0 International Public License";
    case License::CreativeCommonsCC0V1UniversalLicense:
      return "Creative Commons CC0 1.0 Universal License";
    case License::CreativeCommonsLicenseAttributionNoDerivsV3:
      return "Creative Commons License Attribution-NoDerivs 3.0";
    case License::DL_SoundsEULA:
      return "DL Sounds EULA";
    case License::FontAwesomeFreeCommercialLicense:
      return "Font Awesome Free Commercial License";
    case License::Fonts1001FreeForCommercialUseLicense:
      return "1001Fonts Free for Commercial Use License";
    case License::GameDeveloperStudioStandardLicense:
      return "Game Developer Studio Standard License";
    case License::GameDevMarketProLicense:
      return "GameDevMarket Pro License";
    case License::K_TypeCommercialLicense:
      return "K-Type Commercial License";
    case License::SF_ProFontLicense:
      return "SF Pro Font License";
    case License::SIL_OpenFontLicense:
      return "SIL Open Font License (OFL)";
    case License::ShutterStockLicenseAgreement:
      return "ShutterStock License Agreement";
    case License::AssetStoreTermsOfServiceAndEULA:
      return "Asset Store Terms of Service and EULA";
    case License::Other:
      return std::string(other);
  }
  // Reached only by a value outside the listed ones, such as a number cast to the enum.
  return {};
}

std::string ReadmeGenerator::YearEnumToYearText(int32_t year) { return std::to_string(year); }

// Prints the table's name, not the clip's, so a clip name with something extra around it still
// gives a clean row. An unknown clip gives an empty string, which Build can append without effect.
std::string ReadmeGenerator::SoundCreditRow(std::string_view clipName) {
  for (const SoundCredit& row : kSoundCredits) {
    if (ContainsWholeWord(clipName, row.name)) {
      // The library's pages are not part of this project, so the address column stays empty.
      return fmt::format("| {} |  | {} | \n", row.name, LicenseEnumToLicenseName(row.license, {}));
    }
  }
  return {};
}

// When there is a wiki address, the version is put directly after it, so the address must bring
// its own separator at the end.
std::string ReadmeGenerator::Build(const Sources& sources) {
  const BitbucketAsset& credits = sources.credits;
  std::string androidUrl;
  std::string iosUrl;
  // No store data leaves both addresses empty; store data without a positive AppleID shows N/A for
  // iOS.
  if (sources.store) {
    androidUrl = sources.store->AndroidURL;
    iosUrl = sources.store->AppleID > 0 ? sources.store->IOSURL : "N/A";
  }
  // Without the template wiki's address the heading stays plain text rather than a link that goes nowhere.
  std::string out = sources.wikiAddress.empty()
                        ? fmt::format("# Zelkin {}\n\n", kVersion)
                        : fmt::format("# [Zelkin {0}]({1}{0})\n\n", kVersion, sources.wikiAddress);
  out += fmt::format("# {}\nDeveloper: {}\n\nAndroid: {}\n\niOS: {}\n\n", GameName(sources.dataPath),
                     credits.DeveloperFullName, androidUrl, iosUrl);
  AppendSection(out, "Font Assets", credits.FontAssetList);
  out += "\n";
  AppendSection(out, "Background Music Assets", credits.BackgroundMusicAssetList);
  out += "\n";
  AppendSection(out, "Sound Effects Assets", credits.SoundEffectsAssetList);
  // These rows continue the table just written, so no blank line may come between: it would end
  // the Markdown table. A clip listed twice gets two rows.
  for (const auto& clip : sources.soundClipNames) out += SoundCreditRow(clip);
  out += "\n";
  AppendSection(out, "Art And General Assets", credits.ArtAndGeneralAssetList);
  out += "\n### Development Log\n\n";
  for (const auto& entry : credits.DevelopmentLogList) {
    // The first line alone decides. A new entry starts with one empty line, so an untouched one
    // prints no date heading.
    if (entry.LogList.empty() || StringExtension::IsBlank(entry.LogList.front())) continue;
    out += fmt::format("{} {}, {}\n\n", runtime::EnumName(entry.Month), entry.Day, YearEnumToYearText(entry.Year));
    for (const auto& line : entry.LogList) {
      if (StringExtension::IsBlank(line)) continue;
      std::string text = line;
      std::erase(text, '-');
      out += "- " + text + "\n";
    }
    out += "\n";
  }
  return out;
}

runtime::Result ReadmeGenerator::WriteReadme(const std::string& projectFolder, const Sources& sources) {
  const std::filesystem::path readme = std::filesystem::path(projectFolder) / "README.md";
  std::error_code error;
  // The overload with an error code returns false instead of throwing, so a missing file, a folder
  // of that name and an unreadable path all end in the same failure. Build runs only after this
  // check.
  if (!std::filesystem::is_regular_file(readme, error)) {
    return runtime::Result::Fail("no README.md in " + projectFolder + " - nothing written");
  }
  return runtime::TextFile::WriteAtomic(readme.string(), Build(sources));
}

}  // namespace game
