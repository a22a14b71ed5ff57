// The loader's arithmetic and the catalogue's rules, shared by check_catalogue.mjs (which
// runs them on content/universe.json) and checks.test.mjs (which runs each on a small broken
// fixture to show it catches its fault).

import { skyFrame as defaultSkyFrame, skyToEquatorial as defaultSkyToEquatorial, keplerPosition, unitFromRaDec } from './orbit_math.mjs';

export const DEG_TO_RAD = 0.017453292519943295;
export const T2000 = 63082281600000;
export const MS_PER_DAY = 8.64e7;
const LIGHT_YEAR = 9.460731e15; // metres, the loader's value

// ---- the loader's arithmetic ---------------------------------------------

export function initBody(entry, parent, kind) {
  const b = { name: entry.name, kind, parent, entry };
  // Fold: the parent's numbers as they stand when this body loads (radians by then, or a
  // barycentre's unconverted 0), turned into degrees as the loader does.
  b.inclination = entry.inclination + parent.axialTilt / DEG_TO_RAD;
  b.axialTilt = entry.axialTilt + b.inclination;
  b.longAscendingNode = entry.longAscendingNode + parent.longAscendingNode / DEG_TO_RAD;
  b.foldedDegrees = { axialTilt: b.axialTilt, longAscendingNode: b.longAscendingNode, inclination: b.inclination };
  const period = entry.translationPeriod;
  b.translation_w = period * MS_PER_DAY === 0 ? 0 : (2 * Math.PI) / (period * MS_PER_DAY);
  b.periodMs = period !== 0 ? Math.trunc(period * 24 * 3600 * 1000) : 1;
  const m2000 = entry.meanAnomaly2000 * DEG_TO_RAD;
  b.meanAnomaly0 = period !== 0 ? m2000 - b.translation_w * (T2000 % b.periodMs) : m2000 - b.translation_w * T2000;
  b.axialTilt *= DEG_TO_RAD;
  b.inclination *= DEG_TO_RAD;
  b.longAscendingNode *= DEG_TO_RAD;
  b.argPeriapsis = entry.argPeriapsis * DEG_TO_RAD;
  // An orbit that turns: elements in a plane tilted about +x, node and periapsis moving
  // steadily from J2000 (degrees per Julian year in the catalogue).
  b.tilt = (entry.orbitPlaneTilt ?? 0) * DEG_TO_RAD;
  b.nodeRate = ((entry.nodalPrecession ?? 0) * DEG_TO_RAD) / (365.25 * MS_PER_DAY);
  b.periRate = ((entry.apsidalPrecession ?? 0) * DEG_TO_RAD) / (365.25 * MS_PER_DAY);
  b.a = entry.semimajorAxis;
  b.e = entry.eccentricity;
  return b;
}

export function loadUniverse(cat) {
  const bodies = new Map();
  const all = [];
  for (const sys of cat.systems) {
    // The barycentre keeps its entered degrees (0) and is never converted.
    const bary = { name: sys.name, axialTilt: 0, longAscendingNode: 0, a: 0 };
    for (const s of sys.stars) {
      const star = initBody(s, bary, 'star');
      all.push(star);
      for (const p of s.planets) {
        const planet = initBody(p, star, 'planet');
        all.push(planet);
        for (const m of p.moons) all.push(initBody(m, planet, 'moon'));
      }
    }
    for (const p of sys.planets) {
      const planet = initBody(p, bary, 'planet');
      all.push(planet);
      for (const m of p.moons) all.push(initBody(m, planet, 'moon'));
    }
  }
  for (const b of all) bodies.set(b.name, b);
  return { bodies, all };
}

function meanAnomaly(b, t) {
  const P = b.periodMs;
  const r = P !== 0 ? t % P : t;
  return b.meanAnomaly0 + b.translation_w * (P !== 0 ? r : t);
}
function trueAnomalyFirstOrder(M, e) {
  const E = M + e * Math.sin(M);
  return Math.atan2(Math.sqrt(1 - e * e) * Math.sin(E), Math.cos(E) - e);
}
function eccentricAnomalyExact(M, e) {
  let E = M + e * Math.sin(M);
  if (e !== 0) for (let k = 0; k < 6; k++) E = E - (E - e * Math.sin(E) - M) / (1 - e * Math.cos(E));
  return E;
}
function trueAnomalyExact(M, e) {
  const E = eccentricAnomalyExact(M, e);
  return Math.atan2(Math.sqrt(1 - e * e) * Math.sin(E), Math.cos(E) - e);
}
// Offset from the parent in the scene frame (x, y up, z).
export function sceneOffset(b, t, exact) {
  if (!(b.a > 0)) return [0, 0, 0];
  const M = meanAnomaly(b, t);
  const nu = exact ? trueAnomalyExact(M, b.e) : trueAnomalyFirstOrder(M, b.e);
  const r = (b.a * (1 - b.e * b.e)) / (1 + b.e * Math.cos(nu));
  const since = t - T2000;
  const node = b.longAscendingNode + b.nodeRate * since;
  const th = nu + b.argPeriapsis + b.periRate * since;
  const cO = Math.cos(node), sO = Math.sin(node);
  const ci = Math.cos(b.inclination), si = Math.sin(b.inclination);
  const v = [
    r * (cO * Math.cos(th) - sO * Math.sin(th) * ci),
    r * (Math.sin(th) * si),
    r * (sO * Math.cos(th) + cO * Math.sin(th) * ci),
  ];
  if (!b.tilt) return v;
  const c = Math.cos(b.tilt), s = Math.sin(b.tilt);
  return [v[0], v[1] * c + v[2] * s, v[2] * c - v[1] * s];
}
export const sceneToEquatorial = (v) => [v[0], v[2], v[1]];
export const angleDeg = (a, b) => {
  const c = [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];
  return Math.atan2(Math.hypot(...c), a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) / DEG_TO_RAD;
};


// ---- rules ----------------------------------------------------------------

function* moonsOf(cat) {
  for (const sys of cat.systems) {
    const planets = [...sys.stars.flatMap((s) => s.planets), ...sys.planets];
    for (const p of planets) for (const m of p.moons) yield { planet: p, moon: m };
  }
}

// A body whose rotation matches its orbit is locked, and says so with the flag: the
// periods are two roundings of one figure and need not compare equal (the Moon and
// Callisto once differed in the tenth digit and drifted 41 degrees a year).
export function checkTidalLocks(cat) {
  const problems = [];
  for (const { moon } of moonsOf(cat)) {
    const near = moon.translationPeriod > 0 && Math.abs(moon.rotationPeriod / moon.translationPeriod - 1) < 1e-3;
    if (near && moon.tidallyLocked !== true) problems.push(`${moon.name}: turns with its orbit but is not flagged tidallyLocked`);
    if (moon.tidallyLocked === true && !near) problems.push(`${moon.name}: flagged tidallyLocked with a rotation of ${moon.rotationPeriod} d against an orbit of ${moon.translationPeriod} d`);
  }
  return problems;
}

// Moons whose orbit's tilt to their planet's equator is known (degrees, with a tolerance):
// Iapetus's elements are on its Laplace plane, which leans 15 degrees from Saturn's equator;
// entered as equatorial they would put it at 8 degrees.
export const EQUATOR_INCLINATIONS = {
  Iapetus: { value: 15.47, tolerance: 1.0 },
  Titan: { value: 0.35, tolerance: 0.5 },
  Io: { value: 0.04, tolerance: 0.5 },
  Triton: { value: 156.9, tolerance: 1.0 },
};

// The planet's north pole at J2000 in the scene frame: from its rotation elements, else
// its appearance pole.
function poleOf(entry) {
  let ra, dec;
  if (entry.rotation) [ra, dec] = [entry.rotation.poleRightAscension[0], entry.rotation.poleDeclination[0]];
  else if (entry.appearance && entry.appearance.pole) ({ rightAscension: ra, declination: dec } = entry.appearance.pole);
  else return null;
  const a = ra * DEG_TO_RAD, d = dec * DEG_TO_RAD;
  return [Math.cos(d) * Math.cos(a), Math.sin(d), Math.cos(d) * Math.sin(a)];
}

const crossScene = (a, b) => [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];

export function checkEquatorInclinations(cat, table = EQUATOR_INCLINATIONS) {
  const problems = [];
  const { bodies } = loadUniverse(cat);
  for (const { planet, moon } of moonsOf(cat)) {
    const known = table[moon.name];
    if (!known) continue;
    const pole = poleOf(planet);
    if (!pole) { problems.push(`${moon.name}: its planet ${planet.name} has no pole`); continue; }
    const b = bodies.get(moon.name);
    // The orbit's normal from two places a quarter of an orbit apart.
    const quarter = Math.round((moon.translationPeriod * MS_PER_DAY) / 4);
    const normal = crossScene(sceneOffset(b, T2000, true), sceneOffset(b, T2000 + quarter, true));
    // The scene frame is a reflection of a right-handed one: its cross product points the
    // other way, so the prograde normal is the negative.
    const inclination = angleDeg(normal.map((x) => -x), pole);
    if (Math.abs(inclination - known.value) > known.tolerance)
      problems.push(`${moon.name}: orbit ${inclination.toFixed(2)} deg from ${planet.name}'s equator, expected ${known.value}`);
  }
  return problems;
}

// A visual-binary orbit on the sky has its z axis away from the observer: a companion at
// its periastron with the argument of periastron 90 deg on an edge-on orbit is behind its
// primary. The check takes the frame functions so a fixture can hand it a broken one.
export function checkSkyPlaneDepth(skyFrame = defaultSkyFrame, skyToEquatorial = defaultSkyToEquatorial) {
  const problems = [];
  for (const [ra, dec] of [[219.9, -60.8], [101.3, -16.7], [0, 0], [270, 80]]) {
    const F = skyFrame(ra, dec);
    const ang = skyToEquatorial(F, 0, 90, 90);
    const p = keplerPosition(1, 0.5, ang.node, ang.incl, ang.argPeri, 0);
    const los = unitFromRaDec(ra, dec);
    const depth = p[0] * los[0] + p[1] * los[1] + p[2] * los[2];
    if (!(depth > 0.99 * 0.5)) problems.push(`sky-plane orbits: a companion that should be behind its primary at RA ${ra} Dec ${dec} is ${depth.toFixed(3)} along the line of sight`);
  }
  return problems;
}

// Stars placed by their orbit that must come out where they are seen (ICRS J2000 direction,
// distance in light years): within 1 % in distance and 0.1 deg in direction.
export const OBSERVED_PLACES = {
  'Proxima Centauri': { ra: 217.428942, dec: -62.679489, distance: 4.2465 },
};

export function checkObservedPlaces(cat, table = OBSERVED_PLACES, ms = T2000 + 26 * 365.25 * MS_PER_DAY) {
  const problems = [];
  const { bodies } = loadUniverse(cat);
  for (const [name, seen] of Object.entries(table)) {
    const sys = cat.systems.find((s) => s.stars.some((x) => x.name === name));
    const b = bodies.get(name);
    if (!sys || !b) { problems.push(`${name}: not in the catalogue`); continue; }
    const centre = unitFromRaDec(sys.rightAscension, sys.declination).map((x) => x * sys.distanceFromSun * LIGHT_YEAR);
    const offset = sceneToEquatorial(sceneOffset(b, Math.round(ms), true));
    const p = centre.map((x, i) => x + offset[i]);
    const distance = Math.hypot(...p) / LIGHT_YEAR;
    const off = angleDeg(p, unitFromRaDec(seen.ra, seen.dec));
    if (Math.abs(distance / seen.distance - 1) > 0.01) problems.push(`${name}: ${distance.toFixed(4)} ly away, seen at ${seen.distance}`);
    if (off > 0.1) problems.push(`${name}: ${off.toFixed(2)} deg from where it is seen`);
  }
  return problems;
}
