// libcurl multi plumbing for HttpClient; error texts come from curl's fixed messages, never its error buffer,
// because the buffer names the host and port.
#include "runtime/platform/http_client.h"

// The web build has its own client over the browser (http_client_web.cpp).
#if !defined(__EMSCRIPTEN__)

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "runtime/platform/http_client_common.h"

namespace runtime {
namespace {

// Runs GET requests without blocking: Get checks the address and Start hands a curl easy handle to
// the shared multi handle. Poll then drives the transfers and passes each ended one to Finish,
// which either settles the request or calls Start again for a redirect. transfers_ ties every
// running easy handle to its request, and a handle must leave the multi handle before it is freed.
// GlobalInit has to come before other curl calls; its local static makes it run once per process,
// however many clients are built.
void GlobalInit() {
  static const bool done = [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    return true;
  }();
  (void)done;
}

}  // namespace

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : options_(options) {
  GlobalInit();
  // May be null on failure. Start checks for that, so Get then returns failed requests and
  // transfers_ stays empty.
  multi_ = curl_multi_init();
}

// Callers may hold their requests longer than the client lives, so each unfinished one is marked
// failed instead of being left waiting. The easy handles are removed and freed before the multi
// handle they belong to.
HttpClient::~HttpClient() {
  for (auto& transfer : transfers_) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(transfer.easy));
    curl_easy_cleanup(static_cast<CURL*>(transfer.easy));
    transfer.request->result_ = HttpRequest::Result::ConnectionError;
    transfer.request->error_ = "Request aborted";
  }
  if (multi_ != nullptr) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

size_t HttpClient::OnBody(char* data, size_t size, size_t count, void* user) {
  auto* request = static_cast<HttpRequest*>(user);
  const size_t bytes = size * count;
  // The check comes before the append, so the body never grows past the cap. With a cap of 65536
  // and 60000 bytes stored, a chunk of 8000 is refused, while one of 5536 still fits exactly.
  if (request->body_.size() + bytes > request->bodyCap_) {
    request->overCap_ = true;
    return 0;  // curl ends the transfer with a write error
  }
  request->body_.append(data, bytes);
  return bytes;
}

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) {
  auto request = std::make_shared<HttpRequest>();
  request->bodyCap_ = options_.bodyCapBytes;
  if (!HasWebScheme(url)) {
    request->result_ = HttpRequest::Result::ConnectionError;
    request->error_ = "Only http and https addresses can be requested";
    return request;
  }
  // The first address is its own origin, with no redirects counted yet.
  if (!Start(url, request, Origin::Of(url), 0)) {
    request->result_ = HttpRequest::Result::ConnectionError;
    request->error_ = "Cannot start a request";
  }
  return request;
}

// Creates and registers one hop, either the first address or a redirect target. On false nothing
// is left behind: the easy handle is freed and transfers_ is unchanged, and the caller must mark
// the request as failed.
bool HttpClient::Start(const std::string& url, const std::shared_ptr<HttpRequest>& request, const Origin& origin,
                       int32_t redirects) {
  CURL* easy = curl_easy_init();
  if (easy == nullptr || multi_ == nullptr) {
    if (easy != nullptr) curl_easy_cleanup(easy);
    return false;
  }
  // Each hop gets a new handle and so the full time again: with 15 seconds and 5 redirects, a
  // request can last up to 90 seconds.
  const auto timeoutMs = static_cast<long>(std::lround(options_.timeoutSeconds * 1000));
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are followed here, one by one, so each can be checked against the first address: curl would
  // follow one to any host and hand it the query (the device description, the advertising id, the token).
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  // Keeps curl from using signals for its timeouts, since those would affect the whole process.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, FAIRWAY_PRODUCT_NAME "/" FAIRWAY_VERSION);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpClient::OnBody);
  // curl gets a bare pointer; the shared pointer stored in the Transfer keeps the request alive
  // even if the caller drops its own.
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    return false;
  }
  transfers_.push_back(Transfer{easy, request, origin, redirects});
  return true;
}

bool HttpClient::RedirectAllowed(const std::string& from, const std::string& to) {
  return HasWebScheme(to) && Origin::Of(from).AllowsRedirectTo(Origin::Of(to));
}

// An address that cannot be parsed gives an empty origin, which AllowsRedirectTo refuses. Lower
// case makes the later comparisons ignore letter case.
HttpClient::Origin HttpClient::Origin::Of(const std::string& url) {
  Origin origin;
  CURLU* parsed = curl_url();
  if (parsed == nullptr) return origin;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    const auto part = [parsed](CURLUPart which, unsigned flags) {
      char* text = nullptr;
      std::string out;
      if (curl_url_get(parsed, which, &text, flags) == CURLUE_OK && text != nullptr) out = text;
      curl_free(text);
      std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
      return out;
    };
    origin.scheme = part(CURLUPART_SCHEME, 0);
    origin.host = part(CURLUPART_HOST, 0);
    // Fills in the scheme's usual port when none is written, so an http address without a port
    // equals one that names port 80.
    origin.port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
  }
  curl_url_cleanup(parsed);
  return origin;
}

// Ports are compared only when the scheme stays the same. A step from http to https normally moves
// from port 80 to 443, so there any port on the same host is accepted.
bool HttpClient::Origin::AllowsRedirectTo(const Origin& next) const {
  if (host.empty() || next.host != host) return false;
  if (next.scheme == scheme) return next.port == port;
  // The one change allowed is up to encryption, never down from it.
  return scheme == "http" && next.scheme == "https";
}

void HttpClient::Poll() {
  if (transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    // Looked up anew for each message, because Finish erases entries and may append one for a
    // redirect, which shifts positions.
    auto it = std::find_if(transfers_.begin(), transfers_.end(),
                           [easy = message->easy_handle](const Transfer& t) { return t.easy == easy; });
    if (it != transfers_.end()) {
      // The message is not used after this call: removing the handle in Finish makes curl's
      // message invalid, so the result code is passed by value.
      Finish(static_cast<size_t>(it - transfers_.begin()), static_cast<int32_t>(message->data.result));
    }
  }
}

void HttpClient::Finish(size_t index, int32_t curlCode) {
  // A copy, because the erase below destroys the entry, and its shared pointer must keep the
  // request alive to the end of this method.
  Transfer transfer = transfers_[index];
  transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
  auto* easy = static_cast<CURL*>(transfer.easy);
  HttpRequest& request = *transfer.request;
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  // Set on every hop, so while a redirect is being followed the request shows the redirect's
  // status until the next hop ends.
  request.statusCode_ = static_cast<int32_t>(status);
  const auto code = static_cast<CURLcode>(curlCode);
  const bool redirect = code == CURLE_OK && !request.overCap_ &&
                        (status == 301 || status == 302 || status == 303 || status == 307 || status == 308);
  char* location = nullptr;
  if (redirect) curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
  // curl owns the text behind location and frees it with the easy handle, so it is copied before
  // the cleanup.
  const std::string next = location != nullptr ? location : "";
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
  curl_easy_cleanup(easy);
  if (redirect) {
    // The error texts never name the other host: they reach the log.
    if (next.empty() || !HasWebScheme(next) || !transfer.origin.AllowsRedirectTo(Origin::Of(next))) {
      request.result_ = HttpRequest::Result::ConnectionError;
      request.error_ = "Redirect refused: it leaves the address's host or its encryption";
      request.body_.clear();
      return;
    }
    // With a limit of 5, hops carrying counts 0 to 4 may redirect again and the hop with count 5
    // may not: six requests at most.
    if (transfer.redirects >= options_.maxRedirects) {
      request.result_ = HttpRequest::Result::ConnectionError;
      request.error_ = curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS);
      request.body_.clear();
      return;
    }
    // The next hop appends to the same request, so the redirect's own body must go first, or it
    // would precede the real answer and use up the cap.
    request.body_.clear();
    // The next hop is checked against this one, so a chain that went up to https cannot come down again.
    if (!Start(next, transfer.request, Origin::Of(next), transfer.redirects + 1)) {
      request.result_ = HttpRequest::Result::ConnectionError;
      request.error_ = "Cannot start a request";
    }
    return;
  }
  // Tested before the curl code, since stopping in OnBody also ends the transfer with a write
  // error, whose text would hide the real reason.
  if (request.overCap_) {
    request.result_ = HttpRequest::Result::ConnectionError;
    request.error_ = fmt::format("Answer larger than {} bytes", request.bodyCap_);
    request.body_.clear();
  } else if (code != CURLE_OK) {
    request.result_ = HttpRequest::Result::ConnectionError;
    request.error_ = curl_easy_strerror(code);
    request.body_.clear();
  } else if (status >= 400) {
    // The body is kept here, unlike in the connection errors above, so a caller can still read the
    // server's error answer.
    request.result_ = HttpRequest::Result::ProtocolError;
    request.error_ = HttpStatusText(status);
  } else {
    request.result_ = HttpRequest::Result::Success;
  }
}

// A request that has already ended is no longer in transfers_, so cancelling it changes nothing
// and its result stands.
void HttpClient::Cancel(const std::shared_ptr<HttpRequest>& request) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(),
                         [&request](const Transfer& t) { return t.request == request; });
  if (it == transfers_.end()) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(it->easy));
  curl_easy_cleanup(static_cast<CURL*>(it->easy));
  it->request->result_ = HttpRequest::Result::ConnectionError;
  it->request->error_ = "Request aborted";
  transfers_.erase(it);
}

}  // namespace runtime

#endif  // !defined(__EMSCRIPTEN__)
