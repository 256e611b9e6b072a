// Fuzzes the script reader: any line is run or fails its script with exit status 3, never a crash.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/fuzz_host_input.h"
#include "runtime/host/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!fuzz::Light(text)) return 0;
  std::istringstream script(text);
  std::ostringstream out;
  runtime::ScriptRunner runner(fuzz::SharedHost(), out);
  const int status = runner.Run(script, "fuzz");
  if (status != 0 && status != 3) __builtin_trap();
  return 0;
}
