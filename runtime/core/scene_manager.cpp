// Scene switching: the text is read in the background, the objects are built on the main thread.
#include "runtime/core/scene_manager.h"

#include <fmt/format.h>

#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/scene_loader.h"

namespace runtime {
namespace {
// Replaces the active scene, either at once or from Poll at the start of a frame. Every path ends
// in Activate, which unloads and then builds from text already read. LoadScene leaves just a name
// for Poll, while LoadSceneAsync starts a file read and leaves a Pending record that Poll
// advances, reporting through the shared operation.
std::string AssetPathOf(const std::string& name) { return fmt::format("scenes/{}.json", name); }
}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() {
  // Waits for the reader thread, so no background read outlives the manager.
  if (pending_ && pending_->text.valid()) pending_->text.wait();
}

void SceneManager::UnloadCurrent() {
  for (GameObject* root : engine_.Roots()) {
    // Only roots are asked: a persistent root keeps its entire subtree.
    if (!root->IsPersistent()) engine_.DestroyImmediate(root);
  }
}

Result SceneManager::Activate(const std::string& name, const std::string& assetPath, const std::string& text) {
  UnloadCurrent();
  const auto result = SceneLoader::LoadText(engine_, text, assetPath, templates_);
  if (!result) {
    Log::Error(result.error);
    return Result::Fail(result.error);
  }
  // Set after the load, so callbacks run while the new scene wakes still see the previous name.
  activeScene_ = name;
  return {};
}

Result SceneManager::LoadSceneFileNow(const std::string& assetPath) {
  // Read before anything is unloaded, so a missing file leaves the current scene in place.
  auto text = Assets::ReadText(assetPath);
  if (!text) {
    Log::Error(text.error);
    return Result::Fail(std::move(text.error));
  }
  std::string name = std::filesystem::path(assetPath).stem().string();
  return Activate(name, assetPath, *text);
}

Result SceneManager::LoadSceneNow(const std::string& name) { return LoadSceneFileNow(AssetPathOf(name)); }

// One name is held: a second call before the next Poll replaces the first.
void SceneManager::LoadScene(const std::string& name) { queued_ = name; }

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto operation = std::make_shared<SceneLoadOperation>();
  if (pending_) {
    operation->error = "another scene is already loading";
    operation->isDone = true;
    Log::Error(fmt::format("Scene \"{}\" not loaded: {}", name, operation->error));
    return operation;
  }
  pending_ = std::make_unique<Pending>();
  pending_->name = name;
  pending_->assetPath = AssetPathOf(name);
  pending_->operation = operation;
  pending_->startedMicros = engine_.Clock().unscaledTimeMicros;
  auto resolved = Assets::Resolve(pending_->assetPath);
  auto read = [resolved]() -> std::optional<std::string> {
    if (!resolved) return std::nullopt;
    auto read = Assets::ReadFile(*resolved);
    return read ? std::optional<std::string>(std::move(*read)) : std::nullopt;
  };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A browser page without threads would wait for ever on a background read; the file is in memory there,
  // so it is read at once and the load still takes its minimum time.
  std::promise<std::optional<std::string>> ready;
  ready.set_value(read());
  pending_->text = ready.get_future();
#else
  pending_->text = std::async(std::launch::async, std::move(read));
#endif
  return operation;
}

void SceneManager::Poll() {
  if (queued_) {
    const std::string name = *queued_;
    // The request was copied and cleared first, so a LoadScene made by the new scene's callbacks
    // survives until the next Poll.
    queued_.reset();
    (void)LoadSceneNow(name);  // a failure is logged, and there is no caller to tell
  }
  if (!pending_) return;
  Pending& pending = *pending_;
  const double elapsed = MicrosToSeconds(engine_.Clock().unscaledTimeMicros - pending.startedMicros);
  const double share = minimumLoadSeconds_ > 0 ? std::min(1.0, elapsed / minimumLoadSeconds_) : 1.0;
  // With a minimum of 2 seconds and 1 elapsed, share is 0.5 and progress 0.45.
  pending.operation->progress = static_cast<float>(0.9 * share);
  if (share < 1.0) return;
  // Past its minimum time a load waits for its file at once, so a stepped run activates in a known frame.
  pending.text.wait();
  if (!pending.operation->allowSceneActivation) return;
  std::optional<std::string> text = pending.text.get();
  auto operation = pending.operation;
  const std::string name = pending.name;
  const std::string assetPath = pending.assetPath;
  // Cleared before activation so callbacks can start another load; `pending` dangles from here,
  // hence the copies above.
  pending_.reset();
  if (!text) {
    operation->error = fmt::format("{}: file not found", assetPath);
    Log::Error(operation->error);
  } else if (Result activated = Activate(name, assetPath, *text); !activated) {
    operation->error = std::move(activated.error);
  }
  operation->progress = 1;
  operation->isDone = true;
}

}  // namespace runtime
