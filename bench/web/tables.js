// tables.js: the figures compare.sh logged (one JSON line each, tagged with the side and the round), as Markdown
// tables of their medians over the rounds, each cell followed by the rounds' own values.
// Usage: node tables.js LOG
'use strict';
const fs = require('fs');

const figures = fs.readFileSync(process.argv[2], 'utf8').split('\n').filter((l) => l.startsWith('{'))
  .map((l) => JSON.parse(l));
const sides = ['native', 'before', 'after'].filter((side) => figures.some((f) => f.side === side));
const web = sides.filter((side) => side !== 'native');
const legs = [...new Set(figures.filter((f) => f.what === 'leg' && f.side !== 'native').map((f) => f.leg))];

const median = (values) => {
  const sorted = [...values].sort((x, y) => x - y);
  return sorted.length % 2 ? sorted[(sorted.length - 1) / 2]
                           : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
};

// The values of one figure on one side (of one leg), in the order measured.
const values = (side, key, leg) => figures.filter((f) => f.side === side && f[key] !== undefined &&
                                                   (leg ? f.what === 'leg' && f.leg === leg : f.what === 'start'))
  .map((f) => f[key]);

// A cell: the median with `digits` decimals, then the values it is the median of.
function cell(list, digits, scale = 1) {
  if (!list.length) return '';
  const shown = (v) => (v * scale).toFixed(digits);
  return list.length === 1 ? shown(list[0]) : `${shown(median(list))} (${list.map(shown).join(', ')})`;
}

function table(header, rows) {
  console.log('| ' + header.join(' | ') + ' |');
  console.log('|' + header.map(() => '---').join('|') + '|');
  for (const row of rows) console.log('| ' + row.join(' | ') + ' |');
  console.log();
}

const loads = figures.map((f) => f.load);
console.log(`${figures.length} figures, ${Math.max(...figures.map((f) => f.round))} rounds, load ` +
            `${Math.min(...loads)} to ${Math.max(...loads)}\n`);

const startMs = (side) => values(side, 'ms');
table(['', 'time to the first frame (ms)', '/ native'],
      sides.map((side) => [side === 'native' ? 'native, start to first swap' : `web ${side}, click to first frame`,
                           cell(startMs(side), 0),
                           side === 'native' ? '' : (median(startMs(side)) / median(startMs('native'))).toFixed(2)]));

table(['leg', 'native fps', 'native frame (ms)', ...web.map((s) => `web ${s} fps`),
       ...web.map((s) => `web ${s} main-thread work (ms)`)],
      legs.map((leg) => [leg, cell(values('native', 'fps', leg), 0), cell(values('native', 'frameMs', leg), 2),
                         ...web.map((s) => cell(values(s, 'fps', leg), 1)),
                         ...web.map((s) => cell(values(s, 'workMs', leg), 1))]));

table(['leg', 'vertices the engine sends', ...web.map((s) => `web ${s}: handed to WebGL`),
       ...web.map((s) => `web ${s}: share`), ...web.map((s) => `web ${s}: GPU process busy`)],
      legs.map((leg) => {
        const engine = median(values('native', 'vertices', leg));
        return [leg, String(engine), ...web.map((s) => cell(values(s, 'vertices', leg), 0)),
                ...web.map((s) => (100 * median(values(s, 'vertices', leg)) / engine).toFixed(1) + ' %'),
                ...web.map((s) => cell(values(s, 'gpuBusy', leg), 0, 100) + ' %')];
      }));
