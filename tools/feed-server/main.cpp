// feed-server: plays the house-banner feed and the install-tracking service on this machine, prints what each
// request carried, and answers with the action, body and status chosen on its command line.
// The Debian build of cpp-httplib was compiled with these, so its classes must be seen the same way here.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "runtime/platform/settings.h"
#include "tools/feed-server/feed_query.h"

namespace {

// Stands in for two HTTP services on the loopback address so that the game's requests can be seen
// and its answers chosen. Options are read first, then the settings file that supplies the key, IV
// and token, and only then are the two GET handlers registered and the blocking listen call made.
// The handlers share main's local variables by reference and only read them; each builds its
// report privately and hands it to Print, the one place that takes a lock.
constexpr const char* kUsage = R"(Usage: feed-server [options]

Plays the house-banner feed (GET /adb?d=...) and the tracking service (GET /?d=...&a=...&project_id=...) on
this machine. Each feed request's device description is decrypted and printed; each ping is printed with its
advertising id and whether its token matches.

Point the game at it with:
  fairway --set feed.base_url=http://127.0.0.1:8080 --set tracking.base_url=http://127.0.0.1:8080
and answer the age gate as thirteen or older with personal data allowed (only then does the game ask the feed;
the ping goes out once per install, so use a fresh --data-dir to see it again).

Options:
  --port N           port on 127.0.0.1 (default 8080)
  --action TEXT      the feed answer's action: normal, backfill, error, admob, or anything else (default normal)
  --body HTML        the feed answer's banner HTML (default a small test banner)
  --body-file FILE   read the banner HTML from a file
  --status N         the feed's HTTP status (default 200)
  --ping-status N    the tracking service's HTTP status (default 200)
  --settings FILE    where the cipher key, IV and token are read (default the game's assets/settings.json)
  --help             this text
)";

// Requests are served on several threads; each report is written whole and at once.
void Print(const std::string& report) {
  // Static, so all calls share one mutex; a mutex made anew in each call would exclude nobody. The
  // flush happens under the lock too, so a report shows at once even when output goes to a pipe.
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::cout << report << std::flush;
}

// Binary mode keeps the bytes as they are in the file. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

// Exits with 2 for a bad option or unreadable settings, 1 when the port cannot be listened on, and
// 0 after --help or a normal stop.
int main(int argc, char** argv) {
  int port = 8080;
  int status = 200;
  int pingStatus = 200;
  std::string action = "normal";
  std::string body =
      "<div style='background:#ffd600;color:#1d3b2a;font-weight:bold;text-align:center;height:50px;"
      "line-height:50px'><a href='https://example.com/'>Fairway Frenzy: house banner</a></div>";
  std::string settingsFile = std::string(FAIRWAY_ASSETS_DIR) + "/settings.json";
  // Options apply from left to right and the last one wins, so --body after --body-file replaces
  // the file's text.
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    // An option that needs a value but comes last fails its branch and falls through to the error
    // below. The branches step over the value with ++i, so it is not read as an option itself.
    const bool hasValue = i + 1 < argc;
    if (option == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (option == "--port" && hasValue) {
      port = std::atoi(argv[++i]);
    } else if (option == "--action" && hasValue) {
      action = argv[++i];
    } else if (option == "--body" && hasValue) {
      body = argv[++i];
    } else if (option == "--body-file" && hasValue) {
      body = ReadFile(argv[++i]);
    } else if (option == "--status" && hasValue) {
      status = std::atoi(argv[++i]);
    } else if (option == "--ping-status" && hasValue) {
      pingStatus = std::atoi(argv[++i]);
    } else if (option == "--settings" && hasValue) {
      settingsFile = argv[++i];
    } else {
      std::cerr << "feed-server: unknown option or missing value: " << option << "\n" << kUsage;
      return 2;
    }
  }
  runtime::Settings settings;
  // Loaded after the loop because --settings may have changed the path.
  if (runtime::Result loaded = settings.LoadFile(settingsFile); !loaded) {
    std::cerr << "feed-server: " << loaded.error << "\n";
    return 2;
  }
  const std::string key = settings.GetString("feed.key");
  const std::string iv = settings.GetString("feed.iv_base64");
  const std::string token = settings.GetString("tracking.token");

  httplib::Server server;
  // The handlers run while listen() blocks below, so the locals captured by reference are still
  // alive. Nothing changes them after this point, so the serving threads read them without a lock.
  server.Get("/adb", [&](const httplib::Request& req, httplib::Response& res) {
    std::ostringstream report;
    report << "feed: p=" << req.get_param_value("p") << " size=" << req.get_param_value("size")
           << " type=" << req.get_param_value("type") << "\n";
    // The key is used as its raw characters, while the IV is still Base64 text that the decoder
    // unpacks. A query that cannot be decoded only changes the report; the game gets the same
    // answer either way.
    if (const auto fields = feed_server::DecodeFeedQuery(req.get_param_value("d"), key, iv)) {
      report << "  project " << fields->project << "\n  product " << fields->product << "\n  ipv4    " << fields->ipv4
             << "\n  model   " << fields->model << "\n  id      " << fields->uniqueId << "\n";
    } else {
      report << "  d could not be decrypted with the settings' key and IV\n";
    }
    res.status = status;
    // Building the answer as JSON escapes the quotes and line breaks in the banner HTML. The body
    // goes out with any status, so an error status can be tried together with a full answer.
    res.set_content(nlohmann::json{{"action", action}, {"body", body}}.dump(), "application/json");
    report << "  answered " << status << " with action \"" << action << "\"\n";
    Print(report.str());
  });
  server.Get("/", [&](const httplib::Request& req, httplib::Response& res) {
    // Here d is the advertising id as plain text, printed as it came, unlike the encrypted d of
    // the feed route.
    const std::string id = req.get_param_value("d");
    std::ostringstream report;
    report << "ping: id " << (id.empty() ? "(empty)" : id) << ", token "
           << (req.get_param_value("a") == token ? "matches" : "does not match") << ", project "
           << req.get_param_value("project_id") << ", answered " << pingStatus << "\n";
    Print(report.str());
    res.status = pingStatus;
    // Just the exact status 200 carries a body; others, such as 204 or 500, go out empty.
    if (pingStatus == 200) res.set_content("ok", "text/plain");
  });
  // Printed before listen() because that call does not return while the server runs. If the port
  // is taken, this line still appears and the error follows it.
  std::cout << "feed-server on http://127.0.0.1:" << port << " (--help says how to point the game at it)" << std::endl;
  if (!server.listen("127.0.0.1", port)) {
    std::cerr << "feed-server: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  return 0;
}
