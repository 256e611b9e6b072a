// Fuzzes the scene loader with arbitrary scene text: it must refuse or build, never crash or leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/core/engine.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "tests/core/journal_component.h"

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
