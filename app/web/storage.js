// The data folder in the browser: SDL's preference folder (/libsdl) lives on IndexedDB. It is read in before
// the game starts; the game reports each change (runtime/platform/persistent_storage_web.cpp) and a save is
// copied back at once, log lines within a few seconds, everything when the tab is hidden or closed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/libsdl';
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  addRunDependency('fairway-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('[Warning] The saved data could not be read from the browser: ' + error);
    removeRunDependency('fairway-storage');
  });
});

Module.fairwayStorage = {
  busy: false,
  again: false,
  dirty: false,
  flushes: 0,
  changed: function (urgent) {
    if (urgent) {
      this.flush();
    } else {
      this.dirty = true;
    }
  },
  // One copy at a time; a change during a copy asks for one more after it.
  flush: function () {
    var storage = this;
    if (storage.busy) {
      storage.again = true;
      return;
    }
    storage.busy = true;
    storage.dirty = false;
    FS.syncfs(false, function (error) {
      storage.busy = false;
      storage.flushes++;
      if (error) console.warn('[Warning] The saved data could not be written to the browser: ' + error);
      if (storage.again) {
        storage.again = false;
        storage.flush();
      }
    });
  },
};

setInterval(function () {
  if (Module.fairwayStorage.dirty) Module.fairwayStorage.flush();
}, 3000);
addEventListener('pagehide', function () {
  Module.fairwayStorage.flush();
});
