// The browser side of PersistentStorageChanged: the page's storage script (web/storage.js) copies the data
// folder to IndexedDB.
#if defined(__EMSCRIPTEN__)

#include <emscripten.h>

#include "runtime/platform/persistent_storage.h"

namespace runtime {

void PersistentStorageChanged(bool urgent) {
  // clang-format off
  EM_ASM({ if (Module.fairwayStorage) Module.fairwayStorage.changed($0 != 0); }, urgent ? 1 : 0);
  // clang-format on
}

}  // namespace runtime

#endif  // defined(__EMSCRIPTEN__)
