// The loading scene's two routines: the load of "Game" with held activation, and the minimum showing time.
#include "game/core/load_scene_controller.h"

#include "runtime/core/engine.h"
#include "runtime/platform/platform_services.h"
#include "runtime/tween/tweens.h"

namespace game {

// Shows the logo while "Game" loads, using two routines that Start launches together and that meet
// in _timerDone. One waits out the minimum time and sets the flag; the other polls the load once a
// frame and allows activation when both are ready. Only the instance that claimed the singleton
// runs them.
void LoadSceneController::Describe(runtime::TypeBuilder<LoadSceneController>& type) {
  type.Field("_corvaneLogoImage", &LoadSceneController::_corvaneLogoImage)
      .Property("TimerDone", &LoadSceneController::TimerDone)
      .Property("LoadProgress", &LoadSceneController::LoadProgress);
}
FAIRWAY_REGISTER_COMPONENT(LoadSceneController);

void LoadSceneController::Awake() {
  claimed_ = ClaimInstance(this);
  if (!claimed_) return;
  // The fade in SetupScene starts from the current colour, so the alpha must be 0 before Start.
  SetLogoAlpha(0);
}

void LoadSceneController::Start() {
  if (!claimed_) return;
  StartRoutine(SetupScene());
  StartRoutine(TimeScene());
}

void LoadSceneController::OnDestroy() { ReleaseInstance(this); }

void LoadSceneController::SetLogoAlpha(float alpha) {
  runtime::Image* logo = _corvaneLogoImage.Get();
  if (logo == nullptr) return;
  runtime::Color color = logo->GetColor();
  color.a = alpha;
  logo->SetColor(color);
}

runtime::Routine LoadSceneController::SetupScene() {
  if (runtime::Image* logo = _corvaneLogoImage.Get()) {
    // The tween's callbacks run after this block is left; the handle lets them skip an image that
    // is gone.
    runtime::Handle<runtime::Image> handle(logo);
    runtime::Color target = logo->GetColor();
    target.a = 1;
    runtime::Tweens::To([handle] { return handle ? handle->GetColor() : runtime::Color{}; },
                        [handle](runtime::Color c) {
                          if (handle) handle->SetColor(c);
                        },
                        target, kLogoFadeSeconds, logo->Object().Handle(), logo);
  }
  _async = runtime::Engine::Current().Scenes().LoadSceneAsync("Game");
  _async->allowSceneActivation = false;
  for (;;) {
    if (_async->isDone) {
      runtime::Engine::Current().Destroy(&Object());
      co_return;
    }
    if (_async->progress >= 0.9f && _timerDone) {
      // Clearing the flag makes the release happen once; TimerDone() reads false again from here
      // on.
      _timerDone = false;
      _async->allowSceneActivation = true;
    }
    co_await runtime::NextFrame{};
  }
}

runtime::Routine LoadSceneController::TimeScene() {
  // With 4.1 seconds here and a 1.1 second fade, the full logo stays for about 3 seconds.
  co_await runtime::WaitSeconds{kMinimumShowSeconds};
  _timerDone = true;
}

void GameObjectDisabledNotOnIOS::Describe(runtime::TypeBuilder<GameObjectDisabledNotOnIOS>&) {}
FAIRWAY_REGISTER_COMPONENT(GameObjectDisabledNotOnIOS);

void GameObjectDisabledNotOnIOS::Awake() {
  const runtime::PlatformServices* platform = runtime::PlatformServices::CurrentOrNull();
  // Without platform services the answer is no, so the object is hidden then too.
  const bool ios = platform != nullptr && platform->GetAppInfo().IsIos();
  if (!ios) Object().SetActive(false);
}

}  // namespace game
