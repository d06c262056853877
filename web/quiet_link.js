// Runs the page's link and passes its output on, but for the optimiser's
// notes about names on the list of functions that cannot wait which the
// compiler had inlined away (there is nothing left of them to leave alone).
//
//   node quiet_link.js <linker> <argument>...
'use strict';
const childProcess = require('child_process');

const [linker, ...args] = process.argv.slice(2);
const run = childProcess.spawnSync(linker, args, { encoding: 'utf8', maxBuffer: 1 << 28 });
if (run.error) throw run.error;
process.stdout.write(run.stdout);
const inlinedAway = /^warning: Asyncify removelist contained a non-(existing function name|matching pattern): /;
process.stderr.write(run.stderr.split('\n').filter((line) => !inlinedAway.test(line)).join('\n'));
process.exitCode = run.status === null ? 1 : run.status;
