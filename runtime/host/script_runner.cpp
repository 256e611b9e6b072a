// The --script interface: every command, its arguments and its errors.
#include "runtime/host/script_runner.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "runtime/core/argument.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/type_registry.h"
#include "runtime/host/host.h"
#include "runtime/host/object_dump.h"
#include "runtime/host/state_hash.h"

namespace runtime {
namespace {

// Splits at spaces; a word in double quotes keeps its spaces ("UI Background"), and `#` outside quotes
// starts a comment. False for a quote that is never closed.
bool Words(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (const char c : line) {
    // Inside quotes only the closing quote is special, so spaces and `#` are kept: `dump "UI
    // Background" Image # note` gives the three words dump, UI Background and Image.
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
      continue;
    }
    if (c == '#') break;
    if (c == '"') {
      quoted = true;
      // Set at the opening quote, so that `""` counts as an empty word instead of vanishing.
      inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has no guaranteed content, so it is cleared before the next word is
      // gathered.
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) return false;
  if (inWord) words.push_back(std::move(word));
  return true;
}

// Uses the same parser as the arguments of `call`. The output is written only on success, so a
// caller's default survives a bad word.
bool ToFloat(const std::string& text, float& out) {
  Argument value;
  if (!ParseArgument(ArgKind::Float, text, value)) return false;
  out = std::get<float>(value);
  return true;
}

bool ToInt(const std::string& text, int32_t& out) {
  Argument value;
  if (!ParseArgument(ArgKind::Int, text, value)) return false;
  out = std::get<int32_t>(value);
  return true;
}

// By path first ("UI/Canvas/Score"), then by name anywhere, inactive objects included.
GameObject* FindObject(Engine& engine, const std::string& name) {
  if (GameObject* found = engine.Find(name)) return found;
  // A breadth-first walk: the front is taken and children join at the back, so of several objects
  // with the same name the one nearest the roots wins.
  std::vector<GameObject*> stack = engine.Roots();
  while (!stack.empty()) {
    GameObject* object = stack.front();
    stack.erase(stack.begin());
    if (object->Name() == name && !object->IsDestroyed()) return object;
    for (ObjectHandle child : object->Children()) {
      // A handle may no longer lead to an object, so it is checked before it is queued.
      if (GameObject* each = child.Get()) stack.push_back(each);
    }
  }
  return nullptr;
}

// The words from `first` on as a script line again: a word with a space or `#` goes back in quotes.
std::string JoinWords(const std::vector<std::string>& words, size_t first) {
  std::string line;
  for (size_t i = first; i < words.size(); ++i) {
    const std::string& word = words[i];
    // The reverse of Words: {Title, SetText, "Teed off!"} becomes `Title SetText "Teed off!"`. An
    // empty word needs its quotes or it would be lost on reading back. Words never leaves a quote
    // character inside a word, so none has to be escaped here.
    const bool quote = word.empty() || word.find_first_of(" \t#") != std::string::npos;
    if (!line.empty()) line += ' ';
    line += quote ? "\"" + word + "\"" : word;
  }
  return line;
}

// Accepts lower case only; Execute lowers the word before asking.
bool ValidKey(const std::string& key) {
  static const char* const named[] = {"escape", "left", "right", "up", "down", "space", "return", "tab", "f3"};
  for (const char* each : named) {
    if (key == each) return true;
  }
  return key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= '0' && key[0] <= '9'));
}

// Like std::getline, but stops keeping bytes past the cap, so an endless line (a script from /dev/zero) cannot
// grow without end; the line then comes back one byte over the cap.
bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  // Reading straight from the buffer bypasses the stream's own checks, so its state is tested here
  // and the end of file is set by hand below.
  if (buffer == nullptr || !in.good()) return false;
  bool any = false;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without a newline still counts as a line; the next call then finds the
      // end-of-file bit and returns false.
      return any;
    }
    any = true;
    if (c == '\n') return true;
    // Tested before the byte is added, so a line can reach kMaxLineBytes + 1 bytes, which is how
    // Run recognises one that is too long. The rest of that line stays unread in the stream.
    if (line.size() > ScriptRunner::kMaxLineBytes) return true;
    line.push_back(static_cast<char>(c));
  }
}

}  // namespace

ScriptRunner::ScriptRunner(Host& host, std::ostream& out) : host_(host), out_(out) {
  // Messages are collected as JSON lines from construction on and wait for the `log` command. The
  // listener captures `this`, so the destructor has to remove it.
  logToken_ = Log::AddListener([this](const std::string& text, const std::string& trace, Log::Level level) {
    nlohmann::json line;
    line["level"] = Log::LevelName(level);
    line["text"] = text;
    if (!trace.empty()) line["trace"] = trace;
    // With the replace handler, a message that is not valid UTF-8 gets replacement characters; the
    // default handler would throw from inside the logger.
    logLines_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  });
}

ScriptRunner::~ScriptRunner() { Log::RemoveListener(logToken_); }

int ScriptRunner::Run(std::istream& script, const std::string& name) {
  std::string line;
  int number = 0;
  while (ReadLine(script, line)) {
    ++number;
    // Must come before Execute, since an overlong line arrives cut off and its start could pass
    // for a valid command.
    if (line.size() > kMaxLineBytes) {
      out_ << fmt::format("{}:{}: a line longer than {} bytes", name, number, kMaxLineBytes) << std::endl;
      return 3;
    }
    if (const Result done = Execute(line); !done) {
      out_ << fmt::format("{}:{}: {}", name, number, done.error) << std::endl;
      return 3;
    }
    // A quit requested by a command ends the script early, and that still counts as success.
    if (host_.QuitRequested()) break;
  }
  out_.flush();
  return 0;
}

Result ScriptRunner::Execute(const std::string& line) {
  std::vector<std::string> words;
  if (!Words(line, words)) return Result::Fail("a quoted name has no closing quote");
  // Blank lines and lines holding only a comment succeed without doing anything.
  if (words.empty()) return {};
  const std::string& command = words[0];
  const size_t count = words.size();

  if (command == "frames") {
    int32_t frames = 0;
    if (count != 2 || !ToInt(words[1], frames) || frames < 0 || frames > kMaxRunFrames) {
      return Result::Fail(fmt::format("frames expects a whole number of frames from 0 to {}", kMaxRunFrames));
    }
    host_.StepFrames(frames);
    return {};
  }
  if (command == "seconds") {
    float seconds = 0;
    const double frameTime = host_.Options().frameTime;
    // A part of a frame counts as a whole one: at 0.02 seconds a frame, 0.5 gives 25 frames and
    // 0.05 gives 3. A missing or unreadable number becomes -1 and is refused below.
    const double frames = count == 2 && ToFloat(words[1], seconds) ? std::ceil(seconds / frameTime - 1e-9) : -1;
    // The seconds need their own sign test: -0.01 at 0.02 a frame is -0.5 frames, which rounds up
    // to negative zero and would pass `frames < 0`.
    if (seconds < 0 || frames < 0 || frames > static_cast<double>(kMaxRunFrames)) {
      return Result::Fail(fmt::format("seconds expects a number of seconds from 0 to {:g}",
                                      static_cast<double>(kMaxRunFrames) * frameTime));
    }
    host_.StepFrames(static_cast<int64_t>(frames));
    return {};
  }
  if (command == "tap") {
    float x = 0, y = 0;
    if (count != 3 || !ToFloat(words[1], x) || !ToFloat(words[2], y)) return Result::Fail("tap expects X Y in pixels");
    // Phase 0 is down and 2 is up, as in the `touch` command. The frame stepped between them keeps
    // the press and the release in separate frames.
    host_.PushTouch(0, 0, {x, y});
    host_.StepFrame();
    host_.PushTouch(2, 0, {x, y});
    host_.StepFrame();
    return {};
  }
  if (command == "touch") {
    int32_t finger = 0;
    float x = 0, y = 0;
    if (count != 5 || !ToInt(words[2], finger) || !ToFloat(words[3], x) || !ToFloat(words[4], y)) {
      return Result::Fail("touch expects down|move|up ID X Y");
    }
    const int32_t phase = words[1] == "down" ? 0 : words[1] == "move" ? 1 : words[1] == "up" ? 2 : -1;
    if (phase < 0) return Result::Fail(fmt::format("touch expects down, move or up, not \"{}\"", words[1]));
    // No frame is stepped here, unlike in `tap`, so a script can move several fingers before its
    // next `frames` line.
    host_.PushTouch(phase, finger, {x, y});
    return {};
  }
  if (command == "key" || command == "keydown" || command == "keyup") {
    std::string key = count == 2 ? words[1] : std::string();
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which a plain char may hold.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    if (count != 2 || !ValidKey(key)) {
      return Result::Fail(fmt::format("{} expects a key name such as escape, left or a", command));
    }
    if (command == "keyup") {
      host_.PushKey(key, false);
    } else {
      host_.PushKey(key, true);
      // `key` is a full press with a frame after each half; `keydown` leaves the key held and
      // steps nothing.
      if (command == "key") {
        host_.StepFrame();
        host_.PushKey(key, false);
        host_.StepFrame();
      }
    }
    return {};
  }
  if (command == "call") {
    FAIRWAY_TRY(Call(words));
    // Recorded after the call has succeeded, so a refused call does not end up in the replay. The
    // words start at 1 because the recorder writes `call` itself.
    host_.RecordCall(JoinWords(words, 1));
    return {};
  }
  if (command == "hash") {
    if (count != 1) return Result::Fail("hash takes no arguments");
    const StateHash state = host_.State();
    // Doubled braces are fmt's escape for single ones; the output is one JSON object on a line.
    out_ << fmt::format(R"({{"hash":"{}","objects":{},"frames":{}}})", state.Hex(), state.objects,
                        host_.FramesStepped())
         << std::endl;
    return {};
  }
  if (command == "dump") return Dump(words);
  if (command == "screenshot") {
    if (count != 2) return Result::Fail("screenshot expects a file name");
    return host_.Screenshot(words[1]);
  }
  if (command == "log") {
    if (count != 1) return Result::Fail("log takes no arguments");
    FlushLog();
    return {};
  }
  return Result::Fail(fmt::format("unknown command \"{}\"", command));
}

// The first component whose registered type has the operation takes the call. Wrong arguments fail
// at once, without trying a later component that has an operation of the same name.
Result ScriptRunner::Call(const std::vector<std::string>& words) {
  if (words.size() < 3) return Result::Fail("call expects OBJECT OPERATION [ARG ...]");
  Engine& engine = host_.GetEngine();
  GameObject* object = FindObject(engine, words[1]);
  if (object == nullptr) return Result::Fail(fmt::format("no object \"{}\"", words[1]));
  std::vector<std::string> texts(words.begin() + 3, words.end());
  for (const auto& component : object->Components()) {
    const TypeInfo* type = component->Type();
    if (type == nullptr) continue;
    const OperationInfo* operation = type->FindOperation(words[2]);
    if (operation == nullptr) continue;
    const auto& parameters = operation->parameters;
    // Unquoted words after the last text argument belong to it: `call Title SetText Teed off!`.
    if (!parameters.empty() && parameters.back().kind == ArgKind::Text && texts.size() > parameters.size()) {
      // With one text parameter, the words `Teed` and `off!` join into "Teed off!". Words are
      // joined by a single space, so wider gaps survive only in quotes.
      for (size_t i = parameters.size(); i < texts.size(); ++i) texts[parameters.size() - 1] += " " + texts[i];
      texts.resize(parameters.size());
    }
    std::string given;
    for (const std::string& text : texts) given += (given.empty() ? "" : " ") + text;
    const std::string expected = fmt::format("{}.{} expects {} argument{}, not \"{}\"", type->name, words[2],
                                             operation->ParameterKinds(), parameters.size() > 1 ? "s" : "", given);
    // Compared after the joining above, so surplus words fail only when the last parameter is not
    // text.
    if (texts.size() != parameters.size()) return Result::Fail(expected);
    std::vector<Argument> arguments(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
      if (ParseArgument(parameters[i].kind, texts[i], arguments[i])) continue;
      // An enumeration may be named instead of numbered.
      if (parameters[i].accepts == nullptr || texts[i].empty()) return Result::Fail(expected);
      // The unparsed name is passed on as text, and CheckArguments below has the say on it before
      // anything is invoked.
      arguments[i] = texts[i];
    }
    if (auto refused = operation->CheckArguments(arguments); !refused.empty()) {
      return Result::Fail(fmt::format("{}.{}: {}", type->name, words[2], refused));
    }
    Component* target = component.get();
    // The lambda holds references to this function's locals, so it must not outlive the call.
    engine.Invoke(target, words[2].c_str(), [&] { operation->call(*target, arguments); });
    return {};
  }
  return Result::Fail(fmt::format("object \"{}\" has no operation \"{}\"", words[1], words[2]));
}

// Prints one line for one component: the named one, or the first with a registered type when no
// name is given.
Result ScriptRunner::Dump(const std::vector<std::string>& words) {
  if (words.size() != 2 && words.size() != 3) return Result::Fail("dump expects OBJECT [COMPONENT]");
  GameObject* object = FindObject(host_.GetEngine(), words[1]);
  if (object == nullptr) return Result::Fail(fmt::format("no object \"{}\"", words[1]));
  // Every object has these two, registered or not, so checks from outside can see where things are.
  if (words.size() == 3 && words[2] == "Transform") {
    out_ << DumpTransform(*object) << std::endl;
    return {};
  }
  if (words.size() == 3 && words[2] == "GameObject") {
    out_ << DumpGameObject(host_.GetEngine(), *object) << std::endl;
    return {};
  }
  for (const auto& component : object->Components()) {
    if (component->Type() == nullptr) continue;
    if (words.size() == 3 && !(component->Type()->name == words[2])) {
      bool derived = false;
      // A base type's name matches too, so a script can ask for a component by a type listed in
      // its `bases`.
      for (const TypeInfo* base : component->Type()->bases) derived = derived || base->name == words[2];
      if (!derived) continue;
    }
    out_ << DumpComponent(*object, *component) << std::endl;
    return {};
  }
  if (words.size() == 3) return Result::Fail(fmt::format("object \"{}\" has no component \"{}\"", words[1], words[2]));
  return Result::Fail(fmt::format("object \"{}\" has no registered component", words[1]));
}

// Clearing afterwards means each `log` command prints just the messages that came in since the
// previous one.
void ScriptRunner::FlushLog() {
  for (const auto& line : logLines_) out_ << line << '\n';
  out_.flush();
  logLines_.clear();
}

}  // namespace runtime
