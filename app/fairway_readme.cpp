// fairway-readme: the design-time tool that rewrites a project's README.md from its credits data, when asked.
#include <cstdio>
#include <string>
#include <string_view>

#include "game/docs_tools/readme_generator.h"
#include "game/docs_tools/readme_project.h"
#include "runtime/platform/settings.h"

namespace {

// Turns the command line into one rewrite of a project's README. main collects the project folder
// and the settings, loads the project's sources, adds the wiki address from the settings and hands
// the result to the generator. A bad command line or a settings file that does not load exits with
// 2, a failed load or write with 1.
int Usage() {
  std::fprintf(stderr,
               "usage: fairway-readme --project DIR [--settings FILE] [--set KEY=VALUE]\n"
               "Rewrites DIR/README.md from DIR/assets/data/credits.json; writes nothing when DIR has no README.md.\n"
               "The template wiki's address is the setting readme.wiki_url.\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string project;
  runtime::Settings settings;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // An option given last, without its value, matches no branch and ends in Usage.
    const bool hasValue = i + 1 < argc;
    if (argument == "--project" && hasValue) {
      project = argv[++i];
    } else if (argument == "--settings" && hasValue) {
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

  auto sources = game::ReadmeProject::Load(project);
  if (!sources) {
    std::fprintf(stderr, "fairway-readme: %s\n", sources.error.c_str());
    return 1;
  }
  // Read once the whole command line is parsed, so --set and --settings may stand before or after
  // --project; it must precede WriteReadme, which takes the sources.
  sources->wikiAddress = settings.GetString("readme.wiki_url");
  if (const runtime::Result written = game::ReadmeGenerator::WriteReadme(project, *sources); !written) {
    std::fprintf(stderr, "fairway-readme: %s\n", written.error.c_str());
    return 1;
  }
  std::printf("fairway-readme: wrote %s/README.md\n", project.c_str());
  return 0;
}
