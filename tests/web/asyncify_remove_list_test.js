// The list of functions that cannot be on the stack at a wait, made from a
// small made-up tree: a unit that names a class that may wait (declared
// elsewhere: it holds another with a virtual function), a unit that calls into
// it, a stream reader, a unit naming a callback's name declared elsewhere,
// names shared between units, a name that would read as a pattern, and the
// unused locale facets with and without a source that uses wide characters.
//
//   node tests/web/asyncify_remove_list_test.js
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const generator = path.join(__dirname, '..', '..', 'web', 'asyncify_remove_list.js');

// Each unit: its folder, its source, and its object's defined and undefined
// symbols as `nm -C` prints them.
const units = [
  { folder: 'numbers', name: 'sums', source: 'double pureSum(double a, double b) { return a + b; }',
    defined: ['T quellor::pureSum(double, double)', 'W quellor::shared()', 't quellor::(anonymous namespace)::helper()',
              'T quellor::withPointer(char*)'],
    undefined: ['U cos'] },
  // The host's interface, with virtual functions, and the screen that holds
  // it, each in a header of its own: a unit that names the screen may wait.
  { folder: 'console', name: 'keys', header: 'class Keys {\n public:\n  virtual void wait() = 0;\n};',
    source: '', defined: [], undefined: [] },
  { folder: 'console', name: 'screen', header: 'class Screen {\n  Keys& keys_;\n};',
    source: 'void drawScreen(Screen& screen) { screen.write("x"); }',
    defined: ['T quellor::drawScreen(quellor::Screen&)', 'W quellor::shared()',
              't quellor::(anonymous namespace)::helper()'],
    undefined: [] },
  // Names only the screen, and calls an inline function of it.
  { folder: 'app', name: 'menu', source: 'void menu(Screen& screen) { screen.beep(); }',
    defined: ['T quellor::menu(quellor::Screen&)'], undefined: [] },
  { folder: 'geometry', name: 'caller', source: 'void redraw() { drawIt(); }',
    defined: ['T quellor::redraw()'],
    undefined: ['U quellor::drawScreen(quellor::Screen&)'] },
  { folder: 'plot', name: 'reader', source: 'void read(std::istream& in) { std::string s; std::getline(in, s); }',
    defined: ['T quellor::read(std::__2::basic_istream<char, std::__2::char_traits<char> >&)'],
    undefined: [] },
  { folder: 'supply', name: 'words', source: 'int count(const Entries& e) { return e.size(); }',
    defined: ['T quellor::count(quellor::Entries const&)'], undefined: [] },
  // A callback's name, given in a header of its own.
  { folder: 'params', name: 'hook', header: 'using Hook = std::function<void()>;', source: '',
    defined: [], undefined: [] },
  { folder: 'plot', name: 'hooks', source: 'void call(const Hook& hook) { hook(); }',
    defined: ['T quellor::call(quellor::Hook const&)'], undefined: [] },
];

function listFor(extraSource) {
  const tree = fs.mkdtempSync(path.join(os.tmpdir(), 'asyncify-list-'));
  const sources = path.join(tree, 'src');
  const lines = { '--defined-only': [], '--undefined-only': [] };
  for (const unit of units) {
    fs.mkdirSync(path.join(sources, unit.folder), { recursive: true });
    fs.writeFileSync(path.join(sources, unit.folder, unit.name + '.cpp'), unit.source + '\n');
    if (unit.header) fs.writeFileSync(path.join(sources, unit.folder, unit.name + '.h'), unit.header + '\n');
    for (const [option, symbols] of [['--defined-only', unit.defined], ['--undefined-only', unit.undefined]]) {
      lines[option].push('', `${unit.name}.cpp.o:`,
                         ...symbols.map((s) => (s.startsWith('U') ? `         ${s}` : `00000010 ${s}`)));
    }
  }
  if (extraSource) fs.writeFileSync(path.join(sources, 'supply', 'words.h'), extraSource + '\n');
  for (const [option, text] of Object.entries(lines)) {
    fs.writeFileSync(path.join(tree, option.slice(2) + '.txt'), `libquellor_core.a:${text.join('\n')}\n`);
  }
  // A stand-in for nm: what it prints for each of the two questions.
  const nm = path.join(tree, 'nm');
  fs.writeFileSync(nm, `#!/bin/sh\nexec cat "${tree}/$(echo "$2" | cut -c3-).txt"\n`, { mode: 0o755 });
  const list = path.join(tree, 'list.txt');
  childProcess.execFileSync(process.execPath, [generator, nm, sources, list, 'libquellor_core.a']);
  const names = fs.readFileSync(list, 'utf8').split('\n').filter((line) => line !== '');
  fs.rmSync(tree, { recursive: true });
  return names;
}

const names = listFor('');
const ours = names.filter((name) => name.startsWith('quellor::'));
assert.deepStrictEqual(ours, ['quellor::count(quellor::Entries const&)', 'quellor::pureSum(double, double)'],
                       'only the units that cannot wait, less shared, local, starred names: ' + ours);
for (const facet of ['std::__2::money_get*', 'std::__2::time_put*', 'std::__2::*wchar_t*', 'vsscanf', 'fmt_fp']) {
  assert.ok(names.includes(facet), facet + ' is not listed');
}

// A source that uses wide characters keeps the facets instrumented; a wide
// string is no way to wait, so its unit stays listed.
const withWide = listFor('std::wstring wide;');
assert.ok(!withWide.some((name) => name.includes('wchar_t') || name.includes('money_get')),
          'facets listed with a wide string in the sources: ' + withWide);
assert.ok(withWide.includes('vsscanf'), 'the C library\'s formatted input is still listed');
assert.ok(withWide.includes('quellor::count(quellor::Entries const&)'), 'a unit with a wide string is not listed');

console.log('PASS the list of functions that cannot wait');
