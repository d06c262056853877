// The page around the program: the 80x24 terminal widget, the line that
// offers a new run, and the kept files. The program talks to the page only
// through the quellorPage object (see src/host/page_bridge.cpp); the browser
// tests read the same object's state.
(function () {
  'use strict';

  const terminal = new Terminal({
    cols: 80,
    rows: 24,
    scrollback: 0,
    cursorBlink: false,
    convertEol: false,
    fontFamily: '"DejaVu Sans Mono", "Cascadia Mono", Consolas, Menlo, "Liberation Mono", monospace',
    fontSize: 16,
  });
  const encoder = new TextEncoder();
  const status = document.getElementById('status');
  const fileList = document.getElementById('files');
  const filesNote = document.getElementById('files-note');

  let keyBytes = [];          // bytes typed, not yet taken by the program
  let wakeProgram = null;     // resolves the program's wait for key bytes
  let isWaitingForKeys = false;
  let isRunEnded = false;
  let isInterruptRequested = false;
  let startNewRun = null;     // resolves the wait after a run
  let writesPending = 0;      // frames handed to the widget, not yet drawn in its buffer
  let lastSavedName = '';
  let files = null;           // the kept files folder, once the program has mounted it
  const state = { waits: 0, keysTaken: 0, runs: 0, firstFrameAt: 0, failure: '', received: [], frames: 0, renderer: '' };

  function setStatus(text) {
    status.textContent = text;
  }

  function onTerminalData(data, isBinary) {
    if (isRunEnded) {
      if (data.includes('\r')) {
        isRunEnded = false;
        setStatus('');
        const start = startNewRun;
        startNewRun = null;
        if (start) start();
      }
      return;
    }
    if (data === '\x03') {
      // Ctrl-C ends the run at once, as a terminal's interrupt does; it is no key.
      isInterruptRequested = true;
    }
    const bytes = isInterruptRequested ? [] :
      isBinary ? Array.from(data, (c) => c.charCodeAt(0) & 255) : encoder.encode(data);
    for (const byte of bytes) {
      keyBytes.push(byte);
      state.received.push(byte);
    }
    if (wakeProgram) {
      const wake = wakeProgram;
      wakeProgram = null;
      wake();
    }
  }
  terminal.onData((data) => onTerminalData(data, false));
  terminal.onBinary((data) => onTerminalData(data, true));

  // A timer-free turn of the event loop: the page draws and takes keys in it,
  // and long work goes on at once after.
  const channel = new MessageChannel();
  const turnsWaiting = [];
  channel.port1.onmessage = () => {
    const resume = turnsWaiting.shift();
    if (resume) resume();
  };

  function showFiles() {
    fileList.textContent = '';
    if (!files) return;
    const names = files.list().sort();
    filesNote.textContent = names.length === 0 ? 'No files kept yet.' : '';
    for (const name of names) {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.textContent = name;
      link.href = '#';
      link.title = 'Download ' + name;
      link.className = 'download';
      link.addEventListener('click', (event) => {
        event.preventDefault();
        download(name);
        // The keys go on to the program, not to the link.
        terminal.focus();
      });
      item.appendChild(link);
      if (name === lastSavedName) {
        const note = document.createElement('span');
        note.textContent = ' (just saved)';
        item.appendChild(note);
      }
      const remove = document.createElement('button');
      remove.textContent = 'Remove';
      remove.className = 'remove';
      remove.addEventListener('click', async () => {
        await files.remove(name);
        showFiles();
        terminal.focus();
      });
      item.appendChild(remove);
      fileList.appendChild(item);
    }
  }

  function download(name) {
    const blob = new Blob([files.read(name)], { type: 'application/octet-stream' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // A file from the user's disk into the folder, under the name the load
  // question finds: the program folds names to capitals and adds ".VAL".
  async function openFromDisk(file) {
    let name = file.name.toUpperCase();
    if (!name.includes('.')) name += '.VAL';
    const bytes = new Uint8Array(await file.arrayBuffer());
    files.write(name, bytes);
    const isKept = await files.keep(name);
    showFiles();
    setStatus('Opened ' + name + (isKept ? '' : ' (for this visit only)') +
              ': answer Y at the load question and type its name.');
    terminal.focus();
  }

  document.getElementById('open-file').addEventListener('change', (event) => {
    const chosen = event.target.files[0];
    event.target.value = '';
    if (chosen && files) openFromDisk(chosen);
  });
  document.getElementById('manual-link').addEventListener('click', () => {
    document.getElementById('manual').open = true;
  });
  document.getElementById('terminal-box').addEventListener('click', () => terminal.focus());

  globalThis.quellorPage = {
    terminal,
    state,
    download,

    write(bytes) {
      writesPending += 1;
      state.frames += 1;
      if (!state.firstFrameAt) setStatus('');
      terminal.write(bytes, () => {
        writesPending -= 1;
        if (!state.firstFrameAt) state.firstFrameAt = performance.now();
      });
    },

    waitForKeyBytes(timeoutMilliseconds) {
      if (keyBytes.length > 0) return Promise.resolve();
      return new Promise((resolve) => {
        isWaitingForKeys = timeoutMilliseconds === 0;
        if (isWaitingForKeys) state.waits += 1;
        let timer = 0;
        const wake = () => {
          clearTimeout(timer);
          if (wakeProgram === wake) wakeProgram = null;
          isWaitingForKeys = false;
          resolve();
        };
        wakeProgram = wake;
        // Inside an escape sequence: the pause after which a lone ESC is Escape.
        if (timeoutMilliseconds > 0) timer = setTimeout(wake, timeoutMilliseconds);
      });
    },

    takeInterrupt() {
      const isRequested = isInterruptRequested;
      isInterruptRequested = false;
      return isRequested;
    },

    takeKeyBytes(capacity) {
      const taken = keyBytes.splice(0, capacity);
      state.keysTaken += taken.length;
      return Uint8Array.from(taken);
    },

    yieldToPage() {
      return new Promise((resolve) => {
        turnsWaiting.push(resolve);
        channel.port2.postMessage(0);
      });
    },

    async keepSavedFile(name) {
      lastSavedName = name;
      const isKept = files ? await files.keep(name) : false;
      showFiles();
      // Storage the browser refuses altogether (a private window may) keeps
      // files for the visit; storage that fails on this save is a failed save.
      const isVisitOnly = Boolean(files) && !files.isKept;
      if (isKept) setStatus('Saved ' + name + ' in this browser; the file list below downloads it.');
      else if (isVisitOnly) setStatus('Saved ' + name + ' for this visit only: the browser keeps no files here.');
      else setStatus('The browser\'s storage did not keep ' + name + '.');
      return isKept || isVisitOnly;
    },

    reportFailure(what) {
      state.failure = what;
      setStatus('Quellor stopped: ' + what);
    },

    waitForNewRun() {
      isRunEnded = true;
      state.runs += 1;
      const failure = state.failure ? 'Quellor stopped: ' + state.failure + '. ' : '';
      state.failure = '';
      setStatus(failure + 'The run has ended. Press Enter for a new run.');
      return new Promise((resolve) => { startNewRun = resolve; });
    },

    attachFiles(folder) {
      files = folder;
      if (!files.isKept) filesNote.textContent = 'This browser keeps no files here: they last for this visit.';
      showFiles();
    },

    // For the tests: the program waits for a key, every frame is drawn.
    isSettled() {
      return (isWaitingForKeys && keyBytes.length === 0 || isRunEnded) && writesPending === 0;
    },
    isRunEnded() {
      return isRunEnded;
    },
    screenRows() {
      const buffer = terminal.buffer.active;
      const rows = [];
      for (let row = 0; row < 24; row += 1) {
        // Trailing blanks aside, as the terminal program's rows are compared.
        rows.push(buffer.getLine(row).translateToString(true).replace(/ +$/, ''));
      }
      // After column 80 the widget counts one column more until the next
      // character; its cursor shows on column 80, as a terminal's does.
      return { rows, cursor: [buffer.cursorY + 1, Math.min(buffer.cursorX + 1, 80)] };
    },
  };

  terminal.open(document.getElementById('terminal'));
  // The canvas renderer draws the box-drawing and block characters itself,
  // so the circuit's lines join whatever font the machine has; the widget's
  // own renderer takes them from the font. Without a canvas (or the addon),
  // the page goes on with the widget's own renderer.
  try {
    const canvas = new CanvasAddon.CanvasAddon();
    terminal.loadAddon(canvas);
    state.renderer = 'canvas';
  } catch (error) {
    state.renderer = 'dom';
  }
  terminal.focus();
  setStatus('Starting…');
})();
