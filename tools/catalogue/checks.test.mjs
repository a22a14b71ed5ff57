// Each of the catalogue's checks on a small fixture that has the fault it guards against,
// and on the same fixture put right. Run: node --test tools/catalogue/
//
// The fixtures are cut from content/universe.json (the bodies a check needs and their
// parents) with the faulty figures written over the generated ones; the faulty figures are
// the ones the catalogue had before the generator was put right.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';
import { checkTidalLocks, checkEquatorInclinations, checkSkyPlaneDepth, checkObservedPlaces } from './catalogue_checks.mjs';
import { DEG, fromColumns, skyToEquatorial, toEquatorial } from './orbit_math.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const catalogue = JSON.parse(readFileSync(join(here, '..', '..', 'content', 'universe.json'), 'utf8'));
const copy = (x) => JSON.parse(JSON.stringify(x));

// The Solar System with the Sun and only the named planets, each with only the named moons.
function solarFixture(planets) {
  const sys = copy(catalogue.systems[0]);
  const sun = sys.stars[0];
  sun.planets = sun.planets.filter((p) => p.name in planets);
  for (const p of sun.planets) p.moons = p.moons.filter((m) => planets[p.name].includes(m.name));
  return { systems: [sys] };
}
const moonIn = (cat, name) => cat.systems[0].stars[0].planets.flatMap((p) => p.moons).find((m) => m.name === name);

test('a moon that turns with its orbit must carry the lock flag', () => {
  const good = solarFixture({ Earth: ['Moon'], Jupiter: ['Callisto'] });
  assert.deepEqual(checkTidalLocks(good), []);
  const bad = copy(good);
  // Two roundings of one period, and no flag: the face drifted 41 degrees a year.
  Object.assign(moonIn(bad, 'Moon'), { rotationPeriod: 27.55509294, translationPeriod: 27.5550929428, tidallyLocked: false });
  Object.assign(moonIn(bad, 'Callisto'), { rotationPeriod: 16.68899448, translationPeriod: 16.688994481 });
  delete moonIn(bad, 'Callisto').tidallyLocked;
  const problems = checkTidalLocks(bad);
  assert.equal(problems.length, 2);
  assert.match(problems[0], /Moon/);
  assert.match(problems[1], /Callisto/);
});

test('Iapetus orbits 15 degrees from Saturn\'s equator, not on it', () => {
  const good = solarFixture({ Saturn: ['Titan', 'Iapetus'] });
  assert.deepEqual(checkEquatorInclinations(good), []);
  const bad = copy(good);
  // Its Laplace-plane elements entered as if they were equatorial.
  Object.assign(moonIn(bad, 'Iapetus'), { inclination: 14.9499573, longAscendingNode: 171.5077712, argPeriapsis: 306.302247 });
  const problems = checkEquatorInclinations(bad);
  assert.equal(problems.length, 1);
  assert.match(problems[0], /Iapetus: orbit 8\.\d+ deg/);
});

test('a visual binary\'s depth axis points away from the observer', () => {
  assert.deepEqual(checkSkyPlaneDepth(), []);
  // The frame the generator used to have: z towards the observer, angles read as if it
  // were a rotation.
  const towardsObserver = (ra, dec) => {
    const a = ra * DEG, d = dec * DEG;
    const los = [Math.cos(d) * Math.cos(a), Math.cos(d) * Math.sin(a), Math.sin(d)];
    return fromColumns([-Math.sin(d) * Math.cos(a), -Math.sin(d) * Math.sin(a), Math.cos(d)], [-Math.sin(a), Math.cos(a), 0], los.map((x) => -x));
  };
  assert.equal(checkSkyPlaneDepth(towardsObserver, toEquatorial).length, 4);
  assert.deepEqual(checkSkyPlaneDepth(undefined, skyToEquatorial), []);
});

test('Proxima Centauri comes out where it is seen', () => {
  const alpha = copy(catalogue.systems.find((s) => s.name === 'Alpha Centauri'));
  const good = { systems: [alpha] };
  assert.deepEqual(checkObservedPlaces(good), []);
  const bad = copy(good);
  // The published orbit taken as it stands, with the sky frame's depth the wrong way.
  Object.assign(bad.systems[0].stars.find((s) => s.name === 'Proxima Centauri'), {
    inclination: 83.5821016, longAscendingNode: 344.2214324, argPeriapsis: 55.546265, meanAnomaly2000: 173.736527,
  });
  const problems = checkObservedPlaces(bad);
  assert.equal(problems.length, 2);
  assert.match(problems[0], /Proxima Centauri: 4\.5\d+ ly away/);
  assert.match(problems[1], /1\.\d+ deg from where it is seen/);
});
