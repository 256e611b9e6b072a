// Reading sound-effect recipes and music scores into placed voices.
#include "tools/sfxgen/recipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace sfxgen {

namespace {

// Parses line-based text into a Recipe, a list of voices each with a pitch, a gate time and a
// start frame. SplitLines breaks the text into numbered word lists, and a Reader wraps one line at
// a time to check its values and report errors with file and line. ParseEffect fills voice blocks
// in order and places each by its own start time. ParseScore first collects instruments, drums,
// patterns and tracks, then walks the tracks to place every note on a time grid. Both share
// ReadVoiceKey for the sound settings, and bad input ends the parse with a RecipeError.
struct Line {
  int32_t number = 0;
  std::vector<std::string> words;
};

std::vector<Line> SplitLines(const std::string& text) {
  std::vector<Line> lines;
  std::istringstream stream(text);
  std::string raw;
  int32_t number = 0;
  while (std::getline(stream, raw)) {
    // Counted before empty lines are dropped, so messages give the line number an editor shows.
    ++number;
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    Line line{number, {}};
    for (std::string word; words >> word;) line.words.push_back(word);
    // Every Line kept has at least one word, which Reader::Key and Reader::Count rely on.
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

// A view of one line: word 0 is the key and values are indexed from 0 after it. It holds
// references only, so the file name and the Line must outlive it.
class Reader {
 public:
  Reader(const std::string& fileName, const Line& line) : fileName_(fileName), line_(line) {}

  [[noreturn]] void Fail(const std::string& message) const {
    throw RecipeError(fmt::format("{}:{}: {}", fileName_, line_.number, message));
  }
  const std::string& Key() const { return line_.words[0]; }
  size_t Count() const { return line_.words.size() - 1; }
  void Expect(size_t count) const {
    if (Count() != count) Fail(fmt::format("'{}' takes {} value(s), {} given", Key(), count, Count()));
  }
  // A missing value makes at() throw std::out_of_range instead of a RecipeError, so callers check
  // the count first.
  const std::string& Word(size_t index) const { return line_.words.at(index + 1); }
  double Number(size_t index, double low, double high) const {
    const std::string& word = Word(index);
    double value = 0;
#if defined(__cpp_lib_to_chars)
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be consumed, so "12x" is refused rather than read as 12.
    const bool number = error == std::errc() && end == word.data() + word.size();
#else
    // A standard library without float from_chars (the web build's): strtod on the same plain decimal text,
    // refusing what from_chars would (a plus sign, spaces, hexadecimal).
    char* end = nullptr;
    const bool plain = !word.empty() && word[0] != '+' && !std::isspace(static_cast<unsigned char>(word[0])) &&
                       word.find_first_of("xXpP") == std::string::npos;
    // When plain is false, end stays null; the test below then stops at plain and never compares
    // it.
    if (plain) value = std::strtod(word.c_str(), &end);
    const bool number = plain && end == word.c_str() + word.size();
#endif
    // Infinity and NaN both parse as numbers. NaN has to be caught here, because it compares false
    // with either limit and would slip through the range check below.
    if (!number || !std::isfinite(value)) Fail(fmt::format("'{}' is not a number", word));
    if (value < low || value > high) Fail(fmt::format("'{}' must lie between {} and {}", Key(), low, high));
    return value;
  }
  double Single(double low, double high) const {
    Expect(1);
    return Number(0, low, high);
  }

 private:
  const std::string& fileName_;
  const Line& line_;
};

// Reads one voice key; false when the key is not a voice key.
bool ReadVoiceKey(const Reader& r, VoiceParams& v) {
  // A false result leaves the wording of the error to the caller, while a known key with a bad
  // value throws from here. Repeating a key overwrites the earlier value, except for jump, which
  // adds another step to the list.
  const std::string& key = r.Key();
  if (key == "wave") {
    r.Expect(1);
    static const std::map<std::string, VoiceParams::Wave> waves{{"square", VoiceParams::Wave::Square},
                                                                {"saw", VoiceParams::Wave::Saw},
                                                                {"triangle", VoiceParams::Wave::Triangle},
                                                                {"sine", VoiceParams::Wave::Sine},
                                                                {"noise", VoiceParams::Wave::Noise}};
    auto found = waves.find(r.Word(0));
    if (found == waves.end()) r.Fail(fmt::format("unknown wave '{}' (square, saw, triangle, sine, noise)", r.Word(0)));
    v.wave = found->second;
  } else if (key == "freq") {
    v.frequency = r.Single(10, 20000);
  } else if (key == "duty") {
    v.duty = r.Single(0.05, 0.95);
  } else if (key == "dutysweep") {
    v.dutySweep = r.Single(-10, 10);
  } else if (key == "slide") {
    v.slide = r.Single(-100, 100);
  } else if (key == "slideaccel") {
    v.slideAccel = r.Single(-1000, 1000);
  } else if (key == "vibrato") {
    r.Expect(2);
    v.vibratoDepth = r.Number(0, 0, 24);
    v.vibratoRate = r.Number(1, 0, 100);
  } else if (key == "jump") {
    r.Expect(2);
    v.jumps.push_back({r.Number(0, 0, 60), r.Number(1, 0.05, 20)});
  } else if (key == "repeat") {
    v.repeat = r.Single(0, 60);
  } else if (key == "attack") {
    v.attack = r.Single(0, 60);
  } else if (key == "decay") {
    v.decay = r.Single(0, 60);
  } else if (key == "sustain") {
    v.sustain = r.Single(0, 1);
  } else if (key == "hold") {
    v.hold = r.Single(0, 60);
  } else if (key == "release") {
    v.release = r.Single(0, 60);
  } else if (key == "volume") {
    v.volume = r.Single(0, 4);
  } else if (key == "start") {
    v.start = r.Single(0, 60);
  } else if (key == "lowpass") {
    v.lowpass = r.Single(0, 20000);
  } else if (key == "highpass") {
    v.highpass = r.Single(0, 20000);
  } else if (key == "seed") {
    // The upper limit is the largest uint32_t, so the cast cannot overflow; a fraction is cut off.
    v.seed = static_cast<uint32_t>(r.Single(0, 4294967295.0));
  } else {
    return false;
  }
  return true;
}

// Rounds to the nearest frame. Callers pass a time measured from the start of the piece, so
// rounding errors do not add up from note to note.
int64_t SecondsToFrames(double seconds) { return static_cast<int64_t>(std::llround(seconds * kSampleRate)); }

// "C4" is middle C, "F#3", "Bb2"; 0 when the word is no note.
double NoteFrequency(const std::string& word) {
  static constexpr int32_t kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (word.size() < 2 || word[0] < 'A' || word[0] > 'G') return 0;
  // Semitones are counted from C, the note at which the octave number changes, hence A is 9 and
  // not 0.
  int32_t semitone = kSemitones[word[0] - 'A'];
  size_t at = 1;
  if (word[at] == '#') {
    ++semitone;
    ++at;
  } else if (word[at] == 'b') {
    --semitone;
    ++at;
  }
  // Exactly one octave digit must remain. The length is tested first, so "Bb", which has no digit
  // left, is refused before word[at] is looked at.
  if (at + 1 != word.size() || word[at] < '0' || word[at] > '8') return 0;
  // A4 gives (4 + 1) * 12 + 9 = 69, the 440 Hz reference, and C4 gives 60, about 261.6 Hz. "Cb4"
  // has semitone -1 and lands on 59, the same as B3.
  const int32_t midi = (word[at] - '0' + 1) * 12 + semitone;
  return 440.0 * std::exp2((midi - 69) / 12.0);
}

}  // namespace

Recipe Recipe::ParseEffect(const std::string& text, const std::string& fileName) {
  Recipe recipe;
  std::vector<VoiceParams> voices;
  double length = 0;
  for (const Line& line : SplitLines(text)) {
    Reader r(fileName, line);
    if (r.Key() == "length") {
      length = r.Single(0.01, 60);
    } else if (r.Key() == "peak") {
      recipe.peakDecibels = r.Single(-40, 0);
    } else if (r.Key() == "voice") {
      r.Expect(0);
      // Starts a voice with default settings; the keys that follow apply to it until the next
      // 'voice'. The length and peak keys belong to the whole effect and may stand anywhere.
      voices.emplace_back();
    } else if (voices.empty()) {
      r.Fail(fmt::format("'{}' before the first 'voice'", r.Key()));
    } else if (!ReadVoiceKey(r, voices.back())) {
      r.Fail(fmt::format("unknown key '{}'", r.Key()));
    }
  }
  if (voices.empty()) throw RecipeError(fmt::format("{}: no 'voice' block", fileName));
  double end = 0;
  for (const VoiceParams& voice : voices) {
    // The gate leaves out the release: attack 0.01, decay 0.1 and hold 0.2 give 0.31 seconds.
    const double gate = voice.attack + voice.decay + voice.hold;
    recipe.voices.push_back({voice, voice.frequency, gate, SecondsToFrames(voice.start)});
    end = std::max(end, voice.start + VoiceDuration(voice, gate));
  }
  // Zero stands for "no length given", since the key accepts nothing below 0.01. The effect then
  // lasts until its latest voice ends.
  recipe.frames = SecondsToFrames(length > 0 ? length : end);
  return recipe;
}

Recipe Recipe::ParseScore(const std::string& text, const std::string& fileName) {
  struct Instrument {
    VoiceParams voice;
    double gate = 0.85;
  };
  struct Pattern {
    std::string instrument;
    std::vector<std::string> steps;
  };
  Recipe recipe;
  recipe.loop = true;
  double tempo = 120;
  int32_t steps = 16;
  std::map<std::string, Instrument> instruments;
  std::map<std::string, VoiceParams> drums;
  std::map<std::string, Pattern> patterns;
  std::vector<std::pair<std::string, std::vector<std::string>>> tracks;
  // Points at the voice that the next keys change, inside one of the maps. Inserting into a
  // std::map does not move its elements, so the pointer stays valid as more are added.
  VoiceParams* block = nullptr;
  double* gate = nullptr;

  const std::vector<Line> lines = SplitLines(text);
  for (const Line& line : lines) {
    Reader r(fileName, line);
    const std::string& key = r.Key();
    if (key == "tempo") {
      tempo = r.Single(30, 300);
    } else if (key == "steps") {
      steps = static_cast<int32_t>(r.Single(1, 64));
    } else if (key == "peak") {
      recipe.peakDecibels = r.Single(-40, 0);
    } else if (key == "instrument" || key == "drum") {
      r.Expect(1);
      if (r.Word(0) == "drums") r.Fail("'drums' names the drum patterns' instrument");
      if (key == "instrument") {
        // Naming an instrument again reopens it with its earlier settings kept; it does not start
        // afresh.
        Instrument& made = instruments[r.Word(0)];
        block = &made.voice;
        gate = &made.gate;
      } else {
        block = &drums[r.Word(0)];
        // Drums have no gate setting, so with this null a 'gate' line in a drum block ends up as
        // an unknown key.
        gate = nullptr;
      }
    } else if (key == "gate" && gate != nullptr) {
      *gate = r.Single(0.05, 1);
    } else if (key == "pattern") {
      // Ends the voice block, so a stray voice key after a pattern is refused instead of changing
      // the last instrument.
      block = nullptr;
      // Checked against the steps value in force at this line, whereas the time grid below uses
      // the last one in the file. A 'steps' line therefore belongs above the patterns.
      if (r.Count() != static_cast<size_t>(steps) + 2) {
        r.Fail(fmt::format("a pattern is a name, an instrument and {} steps; {} words given", steps, r.Count()));
      }
      Pattern pattern{r.Word(1), {}};
      for (size_t i = 0; i < static_cast<size_t>(steps); ++i) pattern.steps.push_back(r.Word(i + 2));
      patterns[r.Word(0)] = std::move(pattern);
    } else if (key == "track") {
      block = nullptr;
      if (r.Count() < 2) r.Fail("a track is a name and at least one pattern");
      std::vector<std::string> bars;
      for (size_t i = 1; i < r.Count(); ++i) bars.push_back(r.Word(i));
      tracks.emplace_back(r.Word(0), std::move(bars));
    } else if (block == nullptr) {
      r.Fail(fmt::format("unknown key '{}'", key));
    } else if (!ReadVoiceKey(r, *block)) {
      r.Fail(fmt::format("unknown key '{}'", key));
    }
  }
  // Must precede the use of tracks.front() below.
  if (tracks.empty()) throw RecipeError(fmt::format("{}: no 'track'", fileName));

  // A bar is four beats, whatever the number of steps. Tempo 120 with 16 steps gives 60 / 120 * 4
  // / 16 = 0.125 seconds a step and 2 seconds a bar; 8 steps would double the step and leave the
  // bar alone.
  const double stepSeconds = 60.0 / tempo * 4.0 / steps;
  recipe.bars = static_cast<int32_t>(tracks.front().second.size());
  recipe.barSeconds = stepSeconds * steps;
  recipe.frames = SecondsToFrames(recipe.barSeconds * recipe.bars);
  // Names are looked up only now, so a track may stand above the patterns and instruments it uses.
  // Voices are added track by track and are not sorted by start time. A pattern that no track
  // names never has its notes or instrument checked.
  for (const auto& [trackName, bars] : tracks) {
    if (static_cast<int32_t>(bars.size()) != recipe.bars) {
      throw RecipeError(
          fmt::format("{}: track '{}' has {} bars, the first track {}", fileName, trackName, bars.size(), recipe.bars));
    }
    for (size_t bar = 0; bar < bars.size(); ++bar) {
      if (bars[bar] == "-") continue;  // a silent bar
      auto found = patterns.find(bars[bar]);
      if (found == patterns.end()) {
        throw RecipeError(fmt::format("{}: track '{}' names unknown pattern '{}'", fileName, trackName, bars[bar]));
      }
      const Pattern& pattern = found->second;
      const double barStart = static_cast<double>(bar) * recipe.barSeconds;
      for (size_t step = 0; step < pattern.steps.size(); ++step) {
        const std::string& word = pattern.steps[step];
        // "." is a rest. A "-" was already counted by the note it prolongs, and after a rest or at
        // the start of a pattern it adds nothing.
        if (word == "." || word == "-") continue;
        const double at = barStart + static_cast<double>(step) * stepSeconds;
        if (pattern.instrument == "drums") {
          // "k+h" strikes two drums at once.
          std::istringstream hits(word);
          for (std::string hit; std::getline(hits, hit, '+');) {
            auto drum = drums.find(hit);
            if (drum == drums.end()) {
              throw RecipeError(fmt::format("{}: pattern '{}' strikes unknown drum '{}'", fileName, bars[bar], hit));
            }
            const VoiceParams& v = drum->second;
            // A drum sounds for its own envelope times at its own frequency, regardless of the
            // step length.
            recipe.voices.push_back({v, v.frequency, v.attack + v.decay + v.hold, SecondsToFrames(at)});
          }
          continue;
        }
        auto instrument = instruments.find(pattern.instrument);
        if (instrument == instruments.end()) {
          throw RecipeError(
              fmt::format("{}: pattern '{}' uses unknown instrument '{}'", fileName, bars[bar], pattern.instrument));
        }
        const double frequency = NoteFrequency(word);
        if (frequency == 0) {
          throw RecipeError(fmt::format("{}: pattern '{}' has '{}', which is no note", fileName, bars[bar], word));
        }
        // Counts the note's own step and each "-" right after it, stopping at the end of the
        // pattern, so a note cannot be held into the next bar. "C4 - - ." has length 3; at 0.125
        // seconds a step and the default gate of 0.85 that is 0.31875 seconds.
        size_t length = 1;
        while (step + length < pattern.steps.size() && pattern.steps[step + length] == "-") ++length;
        const double gateSeconds = static_cast<double>(length) * stepSeconds * instrument->second.gate;
        // The note's pitch is passed beside the instrument's settings, which are the same for each
        // of its notes.
        recipe.voices.push_back({instrument->second.voice, frequency, gateSeconds, SecondsToFrames(at)});
      }
    }
  }
  return recipe;
}

}  // namespace sfxgen
