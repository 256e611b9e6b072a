// The settings, the address rule and the status words both HTTP back ends share.
#include "runtime/platform/http_client_common.h"

#include <fmt/format.h>

#include <cctype>
#include <string_view>

#include "runtime/platform/http_client.h"
#include "runtime/platform/settings.h"

namespace runtime {

// Holds the helpers that do not depend on the transport: reading limits from the settings,
// checking an address's scheme and wording a failed status. They keep no state and can be called
// in any order.
HttpClient::Options HttpClient::OptionsFromSettings(const Settings& settings) {
  Options options;
  const double timeout = settings.GetNumber("http.timeout_seconds", options.timeoutSeconds);
  // A value outside the range is ignored, not clamped: 0 or 900 leaves the default of 15 seconds.
  if (timeout > 0 && timeout <= 600) options.timeoutSeconds = timeout;
  const int64_t cap = settings.GetInt("http.body_cap_bytes", static_cast<int64_t>(options.bodyCapBytes));
  if (cap > 0 && cap <= 64 * 1024 * 1024) options.bodyCapBytes = static_cast<size_t>(cap);
  return options;
}

bool HasWebScheme(const std::string& url) {
  auto starts = [&url](std::string_view prefix) {
    if (url.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      // Only the address is lowered, so prefixes must be given in lower case. The cast keeps
      // negative char values out of tolower.
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

std::string HttpStatusText(long status) {
  // The reason phrases the game's log lines show for the common answers.
  switch (status) {
    case 400:
      return "HTTP/1.1 400 Bad Request";
    case 401:
      return "HTTP/1.1 401 Unauthorized";
    case 403:
      return "HTTP/1.1 403 Forbidden";
    case 404:
      return "HTTP/1.1 404 Not Found";
    case 500:
      return "HTTP/1.1 500 Internal Server Error";
    case 502:
      return "HTTP/1.1 502 Bad Gateway";
    case 503:
      return "HTTP/1.1 503 Service Unavailable";
    default:
      // Other codes carry the number alone, as in "HTTP/1.1 418".
      return fmt::format("HTTP/1.1 {}", status);
  }
}

}  // namespace runtime
