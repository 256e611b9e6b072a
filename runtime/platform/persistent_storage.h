// Tells the storage under the data folder that files changed. On the desktop the file system keeps them and
// this does nothing; in the browser the files live in memory and are copied to IndexedDB from here.
#pragma once

namespace runtime {

// `urgent` for a save (copied before the next frame), not for a log line (copied within a few seconds).
#if defined(__EMSCRIPTEN__)
void PersistentStorageChanged(bool urgent);
#else
inline void PersistentStorageChanged(bool) {}
#endif

}  // namespace runtime
