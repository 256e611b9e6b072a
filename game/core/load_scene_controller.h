// The loading scene: fades the logo in, loads "Game" in the background and opens it after a minimum showing time.
#pragma once

#include <memory>

#include "runtime/core/component.h"
#include "runtime/core/routine.h"
#include "runtime/core/scene_manager.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder.h"
#include "runtime/ui/image.h"

namespace game {

class LoadSceneController : public runtime::Component, public runtime::Singleton<LoadSceneController> {
 public:
  static void Describe(runtime::TypeBuilder<LoadSceneController>& type);

  static constexpr float kMinimumShowSeconds = 4.1f;
  static constexpr float kLogoFadeSeconds = 1.1f;

  bool TimerDone() const { return _timerDone; }
  float LoadProgress() const { return _async ? _async->progress : 0.0f; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  runtime::Routine SetupScene();
  runtime::Routine TimeScene();
  void SetLogoAlpha(float alpha);

  runtime::Handle<runtime::Image> _corvaneLogoImage;
  std::shared_ptr<runtime::SceneLoadOperation> _async;
  bool _timerDone = false;
  bool claimed_ = false;
};

// Hides scene objects that belong to the iOS version only.
class GameObjectDisabledNotOnIOS : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<GameObjectDisabledNotOnIOS>& type);

 protected:
  void Awake() override;
};

}  // namespace game
