// Puts the page together after the program is linked: the folder form
// (index.html, the scripts, the style sheets, quellor.js and quellor.wasm,
// each under a name that carries its content's hash so that a cache may keep
// it for ever, with the web manifest and the service worker that keeps the
// page for offline use) and the single-file form, in which every script,
// style sheet and the WebAssembly itself are inlined so that it runs opened
// from disk.
//
//   node assemble_page.js <web sources> <xterm package> <canvas addon package> <manual page>
//                         <program folder> <folder> <single file>
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [webSources, xtermPackage, canvasPackage, manualPage, programFolder, folder, singleFile] =
  process.argv.slice(2);

function htmlEscaped(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// The manual page as plain text: the few requests it uses, fonts dropped.
function manualText(roff) {
  const lines = [];
  let paragraph = [];
  let indent = '';
  const flush = () => {
    if (paragraph.length > 0) lines.push(indent + paragraph.join(' '));
    paragraph = [];
  };
  const plain = (text) =>
    text.replace(/\\-/g, '-').replace(/\\\(em/g, '—').replace(/\\f[BIRP]/g, '').replace(/\\&/g, '')
        .replace(/\\e/g, '\\');
  let isTag = false;
  for (const line of roff.split('\n')) {
    if (line.startsWith('.TH')) continue;
    if (line.startsWith('.SH')) {
      flush();
      lines.push('', plain(line.slice(4).replace(/"/g, '')));
      indent = '    ';
      continue;
    }
    if (line.startsWith('.SS')) {
      flush();
      lines.push('', '  ' + plain(line.slice(4).replace(/"/g, '')));
      indent = '    ';
      continue;
    }
    if (line.startsWith('.PP') || line.startsWith('.br')) {
      flush();
      if (line.startsWith('.PP')) lines.push('');
      indent = '    ';
      continue;
    }
    if (line.startsWith('.TP')) {
      flush();
      isTag = true;
      continue;
    }
    let text = line;
    const font = /^\.(B|I|BR|IR|RB|RI|BI|IB)\s+(.*)$/.exec(line);
    if (font) {
      const words = font[2].match(/"[^"]*"|\S+/g) || [];
      text = words.map((w) => w.replace(/^"|"$/g, '')).join(font[1].length > 1 ? '' : ' ');
    } else if (line.startsWith('.')) {
      continue;
    }
    if (isTag) {
      lines.push('    ' + plain(text));
      indent = '        ';
      isTag = false;
      continue;
    }
    paragraph.push(plain(text));
  }
  flush();
  return lines.join('\n').replace(/^\n+/, '') + '\n';
}

// The program's first screen (first_screen.txt: its 24 rows, then
// "cursor <row> <column>"; a native test holds it to the program's), shown
// as text the moment the page arrives, long before the program has loaded.
function firstScreenText(text) {
  const lines = text.split('\n');
  const [, row, column] = /^cursor (\d+) (\d+)$/.exec(lines[24]).map(Number);
  return lines.slice(0, 24).map((line, at) => {
    if (at !== row - 1) return htmlEscaped(line);
    const padded = line.padEnd(column);
    return htmlEscaped(padded.slice(0, column - 1)) + '<span class="cursor">' +
      htmlEscaped(padded[column - 1]) + '</span>' + htmlEscaped(padded.slice(column));
  }).join('\n');
}

const manual = manualText(fs.readFileSync(manualPage, 'utf8'));
// The page's own style sheet is small and needed for the first paint: it is
// inlined, so the first screen waits for no other file.
const index = fs.readFileSync(path.join(webSources, 'index.html'), 'utf8')
  .split('@MANUAL_TEXT@').join(htmlEscaped(manual))
  .split('@FIRST_SCREEN@').join(firstScreenText(fs.readFileSync(path.join(webSources, 'first_screen.txt'), 'utf8')))
  .replace('<link rel="stylesheet" href="page.css">',
           () => '<style>\n' + fs.readFileSync(path.join(webSources, 'page.css'), 'utf8') + '</style>');
const copies = {
  'xterm.js': path.join(xtermPackage, 'lib', 'xterm.js'),
  'xterm.css': path.join(xtermPackage, 'css', 'xterm.css'),
  'addon-canvas.js': path.join(canvasPackage, 'lib', 'addon-canvas.js'),
  'page.js': path.join(webSources, 'page.js'),
  'quellor.js': path.join(programFolder, 'quellor.js'),
};
// Every file the index names, by its plain name.
const files = {};
for (const [name, source] of Object.entries(copies)) {
  // Without the source map comment: the map is not shipped.
  files[name] = Buffer.from(fs.readFileSync(source, 'utf8').replace(/\n\/\/# sourceMappingURL=\S+\s*$/, '\n'));
}
const wasm = fs.readFileSync(path.join(programFolder, 'quellor.wasm'));
files['quellor.wasm'] = wasm;

function inlined(name) {
  const text = files[name].toString('utf8');
  // A closing tag inside would end the inline element early.
  if (/<\/(script|style)/i.test(text)) throw new Error(name + ' holds a closing tag');
  return text;
}

const wasmLoader =
  'var Module = globalThis.Module || {};\n' +
  'Module.wasmBinary = Uint8Array.from(atob("' + wasm.toString('base64') + '"), (c) => c.charCodeAt(0));\n';
let single = index
  // The program is inlined: nothing to fetch ahead, nothing to install.
  .replace(/<link rel="(preload|manifest)" [^>]*>\n/g, '')
  .replace(/<link rel="stylesheet" href="([^"]+)">/g, (all, name) => '<style>\n' + inlined(name) + '</style>')
  .replace(/<script src="([^"]+)"><\/script>/g, (all, name) =>
    (name === 'quellor.js' ? '<script>\n' + wasmLoader + '</script>\n' : '') +
    '<script>\n' + inlined(name) + '</script>');
if (/<script src=|<link /.test(single)) {
  throw new Error('the single file still refers to another file');
}
fs.writeFileSync(singleFile, single);

// The folder: each file under its name with the first 12 hex digits of its
// SHA-256, the index naming those; the program finds its WebAssembly under its
// name through locateFile.
const hashedName = (name) => {
  const digest = crypto.createHash('sha256').update(files[name]).digest('hex').slice(0, 12);
  const dot = name.lastIndexOf('.');
  return name.slice(0, dot) + '.' + digest + name.slice(dot);
};
const hashed = Object.fromEntries(Object.keys(files).map((name) => [name, hashedName(name)]));
const folderIndex = index
  .replace(/(href|src)="([^"]+)"/g, (all, attribute, name) =>
    hashed[name] ? `${attribute}="${hashed[name]}"` : all)
  .replace(`<script src="${hashed['quellor.js']}"></script>`,
           '<script>var Module = { locateFile: (name) => name === "quellor.wasm" ? "' + hashed['quellor.wasm'] +
           '" : name };</script>\n' + `<script src="${hashed['quellor.js']}"></script>`);
fs.rmSync(folder, { recursive: true, force: true });
fs.mkdirSync(folder, { recursive: true });
for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, hashed[name]), bytes);
fs.writeFileSync(path.join(folder, 'index.html'), folderIndex);
for (const name of ['manifest.webmanifest', 'icon.svg']) {
  fs.copyFileSync(path.join(webSources, name), path.join(folder, name));
}
const pageFiles = ['./', ...Object.values(hashed), 'manifest.webmanifest', 'icon.svg'];
const build = crypto.createHash('sha256').update(folderIndex).update(pageFiles.join('\n')).digest('hex').slice(0, 12);
fs.writeFileSync(path.join(folder, 'service_worker.js'),
  fs.readFileSync(path.join(webSources, 'service_worker.js'), 'utf8')
    .replace('/*@PAGE_FILES@*/[]', JSON.stringify(pageFiles))
    .replace("/*@BUILD@*/''", JSON.stringify(build)));
