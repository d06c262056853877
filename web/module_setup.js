// Runs inside the program's module before it starts: the files folder is the
// page's IndexedDB folder, read back from the browser's storage first, and
// it is the working folder, so a saved name is a file there as on disk.
Module.page = globalThis.quellorPage;
Module.preRun = Module.preRun || [];
Module.preRun.push(function mountKeptFiles() {
  const folder = '/quellor';
  FS.mkdir(folder);
  let isKept = true;
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (error) {
    isKept = false;
  }
  FS.chdir(folder);
  const started = () => {
    Module.page.attachFiles({
      folder,
      isKept,
      list: () =>
        FS.readdir(folder).filter(
          (name) => !name.startsWith('.') && FS.isFile(FS.stat(folder + '/' + name).mode)),
      read: (name) => FS.readFile(folder + '/' + name),
      write: (name, bytes) => FS.writeFile(folder + '/' + name, bytes),
      remove: (name) => FS.unlink(folder + '/' + name),
      // Copies the folder into the browser's storage; true once it is there.
      keep: () =>
        new Promise((resolve) => {
          if (!isKept) return resolve(false);
          FS.syncfs(false, (error) => resolve(!error));
        }),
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
