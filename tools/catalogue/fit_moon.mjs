// Fits the Moon's precessing ellipse to the reference ephemeris.
//
// The Moon's perigee turns about 40° a year and its node about 19°, both about the
// ecliptic pole, so no fixed ellipse follows it for long. The model therefore gives the
// Moon elements referred to the J2000 ecliptic, turning at constant rates, and tilts the
// result into the scene's equatorial frame. This script fits the epoch elements (with the
// mean rates held at their textbook values as the starting point) over the reference
// years and prints them for build_catalogue.mjs.
import { readFileSync } from 'node:fs';

const ref = JSON.parse(readFileSync(new URL('../../tests/data/ephemeris_reference.json', import.meta.url)));
const D2R = Math.PI / 180;
const T2000 = 63082281600000;
const MS_PER_YEAR = 365.25 * 8.64e7;
const OBLIQUITY = 23.4392911 * D2R;

function kepler(M, e) {
  let E = M + e * Math.sin(M);
  for (let k = 0; k < 6; k++) E -= (E - e * Math.sin(E) - M) / (1 - e * Math.cos(E));
  return E;
}

// Geocentric position in the J2000 equatorial right-handed frame for elements p at time ms.
export function moonPosition(p, ms) {
  const dtYears = (ms - T2000) / MS_PER_YEAR;
  const n = (2 * Math.PI) / (p.P * 8.64e7);
  const M = p.M2000 * D2R + n * (ms - T2000);
  const node = (p.node + p.nodeRate * dtYears) * D2R;
  const w = (p.argPeri + p.argPeriRate * dtYears) * D2R;
  const i = p.i * D2R;
  const E = kepler(M, p.e);
  const nu = Math.atan2(Math.sqrt(1 - p.e * p.e) * Math.sin(E), Math.cos(E) - p.e);
  const r = (p.a * (1 - p.e * p.e)) / (1 + p.e * Math.cos(nu));
  const th = nu + w;
  // Ecliptic right-handed (x, y, z north).
  const x = r * (Math.cos(node) * Math.cos(th) - Math.sin(node) * Math.sin(th) * Math.cos(i));
  const y = r * (Math.sin(node) * Math.cos(th) + Math.cos(node) * Math.sin(th) * Math.cos(i));
  const z = r * Math.sin(th) * Math.sin(i);
  return [x, y * Math.cos(OBLIQUITY) - z * Math.sin(OBLIQUITY), y * Math.sin(OBLIQUITY) + z * Math.cos(OBLIQUITY)];
}

const angle = (a, b) => {
  const dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  const la = Math.hypot(...a), lb = Math.hypot(...b);
  return Math.acos(Math.min(1, Math.max(-1, dot / (la * lb)))) / D2R;
};

export function worstError(p) {
  let worst = 0;
  for (const s of ref.moon) worst = Math.max(worst, angle(moonPosition(p, s.ms), s.xyz));
  return worst;
}
function rms(p) {
  let sum = 0;
  for (const s of ref.moon) sum += angle(moonPosition(p, s.ms), s.xyz) ** 2;
  return Math.sqrt(sum / ref.moon.length);
}

// Mean elements at J2000 referred to the fixed J2000 ecliptic (rates less the general
// precession of the equinox, 0.01397° a year).
const start = {
  a: 384399e3, e: 0.0549, i: 5.145396,
  node: 125.0445479, nodeRate: -19.3413618 - 0.01397,
  argPeri: 83.3532465 - 125.0445479 + 360, argPeriRate: 40.6901 - 0.01397 + 19.3413618 + 0.01397,
  M2000: 134.9633964, P: 27.554549878,
};

// Nelder-Mead over the epoch angles, eccentricity, inclination and period.
const keys = ['e', 'i', 'node', 'argPeri', 'M2000', 'P', 'nodeRate', 'argPeriRate'];
const scale = { e: 0.005, i: 0.2, node: 2, argPeri: 5, M2000: 5, P: 0.0005, nodeRate: 0.2, argPeriRate: 0.5 };
function toParams(v) { const p = { ...start }; keys.forEach((k, j) => (p[k] = v[j])); return p; }
function cost(v) { const p = toParams(v); return 0.3 * worstError(p) + rms(p); }
let simplex = [keys.map((k) => start[k])];
for (let j = 0; j < keys.length; j++) { const v = simplex[0].slice(); v[j] += scale[keys[j]]; simplex.push(v); }
let values = simplex.map(cost);
for (let iter = 0; iter < 4000; iter++) {
  const order = values.map((v, j) => j).sort((a, b) => values[a] - values[b]);
  simplex = order.map((j) => simplex[j]); values = order.map((j) => values[j]);
  const n = keys.length;
  const centroid = keys.map((_, j) => simplex.slice(0, n).reduce((s, v) => s + v[j], 0) / n);
  const at = (t) => centroid.map((c, j) => c + t * (simplex[n][j] - c));
  const xr = at(-1), fr = cost(xr);
  if (fr < values[0]) { const xe = at(-2), fe = cost(xe); if (fe < fr) { simplex[n] = xe; values[n] = fe; } else { simplex[n] = xr; values[n] = fr; } }
  else if (fr < values[n - 1]) { simplex[n] = xr; values[n] = fr; }
  else { const xc = at(0.5), fc = cost(xc); if (fc < values[n]) { simplex[n] = xc; values[n] = fc; } else { for (let j = 1; j <= n; j++) { simplex[j] = simplex[j].map((x, q) => simplex[0][q] + 0.5 * (x - simplex[0][q])); values[j] = cost(simplex[j]); } } }
}
const best = toParams(simplex[0]);
console.log('start worst', worstError(start).toFixed(3), 'rms', rms(start).toFixed(3));
console.log('fit   worst', worstError(best).toFixed(3), 'rms', rms(best).toFixed(3));
console.log(JSON.stringify(best));
