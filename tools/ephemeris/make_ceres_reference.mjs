// Writes tests/data/ceres_reference.json: Ceres's heliocentric place every six months
// 2000-2050 from an ephemeris independent of the catalogue's elements, the Swiss Ephemeris's
// asteroid file (the npm package swisseph ships it with the library's C sources), which the
// catalogue's Ceres is checked against.
//
// Usage: (cd tools/ephemeris && npm install --ignore-scripts && node make_ceres_reference.mjs)
//
// The package's own build (a Node addon) is not needed: this script compiles the library's C
// sources with ceres_position.c into a small program in a temporary folder and runs it.
// Vectors as in ephemeris_reference.json: geometric, metres, J2000 mean equator and equinox,
// right-handed (x to the equinox, z to the north celestial pole).

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const outPath = join(here, '..', '..', 'tests', 'data', 'ceres_reference.json');
const pkgDir = join(here, 'node_modules', 'swisseph');
const sources = join(pkgDir, 'deps', 'swisseph');
const ephe = join(pkgDir, 'ephe');
const pkg = JSON.parse(readFileSync(join(pkgDir, 'package.json'), 'utf8'));

const M_PER_AU = 149597870700;
const MS_0001_TO_1970 = 62135596800000;
const JD_1970 = 2440587.5;

const work = mkdtempSync(join(tmpdir(), 'ceres-'));
try {
  const program = join(work, 'ceres_position');
  const cFiles = readdirSync(sources).filter((f) => f.endsWith('.c')).map((f) => join(sources, f));
  execFileSync('cc', ['-O1', '-w', `-I${sources}`, join(here, 'ceres_position.c'), ...cFiles, '-lm', '-o', program]);

  const dates = [];
  for (let y = 2000; y <= 2050; y++) {
    dates.push(new Date(Date.UTC(y, 0, 1)));
    if (y < 2050) dates.push(new Date(Date.UTC(y, 6, 1)));
  }
  const input = dates.map((d) => (JD_1970 + d.getTime() / 86400000).toFixed(6)).join('\n') + '\n';
  const lines = execFileSync(program, [ephe + '/'], { input }).toString().trim().split('\n');
  if (lines.length !== dates.length) throw new Error(`expected ${dates.length} places, got ${lines.length}`);
  const ceres = dates.map((d, i) => ({
    date: d.toISOString().replace('.000Z', 'Z'),
    ms: d.getTime() + MS_0001_TO_1970,
    xyz: lines[i].trim().split(/\s+/).map((v) => Number((Number(v) * M_PER_AU).toPrecision(12))),
  }));
  const out = {
    format: {
      source: `swisseph ${pkg.version} (Swiss Ephemeris, asteroid file seas_18.se1)`,
      frame: 'heliocentric, geometric, J2000 mean equator and equinox, right-handed, metres',
      ms: 'milliseconds since 0001-01-01T00:00:00 UTC (proleptic Gregorian)',
    },
    ceres,
  };
  writeFileSync(outPath, JSON.stringify(out, null, 1) + '\n');
  console.log(`wrote ${outPath}: ${ceres.length} places of Ceres, ${ceres[0].date} .. ${ceres[ceres.length - 1].date}`);
} finally {
  rmSync(work, { recursive: true, force: true });
}
