// Puts the page together after the program is linked: the folder form
// (index.html, the scripts, the style sheets beside quellor.js and
// quellor.wasm) and the single-file form, in which every script, style sheet
// and the WebAssembly itself are inlined so that it runs opened from disk.
//
//   node assemble_page.js <web sources> <xterm package> <manual page> <folder> <single file>
'use strict';
const fs = require('fs');
const path = require('path');

const [webSources, xtermPackage, manualPage, folder, singleFile] = process.argv.slice(2);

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

fs.mkdirSync(folder, { recursive: true });
const manual = manualText(fs.readFileSync(manualPage, 'utf8'));
const index = fs.readFileSync(path.join(webSources, 'index.html'), 'utf8')
  .split('@MANUAL_TEXT@').join(htmlEscaped(manual));
fs.writeFileSync(path.join(folder, 'index.html'), index);
const copies = {
  'xterm.js': path.join(xtermPackage, 'lib', 'xterm.js'),
  'xterm.css': path.join(xtermPackage, 'css', 'xterm.css'),
  'page.js': path.join(webSources, 'page.js'),
  'page.css': path.join(webSources, 'page.css'),
};
for (const [name, source] of Object.entries(copies)) {
  // Without the source map comment: the map is not shipped.
  let text = fs.readFileSync(source, 'utf8');
  text = text.replace(/\n\/\/# sourceMappingURL=\S+\s*$/, '\n');
  fs.writeFileSync(path.join(folder, name), text);
}

function inlined(name) {
  const text = fs.readFileSync(path.join(folder, name), 'utf8');
  // A closing tag inside would end the inline element early.
  if (/<\/(script|style)/i.test(text)) throw new Error(name + ' holds a closing tag');
  return text;
}

const wasm = fs.readFileSync(path.join(folder, 'quellor.wasm'));
const wasmLoader =
  'var Module = globalThis.Module || {};\n' +
  'Module.wasmBinary = Uint8Array.from(atob("' + wasm.toString('base64') + '"), (c) => c.charCodeAt(0));\n';
let single = index
  .replace(/<link rel="stylesheet" href="([^"]+)">/g, (all, name) => '<style>\n' + inlined(name) + '</style>')
  .replace(/<script src="([^"]+)"><\/script>/g, (all, name) =>
    (name === 'quellor.js' ? '<script>\n' + wasmLoader + '</script>\n' : '') +
    '<script>\n' + inlined(name) + '</script>');
if (/<script src=|<link /.test(single)) {
  throw new Error('the single file still refers to another file');
}
fs.writeFileSync(singleFile, single);
