// HttpClient in the browser: emscripten_fetch (XMLHttpRequest) with the same rules as the desktop client. The
// browser follows redirects itself (only to http and https), sends no cookies or credentials, and the error
// texts are fixed ones that never name the address.
#if defined(__EMSCRIPTEN__)

#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "runtime/platform/http_client.h"
#include "runtime/platform/http_client_common.h"

namespace runtime {
namespace {

constexpr unsigned short kDone = 4;  // XMLHttpRequest.DONE

// The fetch keeps its state in its own struct (readyState, status, data); the callbacks have nothing to add,
// since Poll reads that state once per frame.
void Ignore(emscripten_fetch_t*) {}

}  // namespace

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : options_(options) {}

HttpClient::~HttpClient() {
  for (auto& transfer : transfers_) {
    emscripten_fetch_close(static_cast<emscripten_fetch_t*>(transfer.easy));
    transfer.request->result_ = HttpRequest::Result::ConnectionError;
    transfer.request->error_ = "Request aborted";
  }
}

size_t HttpClient::OnBody(char*, size_t, size_t, void*) { return 0; }

std::shared_ptr<HttpRequest> HttpClient::Get(const std::string& url) {
  auto request = std::make_shared<HttpRequest>();
  request->bodyCap_ = options_.bodyCapBytes;
  if (!HasWebScheme(url)) {
    request->result_ = HttpRequest::Result::ConnectionError;
    request->error_ = "Only http and https addresses can be requested";
    return request;
  }
  emscripten_fetch_attr_t attributes;
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.timeoutMSecs = static_cast<unsigned long>(std::lround(options_.timeoutSeconds * 1000));
  attributes.withCredentials = EM_FALSE;
  attributes.onsuccess = &Ignore;
  attributes.onerror = &Ignore;
  emscripten_fetch_t* fetch = emscripten_fetch(&attributes, url.c_str());
  if (fetch == nullptr) {
    request->result_ = HttpRequest::Result::ConnectionError;
    request->error_ = "Cannot start a request";
    return request;
  }
  transfers_.push_back(Transfer{fetch, request, {}, 0});
  return request;
}

void HttpClient::Poll() {
  for (size_t i = 0; i < transfers_.size();) {
    const auto* fetch = static_cast<const emscripten_fetch_t*>(transfers_[i].easy);
    if (fetch->readyState == kDone) {
      Finish(i, 0);
    } else {
      ++i;
    }
  }
}

void HttpClient::Finish(size_t index, int32_t) {
  Transfer transfer = transfers_[index];
  transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
  auto* fetch = static_cast<emscripten_fetch_t*>(transfer.easy);
  HttpRequest& request = *transfer.request;
  const long status = fetch->status;
  request.statusCode_ = static_cast<int32_t>(status);
  if (status == 0) {
    // The browser tells a page no more than this: no answer, a timeout, a refused redirect or a CORS refusal.
    request.result_ = HttpRequest::Result::ConnectionError;
    request.error_ = "Could not connect to server";
  } else if (fetch->numBytes > request.bodyCap_) {
    request.overCap_ = true;
    request.result_ = HttpRequest::Result::ConnectionError;
    request.error_ = fmt::format("Answer larger than {} bytes", request.bodyCap_);
  } else if (status >= 400) {
    request.result_ = HttpRequest::Result::ProtocolError;
    request.error_ = HttpStatusText(status);
  } else {
    request.result_ = HttpRequest::Result::Success;
    request.body_.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  }
  emscripten_fetch_close(fetch);
}

void HttpClient::Cancel(const std::shared_ptr<HttpRequest>& request) {
  auto it = std::find_if(transfers_.begin(), transfers_.end(),
                         [&request](const Transfer& t) { return t.request == request; });
  if (it == transfers_.end()) return;
  emscripten_fetch_close(static_cast<emscripten_fetch_t*>(it->easy));
  it->request->result_ = HttpRequest::Result::ConnectionError;
  it->request->error_ = "Request aborted";
  transfers_.erase(it);
}

}  // namespace runtime

#endif  // defined(__EMSCRIPTEN__)
