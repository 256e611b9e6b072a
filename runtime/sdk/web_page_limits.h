// What a page may be before the web view lays it out. litehtml's layout grows far faster than the page on deep
// nesting (12,000 nested blocks took one frame 18 s; nested table cells, minutes), and it runs on the frame
// loop, so a page past these bounds is refused whole. A house banner is a few dozen elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace runtime {

struct WebPageLimits {
  // Inline (Base64) pictures count towards the bytes.
  static constexpr size_t kMaxBytes = 256 * 1024;
  static constexpr int32_t kMaxElements = 100;
  static constexpr int32_t kMaxDepth = 16;
  // A table inside a table cell is laid out again for every width its parent tries.
  static constexpr int32_t kMaxTableDepth = 1;

  // Empty when the page may be laid out; otherwise which bound it passes, for the log.
  static std::string Check(std::string_view html);
};

}  // namespace runtime
