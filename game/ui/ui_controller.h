// The screen stack: its top, `ActiveUI`, gates play together with the world state.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "game/shop/ui_shop.h"
#include "game/ui/ui_pause.h"
#include "runtime/core/component.h"
#include "runtime/core/singleton.h"
#include "runtime/core/type_builder.h"

namespace game {

class UIController : public runtime::Component, public runtime::Singleton<UIController> {
 public:
  enum class UIType : int32_t {
    Display = 0,
    Game = 1,
    Privacy = 2,
    MainMenu = 3,
    Options = 4,
    Credits = 5,
    Shop = 6,
    Mission = 7,
    Pause = 8,
    GameOver = 9,
    Tutorial = 10,
    RateGame = 11,
    Confirm = 12,
    Info = 13,
  };

  static void Describe(runtime::TypeBuilder<UIController>& type);

  void PushUI(UIType type);
  void PopUI();

  // The stack moves of the two requests the round needs; the panels' show and hide steps join them later.
  void DisplayUIGame();
  void DisplayUIGameOver();

  UIType ActiveUI() const { return _activeUI; }
  UIType PreviousUI() const { return _previousUI; }
  UIType PreviouslyUsedUI() const { return _previouslyUsedUI; }
  const std::vector<UIType>& UIStack() const { return _uiStack; }
  UIPause* GetUIPause() const { return _uiPause.Get(); }
  UIShop* GetUIShop() const { return _uiShop.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<UIType> _uiStack;
  UIType _activeUI = UIType::Display;
  UIType _previousUI = UIType::Display;
  UIType _previouslyUsedUI = UIType::Display;
  runtime::Handle<UIPause> _uiPause;
  runtime::Handle<UIShop> _uiShop;
};

}  // namespace game

namespace runtime {
template <class E>
struct EnumNames;
}

template <>
struct runtime::EnumNames<game::UIController::UIType> {
  using E = game::UIController::UIType;
  static constexpr std::pair<E, std::string_view> values[] = {
      {E::Display, "Display"}, {E::Game, "Game"},         {E::Privacy, "Privacy"},   {E::MainMenu, "MainMenu"},
      {E::Options, "Options"}, {E::Credits, "Credits"},   {E::Shop, "Shop"},         {E::Mission, "Mission"},
      {E::Pause, "Pause"},     {E::GameOver, "GameOver"}, {E::Tutorial, "Tutorial"}, {E::RateGame, "RateGame"},
      {E::Confirm, "Confirm"}, {E::Info, "Info"},
  };
};
