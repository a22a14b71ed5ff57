// Writes tests/data/ephemeris_reference.json: positions from an independent
// ephemeris (the astronomy-engine package) that the catalogue's orbital
// elements and the orbit propagation code are checked against.
//
// Usage: (cd tools/ephemeris && npm install && node make_reference.mjs)
//
// All vectors are geometric (no light-time), in metres, in the J2000 mean
// equator and equinox frame, right-handed: x towards the vernal equinox,
// z towards the north celestial pole, y towards right ascension 90 deg.
// The scene frame swaps y and z: scene = (x, z, y).

import { writeFileSync, readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';
import * as Astronomy from 'astronomy-engine';

const here = dirname(fileURLToPath(import.meta.url));
const outPath = join(here, '..', '..', 'tests', 'data', 'ephemeris_reference.json');
const pkg = JSON.parse(readFileSync(join(here, 'node_modules', 'astronomy-engine', 'package.json'), 'utf8'));

const M_PER_AU = Astronomy.KM_PER_AU * 1000;
// Milliseconds from 0001-01-01 00:00 (proleptic Gregorian) to 1970-01-01 00:00,
// so that msSince0001 matches the simulation's millisecond clock.
const MS_0001_TO_1970 = 62135596800000;

function sample(date, vec) {
  return {
    date: date.toISOString().replace('.000Z', 'Z'),
    ms: date.getTime() + MS_0001_TO_1970,
    xyz: [vec.x * M_PER_AU, vec.y * M_PER_AU, vec.z * M_PER_AU].map((v) => Number(v.toPrecision(12))),
  };
}

// Every 6 months, 2000-01-01 .. 2050-01-01 inclusive.
const halfYearDates = [];
for (let y = 2000; y <= 2050; y++) {
  halfYearDates.push(new Date(Date.UTC(y, 0, 1)));
  if (y < 2050) halfYearDates.push(new Date(Date.UTC(y, 6, 1)));
}

// Every `step` days from 2025-01-01 up to and including 2028-12-31.
function dailySeries(step) {
  const out = [];
  const end = Date.UTC(2028, 11, 31);
  for (let t = Date.UTC(2025, 0, 1); t <= end; t += step * 86400000) out.push(new Date(t));
  return out;
}

const planetNames = ['Mercury', 'Venus', 'Earth', 'Mars', 'Jupiter', 'Saturn', 'Uranus', 'Neptune', 'Pluto'];
const planets = {};
for (const name of planetNames) {
  planets[name] = halfYearDates.map((d) => sample(d, Astronomy.HelioVector(Astronomy.Body[name], Astronomy.MakeTime(d))));
}

const moon = dailySeries(10).map((d) => sample(d, Astronomy.GeoMoon(Astronomy.MakeTime(d))));

const jovianNames = { io: 'Io', europa: 'Europa', ganymede: 'Ganymede', callisto: 'Callisto' };
const jupiterMoons = Object.fromEntries(Object.values(jovianNames).map((n) => [n, []]));
for (const d of dailySeries(5)) {
  const jm = Astronomy.JupiterMoons(Astronomy.MakeTime(d));
  for (const [key, name] of Object.entries(jovianNames)) jupiterMoons[name].push(sample(d, jm[key]));
}

const reference = {
  format: {
    description:
      'Reference positions from an independent ephemeris, for checking the catalogue and the orbit propagation.',
    generator: 'tools/ephemeris/make_reference.mjs',
    source: `astronomy-engine ${pkg.version}`,
    frame:
      'J2000 mean equator and equinox, right-handed: x to the vernal equinox, z to the north celestial pole. ' +
      'The scene frame is (x, z, y) of these vectors.',
    units: 'metres; geometric positions (no light-time correction)',
    sample: '{ date: ISO-8601 UTC, ms: milliseconds since 0001-01-01 00:00 UTC (the simulation clock), xyz: [x, y, z] }',
    sets: {
      planets: 'heliocentric vector of each body (centre of the Sun to the body), every 6 months 2000-01-01..2050-01-01',
      moon: 'geocentric vector of the Moon (centre of the Earth to the Moon), every 10 days 2025-01-01..2028-12-31',
      jupiterMoons: 'jovicentric vectors of the Galilean moons, every 5 days 2025-01-01..2028-12-31',
    },
  },
  planets,
  moon,
  jupiterMoons,
};

// One sample per line keeps the file readable and its diffs small.
function seriesText(list, indent) {
  return '[\n' + list.map((s) => indent + '  ' + JSON.stringify(s)).join(',\n') + '\n' + indent + ']';
}
function groupText(group, indent) {
  const entries = Object.entries(group).map(([k, v]) => `${indent}  ${JSON.stringify(k)}: ${seriesText(v, indent + '  ')}`);
  return '{\n' + entries.join(',\n') + '\n' + indent + '}';
}
const text =
  '{\n' +
  `  "format": ${JSON.stringify(reference.format, null, 2).replace(/\n/g, '\n  ')},\n` +
  `  "planets": ${groupText(reference.planets, '  ')},\n` +
  `  "moon": ${seriesText(reference.moon, '  ')},\n` +
  `  "jupiterMoons": ${groupText(reference.jupiterMoons, '  ')}\n` +
  '}\n';
JSON.parse(text);
writeFileSync(outPath, text);
console.log(`wrote ${outPath}`);
