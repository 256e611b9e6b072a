// The two hosts share one path: settings, platform services, engine, systems, first scene; they differ in
// the screen (window or surface), the clock (real or fixed) and where input comes from (SDL or a script).
#include "runtime/host/host.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "runtime/core/application.h"
#include "runtime/core/assets.h"
#include "runtime/core/log.h"
#include "runtime/core/scene_loader.h"
#include "runtime/core/scene_manager.h"
#include "runtime/host/asset_roots.h"
#include "runtime/host/replay_recorder.h"
#include "runtime/host/systems.h"
#include "runtime/input/input.h"
#include "runtime/input/key_bindings.h"
#include "runtime/platform/platform_services.h"
#include "runtime/platform/player_settings.h"
#include "runtime/platform/preferred_locales.h"
#include "runtime/render/render_system.h"
#include "runtime/ui/string_table.h"

namespace runtime {
namespace {

// HTTP requests finish in the frame they are polled, before the routines that wait for them run.
class PlatformPollSystem : public System {
 public:
  // The system holds a plain reference, so the services must outlive the engine that owns this
  // system. Host creates platform_ before engine_ and its destructor resets them in the opposite
  // order.
  explicit PlatformPollSystem(PlatformServices& services) : services_(services) {}
  void OnInput() override { services_.Poll(); }

 private:
  PlatformServices& services_;
};

// Maps an SDL key to the name that PushKey passes on to the input system. Keys without a name give
// an empty string, which PumpWindowEvents takes as a reason to drop the event. Several keys can
// share one name: the main and keypad Enter are both "return".
std::string ScriptKeyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return "escape";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_SPACE:
      return "space";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "return";
    case SDLK_F3:
      return "f3";
    default:
      break;
  }
  // SDL's codes for letters and digits are their ASCII values, with letters in lower case, so the
  // cast gives the name directly: SDLK_a becomes "a" and SDLK_7 becomes "7".
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
    return std::string(1, static_cast<char>(key));
  return std::string();
}

std::string& Buffer(SDL_RWops* stream) { return *static_cast<std::string*>(stream->hidden.unknown.data1); }

// An SDL stream that appends to a string, for IMG_SavePNG_RW.
bool EncodePng(SDL_Surface* picture, std::string& out) {
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) return false;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &out;
  stream->size = [](SDL_RWops* self) -> Sint64 { return static_cast<Sint64>(Buffer(self).size()); };
  stream->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 { return static_cast<Sint64>(Buffer(self).size()); };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    Buffer(self).append(static_cast<const char*>(data), size * count);
    return count;
  };
  stream->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return IMG_SavePNG_RW(picture, stream, 1) == 0;
}

// Writes the picture and flushes it, checking every step; a regular file left half written is removed. (Not an
// atomic replace: the path may name a device or a FIFO, which a rename would put a file over.)
Result WriteWhole(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Result::Fail(fmt::format("screenshot {}: cannot open: {}", path, std::strerror(errno)));
  size_t done = 0;
  int failure = 0;
  while (done < bytes.size() && failure == 0) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno != EINTR) failure = errno;
    if (n > 0) done += static_cast<size_t>(n);
  }
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (failure == 0 && regular && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0) return {};
  if (regular) ::unlink(path.c_str());
  return Result::Fail(fmt::format("screenshot {}: cannot write: {}", path, std::strerror(failure)));
}

}  // namespace

Host::Host(LaunchOptions options) : options_(std::move(options)) {}

Host::~Host() {
  if (const Result finished = FinishRecording(); !finished) Log::Error(finished.error);
  Shutdown();
  engine_.reset();
  platform_.reset();
  if (!temporaryDataFolder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(temporaryDataFolder_, ignored);
  }
  if (context_.renderer != nullptr) SDL_DestroyRenderer(context_.renderer);
  if (context_.window != nullptr) SDL_DestroyWindow(context_.window);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  if (sdlStarted_) {
    IMG_Quit();
    SDL_Quit();
  }
}

// Without an engine, Start failed before any game object existed, so there is nobody to tell.
void Host::Shutdown() {
  if (engine_ == nullptr) return;
  Application::Raise(Application::Event::Quitting);
}

Result Host::OpenScreen(const Settings& settings) {
  const Uint32 subsystems =
      options_.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
  if (SDL_Init(subsystems) != 0) {
    return Result::Fail(fmt::format("SDL could not start: {}", SDL_GetError()));
  }
  sdlStarted_ = true;
  IMG_Init(IMG_INIT_PNG);
  if (options_.headless) {
    context_.screenWidth = std::clamp(options_.screenWidth, 1, kMaxScreenSide);
    context_.screenHeight = std::clamp(options_.screenHeight, 1, kMaxScreenSide);
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, context_.screenWidth, context_.screenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_ != nullptr) context_.renderer = SDL_CreateSoftwareRenderer(surface_);
    if (context_.renderer == nullptr) {
      return Result::Fail(fmt::format("the software renderer could not start: {}", SDL_GetError()));
    }
    return {};
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  int32_t width = static_cast<int32_t>(settings.GetInt("window.width", 0));
  int32_t height = static_cast<int32_t>(settings.GetInt("window.height", 0));
  if (width <= 0 || height <= 0) {
    // The phone's shape at the reference size, shrunk to fit a smaller desktop.
    width = Letterbox::kReferenceWidth;
    height = Letterbox::kReferenceHeight;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h * 9 / 10 < height) {
      height = std::max(Letterbox::kMinimumWindowHeight, usable.h * 9 / 10);
      width =
          std::max(Letterbox::kMinimumWindowWidth, height * Letterbox::kReferenceWidth / Letterbox::kReferenceHeight);
    }
  }
  width = std::clamp(width, Letterbox::kMinimumWindowWidth, kMaxScreenSide);
  height = std::clamp(height, Letterbox::kMinimumWindowHeight, kMaxScreenSide);
  context_.window = SDL_CreateWindow(AppInfo::ProductName(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE);
  if (context_.window == nullptr) {
    return Result::Fail(fmt::format("the window could not open: {}", SDL_GetError()));
  }
  SDL_SetWindowMinimumSize(context_.window, Letterbox::kMinimumWindowWidth, Letterbox::kMinimumWindowHeight);
  SetWindowIcon();
  const Uint32 vsync = Application::VSyncCount() > 0 ? SDL_RENDERER_PRESENTVSYNC : 0;
  context_.renderer = SDL_CreateRenderer(context_.window, -1, SDL_RENDERER_ACCELERATED | vsync);
  if (context_.renderer == nullptr) context_.renderer = SDL_CreateRenderer(context_.window, -1, SDL_RENDERER_SOFTWARE);
  if (context_.renderer == nullptr) {
    return Result::Fail(fmt::format("no renderer for the window: {}", SDL_GetError()));
  }
  float dpi = 0;
  if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0) context_.dpi = dpi;
  int outputWidth = width;
  int outputHeight = height;
  SDL_GetRendererOutputSize(context_.renderer, &outputWidth, &outputHeight);
  letterbox_ = Letterbox(outputWidth, outputHeight);
  context_.screenWidth = letterbox_.Game().width;
  context_.screenHeight = letterbox_.Game().height;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
  }
  return {};
}

// A missing icon is not fatal: an unresolved path, an unopened file or a failed drawing each leave
// the icon null and end in the same warning. The SVG is drawn at 128 by 128 pixels.
void Host::SetWindowIcon() {
  const auto logo = Assets::Resolve("sprites/ui/logo.svg");
  SDL_RWops* file = logo ? SDL_RWFromFile(logo->string().c_str(), "rb") : nullptr;
  SDL_Surface* icon = file != nullptr ? IMG_LoadSizedSVG_RW(file, 128, 128) : nullptr;
  if (file != nullptr) SDL_RWclose(file);
  if (icon == nullptr) {
    Log::Warning(fmt::format("The window icon sprites/ui/logo.svg could not be drawn: {}", SDL_GetError()));
    return;
  }
  SDL_SetWindowIcon(context_.window, icon);
  // SDL keeps its own copy of the icon, so the surface can be freed at once.
  SDL_FreeSurface(icon);
}

Result Host::UseTemporaryDataFolder(Settings& settings) {
  std::error_code code;
  const std::filesystem::path base = std::filesystem::temp_directory_path(code);
  const std::filesystem::path folder = code ? std::filesystem::path("/tmp") : base;
  RemoveStaleHeadlessFolders(folder.string());
  // The process id in the name lets a later start tell a folder whose run was killed from one still in use.
  std::string pattern = (folder / fmt::format("{}{}-XXXXXX", kHeadlessFolderPrefix, ::getpid())).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    return Result::Fail(fmt::format("no temporary data folder for the headless run ({}); give one with --data-dir",
                                    std::strerror(errno)));
  }
  temporaryDataFolder_ = pattern;
  settings.Set("data_dir", temporaryDataFolder_);
  Log::Info(fmt::format("Headless run: the data folder is a fresh temporary one, {} (--data-dir keeps one)",
                        temporaryDataFolder_));
  return {};
}

int Host::RemoveStaleHeadlessFolders(const std::string& folder) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return 0;
  int removed = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (!name.starts_with(kHeadlessFolderPrefix)) continue;
    // "<prefix><pid>-XXXXXX": a folder without a process id is not one this version made.
    const std::string_view rest = name.substr(kHeadlessFolderPrefix.size());
    int64_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (error != std::errc() || pid <= 0 || pid > INT32_MAX || end == rest.data() + rest.size() || *end != '-') {
      continue;
    }
    if (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    // Only a real folder of ours, never a link planted at such a name or another user's folder.
    struct stat info {};
    if (::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid()) {
      continue;
    }
    std::error_code ignored;
    if (std::filesystem::remove_all(std::filesystem::path(folder) / entry->d_name, ignored) > 0) ++removed;
  }
  ::closedir(listing);
  if (removed > 0)
    Log::Info(fmt::format("Removed {} temporary data folders of headless runs that were killed.", removed));
  return removed;
}

Result Host::Start() {
  Assets::SetRoots(AssetRoots::Find());
  Application::ResetQuitting();

  Settings settings;
  const std::string settingsFile = !options_.settingsFile.empty()     ? options_.settingsFile
                                   : Assets::Resolve("settings.json") ? Assets::Resolve("settings.json")->string()
                                                                      : std::string();
  if (!settingsFile.empty()) {
    if (Result loaded = settings.LoadFile(settingsFile); !loaded) {
      if (!options_.settingsFile.empty()) {
        badSettings_ = true;
        return loaded;
      }
      Log::Warning(loaded.error);
    }
  }
  for (const auto& assignment : options_.settingOverrides) settings.SetOverride(assignment);
  if (!options_.dataDir.empty()) settings.Set("data_dir", options_.dataDir);
  // A test or a bot never reads or writes the player's own save: headless runs get a folder of their own unless
  // one is named.
  if (options_.headless && settings.GetString("data_dir").empty()) FAIRWAY_TRY(UseTemporaryDataFolder(settings));
  settings.Set("headless", options_.headless ? "true" : "false");
  context_.headless = options_.headless;

  FAIRWAY_TRY(OpenScreen(settings));

  platform_ = std::make_unique<PlatformServices>(std::move(settings));
  // One game per data folder: two would each overwrite the other's progress.
  if (platform_->GetDataFolder().InUse()) {
    const std::string message = fmt::format(
        "the data folder {} is in use by another running game; close that one first, or give this one another "
        "--data-dir",
        platform_->GetDataFolder().Path());
    // A player who started the game twice from the desktop sees no terminal: the window says it.
    if (context_.window != nullptr) {
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, FAIRWAY_PRODUCT_NAME,
                               FAIRWAY_PRODUCT_NAME
                               " is already running; this copy closes so that it cannot overwrite the other's "
                               "progress.",
                               context_.window);
    }
    return Result::Fail(message);
  }
  context_.dataDirectory = platform_->GetDataFolder().Path();
  if (Result loaded = PlayerSettings::Load(context_.dataDirectory, platform_->GetSettings()); !loaded) {
    Log::Warning(fmt::format("{}; the player's own settings are left out", loaded.error));
  }
  ChooseLanguage();
  ApplyKeyBindings();
  DeviceInfo::Screen screen;
  screen.width = screen.windowWidth = context_.screenWidth;
  screen.height = screen.windowHeight = context_.screenHeight;
  screen.refreshRate = 60;
  screen.dpi = context_.dpi;
  platform_->Device().SetScreen(screen);
  platform_->App().SetFullscreenApplier([this](bool fullscreen) { return ApplyFullscreen(fullscreen); });
  if (platform_->Prefs().GetBool("window.fullscreen", false)) platform_->App().SetFullscreen(true);
  engine_ = std::make_unique<Engine>();
  const uint32_t seed = options_.seed.value_or(
      options_.headless ? 1u : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  engine_->Seed(seed);
  engine_->AddSystem(std::make_unique<PlatformPollSystem>(*platform_));
  InstallSystems(*engine_, context_);
  ApplyDrawSetting();
  ApplyLetterbox(letterbox_.WindowWidth(), letterbox_.WindowHeight());
  if (!options_.recordFile.empty()) {
    ReplayHeader header;
    header.seed = seed;
    header.frameTime = options_.frameTime;
    header.screenWidth = context_.screenWidth;
    header.screenHeight = context_.screenHeight;
    header.sceneFile = options_.sceneFile;
    auto opened = ReplayRecorder::Open(options_.recordFile, header);
    if (!opened) return Result::Fail(std::move(opened.error));
    recorder_ = std::move(*opened);
  }
  return {};
}

void Host::ChooseLanguage() {
  const std::string setting = platform_->GetSettings().GetString("language", "auto");
  const std::string code = setting.empty() || setting == "auto" ? StringTable::Match(PreferredLocales::Get())
                                                                : StringTable::Match({setting});
  if (Result used = StringTable::Use(code); !used) Log::Warning(used.error);
  Log::Info(fmt::format("Texts in {} ({})", StringTable::Code(), setting.empty() ? "auto" : setting));
}

bool Host::ApplyFullscreen(bool fullscreen) {
  if (context_.window != nullptr &&
      SDL_SetWindowFullscreen(context_.window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(fmt::format("The window could not {} fullscreen: {}", fullscreen ? "go" : "leave", SDL_GetError()));
    return false;
  }
  platform_->Prefs().SetBool("window.fullscreen", fullscreen);
  // Not every window manager (none, under Xvfb) reports the new size: lay the game out in it now.
  if (context_.window != nullptr && engine_ != nullptr) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(context_.renderer, &width, &height) == 0 && width > 0 && height > 0) {
      ApplyLetterbox(width, height);
    }
    InvalidatePicture();
  }
  return true;
}

void Host::PostWindowEvent(WindowEvent kind) {
  if (context_.window == nullptr) return;
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.windowID = SDL_GetWindowID(context_.window);
  switch (kind) {
    case WindowEvent::FocusLost:
      event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      break;
    case WindowEvent::FocusGained:
      event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
      break;
    case WindowEvent::Minimized:
      event.window.event = SDL_WINDOWEVENT_MINIMIZED;
      break;
    case WindowEvent::Restored:
      event.window.event = SDL_WINDOWEVENT_RESTORED;
      break;
  }
  SDL_PushEvent(&event);
}

void Host::ApplyKeyBindings() {
  // Bindings are process-wide: a host started after another one must not inherit its remapped keys.
  KeyBindings::ResetAll();
  for (size_t i = 0; i < KeyBindings::kActionCount; ++i) {
    const auto action = static_cast<KeyBindings::Action>(i);
    const std::string keys = platform_->GetSettings().GetString(fmt::format("keys.{}", KeyBindings::Name(action)));
    KeyBindings::Bind(action, keys);
    if (!keys.empty())
      Log::Info(fmt::format("Keys for {}: {}", KeyBindings::Name(action), KeyBindings::Joined(action)));
  }
}

void Host::ApplyDrawSetting() {
  auto* render = engine_->GetSystem<RenderSystem>();
  if (render == nullptr) return;
  // Headless runs draw only for a screenshot: nobody looks at the other frames.
  const std::string fallback = options_.headless ? "asked" : "every";
  // An absent setting takes the fallback, so it passes through the same comparisons as a written
  // one and gives no warning.
  const std::string value = platform_->GetSettings().GetString("render.draw", fallback);
  using Mode = RenderSystem::DrawMode;
  if (value == "every") {
    render->SetDrawMode(Mode::EveryFrame);
  } else if (value == "asked") {
    render->SetDrawMode(Mode::WhenAsked);
  } else if (value == "never") {
    render->SetDrawMode(Mode::Never);
  } else {
    Log::Warning(fmt::format("The setting render.draw is \"{}\"; it takes every, asked or never, so it stays {}", value,
                             fallback));
    render->SetDrawMode(fallback == "every" ? Mode::EveryFrame : Mode::WhenAsked);
  }
}

// Keeps five holders of the size in step: letterbox_, context_, the device info, the render
// viewport and the engine. The game gets the inner area, while the device info also keeps the full
// window size. The recorder is told the game's size, which is what ResizeGame takes.
void Host::ApplyLetterbox(int32_t windowWidth, int32_t windowHeight) {
  if (options_.headless) {
    letterbox_ = Letterbox(context_.screenWidth, context_.screenHeight);
    return;
  }
  letterbox_ = Letterbox(windowWidth, windowHeight);
  const Letterbox::Area& area = letterbox_.Game();
  context_.screenWidth = area.width;
  context_.screenHeight = area.height;
  DeviceInfo::Screen screen = platform_->Device().GetScreen();
  screen.width = area.width;
  screen.height = area.height;
  screen.windowWidth = windowWidth;
  screen.windowHeight = windowHeight;
  platform_->Device().SetScreen(screen);
  if (auto* render = engine_->GetSystem<RenderSystem>()) render->SetViewport(area);
  engine_->Resize(area.width, area.height);
  if (recorder_ != nullptr) recorder_->Resize(area.width, area.height);
}

// Here window and game have the same size, since the given size already describes the game's area
// and needs no fitting into a window.
void Host::ResizeGame(int32_t width, int32_t height) {
  context_.screenWidth = width;
  context_.screenHeight = height;
  DeviceInfo::Screen screen = platform_->Device().GetScreen();
  screen.width = screen.windowWidth = width;
  screen.height = screen.windowHeight = height;
  platform_->Device().SetScreen(screen);
  letterbox_ = Letterbox(width, height);
  engine_->Resize(width, height);
  if (recorder_ != nullptr) recorder_->Resize(width, height);
}

void Host::RecordCall(const std::string& words) {
  if (recorder_ != nullptr) recorder_->Call(words);
}

Result Host::FinishRecording() {
  if (recorder_ == nullptr || recorder_->Ended() || engine_ == nullptr) return {};
  return recorder_->End(State());
}

StateHash Host::State() const { return StateHash::Of(*engine_); }

Result Host::LoadFirstScene() {
  SceneManager& scenes = engine_->Scenes();
  // Stepped frames should not be spent waiting out a minimum loading time.
  if (options_.headless) scenes.SetMinimumLoadSeconds(0);
  if (!options_.sceneFile.empty()) {
    auto text = Assets::ReadFile(options_.sceneFile);
    if (!text) return Result::Fail(std::move(text.error));
    FAIRWAY_TRY(SceneLoader::LoadText(*engine_, *text, options_.sceneFile, scenes.Templates()));
  } else {
    FAIRWAY_TRY(scenes.LoadSceneNow("Loading"));
  }
  Log::Info(fmt::format("Scene {} loaded: {} objects", options_.sceneFile.empty() ? "Loading" : options_.sceneFile,
                        engine_->ObjectCount()));
  return {};
}

// Removes the letterbox offset and scale, then flips the vertical axis, as input positions start
// at the bottom-left. On a screen 960 high, a game y of 100 from the top becomes 860.
Vec2 Host::ToInputPosition(Vec2 pixel) const {
  const Vec2 game = letterbox_.ToGame(pixel);
  return {game.x, static_cast<float>(context_.screenHeight) - game.y};
}

void Host::PushTouch(int32_t phase, int32_t finger, Vec2 pixel) {
  auto* input = engine_->GetSystem<InputSystem>();
  if (input == nullptr) return;
  using Kind = InputSystem::RawKind;
  // A script may ask for any number. A drag may leave the window (as a captured pointer does), so positions are
  // held to one window's size beyond each edge: far enough for any gesture, never a huge value.
  const auto width = static_cast<float>(letterbox_.WindowWidth());
  const auto height = static_cast<float>(letterbox_.WindowHeight());
  pixel.x = std::clamp(pixel.x, -width, 2 * width);
  pixel.y = std::clamp(pixel.y, -height, 2 * height);
  const Vec2 position = ToInputPosition(pixel);
  const Kind touchKind = phase == 0 ? Kind::TouchDown : phase == 1 ? Kind::TouchMove : Kind::TouchUp;
  PushRaw({touchKind, finger, position, {}, 0});
  // The first finger also drives the mouse, as the mouse drives the first finger in the window.
  if (finger == 0) {
    const Kind mouseKind = phase == 0 ? Kind::MouseDown : phase == 1 ? Kind::MouseMove : Kind::MouseUp;
    PushRaw({mouseKind, 0, position, {}, 0});
  }
}

void Host::PushKey(const std::string& key, bool down) {
  PushRaw({down ? InputSystem::RawKind::KeyDown : InputSystem::RawKind::KeyUp, 0, {}, key, 0});
}

void Host::PushRaw(InputSystem::RawEvent event) {
  auto* input = engine_->GetSystem<InputSystem>();
  if (input == nullptr) return;
  // Recorded before the move below, which may leave the event empty.
  if (recorder_ != nullptr) recorder_->Input(event);
  input->Push(std::move(event));
}

// The platform test allows this to be asked before Start has created the services.
bool Host::QuitRequested() const { return quit_ || (platform_ && platform_->App().QuitRequested()); }

bool Host::Present() {
  if (context_.window == nullptr) return false;
  // A frame kept from the last one, or not drawn, leaves the window showing the last picture presented.
  const auto* render = engine_->GetSystem<RenderSystem>();
  if (render != nullptr && (!render->LastFrame().drawn || render->LastFrame().kept)) return false;
  SDL_RenderPresent(context_.renderer);
  ++framesPresented_;
  return true;
}

void Host::StepFrame() { StepFrameMicros(SecondsToMicros(options_.frameTime)); }

// Events are pumped before the frame runs, so input that arrived since the last step reaches this
// frame.
void Host::StepFrameMicros(int64_t micros) {
  if (options_.headless) {
    PumpQuitEvents();
  } else {
    PumpWindowEvents();
  }
  RunFrame(micros);
  Present();
}

void Host::RunFrame(int64_t micros) {
  // The frame's length is recorded before the engine runs it and after the input pushed ahead of
  // it, so the recording keeps inputs and frames in the order they happened.
  if (recorder_ != nullptr) recorder_->Frame(micros);
  engine_->Frame(micros);
  ++framesStepped_;
}

void Host::StepFrames(int64_t count) {
  // Quitting is checked before every step, so fewer than count frames may run; FramesStepped tells
  // how many did.
  for (int64_t i = 0; i < count && !QuitRequested(); ++i) StepFrame();
}

void Host::PumpQuitEvents() {
  SDL_PumpEvents();
  SDL_Event event;
  // Takes just a quit event from the queue and leaves other kinds where they are.
  if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0) quit_ = true;
}

void Host::PumpWindowEvents() {
  auto* input = engine_->GetSystem<InputSystem>();
  using Kind = InputSystem::RawKind;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_APP_TERMINATING:
        Application::Raise(Application::Event::Quitting);
        quit_ = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        Application::Raise(Application::Event::Pausing);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        Application::Raise(Application::Event::Resumed);
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        InvalidatePicture();
        break;
      case SDL_WINDOWEVENT:
        // Shown, exposed, restored or resized: what the window holds may no longer be the last frame presented.
        if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST && event.window.event != SDL_WINDOWEVENT_FOCUS_GAINED) {
          InvalidatePicture();
        }
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          int width = event.window.data1;
          int height = event.window.data2;
          SDL_GetRendererOutputSize(context_.renderer, &width, &height);
          ApplyLetterbox(width, height);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          Application::Raise(Application::Event::FocusLost);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          Application::Raise(Application::Event::FocusGained);
        } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
          // A minimised window is the desktop's move to the background.
          Application::Raise(Application::Event::Pausing);
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
          Application::Raise(Application::Event::Resumed);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) break;  // real touches arrive as finger events
        if (event.button.button == SDL_BUTTON_LEFT) {
          PushTouch(event.type == SDL_MOUSEBUTTONDOWN ? 0 : 2, 0, {float(event.button.x), float(event.button.y)});
        } else if (input != nullptr) {
          const int32_t button = event.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
          PushRaw({event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp,
                   button,
                   ToInputPosition({float(event.button.x), float(event.button.y)}),
                   {},
                   0});
        }
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        if (event.motion.state & SDL_BUTTON_LMASK) {
          PushTouch(1, 0, {float(event.motion.x), float(event.motion.y)});
        } else if (input != nullptr) {
          PushRaw({Kind::MouseMove, 0, ToInputPosition({float(event.motion.x), float(event.motion.y)}), {}, 0});
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const int32_t phase = event.type == SDL_FINGERDOWN ? 0 : event.type == SDL_FINGERMOTION ? 1 : 2;
        // Finger positions are fractions of the whole window, bars included.
        const Vec2 pixel{event.tfinger.x * letterbox_.WindowWidth(), event.tfinger.y * letterbox_.WindowHeight()};
        PushTouch(phase, static_cast<int32_t>(event.tfinger.fingerId) + 1, pixel);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // F11 and Alt+Return switch fullscreen and reach the game as nothing.
        if (event.key.keysym.sym == SDLK_F11 ||
            ((event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) &&
             (event.key.keysym.mod & KMOD_ALT) != 0)) {
          if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
            const bool fullscreen = (SDL_GetWindowFlags(context_.window) & SDL_WINDOW_FULLSCREEN) == 0;
            if (platform_->App().SetFullscreen(fullscreen)) InvalidatePicture();
          }
          break;
        }
        if (event.key.repeat == 0) {
          const std::string name = ScriptKeyName(event.key.keysym.sym);
          if (!name.empty()) PushKey(name, event.type == SDL_KEYDOWN);
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (input != nullptr &&
            (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)) {
          const float value = event.caxis.value / 32767.0f;
          const bool horizontal = event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
          // Pads report down as positive; the game's up is positive.
          PushRaw({Kind::GamepadAxis,
                   horizontal ? 0 : 1,
                   {},
                   {},
                   std::abs(value) < 0.2f ? 0 : (horizontal ? value : -value)});
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
        SDL_GameControllerOpen(event.cdevice.which);
        break;
      default:
        break;
    }
  }
}

void Host::RunWindowLoop() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  int32_t vsyncApplied = Application::VSyncCount();
  // Menus' small animations are sent 30 times a second at most in the player's window: half the driver's work for
  // a pulse no one sees the difference of. Stepped runs (scripts, tests) show every change in its own frame.
  if (auto* render = engine_->GetSystem<RenderSystem>()) render->SetPartialSendInterval(1.0 / 30.0);
  while (!QuitRequested()) {
    PumpWindowEvents();
    // The game may change vertical sync at any time; the renderer follows (every other blank is not offered by
    // SDL, so any count above 0 means on, with the target frame rate as the cap).
    if (Application::VSyncCount() != vsyncApplied) {
      vsyncApplied = Application::VSyncCount();
      SDL_RenderSetVSync(context_.renderer, vsyncApplied > 0 ? 1 : 0);
    }
    const auto now = Clock::now();
    const int64_t micros = std::chrono::duration_cast<std::chrono::microseconds>(now - last).count();
    last = now;
    RunFrame(micros);
    const bool presented = Present();
    const int32_t fps = Application::TargetFrameRate();
    if (fps > 0) {
      const auto frameEnd = now + std::chrono::microseconds(1000000 / fps);
      std::this_thread::sleep_until(frameEnd);
    } else if (Application::VSyncCount() == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } else if (!presented) {
      // No present to wait for the blank: wait about as long, so an unchanged screen does not spin.
      std::this_thread::sleep_until(now + std::chrono::microseconds(1000000 / 60));
    }
  }
}

void Host::InvalidatePicture() {
  if (auto* render = engine_->GetSystem<RenderSystem>()) render->Invalidate();
}

Result Host::Screenshot(const std::string& path) {
  auto* render = engine_->GetSystem<RenderSystem>();
  if (render != nullptr && !render->AskForFrame()) {
    return Result::Fail(fmt::format("screenshot {}: drawing is off (the setting render.draw is never)", path));
  }
  // A window's back buffer holds nothing certain after a present, so its screenshot is drawn in full; and that
  // picture is read, never presented, so the next frame is sent and presented even if it is the same.
  if (context_.window != nullptr) InvalidatePicture();
  engine_->Render();
  if (context_.window != nullptr) InvalidatePicture();
  // Reading follows the viewport; the picture is the whole output, as the player sees it.
  SDL_RenderSetViewport(context_.renderer, nullptr);
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(context_.renderer, &width, &height) != 0) {
    return Result::Fail(fmt::format("screenshot {}: {}", path, SDL_GetError()));
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (shot == nullptr) {
    return Result::Fail(fmt::format("screenshot {}: {}", path, SDL_GetError()));
  }
  const bool read =
      SDL_RenderReadPixels(context_.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  // Encoded in memory, then written whole and flushed: a full disk or a folder that cannot be written fails the
  // screenshot instead of leaving a cut-off picture behind.
  std::string png;
  const bool encoded = read && EncodePng(shot, png);
  Result written = encoded ? Result() : Result::Fail(fmt::format("screenshot {}: {}", path, SDL_GetError()));
  SDL_FreeSurface(shot);
  if (!written) return written;
  return WriteWhole(path, png);
}

}  // namespace runtime
