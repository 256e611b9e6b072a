// fairway-readme: the design-time tool that rewrites a project's README.md from its credits data, when asked.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/store_links.h"
#include "game/docs_tools/development_log_writer.h"
#include "game/docs_tools/readme_generator.h"
#include "game/docs_tools/readme_project.h"
#include "runtime/platform/settings.h"

namespace {

// Applies settings while it reads the command line, then optionally adds a log entry to the
// credits, loads the project, fills in the wiki address and store links, and writes the README.
// The log entry is saved before the project is loaded, so the README is built from credits that
// already hold it. Bad arguments or unreadable settings end with 2 before anything is written;
// later failures end with 1.
int Usage() {
  std::fprintf(stderr,
               "usage: fairway-readme --project DIR [--settings FILE] [--set KEY=VALUE] [--add-log TEXT ...]\n"
               "Rewrites DIR/README.md from DIR/assets/data/credits.json; writes nothing when DIR has no README.md.\n"
               "  --add-log TEXT  first adds TEXT as a line of today's development-log entry in the credits (each\n"
               "                  --add-log one line); then the README is rewritten when there is one\n"
               "Settings come from FILE (default DIR/assets/settings.json): readme.wiki_url, the template wiki's\n"
               "address (the heading is plain text without it), and the store links links.android_store_url and\n"
               "links.ios_store_url, which stand before the scene's own.\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string project;
  runtime::Settings settings;
  // Set by --settings alone, so a command line with just --set still loads the project's default
  // settings file.
  bool settingsGiven = false;
  std::vector<std::string> logLines;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    const bool hasValue = i + 1 < argc;
    if (argument == "--project" && hasValue) {
      project = argv[++i];
    } else if (argument == "--add-log" && hasValue) {
      logLines.emplace_back(argv[++i]);
    } else if (argument == "--settings" && hasValue) {
      settingsGiven = true;
      // Loaded as soon as it is met, so --settings and --set take effect in the order they are
      // given.
      if (const runtime::Result loaded = settings.LoadFile(argv[++i]); !loaded) {
        std::fprintf(stderr, "fairway-readme: %s\n", loaded.error.c_str());
        return 2;
      }
    } else if (argument == "--set" && hasValue) {
      if (!settings.SetOverride(argv[++i])) return Usage();
    } else {
      return Usage();
    }
  }
  if (project.empty()) return Usage();
  const std::string projectSettings = project + "/assets/settings.json";
  // A project without a settings file is fine: the run goes on with whatever --set supplied.
  if (!settingsGiven && std::filesystem::exists(projectSettings)) {
    if (const runtime::Result loaded = settings.LoadFile(projectSettings); !loaded) {
      std::fprintf(stderr, "fairway-readme: %s\n", loaded.error.c_str());
      return 2;
    }
  }

  if (!logLines.empty()) {
    game::BitbucketDevelopmentLogData entry = game::BitbucketDevelopmentLogData::Today();
    // All --add-log texts go into one entry, in command-line order, so two options make one entry
    // of two lines.
    entry.LogList = logLines;
    const std::string credits = project + "/assets/data/credits.json";
    if (const runtime::Result added = game::DevelopmentLogWriter::Add(credits, entry); !added) {
      std::fprintf(stderr, "fairway-readme: %s\n", added.error.c_str());
      return 1;
    }
    std::printf("fairway-readme: added %zu line(s) to today's development log in %s\n", logLines.size(),
                credits.c_str());
    // With no README to rewrite, adding the log lines was the whole job, so this counts as
    // success.
    if (!std::filesystem::exists(project + "/README.md")) return 0;
  }

  // A failure from here on leaves the log lines already added in the credits file.
  auto sources = game::ReadmeProject::Load(project);
  if (!sources) {
    std::fprintf(stderr, "fairway-readme: %s\n", sources.error.c_str());
    return 1;
  }
  sources->wikiAddress = settings.GetString("readme.wiki_url");
  // Without store data in the project there is nothing to fill in, and the link settings go
  // unused. The chosen links replace the loaded ones in memory, for the generator to use.
  if (sources->store) {
    sources->store->AndroidURL =
        game::StoreLinks::Effective(sources->store->AndroidURL, settings.GetString(game::StoreLinks::kAndroidSetting));
    sources->store->IOSURL =
        game::StoreLinks::Effective(sources->store->IOSURL, settings.GetString(game::StoreLinks::kIOSSetting));
  }
  if (const runtime::Result written = game::ReadmeGenerator::WriteReadme(project, *sources); !written) {
    std::fprintf(stderr, "fairway-readme: %s\n", written.error.c_str());
    return 1;
  }
  std::printf("fairway-readme: wrote %s/README.md\n", project.c_str());
  return 0;
}
