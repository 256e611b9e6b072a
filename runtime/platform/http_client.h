// HTTP GET over libcurl's multi interface, advanced once per frame on the main thread (no threads of ours).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/platform/http_request.h"

namespace runtime {

class Settings;

class HttpClient {
 public:
  struct Options {
    double timeoutSeconds = 15;
    size_t bodyCapBytes = 64 * 1024;
    int32_t maxRedirects = 5;
  };

  // "http.timeout_seconds" and "http.body_cap_bytes".
  static Options OptionsFromSettings(const Settings& settings);

  HttpClient();
  explicit HttpClient(Options options);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a GET; only http and https addresses are fetched. A redirect is followed only on the same host
  // (and port), or from http to https on it; any other ends the request as a connection error.
  // TLS certificate and host checks are always on. A request that cannot start is returned already failed.
  std::shared_ptr<HttpRequest> Get(const std::string& url);
  // Whether a request first sent to `from` may follow a redirect to `to` (the rule above).
  static bool RedirectAllowed(const std::string& from, const std::string& to);
  // Moves every transfer along and completes those that ended; the host calls it once per frame.
  void Poll();
  // Drops a transfer; its request ends as a connection error.
  void Cancel(const std::shared_ptr<HttpRequest>& request);
  size_t InFlight() const { return transfers_.size(); }

 private:
  // The scheme, host and port of the first address of a request, lower case.
  struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
    static Origin Of(const std::string& url);
    bool AllowsRedirectTo(const Origin& next) const;
  };
  struct Transfer {
    void* easy = nullptr;
    std::shared_ptr<HttpRequest> request;
    Origin origin;
    int32_t redirects = 0;
  };

  bool Start(const std::string& url, const std::shared_ptr<HttpRequest>& request, const Origin& origin,
             int32_t redirects);

  static size_t OnBody(char* data, size_t size, size_t count, void* user);
  void Finish(size_t index, int32_t curlCode);

  Options options_;
  void* multi_ = nullptr;
  std::vector<Transfer> transfers_;
};

}  // namespace runtime
