// The replay file's reader; every value is checked before it reaches the host.
#include "runtime/host/replay_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "runtime/core/bounded_file.h"
#include "runtime/host/host.h"
#include "runtime/host/script_runner.h"

namespace runtime {
namespace {

// Reads a recording as lines of words and drives a Host with them. Opening checks the first line,
// header lines then fill a ReplayHeader, and the lines after them become frames, input, resizes
// and script calls in file order. One Reader carries the position through these steps. ReadHeader
// and Play each open the file anew, and Play reads the header only to get past it. The result is
// an Outcome that sets the frames stepped and the state reached beside the recorded end.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The rest of the line after its first word (a scene path or a call may hold spaces).
std::string Rest(const std::string& line) {
  const size_t start = line.find_first_not_of(" \t");
  const size_t space = start == std::string::npos ? std::string::npos : line.find_first_of(" \t", start);
  return space == std::string::npos ? std::string() : line.substr(space + 1);
}

// Accepts only digits with an optional minus: "12x", "+5", an empty text and a number beyond 64
// bits are refused. On failure out may already hold the leading digits.
bool ToInt(const std::string& text, int64_t& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// NaN and infinity must be stopped here: NaN fails no range comparison and would pass through the
// clamp of a touch unchanged.
bool ToFloat(const std::string& text, float& out) {
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

bool ToDouble(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

// Longer than any real frame, so a damaged count cannot stall a replay for hours of stepping.
constexpr int64_t kMaxFrameMicros = 1000000;
constexpr size_t kMaxReplayBytes = 256 * 1024 * 1024;

// number, line and words describe the line last read and move on together in Next, so a reference
// to words shows the new line after each successful call.
struct Reader {
  std::istringstream in;
  std::string path;
  int32_t number = 0;
  std::string line;
  std::vector<std::string> words;

  // The next line that holds a word; blank lines and lines of white space only are skipped.
  bool Next() {
    while (std::getline(in, line)) {
      ++number;
      // getline leaves the carriage return of a CRLF file in place. Without this the exact
      // comparison of the first line would fail and a scene path would end in it.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      words = Split(line);
      if (!words.empty()) return true;
    }
    return false;
  }
  Result Fail(const std::string& message) const {
    return Result::Fail(fmt::format("{}:{}: {}", path, number, message));
  }
};

Result Open(Reader& reader, const std::string& path) {
  reader.path = path;
  // A recording is text of a sane size; a device, a FIFO or a folder given as one is refused before reading.
  auto text = BoundedFile::Read(path, kMaxReplayBytes);
  if (!text) return Result::Fail(fmt::format("--replay {}: {}", path, text.error));
  reader.in.str(std::move(*text));
  if (!reader.Next() || reader.line != ReplayRecorder::kMagic) {
    return reader.Fail(fmt::format("not a replay (the first line is not \"{}\")", ReplayRecorder::kMagic));
  }
  return {};
}

// Reads header lines until the first line that is not one; false at the end of the file.
ResultOf<bool> ReadHeaderLines(Reader& reader, ReplayHeader& header) {
  while (reader.Next()) {
    const std::vector<std::string>& words = reader.words;
    const std::string& key = words[0];
    int64_t number = 0;
    if (key == "seed") {
      if (words.size() != 2 || !ToInt(words[1], number) || number < 0 || number > 0xFFFFFFFFll) {
        return reader.Fail("seed expects a whole number from 0 to 4294967295");
      }
      header.seed = static_cast<uint32_t>(number);
    } else if (key == "frame-time") {
      if (words.size() != 2 || !ToDouble(words[1], header.frameTime) || header.frameTime <= 0 || header.frameTime > 1) {
        return reader.Fail("frame-time expects seconds above 0 and at most 1");
      }
    } else if (key == "screen") {
      int64_t width = 0, height = 0;
      if (words.size() != 3 || !ToInt(words[1], width) || !ToInt(words[2], height) || width < 1 || height < 1 ||
          width > kMaxScreenSide || height > kMaxScreenSide) {
        return reader.Fail(fmt::format("screen expects a width and a height from 1 to {} pixels", kMaxScreenSide));
      }
      header.screenWidth = static_cast<int32_t>(width);
      header.screenHeight = static_cast<int32_t>(height);
    } else if (key == "scene") {
      // Taken from the raw line, since the split words would lose the spacing: "scene my
      // hole.json" gives "my hole.json".
      header.sceneFile = Rest(reader.line);
      if (header.sceneFile.empty()) return reader.Fail("scene expects a file name");
    } else {
      // The line just read belongs to the body and stays in the reader; calling Next before using
      // it would drop it.
      return true;
    }
  }
  return false;
}

// The numbers are column indices into the table of kinds in Play, so -1 has to be refused before
// it is used there.
int32_t Phase(const std::string& word) { return word == "down" ? 0 : word == "move" ? 1 : word == "up" ? 2 : -1; }

}  // namespace

std::string ReplayPlayer::Outcome::Describe(const std::string& path) const {
  if (!recordedEnd) {
    return fmt::format("replay {}: the recording has no end line, so there is nothing to compare; {} frames, state {}",
                       path, frames, state.Hex());
  }
  if (Matches()) return fmt::format("replay {}: {} frames, state {}, as recorded", path, frames, state.Hex());
  return fmt::format("replay {}: ended after {} frames with state {}; the recording ended after {} with state {}", path,
                     frames, state.Hex(), recordedFrames, recordedHash);
}

// Stops at the first body line, so faults further down show only in Play. A file that ends within
// its header is accepted.
ResultOf<ReplayHeader> ReplayPlayer::ReadHeader(const std::string& path) {
  Reader reader;
  FAIRWAY_TRY(Open(reader, path));
  ReplayHeader header;
  FAIRWAY_TRY(ReadHeaderLines(reader, header));
  return header;
}

ResultOf<ReplayPlayer::Outcome> ReplayPlayer::Play(const std::string& path, Host& host, ScriptRunner& runner) {
  Reader reader;
  FAIRWAY_TRY(Open(reader, path));
  ReplayHeader header;
  const auto more = ReadHeaderLines(reader, header);
  FAIRWAY_TRY(more);
  Outcome outcome;
  using Kind = InputSystem::RawKind;
  // The first pass uses the line that ended the header; Next runs only after a line is done. A
  // quit ends the replay before the remaining lines are read.
  for (bool have = *more; have && !host.QuitRequested(); have = reader.Next()) {
    const std::vector<std::string>& words = reader.words;
    const std::string& command = words[0];
    if (outcome.recordedEnd) return reader.Fail("a line after the end line");
    if (command == "frames") {
      int64_t micros = 0, count = 0;
      if (words.size() != 3 || !ToInt(words[1], micros) || !ToInt(words[2], count) || micros < 1 ||
          micros > kMaxFrameMicros || count < 1 || count > kMaxRunFrames) {
        return reader.Fail(
            fmt::format("frames expects microseconds per frame (1 to 1000000) and a count (1 to {})", kMaxRunFrames));
      }
      // Limits the sum over all frames lines before any of this line's are stepped: 60000000 twice
      // is refused at the second. Both parts are at most 100000000, so the addition cannot
      // overflow.
      if (outcome.frames + count > kMaxRunFrames) {
        return reader.Fail(fmt::format("the recording asks for more than {} frames in all", kMaxRunFrames));
      }
      // For example, "frames 20000 50" steps 50 frames of 0.02 seconds. A quit is looked for
      // between frames, and only frames really stepped are counted.
      for (int64_t i = 0; i < count && !host.QuitRequested(); ++i) {
        host.StepFrameMicros(micros);
        ++outcome.frames;
      }
    } else if (command == "touch" || command == "mouse") {
      int64_t id = 0;
      float x = 0, y = 0;
      // -1 stands for a wrong number of words as well as an unknown word, so the test below
      // refuses the line before it reaches words[2] to words[4].
      const int32_t phase = words.size() == 5 ? Phase(words[1]) : -1;
      if (phase < 0 || !ToInt(words[2], id) || id < 0 || id > 1000 || !ToFloat(words[3], x) || !ToFloat(words[4], y)) {
        return reader.Fail(fmt::format("{} expects down|move|up ID X Y", command));
      }
      const Kind kinds[2][3] = {{Kind::TouchDown, Kind::TouchMove, Kind::TouchUp},
                                {Kind::MouseDown, Kind::MouseMove, Kind::MouseUp}};
      // Held to one screen's size beyond each edge, as the hosts hold live input: a recorded drag off the screen
      // plays the same, and a huge value never reaches the systems.
      const auto width = static_cast<float>(host.Context().screenWidth);
      const auto height = static_cast<float>(host.Context().screenHeight);
      // On a 540 x 960 screen x is kept from -540 to 1080 and y from -960 to 1920.
      x = std::clamp(x, -width, 2 * width);
      y = std::clamp(y, -height, 2 * height);
      host.PushRaw({kinds[command == "mouse" ? 1 : 0][phase], static_cast<int32_t>(id), {x, y}, {}, 0});
    } else if (command == "key") {
      const int32_t phase = words.size() == 3 ? Phase(words[1]) : -1;
      if (phase != 0 && phase != 2) return reader.Fail("key expects down|up NAME");
      host.PushRaw({phase == 0 ? Kind::KeyDown : Kind::KeyUp, 0, {}, words[2], 0});
    } else if (command == "axis") {
      int64_t axis = 0;
      float value = 0;
      if (words.size() != 3 || !ToInt(words[1], axis) || axis < 0 || axis > 1 || !ToFloat(words[2], value) ||
          value < -1 || value > 1) {
        return reader.Fail("axis expects 0 or 1 and a value from -1 to 1");
      }
      host.PushRaw({Kind::GamepadAxis, static_cast<int32_t>(axis), {}, {}, value});
    } else if (command == "call") {
      // Hands over the raw line, the word call included, rather than the split words. A failed
      // call ends the replay with this line's number.
      if (const Result called = runner.Execute(reader.line); !called) return reader.Fail(called.error);
    } else if (command == "resize") {
      int64_t width = 0, height = 0;
      if (words.size() != 3 || !ToInt(words[1], width) || !ToInt(words[2], height) || width < 1 || height < 1 ||
          width > kMaxScreenSide || height > kMaxScreenSide) {
        return reader.Fail(fmt::format("resize expects a width and a height from 1 to {} pixels", kMaxScreenSide));
      }
      host.ResizeGame(static_cast<int32_t>(width), static_cast<int32_t>(height));
    } else if (command == "end") {
      if (words.size() != 3 || !ToInt(words[1], outcome.recordedFrames) || words[2].size() != 16) {
        return reader.Fail("end expects the frame count and a 16-digit state hash");
      }
      outcome.recordedHash = words[2];
      outcome.recordedEnd = true;
    } else {
      return reader.Fail(fmt::format("unknown line \"{}\"", command));
    }
  }
  // Hashed after the last line played, since a call or resize that follows the last frame may
  // still change the scene.
  outcome.state = host.State();
  return outcome;
}

}  // namespace runtime
