// Fuzzes the scene loader with arbitrary scene text over every game component: refuse or build, never crash or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "tests/core/journal_component.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Scenes name data assets by path; the shipped ones resolve, so their readers are reached too.
  runtime::Assets::SetRoots({FAIRWAY_ASSETS_DIR});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  runtime::testing::Journal().clear();
  runtime::Engine engine;
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto result = runtime::SceneLoader::LoadText(engine, text, "scenes/Fuzz.json", engine.Scenes().Templates());
  if (result) {
    for (int i = 0; i < 3; ++i) engine.Frame(20000);
  }
  return 0;
}
