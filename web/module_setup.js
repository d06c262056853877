// Runs inside the program's module before it starts: the files folder is the
// page's IndexedDB folder, read back from the browser's storage first, and
// it is the working folder, so a saved name is a file there as on disk.
Module.page = globalThis.quellorPage;
// The recap section of the design in progress, for a link that carries it.
Module.page.designRecap = () => UTF8ToString(Module._quellorDesignRecap());
// A chart of the design in progress as SVG or CSV ('' while not computed).
Module.page.plotText = (chart, format) => UTF8ToString(Module._quellorPlot(chart, format));
Module.onRuntimeInitialized = () => Module.page.loading('Starting Quellor…');
Module.preRun = Module.preRun || [];
Module.preRun.push(function mountKeptFiles() {
  Module.page.loading('Reading the files kept in this browser…');
  const folder = '/quellor';
  FS.mkdir(folder);
  let isKept = true;
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (error) {
    isKept = false;
  }
  FS.chdir(folder);

  // One change to the browser's storage in one transaction: true once it is
  // there. Only the entries named change, never the whole folder, so a file
  // another tab kept since this one loaded stays kept.
  const inStorage = (change) =>
    new Promise((resolve) => {
      if (!isKept) return resolve(false);
      IDBFS.getDB(folder, (error, db) => {
        if (error) return resolve(false);
        let transaction;
        try {
          transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
          change(transaction.objectStore(IDBFS.DB_STORE_NAME));
        } catch (failure) {
          if (transaction) transaction.abort();
          return resolve(false);
        }
        transaction.oncomplete = () => resolve(true);
        transaction.onabort = () => resolve(false);
      });
    });
  // The absolute path of a name the program or the page uses, when it lies in
  // the kept folder; null otherwise (nothing outside it is kept).
  const keptPath = (name) => {
    const absolute = FS.lookupPath(name, { follow: true }).path;
    return absolute.startsWith(folder + '/') ? absolute : null;
  };
  const storeEntry = (store, path) => {
    IDBFS.loadLocalEntry(path, (error, entry) => {
      if (error) throw error;
      store.put(entry, path);
    });
  };

  const started = () => {
    Module.page.attachFiles({
      folder,
      isKept,
      list: () =>
        FS.readdir(folder).filter(
          (name) => !name.startsWith('.') && FS.isFile(FS.stat(folder + '/' + name).mode)),
      read: (name) => FS.readFile(folder + '/' + name),
      write: (name, bytes) => FS.writeFile(folder + '/' + name, bytes),
      // Copies one file (and the folders it lies in, which reading the
      // storage back needs first) into the browser's storage.
      keep: (name) => {
        let path;
        try {
          path = keptPath(name);
        } catch (error) {
          return Promise.resolve(false);
        }
        if (!path) return Promise.resolve(false);
        return inStorage((store) => {
          const within = path.slice(folder.length + 1).split('/');
          for (let depth = 1; depth <= within.length; depth += 1) {
            storeEntry(store, folder + '/' + within.slice(0, depth).join('/'));
          }
        });
      },
      // Removes one file here and from the browser's storage.
      remove: (name) => {
        const path = folder + '/' + name;
        FS.unlink(path);
        return inStorage((store) => store.delete(path));
      },
      // Removes one file here only: another tab removed it from the storage.
      forget: (name) => {
        try {
          FS.unlink(folder + '/' + name);
        } catch (error) {
          // Not here either.
        }
      },
    });
  };
  if (!isKept) return started();
  addRunDependency('kept files');
  FS.syncfs(true, (error) => {
    // Storage that cannot be read (a private window may refuse it): the
    // files live for this visit only.
    if (error) isKept = false;
    started();
    removeRunDependency('kept files');
  });
});
