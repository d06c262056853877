// The functions that can never be on the stack when the page's program waits,
// for the linker's Asyncify pass to leave as they are.
//
// The page's program waits for keys, gives the page its turns during long
// work and keeps saved files through calls that suspend the WebAssembly and
// resume it later (Asyncify). Every function that may be on the stack at such
// a call carries the code to unwind and rewind itself, and the pass cannot see
// through calls made through a pointer or the exception trampolines, so it
// instruments nearly everything: a third of the code, and the inner loops of
// the long computations.
//
// A translation unit of the core cannot wait if its source and its own
// header name no way to wait (a class with a virtual function or one that
// holds such a class, as the screen holds the host's keys and frames; the
// page's calls, a stream, a function pointer, a std::function or a name given
// to one), and every function of ours that it calls is defined in such a unit
// too (from the objects' undefined symbols). The functions defined in it are listed, unless a name is also
// defined in a unit that may wait (inline functions and template instances are
// shared by name) or names a local function of more than one unit. Anything in
// doubt stays instrumented.
//
// The standard library's locale facets for wide characters, money, times,
// messages, conversions and collation are linked in with the streams but run
// only for wide streams or the money and time manipulators, which no source
// uses (checked here): they are listed too, by pattern. So are the C
// library's formatted input and output, which call only the C library's own
// stream functions (no source makes a stream of its own functions).
//
//   node asyncify_remove_list.js <nm> <sources> <list> <static library>...
//
// With QUELLOR_SHOW_UNITS set, it also says which units may wait.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

const [nm, sources, list, ...libraries] = process.argv.slice(2);

// Each object's source, by the object's name (folder/name.cpp gives name.cpp.o),
// and the text of every source.
const sourcesOf = new Map();
const texts = new Map();
for (const folder of fs.readdirSync(sources, { withFileTypes: true })) {
  if (!folder.isDirectory()) continue;
  for (const file of fs.readdirSync(path.join(sources, folder.name))) {
    const full = path.join(sources, folder.name, file);
    if (file.endsWith('.cpp') || file.endsWith('.h')) texts.set(full, fs.readFileSync(full, 'utf8'));
    if (!file.endsWith('.cpp')) continue;
    const object = file + '.o';
    sourcesOf.set(object, [...(sourcesOf.get(object) || []), full]);
  }
}

// The ways to wait that a unit may name: the page's calls, streams, function
// pointers and type-erased callbacks by hand; and, found in the sources, each
// class with a virtual function, each class whose body names one of those (a
// console holding the host's keys and frames, a pair of the file store and
// the clock), and each name given to a std::function.
const classesThatMayWait = new Set();
const namesOneOf = (text, names) => [...names].some((name) => new RegExp(`\\b${name}\\b`).test(text));
for (let grown = true; grown;) {
  grown = false;
  for (const text of texts.values()) {
    for (const opening of text.matchAll(/\b(?:class|struct)\s+(\w+)[^;{()]*\{/g)) {
      const name = opening[1];
      if (classesThatMayWait.has(name)) continue;
      let depth = 1;
      let end = opening.index + opening[0].length;
      for (; depth > 0 && end < text.length; end += 1) {
        if (text[end] === '{') depth += 1;
        if (text[end] === '}') depth -= 1;
      }
      const declaration = text.slice(opening.index, end);
      if (/\b(virtual|override)\b/.test(declaration) || namesOneOf(declaration, classesThatMayWait)) {
        classesThatMayWait.add(name);
        grown = true;
      }
    }
  }
}
const callbackNames = [...texts.values()].flatMap(
  (text) => [...text.matchAll(/\busing\s+(\w+)\s*=\s*std::function\b/g)].map((m) => m[1]));
const waitsThrough = new RegExp(
  ['\\bvirtual\\b', 'std::function', '\\bpage::', 'EM_ASYNC_JS', 'EM_JS', 'emscripten', 'stream',
   'getline', '\\(\\s*\\*\\s*\\w*\\s*\\)\\s*\\(',
   ...[...classesThatMayWait, ...callbackNames].map((name) => `\\b${name}\\b`)].join('|'));

function cannotWait(object) {
  const found = sourcesOf.get(object) || [];
  if (found.length !== 1) return false;
  const header = found[0].replace(/\.cpp$/, '.h');
  return [found[0], header].every((file) => !texts.has(file) || !waitsThrough.test(texts.get(file)));
}

// Each object's defined and called (undefined) names.
function symbolsOf(option) {
  const objects = new Map();
  let object = null;
  const text = childProcess.execFileSync(nm, ['-C', option, ...libraries],
                                         { encoding: 'utf8', maxBuffer: 1 << 28 });
  for (const line of text.split('\n')) {
    const member = line.match(/^(\S+\.o):$/);
    if (member) {
      object = path.basename(member[1]);
      objects.set(object, []);
      continue;
    }
    const symbol = line.match(/^ *[0-9a-f]* ([A-Za-z]) (.+)$/);
    if (symbol && object) objects.get(object).push({ kind: symbol[1], name: symbol[2] });
  }
  return objects;
}
const defined = symbolsOf('--defined-only');
const called = symbolsOf('--undefined-only');

const canWait = new Set([...defined.keys()].filter((object) => !cannotWait(object)));
const definedWhere = new Map();
for (const [object, symbols] of defined) {
  for (const { name } of symbols) definedWhere.set(name, [...(definedWhere.get(name) || []), object]);
}
for (let grown = true; grown;) {
  grown = false;
  for (const [object, symbols] of called) {
    if (canWait.has(object)) continue;
    if (symbols.some(({ name }) => (definedWhere.get(name) || []).some((o) => canWait.has(o)))) {
      canWait.add(object);
      grown = true;
    }
  }
}

const listed = new Set();
const elsewhere = new Set();
const localUnits = new Map();
for (const [object, symbols] of defined) {
  for (const { kind, name } of symbols) {
    if (!'TtWw'.includes(kind)) continue;
    if (kind === 't') localUnits.set(name, (localUnits.get(name) || 0) + 1);
    (canWait.has(object) ? elsewhere : listed).add(name);
  }
}
if (process.env.QUELLOR_SHOW_UNITS) {
  process.stderr.write(`ways to wait: ${waitsThrough.source}\n`);
  for (const object of [...defined.keys()].sort()) {
    process.stderr.write(`${canWait.has(object) ? 'may wait   ' : 'cannot wait'} ${object}\n`);
  }
}
const names = [...listed].sort().filter(
  (name) => !elsewhere.has(name) && (localUnits.get(name) || 0) <= 1 && !name.startsWith('.') &&
            !/std::__2::(__)?function/.test(name) &&
            // A star makes a name a pattern, which could take in other names.
            !name.includes('*'));
if (names.length === 0) throw new Error('no function found that cannot wait: the objects were not read');

const anySource = (pattern) => [...texts.values()].some((text) => pattern.test(text));
const usesFacets = new RegExp(
  ['std::locale', '\\bimbue\\b', '(use|has)_facet', 'codecvt', 'collate', 'std::messages',
   '\\b(get|put)_(money|time)\\b', 'wchar_t', '\\bwstring\\b', 'std::w(i|o|if|of)?stream',
   'std::wc(in|out|err)'].join('|'));
if (!anySource(usesFacets)) {
  for (const facet of ['money_get', 'money_put', 'time_get', 'time_put', 'messages', 'codecvt',
                       'collate']) {
    names.push(`std::__2::${facet}*`, `std::__2::__${facet}*`);
  }
  names.push('std::__2::*wchar_t*');
}
if (!anySource(/fopencookie|funopen/)) {
  names.push('vsscanf', 'sscanf', '__floatscan', 'scanexp', '__intscan', 'strtox*', '__shgetc',
             '__shlim', '__uflow', '__toread', 'fread', 'vfprintf', 'printf_core', 'fmt_fp',
             'pop_arg', 'getint', 'vsnprintf', 'snprintf', 'vasprintf', '__towrite', '__fwritex',
             'fwrite', 'fputs', 'fflush', 'fclose', '__stdio_write', '__stdio_read', '__stdio_seek',
             '__stdio_close', '__fseeko*', '__ftello*');
}
fs.writeFileSync(list, names.join('\n') + '\n');
