// Runs the game: the window host (SDL window, real clock, vertical sync) or the headless host (fixed frame
// time, seeded random generator, a 540 x 960 screen drawn by the software renderer into a surface when a
// screenshot asks for it).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/engine.h"
#include "runtime/core/math_types.h"
#include "runtime/core/result.h"
#include "runtime/host/host_context.h"
#include "runtime/host/launch_options.h"
#include "runtime/host/state_hash.h"
#include "runtime/input/input.h"
#include "runtime/render/letterbox.h"

struct SDL_Surface;

namespace runtime {

class PlatformServices;
class ReplayRecorder;
class Settings;

class Host {
 public:
  explicit Host(LaunchOptions options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Opens the screen, the platform services, the engine and its systems; a failure says what could not start.
  Result Start();
  // After a failed Start: the --settings file was at fault, a bad input like a broken scene file.
  bool BadSettings() const { return badSettings_; }
  // Loads the first scene (--scene or the loading scene); a failure carries the load error.
  Result LoadFirstScene();

  // One frame of the fixed frame time (headless and scripted runs), drawn as the setting render.draw says.
  void StepFrame();
  void StepFrames(int64_t count);
  // One headless frame of this length (a replay's recorded frames).
  void StepFrameMicros(int64_t micros);
  // The window's own loop on the real clock until the player quits.
  void RunWindowLoop();

  // Tells the game the app is quitting (once), while every object is still alive to save what it must.
  // The destructor calls it too.
  void Shutdown();

  // Draws the current frame again and writes it as PNG (the whole window, bars included); fails when the
  // setting render.draw is never.
  Result Screenshot(const std::string& path);

  // Script input, in screenshot pixels (origin top-left), mapped through the letterbox; applied at the next
  // frame's input phase.
  void PushTouch(int32_t phase, int32_t finger, Vec2 pixel);  // 0 down, 1 move, 2 up
  void PushKey(const std::string& key, bool down);
  // An input event in the input system's own terms (positions with the origin bottom-left), recorded with
  // --record; every input a host receives goes through here.
  void PushRaw(InputSystem::RawEvent event);
  // A new screen size for the game (a replay's recorded resize; the window's own go through its letterbox).
  void ResizeGame(int32_t width, int32_t height);
  // A script's successful `call`, recorded with --record so a replay makes it at the same point.
  void RecordCall(const std::string& words);
  // Writes the recording's end line (frames and state hash); the destructor does it too if nobody did. Fails
  // when the recording could not be written in full.
  Result FinishRecording();

  // As the window manager would tell the window (tests on SDL's dummy driver): the event goes through SDL's
  // queue to the next frame's window events. Nothing happens headless, which has no window.
  enum class WindowEvent : int32_t { FocusLost, FocusGained, Minimized, Restored };
  void PostWindowEvent(WindowEvent event);

  // The hash of every scene object's dumped fields now, and the frames stepped so far.
  StateHash State() const;
  int64_t FramesStepped() const { return framesStepped_; }
  // Frames the window presented: an unchanged picture is not presented again.
  int64_t FramesPresented() const { return framesPresented_; }

  Engine& GetEngine() { return *engine_; }
  const HostContext& Context() const { return context_; }
  const LaunchOptions& Options() const { return options_; }
  bool QuitRequested() const;

  // The names of headless runs' temporary data folders start with this, then the run's process id.
  static constexpr std::string_view kHeadlessFolderPrefix = "fairway-headless-";
  // Removes the headless data folders in `folder` whose run is gone (killed before it could clean up); returns
  // how many went.
  static int RemoveStaleHeadlessFolders(const std::string& folder);

 private:
  Result OpenScreen(const Settings& settings);
  void SetWindowIcon();
  Result UseTemporaryDataFolder(Settings& settings);
  // Lays the game out in the window's current shape.
  void ApplyLetterbox(int32_t windowWidth, int32_t windowHeight);
  void PumpWindowEvents();
  // Headless runs still end on SIGTERM (SDL turns it into a quit event).
  void PumpQuitEvents();
  // Shows the frame in the window; false when nothing was presented (headless, or the picture unchanged).
  bool Present();
  // render.draw: every frame, only when asked (a screenshot), or never.
  void ApplyDrawSetting();
  // The language of the texts: the "language" setting (the command line, the environment, the player's choice
  // kept by the options screen), else the system's preferred locales.
  void ChooseLanguage();
  // The remapped keys of the settings ("keys.left" and so on); the defaults for the rest.
  void ApplyKeyBindings();
  void InvalidatePicture();
  // F11, Alt+Return and the options screen's switch; the choice is kept in the player's preferences.
  bool ApplyFullscreen(bool fullscreen);
  // Every frame either host runs, so a recording sees each one.
  void RunFrame(int64_t micros);
  Vec2 ToInputPosition(Vec2 pixel) const;

  LaunchOptions options_;
  HostContext context_;
  SDL_Surface* surface_ = nullptr;  // headless target
  bool sdlStarted_ = false;
  bool quit_ = false;
  Letterbox letterbox_;
  std::string temporaryDataFolder_;  // made for a headless run without --data-dir, removed at the end
  bool badSettings_ = false;
  std::unique_ptr<PlatformServices> platform_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<ReplayRecorder> recorder_;
  int64_t framesStepped_ = 0;
  int64_t framesPresented_ = 0;
};

}  // namespace runtime
