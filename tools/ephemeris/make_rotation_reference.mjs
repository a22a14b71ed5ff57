// Writes tests/data/rotation_reference.json: the orientation of the Sun, the
// planets, the Moon and Pluto, the Galilean moons' places and the point under
// the Sun from an independent implementation (the astronomy-engine package),
// which the catalogue's rotation elements and the surface orientation code are
// checked against.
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

// The Galilean moons from the same package's theory of their motion (L1.2): the
// unit vector from each moon towards Jupiter and its orbit's normal (J2000
// equator), against which the moons' own rotation elements are held: their
// prime meridians face Jupiter and their poles stand on their orbits.
const unitOf = (v) => { const l = Math.hypot(...v); return v.map((x) => round(x / l, 6)); };
const moons = {};
for (const name of ['Io', 'Europa', 'Ganymede', 'Callisto']) {
  moons[name] = dates.map((date) => {
    const m = Astronomy.JupiterMoons(Astronomy.MakeTime(date))[name.toLowerCase()];
    return {
      date: date.toISOString().replace('.000Z', 'Z'),
      ms: date.getTime() + MS_0001_TO_1970,
      towardsPlanet: unitOf([-m.x, -m.y, -m.z]),
      orbitNormal: unitOf([m.y * m.vz - m.z * m.vy, m.z * m.vx - m.x * m.vz, m.x * m.vy - m.y * m.vx]),
    };
  });
}

// The point of Earth's surface under the Sun (geographic longitude east and
// latitude, degrees): the Sun's apparent right ascension less the apparent
// sidereal time, and its declination of date. The first is the solstice noon
// the Earth screenshot shows.
const subsolarDates = [new Date(Date.UTC(2026, 5, 21, 12))];
for (let i = 0; i < 12; i++) subsolarDates.push(new Date(Date.UTC(1952 + 8 * i, (5 * i) % 12, 3 + 2 * i, (7 * i) % 24, 13 * i % 60)));
const subsolar = subsolarDates.map((date) => {
  const t = Astronomy.MakeTime(date);
  const sun = Astronomy.Equator(Astronomy.Body.Sun, t, new Astronomy.Observer(0, 0, 0), true, true);
  return {
    date: date.toISOString().replace('.000Z', 'Z'),
    ms: date.getTime() + MS_0001_TO_1970,
    longitude: round(((((sun.ra - Astronomy.SiderealTime(t)) * 15) % 360) + 540) % 360 - 180, 4),
    latitude: round(sun.dec, 4),
  };
});

const format = {
  description: 'Orientation of the Sun, the planets, the Moon and Pluto from an independent implementation, for checking the rotation elements and the surface orientation.',
  generator: 'tools/ephemeris/make_rotation_reference.mjs',
  source: `astronomy-engine ${pkg.version} (RotationAxis)`,
  frame: 'J2000 mean equator and equinox; ra, dec of the north pole in degrees',
  w: 'prime meridian angle in degrees, eastwards along the body equator from its ascending node on the J2000 equator',
  sample: '{ date: ISO-8601 UTC, ms: milliseconds since 0001-01-01 00:00 UTC (the simulation clock), ra, dec, w }',
  moons: 'Galilean moons (JupiterMoons): towardsPlanet, the unit vector from the moon to Jupiter, and orbitNormal, of its orbit, J2000 equatorial x, y, z',
  subsolar: 'geographic longitude (east) and latitude of the point under the Sun, degrees',
};
const list = (entries) => entries
  .map(([k, items]) => `    ${JSON.stringify(k)}: [\n` + items.map((s) => '      ' + JSON.stringify(s)).join(',\n') + '\n    ]')
  .join(',\n');
const text =
  '{\n' +
  `  "format": ${JSON.stringify(format, null, 2).replace(/\n/g, '\n  ')},\n` +
  '  "bodies": {\n' + list(Object.entries(series)) + '\n  },\n' +
  '  "moons": {\n' + list(Object.entries(moons)) + '\n  },\n' +
  '  "subsolar": [\n' + subsolar.map((s) => '    ' + JSON.stringify(s)).join(',\n') + '\n  ]\n}\n';
JSON.parse(text);
writeFileSync(outPath, text);
console.log(`wrote ${outPath}: ${bodies.length} bodies and the Galilean moons at ${dates.length} dates, ${subsolar.length} sub-solar points`);
