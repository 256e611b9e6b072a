// What both HTTP back ends (curl on the desktop, the browser's fetch on the web) share: the settings they read,
// which addresses they take, and the words a failed answer is logged with.
#pragma once

#include <string>

namespace runtime {

// Only http and https addresses are fetched (in any letter case).
bool HasWebScheme(const std::string& url);
// The status line the game's log shows for an answer that is not a success ("HTTP/1.1 404 Not Found").
std::string HttpStatusText(long status);

}  // namespace runtime
