// The page check: a quick scan of the markup first (depth and tags as written), then gumbo, the parser litehtml
// uses itself, for the tree litehtml would really get (a parser adds elements the text never names).
#include "runtime/sdk/web_page_limits.h"

#include <gumbo.h>

#include <fmt/format.h>

#include <utility>
#include <vector>

namespace runtime {
namespace {

// An upper bound on the tags as written, in one pass: every "<letter" opens one, so a page past the element cap
// by its text alone never reaches the parser (whose work grows with the depth of what is open).
int32_t TagsWritten(std::string_view html) {
  int32_t tags = 0;
  for (size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
    const size_t next = at + 1;
    if (next < html.size()) {
      const auto c = static_cast<unsigned char>(html[next]);
      if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') ++tags;
    }
  }
  return tags;
}

std::string CheckTree(const GumboNode* root) {
  int32_t elements = 0;
  // The walk keeps its own stack: the tree's depth is what is being checked.
  struct Step {
    const GumboNode* node;
    int32_t depth;
    int32_t tables;
  };
  std::vector<Step> stack{{root, 1, 0}};
  while (!stack.empty()) {
    const Step step = stack.back();
    stack.pop_back();
    if (step.node->type != GUMBO_NODE_ELEMENT && step.node->type != GUMBO_NODE_TEMPLATE) continue;
    if (++elements > WebPageLimits::kMaxElements) {
      return fmt::format("it has more than {} elements", WebPageLimits::kMaxElements);
    }
    if (step.depth > WebPageLimits::kMaxDepth) {
      return fmt::format("it nests elements more than {} deep", WebPageLimits::kMaxDepth);
    }
    const GumboElement& element = step.node->v.element;
    const int32_t tables = step.tables + (element.tag == GUMBO_TAG_TABLE ? 1 : 0);
    if (tables > WebPageLimits::kMaxTableDepth) {
      return fmt::format("it nests tables more than {} deep", WebPageLimits::kMaxTableDepth);
    }
    for (unsigned int i = 0; i < element.children.length; ++i) {
      stack.push_back({static_cast<const GumboNode*>(element.children.data[i]), step.depth + 1, tables});
    }
  }
  return {};
}

}  // namespace

std::string WebPageLimits::Check(std::string_view html) {
  if (html.size() > kMaxBytes) return fmt::format("it is larger than {} bytes", kMaxBytes);
  // html, head and body are added by the parser when the page leaves them out.
  if (TagsWritten(html) > kMaxElements) return fmt::format("it has more than {} elements", kMaxElements);
  GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, html.data(), html.size());
  if (output == nullptr) return "it cannot be parsed";
  std::string refused = CheckTree(output->root);
  gumbo_destroy_output(&kGumboDefaultOptions, output);
  return refused;
}

}  // namespace runtime
