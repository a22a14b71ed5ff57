// Frame and orbit maths shared by the catalogue generator, its checker and
// its element fitter. Angles in degrees at the interfaces, vectors in the
// right-handed J2000 equatorial frame unless a function says otherwise.

export const DEG = Math.PI / 180;
export const OBLIQUITY_J2000 = 23.4392911; // IAU 1976 mean obliquity of the ecliptic at J2000, degrees
export const AU = 1.495978707e11; // metres
export const LIGHT_YEAR = 9.460731e15; // metres, the value the loader uses to place systems
export const DAYS_PER_JULIAN_YEAR = 365.25;

export const norm360 = (x) => ((x % 360) + 360) % 360;
export const norm180 = (x) => {
  const y = norm360(x);
  return y > 180 ? y - 360 : y;
};

export const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
export const cross = (a, b) => [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];
export const length = (a) => Math.sqrt(dot(a, a));
export const scale = (a, s) => [a[0] * s, a[1] * s, a[2] * s];
export const sub = (a, b) => [a[0] - b[0], a[1] - b[1], a[2] - b[2]];
export const add = (a, b) => [a[0] + b[0], a[1] + b[1], a[2] + b[2]];
export const unit = (a) => scale(a, 1 / length(a));
export const angleBetweenDeg = (a, b) => Math.atan2(length(cross(a, b)), dot(a, b)) / DEG;

// 3x3 matrices as arrays of rows.
export const matMul = (A, B) => A.map((row) => [0, 1, 2].map((j) => row[0] * B[0][j] + row[1] * B[1][j] + row[2] * B[2][j]));
export const matVec = (A, v) => A.map((row) => dot(row, v));
export const transpose = (A) => [0, 1, 2].map((i) => [A[0][i], A[1][i], A[2][i]]);
export const fromColumns = (c0, c1, c2) => [0, 1, 2].map((i) => [c0[i], c1[i], c2[i]]);
export const column = (A, j) => [A[0][j], A[1][j], A[2][j]];

export function rotX(deg) {
  const c = Math.cos(deg * DEG), s = Math.sin(deg * DEG);
  return [[1, 0, 0], [0, c, -s], [0, s, c]];
}
export function rotZ(deg) {
  const c = Math.cos(deg * DEG), s = Math.sin(deg * DEG);
  return [[c, -s, 0], [s, c, 0], [0, 0, 1]];
}

// Orientation of an orbit: columns are the periapsis direction, the direction
// 90 degrees ahead in the orbit plane and the orbit normal.
export const orbitMatrix = (node, incl, argPeri) => matMul(matMul(rotZ(node), rotX(incl)), rotZ(argPeri));

// Inverse of orbitMatrix: node, inclination (0..180) and argument of periapsis.
export function anglesFromOrbitMatrix(R) {
  const P = column(R, 0), h = column(R, 2);
  const incl = Math.acos(Math.max(-1, Math.min(1, h[2]))) / DEG;
  let node;
  if (Math.hypot(h[0], h[1]) < 1e-12) node = 0; // orbit in the reference plane: node taken at +x
  else node = Math.atan2(h[0], -h[1]) / DEG;
  const n = [Math.cos(node * DEG), Math.sin(node * DEG), 0];
  const argPeri = Math.atan2(dot(P, cross(h, n)), dot(P, n)) / DEG;
  return { node: norm360(node), incl, argPeri: norm360(argPeri) };
}

// Ecliptic J2000 -> equatorial J2000 (a rotation about +x by the obliquity).
export const ECLIPTIC_TO_EQUATORIAL = rotX(OBLIQUITY_J2000);
export const EQUATORIAL_TO_ECLIPTIC = transpose(ECLIPTIC_TO_EQUATORIAL);

// Frame of a body's equator, given its north pole's right ascension and
// declination: x along the ascending node of that equator on the J2000 equator
// (at RA pole + 90 deg), z along the pole. Returns the matrix that takes
// vectors from that frame to J2000 equatorial.
export const equatorFrame = (poleRA, poleDec) => orbitMatrix(poleRA + 90, 90 - poleDec, 0);

// Sky-plane frame of a star system seen from the Sun, as visual-binary orbits
// use it: x to the north on the sky, y to the east, z along the line of sight
// away from the observer (so that position angles run from north through east,
// inclinations below 90 deg mean motion in increasing position angle, and the
// ascending node is the one where the companion recedes). That frame is a
// reflection of a right-handed one: orbits go through skyToEquatorial, never
// through toEquatorial. Returns frame -> J2000.
export function skyFrame(raDeg, decDeg) {
  const a = raDeg * DEG, d = decDeg * DEG;
  const los = [Math.cos(d) * Math.cos(a), Math.cos(d) * Math.sin(a), Math.sin(d)];
  const north = [-Math.sin(d) * Math.cos(a), -Math.sin(d) * Math.sin(a), Math.cos(d)];
  const east = [-Math.sin(a), Math.cos(a), 0];
  return fromColumns(north, east, los);
}

// Angles of a visual-binary orbit given on the sky (frame from skyFrame) in the
// J2000 equatorial frame. The positions are the in-plane columns mapped through
// the (reflecting) sky frame; the orbit normal is rebuilt from them as the true
// direction of the angular momentum.
export function skyToEquatorial(sky, node, incl, argPeri) {
  const M = matMul(sky, orbitMatrix(node, incl, argPeri));
  const P = column(M, 0), Q = column(M, 1);
  return anglesFromOrbitMatrix(fromColumns(P, Q, cross(P, Q)));
}

// Re-expresses orbital angles given in a frame (frame -> J2000 matrix F) as
// angles in the J2000 equatorial frame.
export function toEquatorial(F, node, incl, argPeri) {
  return anglesFromOrbitMatrix(matMul(F, orbitMatrix(node, incl, argPeri)));
}

export function unitFromRaDec(raDeg, decDeg) {
  const a = raDeg * DEG, d = decDeg * DEG;
  return [Math.cos(d) * Math.cos(a), Math.cos(d) * Math.sin(a), Math.sin(d)];
}

// The scene swaps y and z of the right-handed equatorial frame.
export const toScene = (v) => [v[0], v[2], v[1]];

// Eccentric anomaly by Newton's method to convergence (for the fitter and for
// locating transits; the model's own solver lives in orbit_model.mjs).
export function keplerE(M, e) {
  let E = M + e * Math.sin(M);
  for (let k = 0; k < 50; k++) {
    const d = (E - e * Math.sin(E) - M) / (1 - e * Math.cos(E));
    E -= d;
    if (Math.abs(d) < 1e-15) break;
  }
  return E;
}

// Position in the frame of the elements (a, e, node, incl, argPeri in degrees,
// M in radians), right-handed.
export function keplerPosition(a, e, node, incl, argPeri, M) {
  const E = keplerE(M, e);
  const nu = Math.atan2(Math.sqrt(1 - e * e) * Math.sin(E), Math.cos(E) - e);
  const r = a * (1 - e * Math.cos(E));
  const R = orbitMatrix(node, incl, argPeri);
  return matVec(R, [r * Math.cos(nu), r * Math.sin(nu), 0]);
}

// Milliseconds since 0001-01-01 00:00 of the model's clock for a JS date.
export const MS_0001_TO_1970 = 62135596800000;
export const T2000_MS = 63082281600000; // 2000-01-01 00:00
export const msOf = (isoDate) => Date.parse(isoDate) + MS_0001_TO_1970;
// Days from the model's epoch (2000-01-01 00:00 UTC) to a Julian date.
// The 64 s between TT and UTC at J2000 is below the precision of any figure here.
export const daysSinceEpochFromJD = (jd) => jd - 2451544.5;
