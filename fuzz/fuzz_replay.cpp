// Fuzzes the replay reader: header and event lines of any shape are refused with a line number or played,
// never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "fuzz/fuzz_host_input.h"
#include "runtime/host/replay_player.h"
#include "runtime/host/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!fuzz::Light(text)) return 0;
  static const std::string path = [] {
    char name[] = "/tmp/fuzz-replay-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd >= 0) ::close(fd);
    return std::string(name);
  }();
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::fclose(file);
  }
  (void)runtime::ReplayPlayer::ReadHeader(path);
  std::ostringstream out;
  runtime::ScriptRunner runner(fuzz::SharedHost(), out);
  (void)runtime::ReplayPlayer::Play(path, fuzz::SharedHost(), runner);
  return 0;
}
