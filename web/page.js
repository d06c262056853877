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
  const terminalBox = document.getElementById('terminal-box');

  let keyBytes = [];          // bytes typed, not yet taken by the program
  let wakeProgram = null;     // resolves the program's wait for key bytes
  let isWaitingForKeys = false;
  let isRunEnded = false;
  let isInterruptRequested = false;
  let startNewRun = null;     // resolves the wait after a run
  let writesPending = 0;      // frames handed to the widget, not yet drawn in its buffer
  let lastSavedName = '';
  let files = null;           // the kept files folder, once the program has mounted it
  let isProgramReady = false; // the program has drawn its first frame
  let keysThisRun = 0;        // keys typed since the run started: a reload would lose them
  const state = { waits: 0, keysTaken: 0, runs: 0, firstFrameAt: 0, failure: '', received: [], frames: 0,
                  renderer: '', copied: '', fontSize: 16 };

  function setStatus(text) {
    status.textContent = text;
  }

  // Until the first frame the page shows the program's first screen as text
  // (from the page's own file) and the status line what is happening; the
  // keys typed meanwhile wait for the program (it takes them as its first keys).
  function showLoading(stage) {
    if (isProgramReady) return;
    const kept = keysThisRun === 0 ? '' :
      ' ' + keysThisRun + (keysThisRun === 1 ? ' key' : ' keys') + ' typed, kept for it.';
    setStatus(stage + kept);
  }
  let loadingStage = 'Loading Quellor…';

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
    if (bytes.length > 0) {
      keysThisRun += 1;
      state.keyAt = performance.now();
    }
    if (!isProgramReady) showLoading(loadingStage);
    if (wakeProgram) {
      const wake = wakeProgram;
      wakeProgram = null;
      wake();
    }
  }
  // Text for the clipboard: the browser's clipboard where the page may write
  // it, else the older copy command on a hidden text area.
  function copyText(text) {
    state.copied = text;
    const fallback = () => {
      const area = document.createElement('textarea');
      area.value = text;
      area.setAttribute('readonly', '');
      area.style.position = 'fixed';
      area.style.opacity = '0';
      document.body.appendChild(area);
      area.select();
      try {
        document.execCommand('copy');
      } catch (error) {
        // Nothing more to try: the text is still in state.copied.
      }
      area.remove();
      terminal.focus();
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(fallback);
    } else {
      fallback();
    }
  }

  // The screen's text for assistive technology: the 24 rows mirrored in a
  // region that a screen reader reads like any text, and at every question
  // the rows that changed since the last one, announced. (The widget's own
  // screen-reader mode would take typed text through another path, which
  // drops the characters a phone's keyboard inserts.)
  const mirror = document.getElementById('screen-text');
  const news = document.getElementById('screen-news');
  for (let row = 0; row < 24; row += 1) mirror.appendChild(document.createElement('div'));
  let announced = [];
  function mirrorScreen() {
    const { rows } = quellorPage.screenRows();
    rows.forEach((text, row) => {
      if (mirror.children[row].textContent !== text) mirror.children[row].textContent = text;
    });
    if (!isWaitingForKeys && !isRunEnded) return;
    showPlots();
    const changed = rows.filter((text, row) => text !== announced[row] && text.trim() !== '');
    announced = rows;
    if (changed.length > 0) news.textContent = changed.join('\n');
  }

  // A link that carries a design: the recap lines of its values file in the
  // address's fragment, blanks as "_" and line ends as "~" (neither occurs
  // in a recap the program writes). A page opened from it loads the design as
  // a values file of that name, through the same load question and the same
  // checks of every value.
  const LinkPrefix = '#design=';
  const LinkedFileName = 'LINKED';
  const RecapHeading = '----[ Recap of Component Values ]----';
  const RecapEnd = '----[ EOF ]----';
  function designLink(recap) {
    const lines = recap.split('\r\n').filter((line) =>
      line.trim() !== '' && line !== RecapHeading && line !== RecapEnd);
    const packed = lines.map((line) => line.replace(/ +/g, '_')).join('~');
    return location.href.replace(/#.*$/, '') + LinkPrefix + encodeURIComponent(packed).replace(/%2F/g, '/');
  }
  function linkedRecap() {
    if (!location.hash.startsWith(LinkPrefix)) return null;
    let packed;
    try {
      packed = decodeURIComponent(location.hash.slice(LinkPrefix.length));
    } catch (error) {
      return null;
    }
    const lines = packed.split('~').map((line) => line.replace(/_/g, ' '));
    return [RecapHeading, ' ', ...lines, ' ', RecapEnd, ''].join('\r\n');
  }

  // The plots of the computed charts beside the terminal, each with a
  // readout of the values under the pointer and its SVG, PNG and CSV. They
  // are read from the program at each question, never in the middle of work.
  const plotsSection = document.getElementById('plots');
  const Charts = [
    { chart: 0, name: 'vind', label: 'Vind(t)' },
    { chart: 1, name: 'vc2', label: 'VC2(t)' },
    { chart: 2, name: 'spectrum', label: 'Spectrum' },
  ];
  const plotsShown = new Map();
  function pngOf(svgText, name) {
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement('canvas');
      canvas.width = image.width * 2;
      canvas.height = image.height * 2;
      const context = canvas.getContext('2d');
      context.scale(2, 2);
      context.drawImage(image, 0, 0);
      canvas.toBlob((blob) => saveBlob(blob, name), 'image/png');
    };
    image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svgText);
  }
  function plotFigure(chart, svgText) {
    const figure = document.createElement('figure');
    figure.className = 'plot';
    figure.dataset.chart = chart.name;
    figure.innerHTML = svgText;
    const svg = figure.querySelector('svg');
    svg.setAttribute('role', 'img');
    const readout = document.createElement('p');
    readout.className = 'readout';
    // The curves' points are the table's values; the plotting area's
    // attributes map a pointer's SVG x onto the data's x.
    const area = svg.querySelector('[data-plot-area]').dataset;
    const SeriesNames = { vind: 'Vind', envelope: 'R(t)', vc2: 'VC2', spectrum: 'E2' };
    const curves = Array.from(svg.querySelectorAll('polyline[data-series]'))
      .filter((line) => SeriesNames[line.dataset.series])
      // The chart's own value first, its envelope after.
      .sort((a, b) => (a.dataset.series === 'envelope') - (b.dataset.series === 'envelope'))
      .map((line) => ({
        name: SeriesNames[line.dataset.series],
        xUnit: line.dataset.xUnit,
        yUnit: line.dataset.yUnit,
        points: line.getAttribute('points').trim().split(/\s+/).map((pair) => pair.split(',')),
      }));
    const xName = chart.name === 'spectrum' ? 'f' : 't';
    svg.addEventListener('pointermove', (event) => {
      if (curves.length === 0) return;
      const box = svg.getBoundingClientRect();
      const atX = (event.clientX - box.left) * (svg.viewBox.baseVal.width / box.width);
      const value = Number(area.xLow) + (atX - Number(area.left)) / Number(area.width) *
        (Number(area.xHigh) - Number(area.xLow));
      const points = curves[0].points;
      let nearest = 0;
      for (let i = 1; i < points.length; i += 1) {
        if (Math.abs(points[i][0] - value) < Math.abs(points[nearest][0] - value)) nearest = i;
      }
      const shown = (text) => String(Number(Number(text).toPrecision(6)));
      readout.textContent = xName + ' = ' + shown(points[nearest][0]) + ' ' + curves[0].xUnit + ': ' +
        curves.map((curve) => curve.name + ' = ' + shown(curve.points[nearest][1]) + ' ' + curve.yUnit).join(', ');
    });
    figure.appendChild(readout);
    const base = 'QUELLOR-' + chart.name.toUpperCase();
    for (const [label, save] of [
      ['SVG', () => saveBlob(new Blob([svgText], { type: 'image/svg+xml' }), base + '.SVG')],
      ['PNG', () => pngOf(svgText, base + '.PNG')],
      ['CSV', () => saveBlob(new Blob([quellorPage.plotText(chart.chart, 1)], { type: 'text/csv' }), base + '.CSV')],
    ]) {
      const button = document.createElement('button');
      button.textContent = label;
      button.className = 'save-' + label.toLowerCase();
      button.setAttribute('aria-label', chart.label + ' as ' + label);
      button.addEventListener('click', save);
      figure.appendChild(button);
    }
    return figure;
  }
  function showPlots() {
    if (!quellorPage.plotText) return;
    for (const chart of Charts) {
      const svgText = quellorPage.plotText(chart.chart, 0);
      const shown = plotsShown.get(chart.name);
      if (shown && shown.svgText === svgText) continue;
      if (shown) shown.figure.remove();
      plotsShown.delete(chart.name);
      if (svgText === '') continue;
      const figure = plotFigure(chart, svgText);
      const after = Charts.slice(chart.chart + 1).map((c) => plotsShown.get(c.name)).find(Boolean);
      plotsSection.insertBefore(figure, after ? after.figure : null);
      plotsShown.set(chart.name, { svgText, figure });
    }
    plotsSection.hidden = plotsShown.size === 0;
  }

  function screenText() {
    return quellorPage.screenRows().rows.join('\n') + '\n';
  }

  // Keys the page takes before the program sees them. With a selection,
  // Ctrl-C (Cmd-C) copies it, as everywhere else; without one it stays the
  // interrupt. Ctrl-] leaves the terminal for the rest of the page (Tab is a
  // key of the program, as at a terminal).
  terminal.attachCustomKeyEventHandler((event) => {
    const isCopy = (event.ctrlKey || event.metaKey) && !event.altKey && (event.key === 'c' || event.key === 'C');
    if (isCopy && terminal.hasSelection()) {
      if (event.type === 'keydown') {
        copyText(terminal.getSelection());
        terminal.clearSelection();
      }
      event.preventDefault();
      return false;
    }
    if (event.ctrlKey && (event.key === ']' || event.code === 'BracketRight')) {
      if (event.type === 'keydown') document.getElementById('copy-screen').focus();
      event.preventDefault();
      return false;
    }
    return true;
  });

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

  // Tabs of the page share one folder: each change a tab keeps in the
  // browser's storage goes to the others at once, so every tab lists, loads
  // and asks before overwriting every file, whichever tab saved it.
  const tabs = typeof BroadcastChannel === 'function' ? new BroadcastChannel('quellor-files') : null;
  function tellOtherTabs(change) {
    if (tabs) tabs.postMessage(change);
  }
  if (tabs) {
    tabs.onmessage = (event) => {
      const change = event.data;
      if (!files || !change || typeof change.name !== 'string') return;
      if (change.kind === 'kept') files.write(change.name, change.bytes);
      else if (change.kind === 'removed') files.forget(change.name);
      showFiles();
    };
  }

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
        if (await files.remove(name)) tellOtherTabs({ kind: 'removed', name });
        showFiles();
        terminal.focus();
      });
      item.appendChild(remove);
      fileList.appendChild(item);
    }
  }

  // A download of the bytes under the name, as a link the user clicked.
  function saveBlob(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function download(name) {
    saveBlob(new Blob([files.read(name)], { type: 'application/octet-stream' }), name);
  }

  // A file from the user's disk into the folder, under the name the load
  // question finds: the program folds names to capitals and adds ".VAL".
  async function openFromDisk(file) {
    let name = file.name.toUpperCase();
    if (!name.includes('.')) name += '.VAL';
    const bytes = new Uint8Array(await file.arrayBuffer());
    files.write(name, bytes);
    const isKept = await files.keep(name);
    if (isKept) tellOtherTabs({ kind: 'kept', name, bytes });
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
  terminalBox.addEventListener('click', () => terminal.focus());
  document.getElementById('copy-screen').addEventListener('click', () => copyText(screenText()));
  document.getElementById('copy-link').addEventListener('click', () => {
    const recap = quellorPage.designRecap ? quellorPage.designRecap() : '';
    if (!isProgramReady || recap === '') return;
    copyText(designLink(recap));
    setStatus('Copied a link to this design: a page opened from it loads these values.');
  });

  // A reload or a closed tab mid-run would lose every value typed: the
  // browser asks first. A run just started or ended has nothing to lose.
  window.addEventListener('beforeunload', (event) => {
    if (isRunEnded || keysThisRun === 0) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // The keys of the program as buttons, for touch screens without a
  // keyboard that suits the program: each press is the key's bytes, as the
  // widget sends them. The buttons never take the focus, so a phone's own
  // keyboard stays closed unless the terminal is touched.
  const screenKeys = document.getElementById('screen-keys');
  const keysToggle = document.getElementById('keys-toggle');
  const KeyBytes = { Enter: '\r', Esc: '\x1b', '⌫': '\x7f', Space: ' ' };
  for (const button of screenKeys.querySelectorAll('button')) {
    const label = button.textContent;
    const bytes = KeyBytes[label] || label;
    button.setAttribute('aria-label', label === '⌫' ? 'Backspace' : label);
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => onTerminalData(bytes, false));
  }
  function showScreenKeys(isShown) {
    screenKeys.hidden = !isShown;
    keysToggle.setAttribute('aria-pressed', String(isShown));
    fitToWidth();
  }
  keysToggle.addEventListener('click', () => showScreenKeys(screenKeys.hidden));

  // The 80x24 screen fits the width of the window: the font shrinks until
  // all 80 columns show (never above its 16 px).
  const fullFontSize = 16;
  function terminalWidth() {
    const screen = terminalBox.querySelector('.xterm-screen');
    return screen ? screen.getBoundingClientRect().width : 0;
  }
  function fitToWidth() {
    const style = getComputedStyle(terminalBox);
    const room = document.documentElement.clientWidth - terminalBox.getBoundingClientRect().left * 2 -
      parseFloat(style.paddingLeft) - parseFloat(style.paddingRight) -
      parseFloat(style.borderLeftWidth) - parseFloat(style.borderRightWidth);
    let size = fullFontSize;
    terminal.options.fontSize = size;
    const full = terminalWidth();
    if (full > room && full > 0) {
      size = Math.max(4, Math.floor(fullFontSize * room / full * 4) / 4);
      terminal.options.fontSize = size;
      while (terminalWidth() > room && size > 4) {
        size -= 0.25;
        terminal.options.fontSize = size;
      }
    }
    state.fontSize = size;
  }
  window.addEventListener('resize', fitToWidth);

  globalThis.quellorPage = {
    terminal,
    state,
    download,

    write(bytes) {
      writesPending += 1;
      state.frames += 1;
      if (!isProgramReady) {
        isProgramReady = true;
        setStatus('');
      }
      terminal.write(bytes, () => {
        writesPending -= 1;
        if (!state.firstFrameAt) {
          state.firstFrameAt = performance.now();
          // The live terminal in place of the first screen's text.
          terminalBox.classList.remove('loading');
        }
        if (writesPending === 0) mirrorScreen();
      });
    },

    waitForKeyBytes(timeoutMilliseconds) {
      if (keyBytes.length > 0) return Promise.resolve();
      return new Promise((resolve) => {
        isWaitingForKeys = timeoutMilliseconds === 0;
        if (isWaitingForKeys) {
          state.waits += 1;
          state.waitAt = performance.now();
        }
        // The widget may have drawn the frame already (it parses at once
        // right after a key): the mirror and the plots follow it here.
        if (isWaitingForKeys && writesPending === 0) mirrorScreen();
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
      if (isKept) tellOtherTabs({ kind: 'kept', name, bytes: files.read(name) });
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
      // Keys typed after the end belonged to the run that ended.
      keyBytes = [];
      keysThisRun = 0;
      if (writesPending === 0) mirrorScreen();
      const failure = state.failure ? 'Quellor stopped: ' + state.failure + '. ' : '';
      state.failure = '';
      setStatus(failure + 'The run has ended. Press Enter for a new run.');
      return new Promise((resolve) => { startNewRun = resolve; });
    },

    // The stages of loading, from the program's module.
    loading(stage) {
      loadingStage = stage;
      showLoading(stage);
    },

    attachFiles(folder) {
      files = folder;
      // A page opened from a design's link: the design is a file for this
      // visit, and the run's first keys answer the load question with its
      // name, before any key typed while the page loaded.
      const recap = linkedRecap();
      if (recap !== null) {
        files.write(LinkedFileName + '.VAL', encoder.encode(recap));
        const answer = Array.from(encoder.encode('Y\r' + LinkedFileName + '\r'));
        keyBytes = answer.concat(keyBytes);
        state.received = answer.concat(state.received);
      }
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
  // Served, the page keeps itself for offline use (the single file needs no
  // worker: it is all in one file already).
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    navigator.serviceWorker.register('service_worker.js').catch(() => {
      // No offline copy; the page works as before.
    });
  }
  fitToWidth();
  // Touch screens get the program's keys as buttons from the start.
  if (navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches) showScreenKeys(true);
  terminal.focus();
  // Keys typed before the terminal was there, in order, ahead of any after.
  if (globalThis.quellorEarlyKeys) {
    document.removeEventListener('keydown', globalThis.quellorEarlyKeyHandler);
    for (const bytes of globalThis.quellorEarlyKeys) onTerminalData(bytes, false);
  }
  showLoading(loadingStage);
})();
