// Coins flying into the purse allocate nothing once a round is warm: the icons come from their pool, their flights
// and the counter's punch from the tween table's reused rows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench/support/allocation_counter.h"
#include "game/core/save_game_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/coin_container.h"
#include "game/ui/ui_coin_flight.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/result.h"
#include "runtime/host/host.h"
#include "runtime/host/launch_options.h"

namespace game::testing {
namespace {

TEST(SteadyCoinFlight, SteadyFrame_TenIconsFlyingLandingAndPunchingAllocateNothing) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("fairway_steady_coins_" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  runtime::LaunchOptions options;
  options.headless = true;
  options.seed = 11;
  options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json";
  options.dataDir = folder.string();
  options.settingOverrides = {"render.draw=every"};
  {
    runtime::Host host(options);
    ASSERT_TRUE(host.Start());
    ASSERT_TRUE(host.LoadFirstScene());
    host.StepFrames(10);
    game::UIPrivacyController::Instance()->SubmitPrivacyOverThirteen();
    host.StepFrames(10);
    game::SaveGameController::Instance()->SaveGameData().TutorialEnabled = false;
    game::UIController* ui = game::UIController::Instance();
    ui->DisplayUIGame();
    host.StepFrames(1200);
    ASSERT_EQ(ui->ActiveUI(), game::UIController::UIType::Game);
    game::UICoinFlight* flight = ui->CoinContainer()->CoinFlight();
    ASSERT_NE(flight, nullptr);
    // Straight to the flight, as a burst of pickups starts it (the pickup's save is measured elsewhere).
    const auto burst = [&] {
      for (int i = 0; i < 10; ++i) flight->FlyCoinFromScreen({60.0f + 40.0f * static_cast<float>(i), 300});
    };
    burst();  // the first burst grows the tween table and the flight layer's child list
    host.StepFrames(60);
    ASSERT_EQ(flight->Landings(), 10);

    // The same stretch of the same seeded round that the steady-frame test of the game screen finds quiet.
    const int64_t before = fairway_bench::HeapAllocations();
    burst();
    host.StepFrames(100);
    const int64_t allocations = fairway_bench::HeapAllocations() - before;
    EXPECT_EQ(flight->Landings(), 20);
    EXPECT_EQ(allocations, 0) << "heap allocations over ten flights, their landings and the punches";
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace game::testing
