// The one install ping to the maker's tracking service: the advertising id (empty when personal data is switched
// off), the access token and the project number. The answer is only logged.
#pragma once

#include <memory>
#include <string>

#include "runtime/core/component.h"
#include "runtime/core/object_handle.h"
#include "runtime/core/routine.h"
#include "runtime/core/type_builder_fwd.h"

namespace runtime {
class HttpRequest;
}

namespace game {

class CustomTrackingController : public runtime::Component {
 public:
  static void Describe(runtime::TypeBuilder<CustomTrackingController>& type);
  static CustomTrackingController* Instance() { return instance_.Get(); }

  // True when a request was started: the age gate marks the install as pinged only then. A disabled controller,
  // an empty or non-web base address, or a missing token send nothing.
  bool PingEndPoint();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string PingID() const;
  std::string GetAndroidAdvertiserId() const;
  runtime::Routine RequestFeed(std::shared_ptr<runtime::HttpRequest> request);

  static inline runtime::Handle<CustomTrackingController> instance_;
};

}  // namespace game
