// The shipped game scene in the in-process headless host, pointed at a local server on 127.0.0.1 that plays the
// house-banner feed and the tracking service and records every request that reaches it.
#pragma once

// The Debian build of cpp-httplib was compiled with these, so its classes must be seen the same way here.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/ads/ad_controller.h"
#include "game/core/save_game_controller.h"
#include "game/privacy/ui_privacy_controller.h"
#include "game/ui/ui_controller.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/host/host.h"
#include "runtime/sdk/mobile_ads.h"
#include "runtime/sdk/sdk_system.h"
#include "runtime/ui/toggle.h"

namespace game::testing {

struct RecordedHit {
  std::string path;
  std::string target;  // path and query exactly as they arrived
  std::string d;       // the query's d value, unescaped
};

// What the local server answers; set before the host starts.
struct ServerScript {
  int feedStatus = 200;
  std::string feedBody = R"({"action": "normal", "body": "<div style='background:#ff0000'>House banner</div>"})";
  int pingStatus = 200;
};

class AdsSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("fairway-ads-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(folder_);
    hits_.clear();
    lines_.clear();
    server_ = std::make_unique<httplib::Server>();
    server_->Get("/adb", [this](const httplib::Request&, httplib::Response& res) {
      res.status = script_.feedStatus;
      res.set_content(script_.feedBody, "application/json");
    });
    server_->Get("/track/", [this](const httplib::Request&, httplib::Response& res) {
      res.status = script_.pingStatus;
      if (script_.pingStatus == 200) res.set_content("ok", "text/plain");
    });
    // Every request that reaches the server, whatever its path or answer, once.
    server_->set_logger([this](const httplib::Request& req, const httplib::Response&) { Record(req); });
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    token_ = runtime::Log::AddListener(
        [this](const std::string& line, const std::string&, runtime::Log::Level) { lines_.push_back(line); });
  }

  void TearDown() override {
    host_.reset();
    runtime::Log::RemoveListener(token_);
    server_->stop();
    if (thread_.joinable()) thread_.join();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  // Starts (or starts again, on the same data folder) the game with the local endpoints and these settings.
  void Launch(std::vector<std::string> overrides = {}) {
    host_.reset();
    runtime::LaunchOptions options;
    options.headless = true;
    options.seed = 5;
    options.dataDir = (folder_ / "data").string();
    options.sceneFile = std::string(FAIRWAY_SOURCE_DIR) + "/assets/scenes/Game.json";
    options.frameTime = frameTime_;
    options.settingOverrides = {"feed.base_url=" + Base(),    "tracking.base_url=" + Base() + "/track",
                                "network.reachable=true",     "network.ipv4_addresses=10.1.2.3,192.168.7.9",
                                "device.model=Test Phone",    "ads.init_delay_seconds=0",
                                "ads.load_delay_seconds=0.1", "ads.rewarded_seconds=1"};
    for (auto& extra : overrides) options.settingOverrides.push_back(std::move(extra));
    host_ = std::make_unique<runtime::Host>(options);
    const runtime::Result started = host_->Start();
    ASSERT_TRUE(started) << started.error;
    const runtime::Result loaded = host_->LoadFirstScene();
    ASSERT_TRUE(loaded) << loaded.error;
    // A player past the tutorial, so a round's banner and pause screen come as a round opens.
    SaveGameController::Instance()->SaveGameData().TutorialEnabled = false;
    Step(10);
  }

  // Answers the gate the way the player would: the switch first, then an age button.
  void Answer(AgeRangeType age, bool personalData = true) {
    ASSERT_EQ(UIController::Instance()->ActiveUI(), UIController::UIType::Privacy);
    if (!personalData) {
      runtime::GameObject* toggle = host_->GetEngine().Find(
          "UIPrivacyController/Privacy Canvas/Panel/Frame/Card/PersonalDataRow/PersonalDataToggle");
      ASSERT_NE(toggle, nullptr);
      toggle->GetComponent<runtime::Toggle>()->SetIsOn(false);  // raises the switch's bound handler
    }
    if (age == AgeRangeType::YoungerThanThirteen) {
      UIPrivacyController::Instance()->SubmitPrivacyUnderThirteen();
    } else {
      UIPrivacyController::Instance()->SubmitPrivacyOverThirteen();
    }
    Step(5);
  }

  void Step(int frames = 1) { host_->StepFrames(frames); }
  void Seconds(double seconds) { Step(static_cast<int>(seconds / frameTime_ + 0.5)); }
  // Steps (letting real time pass for the local server) until the condition holds or two seconds have gone.
  bool StepUntil(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
      if (condition()) return true;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
  }
  // Lets any request the game started reach the server and come back.
  void Settle() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  std::vector<RecordedHit> Hits() {
    std::lock_guard lock(mutex_);
    return hits_;
  }
  size_t HitsOn(const std::string& path) {
    size_t count = 0;
    for (const RecordedHit& hit : Hits()) count += hit.path == path ? 1 : 0;
    return count;
  }
  bool Logged(const std::string& part) const {
    for (const auto& line : lines_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  AdController& Ads() { return *AdController::Instance(); }
  runtime::MobileAds& Sdk() { return runtime::SdkSystem::Current()->Ads(); }
  SaveGameData& Record() { return SaveGameController::Instance()->SaveGameData(); }

  ServerScript script_;
  double frameTime_ = 0.02;  // long waits in game time step in bigger frames
  std::filesystem::path folder_;
  std::unique_ptr<runtime::Host> host_;
  std::vector<std::string> lines_;

 private:
  void Record(const httplib::Request& req) {
    std::lock_guard lock(mutex_);
    hits_.push_back({req.path, req.target, req.has_param("d") ? req.get_param_value("d") : std::string()});
  }

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::vector<RecordedHit> hits_;
  int32_t token_ = 0;
  static inline int counter_ = 0;
};

}  // namespace game::testing
