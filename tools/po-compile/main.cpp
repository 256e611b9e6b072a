// po-compile: turns the translators' .po files into the string tables the game reads on every platform
// (assets/locale/<code>.json, and languages.json listing them), so the game needs no gettext at run time.
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "po_file.h"

namespace {

// Always written, so the build sees the output newer than its sources.
bool Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: po-compile OUTPUT_FOLDER FILE.po...\n"
                 "Writes OUTPUT_FOLDER/<code>.json for each FILE (named <code>.po) and OUTPUT_FOLDER/languages.json.\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code code;
  std::filesystem::create_directories(folder, code);
  nlohmann::ordered_json languages = nlohmann::ordered_json::array();
  bool failed = false;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path source = argv[i];
    std::ifstream in(source, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
      std::cerr << fmt::format("{}: cannot be read\n", source.string());
      failed = true;
      continue;
    }
    po::File file;
    if (const std::string error = po::Parse(text.str(), file); !error.empty()) {
      std::cerr << fmt::format("{}: {}\n", source.string(), error);
      failed = true;
      continue;
    }
    const std::string language = source.stem().string();
    nlohmann::ordered_json table;
    table["language"] = language;
    table["name"] = file.header.count("X-Language-Name") ? file.header["X-Language-Name"] : language;
    nlohmann::ordered_json strings = nlohmann::ordered_json::object();
    for (const po::Entry& entry : file.entries) {
      if (const std::string error = po::CheckMarkup(entry); !error.empty()) {
        std::cerr << fmt::format("{}:{}: {}\n", source.string(), entry.line, error);
        failed = true;
      }
      // Fuzzy and empty entries are still to be checked or written: the game shows English for them.
      if (entry.fuzzy || entry.msgstr.empty()) continue;
      strings[entry.msgid] = entry.msgstr;
    }
    table["strings"] = std::move(strings);
    if (!Write(folder / (language + ".json"), table.dump(1) + "\n")) {
      std::cerr << fmt::format("{}: cannot be written\n", (folder / (language + ".json")).string());
      failed = true;
    }
    languages.push_back({{"code", language}, {"name", table["name"]}});
  }
  if (!Write(folder / "languages.json", languages.dump(1) + "\n")) {
    std::cerr << fmt::format("{}: cannot be written\n", (folder / "languages.json").string());
    failed = true;
  }
  return failed ? 1 : 0;
}
