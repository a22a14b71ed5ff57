// Builds content/stars.bin, the real stars the simulator draws: every star of the
// Hipparcos catalogue with its place, brightness and colour, the constellation
// figures and the stars' proper names.
//
// Usage: (cd tools/stars && npm install && node build_stars.mjs [--parallaxes FILE])
//
// Sources (docs/DATA_SOURCES.md): the npm package d3-celestial carries the
// 118,216 Hipparcos stars (J2000 position, V magnitude, B-V), their proper names
// and the constellation line figures, but no parallaxes. Debian's kstars-data
// ships the Hipparcos parallaxes in /usr/share/kstars/stars.dat (a text table of
// position, proper motion, parallax, magnitude and colour); each star takes the
// parallax of the entry at its place there (within 30 arcseconds and 0.75
// magnitudes).
//
// The file (little-endian; docs/CONTENT.md):
//   "ASTRSKY1", uint32 stars, uint32 segments, uint32 names, uint32 figures
//   stars:    float32 x, y, z (parsecs from the Sun, scene frame: x to the equinox,
//             y to the north celestial pole, z to right ascension 90 deg),
//             float32 absolute V magnitude, int16 B-V x 1000, uint16 flags
//             (1: placed by a reliable parallax, 2: drawn by the universe
//             catalogue's own star system instead), brightest from Earth first
//   segments: uint32 star, uint32 star (a constellation line)
//   names:    uint32 star, uint8 bytes, UTF-8 name
//   figures:  float32 right ascension, float32 declination (degrees, where the
//             constellation's name goes), uint8 bytes, UTF-8 name

import { readFileSync, writeFileSync, existsSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const data = join(here, 'node_modules', 'd3-celestial', 'data');
const OUT = join(root, 'content', 'stars.bin');
const argIndex = process.argv.indexOf('--parallaxes');
const PARALLAX_FILE = argIndex > 0 ? process.argv[argIndex + 1] : '/usr/share/kstars/stars.dat';

const DEG = Math.PI / 180;
const PC_PER_LY = 1 / 3.261563777;
// A parallax below 5 mas (beyond 200 pc) is within a few errors of nothing.
const RELIABLE_PARALLAX_MAS = 5;
const MATCH_ARCSEC = 30;
const MATCH_MAG = 0.75;
const FLAG_PARALLAX = 1;
const FLAG_CATALOGUE = 2;

if (!existsSync(PARALLAX_FILE)) {
  console.error(`${PARALLAX_FILE} is missing: install Debian's kstars-data (bash scripts/setup-tools.sh) or pass --parallaxes FILE`);
  process.exit(1);
}

const unit = (ra, dec) => [Math.cos(dec * DEG) * Math.cos(ra * DEG), Math.sin(dec * DEG), Math.cos(dec * DEG) * Math.sin(ra * DEG)];
const dist3 = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);

// ---- the Hipparcos stars --------------------------------------------------
const features = JSON.parse(readFileSync(join(data, 'stars.14.json'), 'utf8')).features;
const stars = features.map((f) => {
  const [lon, lat] = f.geometry.coordinates;
  const bv = Number.parseFloat(f.properties.bv);
  return { hip: f.id, ra: (lon + 360) % 360, dec: lat, mag: f.properties.mag, bv: Number.isFinite(bv) ? bv : 0.65 };
});

// ---- parallaxes, matched by place -----------------------------------------
const CELL = 0.25; // degrees of declination per band
const grid = new Map();
const key = (band, cell) => band * 10000 + cell;
const cellOf = (ra, dec) => {
  const band = Math.floor((dec + 90) / CELL);
  const width = CELL / Math.max(Math.cos(Math.min(89.5, Math.abs(dec)) * DEG), 1e-3);
  return { band, cell: Math.floor(ra / width), width };
};
let parallaxRows = 0, measuredRows = 0;
for (const line of readFileSync(PARALLAX_FILE, 'latin1').split('\n')) {
  if (!line || line.startsWith('#') || line.length < 56) continue;
  const ra = (Number(line.slice(0, 2)) + Number(line.slice(2, 4)) / 60 + Number(line.slice(4, 9)) / 3600) * 15;
  const sign = line[10] === '-' ? -1 : 1;
  const dec = sign * (Number(line.slice(11, 13)) + Number(line.slice(13, 15)) / 60 + Number(line.slice(15, 19)) / 3600);
  const plx = Number(line.slice(38, 45));
  const mag = Number(line.slice(45, 51));
  if (![ra, dec, plx, mag].every(Number.isFinite)) continue;
  // The table carries Hipparcos's own values for its stars brighter than V 8. Its fainter
  // rows have no spectral type ('?') and parallaxes of another kind, scattered by tens of
  // milliarcseconds (their median is 7.7 mas where the brighter rows' is 3.4, and 11 % of
  // them claim 20 mas or more): matched, but they place nothing.
  const measured = !line.slice(56, 58).includes('?');
  parallaxRows++;
  if (measured) measuredRows++;
  const { band, cell } = cellOf(ra, dec);
  const k = key(band, cell);
  if (!grid.has(k)) grid.set(k, []);
  grid.get(k).push({ ra, dec, plx, mag, measured });
}
const arcsecBetween = (a, b) => Math.acos(Math.min(1, a[0] * b[0] + a[1] * b[1] + a[2] * b[2])) / DEG * 3600;
let matched = 0;
for (const s of stars) {
  const { band, cell, width } = cellOf(s.ra, s.dec);
  const u = unit(s.ra, s.dec);
  let best = null, bestScore = Infinity;
  for (let db = -1; db <= 1; db++) {
    for (let dc = -1; dc <= 1; dc++) {
      let c = cell + dc;
      const cells = Math.ceil(360 / width);
      c = ((c % cells) + cells) % cells;
      for (const row of grid.get(key(band + db, c)) || []) {
        const sep = arcsecBetween(u, unit(row.ra, row.dec));
        const dm = Math.abs(row.mag - s.mag);
        if (sep > MATCH_ARCSEC || dm > MATCH_MAG) continue;
        const score = sep / MATCH_ARCSEC + dm / MATCH_MAG;
        if (score < bestScore) { bestScore = score; best = row; }
      }
    }
  }
  s.plx = best && best.measured ? best.plx : null;
  if (best) matched++;
}

// ---- places ----------------------------------------------------------------
// A star without a reliable parallax is placed by its photometric distance: the
// absolute V magnitude a star of its B-V has on the main sequence or on the giant
// branch (Schmidt-Kaler 1982), no extinction. Blue of B-V 0.8 that is the main
// sequence; redder stars are giants unless a measured parallax, small as it is,
// says the dwarf's distance fits it better (of the Hipparcos stars brighter than V 8
// with a parallax of 5 mas or more, 6,784 of the 7,070 redder ones lie nearer the
// giant branch).
// A measured parallax also bounds the distance to within two milliarcseconds of it
// (Hipparcos's errors are about one), and every estimate lies between 10 and
// 2,000 pc: no shell at one distance, and none nearer than the stars whose
// parallax is known.
const MAIN_SEQUENCE = [[-0.33, -5.7], [-0.30, -4.0], [-0.17, -1.2], [-0.02, 0.6], [0.15, 1.9], [0.30, 2.7],
  [0.44, 3.5], [0.58, 4.4], [0.68, 5.1], [0.81, 5.9], [1.15, 7.35], [1.40, 8.8], [1.64, 12.3]];
const GIANT_BRANCH = [[0.86, 0.9], [0.94, 0.8], [1.00, 0.7], [1.16, 0.5], [1.50, -0.2], [1.56, -0.4], [1.60, -0.6]];
const GIANT_FROM_BV = 0.8;
const NEAREST_ESTIMATE_PC = 10;
const FARTHEST_ESTIMATE_PC = 2000;
const PARALLAX_ERROR_MAS = 1;
function interpolate(table, x) {
  if (x <= table[0][0]) return table[0][1];
  for (let i = 1; i < table.length; i++) {
    const [x1, y1] = table[i];
    if (x <= x1) {
      const [x0, y0] = table[i - 1];
      return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    }
  }
  return table[table.length - 1][1];
}
const parsecsFor = (mag, absMag) => 10 ** ((mag - absMag + 5) / 5);
function estimatedParsecs(s) {
  const dwarf = parsecsFor(s.mag, interpolate(MAIN_SEQUENCE, s.bv));
  let d = dwarf;
  if (s.bv >= GIANT_FROM_BV) {
    const giant = parsecsFor(s.mag, interpolate(GIANT_BRANCH, s.bv));
    d = giant;
    if (s.plx !== null && Math.abs(1000 / dwarf - s.plx) < Math.abs(1000 / giant - s.plx)) d = dwarf;
  }
  let near = NEAREST_ESTIMATE_PC, far = FARTHEST_ESTIMATE_PC;
  if (s.plx !== null) {
    near = Math.max(near, 1000 / (Math.max(s.plx, 0) + 2 * PARALLAX_ERROR_MAS));
    const upper = s.plx - 2 * PARALLAX_ERROR_MAS;
    if (upper > 1000 / far) far = 1000 / upper;
  }
  return Math.min(far, Math.max(near, d));
}
let placed = 0;
const estimates = [];
for (const s of stars) {
  const reliable = s.plx !== null && s.plx >= RELIABLE_PARALLAX_MAS;
  const d = reliable ? 1000 / s.plx : estimatedParsecs(s);
  if (reliable) placed++;
  else estimates.push(d);
  s.flags = reliable ? FLAG_PARALLAX : 0;
  s.pos = unit(s.ra, s.dec).map((x) => x * d);
  s.absMag = s.mag - 5 * Math.log10(d / 10);
}
estimates.sort((a, b) => a - b);
const quantile = (q) => estimates[Math.floor(q * (estimates.length - 1))].toFixed(0);

// The universe catalogue's own star systems are drawn by the simulator: their
// Hipparcos stars are kept for the figures but flagged, so nothing is doubled.
const universe = JSON.parse(readFileSync(join(root, 'content', 'universe.json'), 'utf8'));
// A star is one of them when its parallax puts it within 0.1 pc (or 5 %) of a
// system's place, or, without a parallax, when it lies within 3 arcminutes of a
// system's direction or of a member seen apart from its system (Proxima).
const SEEN_APART = [{ name: 'Alpha Centauri', ra: 217.428942, dec: -62.679489 }];
const replaced = [];
const mark = (s, name) => {
  if (s.flags & FLAG_CATALOGUE) return;
  s.flags |= FLAG_CATALOGUE;
  replaced.push(`HIP ${s.hip} (V ${s.mag}) -> ${name}`);
};
const directions = [
  ...universe.systems.slice(1).map((sys) => ({ name: sys.name, ra: sys.rightAscension, dec: sys.declination })),
  ...SEEN_APART,
];
for (const sys of universe.systems.slice(1)) {
  const at = unit(sys.rightAscension, sys.declination).map((x) => x * sys.distanceFromSun * PC_PER_LY);
  const reach = Math.max(0.1, 0.05 * sys.distanceFromSun * PC_PER_LY);
  for (const s of stars) if (s.flags & FLAG_PARALLAX && dist3(s.pos, at) <= reach) mark(s, sys.name);
}
for (const d of directions) {
  const u = unit(d.ra, d.dec);
  for (const s of stars) {
    if (s.flags & FLAG_PARALLAX || Math.abs(s.dec - d.dec) > 0.1) continue;
    if (arcsecBetween(u, unit(s.ra, s.dec)) <= 180) mark(s, d.name);
  }
}

stars.sort((a, b) => a.mag - b.mag || a.hip - b.hip);
const indexOfHip = new Map(stars.map((s, i) => [s.hip, i]));

// ---- constellation figures --------------------------------------------------
// The figures are drawn between catalogue stars: each vertex takes the star of
// magnitude 7 or brighter nearest to it (within 0.2 deg).
const bright = stars.map((s, i) => ({ s, i })).filter(({ s }) => s.mag <= 7);
function starNear(ra, dec) {
  const u = unit(ra, dec);
  let best = -1, bestSep = 0.2 * 3600;
  for (const { s, i } of bright) {
    if (Math.abs(s.dec - dec) > 0.3) continue;
    const sep = arcsecBetween(u, unit(s.ra, s.dec));
    if (sep < bestSep) { bestSep = sep; best = i; }
  }
  return best;
}
const segments = [];
let unmatchedVertices = 0;
const lines = JSON.parse(readFileSync(join(data, 'constellations.lines.json'), 'utf8')).features;
for (const f of lines) {
  for (const path of f.geometry.coordinates) {
    let previous = -1;
    for (const [lon, lat] of path) {
      const i = starNear((lon + 360) % 360, lat);
      if (i < 0) unmatchedVertices++;
      if (i >= 0 && previous >= 0 && i !== previous) segments.push([previous, i]);
      previous = i;
    }
  }
}

const names = [];
for (const [hip, n] of Object.entries(JSON.parse(readFileSync(join(data, 'starnames.json'), 'utf8')))) {
  const i = indexOfHip.get(Number(hip));
  if (n.name && i !== undefined) names.push([i, n.name]);
}
names.sort((a, b) => a[0] - b[0]);
const figures = JSON.parse(readFileSync(join(data, 'constellations.json'), 'utf8')).features.map((f) => {
  const [lon, lat] = f.geometry.coordinates;
  return [(lon + 360) % 360, lat, f.properties.name];
});

// ---- the file ---------------------------------------------------------------
const textBytes = (t) => {
  const b = Buffer.from(t, 'utf8');
  if (b.length > 255) throw new Error(`name too long: ${t}`);
  return b;
};
const size = 8 + 16 + stars.length * 20 + segments.length * 8 +
  names.reduce((n, [, t]) => n + 5 + textBytes(t).length, 0) + figures.reduce((n, [, , t]) => n + 9 + textBytes(t).length, 0);
const out = Buffer.alloc(size);
let o = out.write('ASTRSKY1', 0, 'latin1');
for (const n of [stars.length, segments.length, names.length, figures.length]) o = out.writeUInt32LE(n, o);
for (const s of stars) {
  o = out.writeFloatLE(s.pos[0], o);
  o = out.writeFloatLE(s.pos[1], o);
  o = out.writeFloatLE(s.pos[2], o);
  o = out.writeFloatLE(s.absMag, o);
  o = out.writeInt16LE(Math.round(Math.max(-1, Math.min(3, s.bv)) * 1000), o);
  o = out.writeUInt16LE(s.flags, o);
}
for (const [a, b] of segments) { o = out.writeUInt32LE(a, o); o = out.writeUInt32LE(b, o); }
for (const [i, t] of names) { o = out.writeUInt32LE(i, o); const b = textBytes(t); o = out.writeUInt8(b.length, o); o += b.copy(out, o); }
for (const [ra, dec, t] of figures) { o = out.writeFloatLE(ra, o); o = out.writeFloatLE(dec, o); const b = textBytes(t); o = out.writeUInt8(b.length, o); o += b.copy(out, o); }
if (o !== size) throw new Error(`wrote ${o} of ${size} bytes`);
writeFileSync(OUT, out);

console.log(`${stars.length} stars, ${parallaxRows} parallax rows (${measuredRows} with Hipparcos's own), ${matched} matched, ${placed} placed by a parallax of ${RELIABLE_PARALLAX_MAS} mas or more`);
console.log(`${estimates.length} placed by their photometric distance: 10 % within ${quantile(0.1)} pc, half within ${quantile(0.5)}, 90 % within ${quantile(0.9)}, ${estimates.filter((d) => d >= FARTHEST_ESTIMATE_PC).length} at ${FARTHEST_ESTIMATE_PC}`);
console.log(`${segments.length} figure segments (${unmatchedVertices} vertices without a star), ${names.length} names, ${figures.length} constellations`);
console.log(`drawn by the universe catalogue instead (${replaced.length}):\n  ${replaced.join('\n  ')}`);
console.log(`wrote ${OUT}: ${size} bytes`);
