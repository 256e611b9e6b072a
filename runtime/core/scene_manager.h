// Loading scenes by name, at once or in the background with activation held back until allowed.
#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/result.h"
#include "runtime/core/template_library.h"

namespace runtime {

class Engine;

// What a background load reports; progress stops at 0.9 while activation is held back.
struct SceneLoadOperation {
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  std::string error;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Replaces the current scene now: objects not kept across loads are destroyed first.
  // For the host and tests; from inside callbacks use LoadScene, which waits for the next frame. A failure is
  // logged too.
  Result LoadSceneNow(const std::string& name);
  Result LoadSceneFileNow(const std::string& assetPath);
  void LoadScene(const std::string& name);
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);

  const std::string& ActiveSceneName() const { return activeScene_; }
  TemplateLibrary& Templates() { return templates_; }
  // How long a background load takes at the least, in real seconds (the headless host sets it).
  void SetMinimumLoadSeconds(double seconds) { minimumLoadSeconds_ = seconds; }

  // Called at the start of every frame.
  void Poll();

 private:
  void UnloadCurrent();
  Result Activate(const std::string& name, const std::string& assetPath, const std::string& text);

  struct Pending {
    std::string name;
    std::string assetPath;
    std::shared_ptr<SceneLoadOperation> operation;
    std::future<std::optional<std::string>> text;
    int64_t startedMicros = 0;
  };

  Engine& engine_;
  TemplateLibrary templates_;
  std::string activeScene_;
  std::optional<std::string> queued_;
  std::unique_ptr<Pending> pending_;
  double minimumLoadSeconds_ = 0;
};

}  // namespace runtime
