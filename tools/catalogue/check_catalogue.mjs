// Checks content/universe.json against the reference ephemeris
// (tests/data/ephemeris_reference.json) by loading and propagating every body
// the way the simulation does: the fold of the parent's tilt and node at load
// (with the parent's values already in radians), the millisecond clock with
// the J2000-anchored mean anomaly, the first-order true anomaly used per frame
// and the exact 6-step Kepler solution, and the scene's position formula.
//
// Usage: node tools/catalogue/check_catalogue.mjs
// Prints the largest angular error per body for both anomaly forms and exits
// with status 1 when a body misses its limit or the catalogue breaks a rule.

import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';
import {
  DEG_TO_RAD, loadUniverse, sceneOffset, sceneToEquatorial, angleDeg,
  checkTidalLocks, checkEquatorInclinations, checkSkyPlaneDepth, checkObservedPlaces,
} from './catalogue_checks.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const catalogue = JSON.parse(readFileSync(join(root, 'content', 'universe.json'), 'utf8'));
const reference = JSON.parse(readFileSync(join(root, 'tests', 'data', 'ephemeris_reference.json'), 'utf8'));


// ---- comparisons ----------------------------------------------------------

const { bodies, all } = loadUniverse(catalogue);
let failures = 0;
const fail = (msg) => {
  failures++;
  console.log(`FAIL ${msg}`);
};

function worstError(body, samples, from, to) {
  const out = {};
  for (const exact of [false, true]) {
    let worst = 0, when = '';
    for (const s of samples) {
      if ((from && s.date < from) || (to && s.date > to)) continue;
      const err = angleDeg(sceneToEquatorial(sceneOffset(body, s.ms, exact)), s.xyz);
      if (err > worst) { worst = err; when = s.date.slice(0, 10); }
    }
    out[exact ? 'exact' : 'firstOrder'] = { worst, when };
  }
  return out;
}

// Limits in degrees for the exact solver. The planets hold the 0.2 degree
// target; the Moon, on its turning ellipse, keeps within the 5 degree target
// (what is left is the evection and the variation, about 2 degrees).
const CHECKS = [
  ...['Mercury', 'Venus', 'Earth', 'Mars', 'Jupiter', 'Saturn', 'Uranus', 'Neptune', 'Pluto'].map((n) => ({
    name: n, samples: reference.planets[n], limit: 0.2, what: 'heliocentric 2000-2050',
  })),
  { name: 'Moon', samples: reference.moon, limit: 5, what: 'geocentric 2025-2028' },
  { name: 'Moon', samples: reference.moon, limit: 2, what: 'geocentric 2026', from: '2026-01-01', to: '2026-12-31' },
  ...['Io', 'Europa', 'Ganymede', 'Callisto'].map((n) => ({ name: n, samples: reference.jupiterMoons[n], limit: 1.5, what: 'jovicentric 2025-2028' })),
];

console.log('Largest angular error against the reference (degrees)');
console.log('body       what                     first-order          exact (6 Newton steps)');
for (const c of CHECKS) {
  const b = bodies.get(c.name);
  if (!b) { fail(`${c.name} missing from the catalogue`); continue; }
  const r = worstError(b, c.samples, c.from, c.to);
  const cell = (x) => `${x.worst.toFixed(3).padStart(7)} (${x.when})`;
  console.log(`${c.name.padEnd(10)} ${c.what.padEnd(24)} ${cell(r.firstOrder)}  ${cell(r.exact)}`);
  if (r.exact.worst > c.limit) fail(`${c.name} ${c.what}: ${r.exact.worst.toFixed(3)} > ${c.limit}`);
}

// ---- rules of the catalogue ---------------------------------------------

const sun = bodies.get('Sun');
const earth = bodies.get('Earth');
if (catalogue.systems[0].name !== 'Solar System' || catalogue.systems[0].stars[0].name !== 'Sun' ||
    catalogue.systems[0].stars[0].planets[2].name !== 'Earth') fail('system 0 / star 0 / planet 2 must be Solar System / Sun / Earth');
if (sun.foldedDegrees.axialTilt !== 0 || sun.foldedDegrees.longAscendingNode !== 0) fail('the Sun must stay untilted');
if (Math.abs(earth.foldedDegrees.axialTilt) > 1e-6) fail(`Earth's folded tilt ${earth.foldedDegrees.axialTilt} is not 0`);

// Rotation axes: a body with rotation elements turns about their pole; any other's
// surface axis is +y tipped by the folded tilt about the line of nodes. Either is
// compared with the catalogue's pole where one is given.
console.log('\nRotation axis offset from the catalogue pole (degrees)');
for (const b of all) {
  const pole = b.entry.appearance && b.entry.appearance.pole;
  if (!pole) continue;
  const ra = pole.rightAscension * DEG_TO_RAD, dec = pole.declination * DEG_TO_RAD;
  const unit = [Math.cos(dec) * Math.cos(ra), Math.cos(dec) * Math.sin(ra), Math.sin(dec)];
  const r = b.entry.rotation;
  if (r) {
    // Turned by its rotation elements, the body's axis is their pole (the IAU north pole,
    // the catalogue's pole or its opposite) at J2000.
    const a = r.poleRightAscension[0] * DEG_TO_RAD, d = r.poleDeclination[0] * DEG_TO_RAD;
    const e = angleDeg([Math.cos(d) * Math.cos(a), Math.cos(d) * Math.sin(a), Math.sin(d)], unit);
    const line = Math.min(e, 180 - e);
    console.log(`  ${b.name.padEnd(10)} rotation elements  offset ${line.toFixed(2)}`);
    if (line > 0.5) fail(`${b.name}: rotation elements' pole ${line.toFixed(1)} deg from its pole`);
    continue;
  }
  const t = b.foldedDegrees.axialTilt * DEG_TO_RAD, W = b.foldedDegrees.longAscendingNode * DEG_TO_RAD;
  const axis = sceneToEquatorial([Math.sin(t) * Math.sin(W), Math.cos(t), -Math.sin(t) * Math.cos(W)]);
  const err = angleDeg(axis, unit);
  console.log(`  ${b.name.padEnd(10)} tilt ${b.foldedDegrees.axialTilt.toFixed(2).padStart(7)}  offset ${err.toFixed(2)}`);
  if (err > 30) fail(`${b.name}: axis ${err.toFixed(1)} deg from its pole`);
}

const REQUIRED = ['objectType', 'name', 'mass', 'radius', 'albedo', 'surfaceTemperature', 'atmosphericPressure', 'rotationPeriod',
  'axialTilt', 'semimajorAxis', 'eccentricity', 'inclination', 'longAscendingNode', 'argPeriapsis', 'meanAnomaly2000',
  'translationPeriod', 'starClass', 'irregular', 'hasRings', 'infoUrl', 'infoUrlNasa', 'appearance'];
const KINDS = ['rocky', 'gasGiant', 'iceGiant', 'icy', 'volcanic', 'star', 'brownDwarf'];
for (const b of all) {
  const e = b.entry;
  for (const k of REQUIRED) if (!(k in e)) fail(`${e.name}: missing ${k}`);
  if (!KINDS.includes(e.appearance.surface)) fail(`${e.name}: surface kind ${e.appearance.surface}`);
  for (const u of [e.infoUrl, e.infoUrlNasa]) if (u && !u.startsWith('https://')) fail(`${e.name}: url ${u}`);
  if (e.rotationPeriod < 0) fail(`${e.name}: negative rotation period`);
  if (!(e.eccentricity >= 0 && e.eccentricity < 1)) fail(`${e.name}: eccentricity ${e.eccentricity}`);
  if ((e.semimajorAxis === 0) !== (e.translationPeriod === 0)) fail(`${e.name}: semimajorAxis and translationPeriod must be 0 together`);
  const moons = e.moons || [];
  for (let k = 1; k < moons.length; k++) {
    if (moons[k].semimajorAxis < moons[k - 1].semimajorAxis) fail(`${e.name}: moons out of order at ${moons[k].name}`);
  }
}
for (const sys of catalogue.systems) {
  if (sys.stars.length === 1 && sys.stars[0].semimajorAxis !== 0) fail(`${sys.name}: a lone star must sit at the barycentre`);
  if (sys.stars.length >= 2) {
    // Two stars on one relative orbit: same period, opposite periapses, a in inverse mass ratio.
    const [s1, s2] = sys.stars;
    if (s1.translationPeriod !== s2.translationPeriod) fail(`${sys.name}: pair periods differ`);
    const dw = Math.abs(((s1.argPeriapsis - s2.argPeriapsis + 540) % 360) - 180);
    if (Math.abs(dw - 180) > 1e-3) fail(`${sys.name}: pair periapses not opposite`);
    if (Math.abs(s1.semimajorAxis * s1.mass - s2.semimajorAxis * s2.mass) > 1e-4 * s1.semimajorAxis * s1.mass) fail(`${sys.name}: pair not about its barycentre`);
  }
}

for (const problem of [...checkTidalLocks(catalogue), ...checkEquatorInclinations(catalogue), ...checkSkyPlaneDepth(),
  ...checkObservedPlaces(catalogue)]) fail(problem);

console.log(failures ? `\n${failures} problem(s)` : '\ncatalogue ok');
process.exit(failures ? 1 : 0);
