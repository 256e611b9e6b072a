// One HTTP GET in flight or finished: what a routine polls each frame after starting a request.
#pragma once

#include <cstdint>
#include <string>

namespace runtime {

class HttpRequest {
 public:
  enum class Result : int32_t { InProgress, Success, ConnectionError, ProtocolError };

  bool Done() const { return result_ != Result::InProgress; }
  Result GetResult() const { return result_; }
  // 0 until an answer's status line arrived.
  int32_t StatusCode() const { return statusCode_; }
  // Says what went wrong; never holds the address, since addresses carry tokens and ids.
  const std::string& Error() const { return error_; }
  const std::string& Body() const { return body_; }

 private:
  friend class HttpClient;

  Result result_ = Result::InProgress;
  int32_t statusCode_ = 0;
  std::string error_;
  std::string body_;
  size_t bodyCap_ = 0;
  bool overCap_ = false;
};

}  // namespace runtime
