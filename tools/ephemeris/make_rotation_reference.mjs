// Writes tests/data/rotation_reference.json: the orientation of the Sun, the
// planets, the Moon and Pluto from an independent implementation (the
// astronomy-engine package), which the catalogue's rotation elements and the
// surface orientation code are checked against.
//
// Usage: (cd tools/ephemeris && npm install && node make_rotation_reference.mjs)
//
// For each body and date: the right ascension and declination of the north
// pole (J2000 equator and equinox, degrees) and the prime meridian's angle W
// (degrees, 0..360), measured eastwards along the body's equator from the
// ascending node of that equator on the J2000 equator, as the IAU defines it.

import { writeFileSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';
import * as Astronomy from 'astronomy-engine';

const here = dirname(fileURLToPath(import.meta.url));
const outPath = join(here, '..', '..', 'tests', 'data', 'rotation_reference.json');
const pkg = JSON.parse(readFileSync(join(here, 'node_modules', 'astronomy-engine', 'package.json'), 'utf8'));
const MS_0001_TO_1970 = 62135596800000;

const bodies = ['Sun', 'Mercury', 'Venus', 'Earth', 'Moon', 'Mars', 'Jupiter', 'Saturn', 'Uranus', 'Neptune', 'Pluto'];

// Every two and a half years from 1950 to 2050, at varying days and hours so
// the prime meridians are not all sampled at one time of day.
const dates = [];
for (let i = 0; i <= 40; i++) {
  const year = 1950 + Math.floor(i / 2) * 5 + (i % 2) * 2;
  dates.push(new Date(Date.UTC(year, (i % 2) * 6, 1 + (i % 5), (i % 4) * 6)));
}

const norm360 = (x) => ((x % 360) + 360) % 360;
const round = (x, d) => Number(x.toFixed(d));

const series = {};
for (const name of bodies) {
  series[name] = dates.map((date) => {
    const axis = Astronomy.RotationAxis(Astronomy.Body[name], Astronomy.MakeTime(date));
    return {
      date: date.toISOString().replace('.000Z', 'Z'),
      ms: date.getTime() + MS_0001_TO_1970,
      ra: round(norm360(axis.ra * 15), 6),
      dec: round(axis.dec, 6),
      w: round(norm360(axis.spin), 6),
    };
  });
}

const format = {
  description: 'Orientation of the Sun, the planets, the Moon and Pluto from an independent implementation, for checking the rotation elements and the surface orientation.',
  generator: 'tools/ephemeris/make_rotation_reference.mjs',
  source: `astronomy-engine ${pkg.version} (RotationAxis)`,
  frame: 'J2000 mean equator and equinox; ra, dec of the north pole in degrees',
  w: 'prime meridian angle in degrees, eastwards along the body equator from its ascending node on the J2000 equator',
  sample: '{ date: ISO-8601 UTC, ms: milliseconds since 0001-01-01 00:00 UTC (the simulation clock), ra, dec, w }',
};
const text =
  '{\n' +
  `  "format": ${JSON.stringify(format, null, 2).replace(/\n/g, '\n  ')},\n` +
  '  "bodies": {\n' +
  Object.entries(series)
    .map(([k, list]) => `    ${JSON.stringify(k)}: [\n` + list.map((s) => '      ' + JSON.stringify(s)).join(',\n') + '\n    ]')
    .join(',\n') +
  '\n  }\n}\n';
JSON.parse(text);
writeFileSync(outPath, text);
console.log(`wrote ${outPath}: ${bodies.length} bodies, ${dates.length} dates`);
