// Fuzzes the rich-text tag parser: no crash, sizes stay in range, and no character is lost or made up.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/render/rich_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  runtime::RichText::Style base;
  const auto runs = runtime::RichText::Parse(text, base);
  size_t drawn = 0;
  size_t angles = 0;
  for (const auto& run : runs) {
    if (run.text.empty()) std::abort();
    if (!(run.style.size >= runtime::RichText::kMinSize && run.style.size <= runtime::RichText::kMaxSize)) std::abort();
    drawn += run.text.size();
    for (char c : run.text) angles += c == '<' ? 1 : 0;
  }
  // Tags only ever remove text, and every '<' that is drawn was in the input.
  if (drawn > size) std::abort();
  size_t inputAngles = 0;
  for (char c : text) inputAngles += c == '<' ? 1 : 0;
  if (angles > inputAngles) std::abort();
  // Text without a '<' comes back whole.
  if (inputAngles == 0 && drawn != size) std::abort();
  return 0;
}
