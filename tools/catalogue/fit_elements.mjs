// Fits fixed Keplerian elements to the reference ephemeris
// (tests/data/ephemeris_reference.json), so that the catalogue's orbits,
// propagated with a constant period as the simulation does, stay close to the
// real positions over the window the simulation is used in.
//
// Usage: node tools/catalogue/fit_elements.mjs
// Prints table rows in the syntax of build_catalogue.mjs; paste them there.
//
// The fit minimises an L10 norm of the angular errors (close to minimising the
// largest error) with a small weight on the distance, starting from the JPL
// mean elements of E. M. Standish ("Keplerian Elements for Approximate
// Positions of the Major Planets", table for 1800-2050) for the planets and
// from mean lunar elements for the Moon.

import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';
import {
  DEG, AU, T2000_MS, EQUATORIAL_TO_ECLIPTIC, matVec, matMul, transpose, unit, sub, length, angleBetweenDeg,
  keplerPosition, norm360, equatorFrame, msOf,
} from './orbit_math.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const ref = JSON.parse(readFileSync(join(here, '..', '..', 'tests', 'data', 'ephemeris_reference.json'), 'utf8'));

// Standish's J2000 values (a AU, e, I, L, long. perihelion, node; degrees).
const STANDISH = {
  Mercury: [0.38709927, 0.20563593, 7.00497902, 252.2503235, 77.45779628, 48.33076593, 149472.67411175],
  Venus: [0.72333566, 0.00677672, 3.39467605, 181.9790995, 131.60246718, 76.67984255, 58517.81538729],
  Earth: [1.00000261, 0.01671123, 0.0001, 100.46457166, 102.93768193, 0.0, 35999.37244981],
  Mars: [1.52371034, 0.0933941, 1.84969142, -4.55343205, -23.94362959, 49.55953891, 19140.30268499],
  Jupiter: [5.202887, 0.04838624, 1.30439695, 34.39644051, 14.72847983, 100.47390909, 3034.74612775],
  Saturn: [9.53667594, 0.05386179, 2.48599187, 49.95424423, 92.59887831, 113.66242448, 1222.49362201],
  Uranus: [19.18916464, 0.04725744, 0.77263783, 313.23810451, 170.9542763, 74.01692503, 428.48202785],
  Neptune: [30.06992276, 0.00859048, 1.77004347, -55.12002969, 44.96476227, 131.78422574, 218.45945325],
  Pluto: [39.48211675, 0.2488273, 17.14001206, 238.92903833, 224.06891629, 110.30393684, 145.20780515],
};
// Mean lunar elements referred to the ecliptic, around 2026 (a km, e, i, L, perigee, node at 2000-01-01 12:00, rate).
const MOON_START = [384400 / 149597870.7, 0.0549, 5.145, 218.316, 83.353, 125.045, 481267.881];

function paramsFromElements([aAU, e, i, L, peri, node, rateCy]) {
  const t2 = Math.tan((i * DEG) / 2);
  const n = rateCy / 36525; // deg/day
  // L is at 2000-01-01 12:00; the model's epoch is 12 h earlier
  return [aAU * AU, e * Math.cos(peri * DEG), e * Math.sin(peri * DEG), t2 * Math.cos(node * DEG), t2 * Math.sin(node * DEG), L - 0.5 * n, n];
}
function elementsFromParams([a, k, h, q, p, L0, n]) {
  const e = Math.hypot(k, h);
  const peri = Math.atan2(h, k) / DEG;
  const node = Math.atan2(p, q) / DEG;
  const i = (2 * Math.atan(Math.hypot(p, q))) / DEG;
  return { a, e, i, node: norm360(node), argPeri: norm360(peri - node), M2000: norm360(L0 - peri), P: 360 / n };
}
function predict(params, ms) {
  const el = elementsFromParams(params);
  const M = (el.M2000 + (360 / el.P) * ((ms - T2000_MS) / 86400000)) * DEG;
  return keplerPosition(el.a, el.e, el.node, el.i, el.argPeri, M);
}

function residuals(params, samples, weights) {
  const out = [];
  samples.forEach((s, j) => {
    const m = predict(params, s.ms);
    const w = Math.sqrt(weights[j]);
    const du = sub(unit(m), unit(s.v));
    out.push(du[0] * w, du[1] * w, du[2] * w, 0.01 * w * (length(m) / length(s.v) - 1));
  });
  return out;
}

function solve(A, b) {
  const n = b.length;
  const M = A.map((row, i) => [...row, b[i]]);
  for (let c = 0; c < n; c++) {
    let piv = c;
    for (let r = c + 1; r < n; r++) if (Math.abs(M[r][c]) > Math.abs(M[piv][c])) piv = r;
    [M[c], M[piv]] = [M[piv], M[c]];
    for (let r = 0; r < n; r++) {
      if (r === c) continue;
      const f = M[r][c] / M[c][c];
      for (let k = c; k <= n; k++) M[r][k] -= f * M[c][k];
    }
  }
  return M.map((row, i) => row[n] / row[i]);
}

function levenbergMarquardt(params, samples, weights, iterations = 40) {
  let p = params.slice();
  let lambda = 1e-3;
  const cost = (x) => residuals(x, samples, weights).reduce((s, r) => s + r * r, 0);
  let c = cost(p);
  for (let it = 0; it < iterations; it++) {
    const r0 = residuals(p, samples, weights);
    const J = p.map((v, k) => {
      const step = k === 0 ? v * 1e-8 : k === 6 ? Math.abs(v) * 1e-9 : 1e-7;
      const q = p.slice();
      q[k] += step;
      return residuals(q, samples, weights).map((r, i) => (r - r0[i]) / step);
    });
    const JTJ = p.map((_, a) => p.map((_, b) => J[a].reduce((s, x, i) => s + x * J[b][i], 0)));
    const JTr = p.map((_, a) => J[a].reduce((s, x, i) => s + x * r0[i], 0));
    let improved = false;
    for (let tries = 0; tries < 10 && !improved; tries++) {
      const A = JTJ.map((row, i) => row.map((x, j) => (i === j ? x * (1 + lambda) : x)));
      const d = solve(A, JTr.map((x) => -x));
      const q = p.map((v, k) => v + d[k]);
      const cq = cost(q);
      if (cq < c) {
        p = q; c = cq; lambda = Math.max(lambda / 3, 1e-9); improved = true;
      } else lambda *= 4;
    }
    if (!improved) break;
  }
  return p;
}

function fitMinimax(start, samples) {
  const maxError = (x) => Math.max(...samples.map((s) => angleBetweenDeg(predict(x, s.ms), s.v)));
  let weights = samples.map(() => 1);
  let p = levenbergMarquardt(start, samples, weights);
  if (process.env.FIT_DEBUG) console.log('  least squares max error', maxError(p).toFixed(3));
  let best = { p, maxErr: maxError(p) };
  // Iteratively reweighted fits towards the smallest largest error; a round
  // that makes the largest error worse is discarded.
  for (const power of [2, 4, 6, 8, 10]) {
    for (let round = 0; round < 4; round++) {
      const errs = samples.map((s) => angleBetweenDeg(predict(best.p, s.ms), s.v));
      const m = Math.max(...errs);
      weights = errs.map((e) => Math.max(1e-4, (e / m) ** power));
      const q = levenbergMarquardt(best.p, samples, weights, 20);
      const mq = maxError(q);
      if (mq < best.maxErr) best = { p: q, maxErr: mq };
    }
  }
  return best;
}

const fmt = (x, d) => Number(x.toFixed(d));
function row(name, el, aUnit, aDigits) {
  return `  ${name}: { a: ${fmt(el.a / aUnit, aDigits)}, e: ${fmt(el.e, 8)}, i: ${fmt(el.i, 6)}, node: ${fmt(el.node, 6)}, ` +
    `argPeri: ${fmt(el.argPeri, 6)}, M2000: ${fmt(el.M2000, 6)}, P: ${fmt(el.P, 9)} },`;
}

function toFrame(samples, F) {
  return samples.map((s) => ({ ms: s.ms, v: matVec(F, s.xyz) }));
}

console.log('// Planets and Pluto: ecliptic J2000, fitted 2000-2050 (max angular error of the fit in the comment)');
for (const name of Object.keys(STANDISH)) {
  const samples = toFrame(ref.planets[name], EQUATORIAL_TO_ECLIPTIC);
  const { p, maxErr } = fitMinimax(paramsFromElements(STANDISH[name]), samples);
  console.log(row(name, elementsFromParams(p), AU, 9) + ` // fit ${maxErr.toFixed(4)} deg`);
}

console.log('// Moon: ecliptic J2000, fitted 2025-2028');
{
  const from = msOf(process.env.MOON_FROM || '2025-01-01'), to = msOf(process.env.MOON_TO || '2029-01-01');
  const samples = toFrame(ref.moon.filter((s) => s.ms >= from && s.ms <= to), EQUATORIAL_TO_ECLIPTIC);
  const { p, maxErr } = fitMinimax(paramsFromElements(MOON_START), samples);
  console.log(row('Moon', elementsFromParams(p), 1000, 1) + ` // fit ${maxErr.toFixed(3)} deg, a in km`);
}

// Galilean moons: in Jupiter's equator frame (IAU pole), fitted 2025-2028.
const JUPITER_POLE = [268.056595, 64.495303];
const JOVIAN_START = {
  Io: [421800, 0.0041, 0.036, 43.977, 84.129, 342.021, 203.4889583],
  Europa: [671100, 0.0094, 0.466, 219.106, 88.97, 171.016, 101.3747242],
  Ganymede: [1070400, 0.0013, 0.177, 63.552, 192.417, 317.54, 50.3176072],
  Callisto: [1882700, 0.0074, 0.192, 298.848, 52.643, 181.408, 21.5710728],
};
console.log('// Galilean moons: Jupiter equator frame, fitted 2025-2028');
{
  const F = transpose(equatorFrame(...JUPITER_POLE));
  for (const [name, [akm, e, i, node, w, M, n]] of Object.entries(JOVIAN_START)) {
    const start = paramsFromElements([akm / 149597870.7, e, i, node + w + M, node + w, node, n * 36525]);
    const samples = toFrame(ref.jupiterMoons[name], F);
    const { p, maxErr } = fitMinimax(start, samples);
    console.log(row(name, elementsFromParams(p), 1000, 1) + ` // fit ${maxErr.toFixed(3)} deg, a in km`);
  }
}
