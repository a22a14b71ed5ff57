// Builds content/universe.json, the catalogue of star systems, stars, planets
// and moons that the scene builder turns into the scene hierarchy.
//
// Usage: node tools/catalogue/build_catalogue.mjs
//
// The tables below hold the source figures in the frames their sources use
// (ecliptic elements, orbits referred to a planet's equator, visual-binary
// orbits on the sky). This script turns them into the values the scene enters:
// orbits referred to the J2000 equator, pre-compensated for the way bodies
// fold their parent's tilt and node into their own elements at load. Every
// figure's source is listed in docs/DATA_SOURCES.md; the file format is
// described in docs/CONTENT.md.

import { writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { dirname, join } from 'node:path';
import {
  DEG, AU, OBLIQUITY_J2000, ECLIPTIC_TO_EQUATORIAL, equatorFrame, skyFrame, skyToEquatorial, toEquatorial, unitFromRaDec, toScene, dot, cross,
  norm360, orbitMatrix, matVec, matMul, column, keplerE, DAYS_PER_JULIAN_YEAR, daysSinceEpochFromJD,
  LIGHT_YEAR, anglesFromOrbitMatrix, scale, sub, length, unit,
} from './orbit_math.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const OUT = join(here, '..', '..', 'content', 'universe.json');

const IDENTITY = [[1, 0, 0], [0, 1, 0], [0, 0, 1]];
const EARTH_MASS = 5.9722e24;
const EARTH_RADIUS = 6.3710e6;
const JUPITER_MASS = 1.89819e27;
const JUPITER_RADIUS = 6.9911e7;
const KM = 1000;

// ---------------------------------------------------------------------------
// Orbits of the planets and Pluto: ecliptic and equinox J2000, a in AU, angles
// in degrees, M2000 the mean anomaly at 2000-01-01 00:00 UTC, P the period in
// days. Fixed elements fitted to the reference ephemeris over 2000-2050 by
// tools/catalogue/fit_elements.mjs (starting from JPL's mean elements), so the
// constant-period propagation stays on the real planets over that window.
const PLANET_ORBITS_ECLIPTIC = {
  Mercury: { a: 0.387097467, e: 0.20564299, i: 7.003076, node: 48.296954, argPeri: 29.197322, M2000: 172.716879, P: 87.969264663 },
  Venus: { a: 0.723332728, e: 0.00675942, i: 3.39466, node: 76.614031, argPeri: 54.898387, M2000: 49.668127, P: 224.700792867 },
  Earth: { a: 0.99974715, e: 0.01854404, i: 0.006652, node: 250.128242, argPeri: 212.542229, M2000: 357.298068, P: 365.256353624 },
  Mars: { a: 1.52369437, e: 0.09344196, i: 1.847795, node: 49.512153, argPeri: 286.630707, M2000: 19.051062, P: 686.981058516 },
  Jupiter: { a: 5.202581963, e: 0.04823573, i: 1.30312, node: 100.508792, argPeri: 274.306772, M2000: 19.558291, P: 4333.091846902 },
  Saturn: { a: 9.538913752, e: 0.05387147, i: 2.48748, node: 113.548924, argPeri: 339.074609, M2000: 317.402871, P: 10756.410000494 },
  Uranus: { a: 19.191343582, e: 0.04733805, i: 0.772811, node: 73.825182, argPeri: 96.919731, M2000: 142.513096, P: 30692.772449948 },
  Neptune: { a: 30.102146385, e: 0.00948388, i: 1.769415, node: 131.868771, argPeri: 267.951574, M2000: 265.178324, P: 60318.445310823 },
  Pluto: { a: 39.539934527, e: 0.24970546, i: 17.140543, node: 110.302869, argPeri: 113.983406, M2000: 14.696304, P: 90797.485268966 },
};

// Osculating heliocentric elements of the other dwarf planets (ecliptic J2000,
// a in AU) at their epochs, with the period in days. Ceres's are the JPL Small-Body
// Database's at JD 2459800.5 (2022-08-09) as Debian's kstars-data ships them
// (asteroids.dat): the mean anomaly once entered for 2020 (77.37°) put it 86° from
// where it was; the others' at JD 2459000.5 (2020-05-31).
const DWARF_ORBITS_ECLIPTIC = {
  Ceres: { a: 2.766619044655007, e: 0.07863575691875528, i: 10.58679512153367, node: 80.2664361119415, argPeri: 73.53162522557164,
    M: 334.3271698971151, P: 4.60184774356845 * 365.25, epochJD: 2459800.5 },
  Haumea: { a: 43.116, e: 0.19642, i: 28.2137, node: 122.167, argPeri: 239.041, M: 218.205, P: 103410, epochJD: 2459000.5 },
  Makemake: { a: 45.43, e: 0.16126, i: 28.9835, node: 79.62, argPeri: 294.834, M: 165.514, P: 111845, epochJD: 2459000.5 },
  Eris: { a: 67.864, e: 0.43607, i: 44.04, node: 35.951, argPeri: 151.639, M: 205.989, P: 204199, epochJD: 2459000.5 },
};

// The Moon: its node turns 19° a year and its perigee 40°, both about the
// ecliptic pole, so no fixed ellipse follows it for long. It keeps elements
// referred to the J2000 ecliptic (the element plane tilted by the obliquity),
// turning at steady rates (degrees per Julian year), with the anomalistic month
// as its period. Fitted to the reference over 2025-2028 by fit_moon.mjs from the
// mean elements at J2000; a in metres.
const MOON_ORBIT_ECLIPTIC = {
  a: 384399e3, e: 0.05449176, i: 5.15387395, node: 124.786899, argPeri: 316.562412, M2000: 131.048455,
  P: 27.5550929428, nodeRate: -19.3524844, argPeriRate: 60.0984214,
};

// Galilean moons: referred to Jupiter's equator (frame of JUPITER_POLE: x along
// the ascending node of Jupiter's equator on the J2000 equator), a in km.
// Fitted to the reference over 2025-2028 by fit_elements.mjs.
const GALILEAN_ORBITS = {
  Io: { a: 421759.9, e: 0.00003576, i: 0.013469, node: 50.403449, argPeri: 264.599935, M2000: 323.400247, P: 1.769137795 },
  Europa: { a: 671021.5, e: 0.00015124, i: 0.437432, node: 222.918471, argPeri: 113.232974, M2000: 187.144123, P: 3.551178909 },
  Ganymede: { a: 1070424.8, e: 0.00207055, i: 0.132124, node: 5.759191, argPeri: 336.665895, M2000: 214.068472, P: 7.154550761 },
  Callisto: { a: 1882791.6, e: 0.00723952, i: 0.269585, node: 165.495452, argPeri: 207.046676, M2000: 57.363634, P: 16.688994481 },
};

// Mean orbital elements of other moons (JPL planetary satellite mean elements,
// epoch 2000-01-01 12:00 TDB): a in km, angles in degrees, P in days. `ref` is
// the plane they are referred to: 'equator' = the planet's equator (Laplace
// plane of the inner moons), 'laplace' = a Laplace plane of its own, whose pole
// `pole` gives, 'ecliptic' = the J2000 ecliptic (distant irregular moons). Node
// and periapsis are measured from the node of that plane on the J2000 equator
// (for 'equator' and 'laplace') or from the equinox (for 'ecliptic').
// Where no phase is known, M is 0 and `phase: false` says so.
const MOON_ORBITS = {
  Phobos: { ref: 'equator', a: 9376, e: 0.0151, i: 1.075, node: 207.784, argPeri: 150.057, M: 91.059, P: 0.31891023 },
  Deimos: { ref: 'equator', a: 23458, e: 0.0002, i: 1.788, node: 24.525, argPeri: 260.729, M: 325.329, P: 1.2624407 },
  Amalthea: { ref: 'equator', a: 181366, e: 0.0032, i: 0.38, node: 108.946, argPeri: 155.873, M: 185.194, P: 0.49817943 },
  Himalia: { ref: 'ecliptic', a: 11461000, e: 0.1623, i: 27.496, node: 0, argPeri: 0, M: 0, P: 250.5662, phase: false },
  Dysnomia: { ref: 'ecliptic', a: 37273, e: 0.0062, i: 61.59, node: 139.6, argPeri: 0, M: 0, P: 15.785899, phase: false },
  Mimas: { ref: 'equator', a: 185539, e: 0.0196, i: 1.574, node: 173.027, argPeri: 332.499, M: 14.848, P: 0.9424218 },
  Enceladus: { ref: 'equator', a: 238042, e: 0.0047, i: 0.003, node: 342.507, argPeri: 0.076, M: 199.686, P: 1.370218 },
  Tethys: { ref: 'equator', a: 294672, e: 0.0001, i: 1.091, node: 259.842, argPeri: 45.202, M: 243.367, P: 1.887802 },
  Dione: { ref: 'equator', a: 377415, e: 0.0022, i: 0.028, node: 290.415, argPeri: 284.315, M: 322.232, P: 2.736915 },
  Rhea: { ref: 'equator', a: 527068, e: 0.0002, i: 0.333, node: 351.042, argPeri: 241.619, M: 179.781, P: 4.518212 },
  Titan: { ref: 'equator', a: 1221865, e: 0.0288, i: 0.306, node: 28.06, argPeri: 180.532, M: 163.31, P: 15.945421 },
  Hyperion: { ref: 'equator', a: 1500933, e: 0.0232, i: 0.615, node: 263.847, argPeri: 303.178, M: 86.342, P: 21.276609 },
  // Iapetus's elements are on its Laplace plane (JPL's pole of that plane), 15 deg from Saturn's equator.
  Iapetus: { ref: 'laplace', pole: [284.715, 78.749], a: 3560854, e: 0.0293, i: 8.298, node: 81.105, argPeri: 271.606, M: 201.789, P: 79.330183 },
  Phoebe: { ref: 'ecliptic', a: 12947918, e: 0.1634, i: 175.243, node: 241.086, argPeri: 342.5, M: 53.038, P: 548.02 },
  Puck: { ref: 'equator', a: 86004, e: 0.0001, i: 0.319, node: 0, argPeri: 0, M: 0, P: 0.76183287, phase: false },
  Miranda: { ref: 'equator', a: 129858, e: 0.0013, i: 4.338, node: 326.438, argPeri: 68.312, M: 311.33, P: 1.41347925 },
  Ariel: { ref: 'equator', a: 190930, e: 0.0012, i: 0.041, node: 22.394, argPeri: 115.349, M: 39.481, P: 2.52037935 },
  Umbriel: { ref: 'equator', a: 265982, e: 0.0039, i: 0.128, node: 33.485, argPeri: 84.709, M: 12.469, P: 4.1441772 },
  Titania: { ref: 'equator', a: 436282, e: 0.0011, i: 0.079, node: 99.771, argPeri: 284.4, M: 24.614, P: 8.7058717 },
  Oberon: { ref: 'equator', a: 583449, e: 0.0014, i: 0.068, node: 279.771, argPeri: 104.4, M: 283.088, P: 13.4632389 },
  Proteus: { ref: 'equator', a: 117647, e: 0.0005, i: 0.524, node: 0, argPeri: 0, M: 0, P: 1.12231477, phase: false },
  Triton: { ref: 'equator', a: 354759, e: 0.0, i: 156.865, node: 177.608, argPeri: 66.142, M: 352.257, P: 5.87685437 },
  Nereid: { ref: 'ecliptic', a: 5513818, e: 0.7507, i: 7.09, node: 335.57, argPeri: 281.117, M: 359.341, P: 360.13619 },
  Charon: { ref: 'equator', a: 19591, e: 0.0002, i: 0.08, node: 0, argPeri: 0, M: 0, P: 6.3872273, phase: false },
  Nix: { ref: 'equator', a: 48694, e: 0.002, i: 0.133, node: 0, argPeri: 0, M: 0, P: 24.85463, phase: false },
  Hydra: { ref: 'equator', a: 64738, e: 0.0059, i: 0.242, node: 0, argPeri: 0, M: 0, P: 38.20177, phase: false },
};

// Poles of rotation (right ascension and declination, degrees, J2000) of the
// pole about which the body turns counterclockwise (its angular momentum). For
// Venus and Uranus this is the opposite of the IAU north pole (which for planets
// lies on the north side of the invariable plane); for Pluto and Ceres the IAU
// already gives the positive pole. Pluto's and Venus's axes end up more than
// 90 degrees from their orbit normals. Bodies not listed keep their axis on their orbit normal
// (the tidally locked moons do, to within a few degrees).
const POLES = {
  Mercury: [281.0103, 61.4155],
  Venus: [92.76, -67.16],
  Earth: [0, 90],
  Mars: [317.68143, 52.8865],
  Jupiter: [268.056595, 64.495303],
  Saturn: [40.589, 83.537],
  Uranus: [77.311, 15.175],
  Neptune: [299.36, 43.46],
  Pluto: [132.993, -6.163],
  Ceres: [291.418, 66.764],
  Moon: [269.9949, 66.5392],
  // No IAU rotation elements exist for these two. Haumea's equator, its ring and Hi'iaka's
  // orbit lie in one plane (Ortiz et al. 2017): the pole of Hi'iaka's orbit (Ragozzine &
  // Brown 2009: i 126.356°, node 206.766°, J2000 ecliptic). Eris turns once in Dysnomia's
  // month (Szakáts et al. 2023): the pole of Dysnomia's orbit below (i 61.59°, node 139.6°).
  Haumea: [112.048, -14.943],
  Eris: [36.725, 44.665],
};

// IAU rotation elements (Archinal et al. 2018, the WGCCRE 2015 values; Mars the
// 2009 values): the north pole's right ascension and declination at J2000 with
// their rates in degrees per Julian century, and the prime meridian W in degrees
// with its rate in degrees per day, all counted from J2000.0 (JD 2451545.0).
// `terms` are the periodic corrections: each has an argument a0 + a1 d (degrees,
// d in days) and adds ra·sin, dec·cos and w·sin of it. The north pole is the IAU's
// (north of the invariable plane for planets), so Venus, Uranus and Pluto turn
// with W decreasing or about a pole south of their orbit.
const NEPTUNE_N = [357.85, 52.316 / 36525];
const MOON_E = [
  [125.045, -0.0529921], [250.089, -0.1059842], [260.008, 13.0120009], [176.625, 13.3407154],
  [357.529, 0.9856003], [311.589, 26.4057084], [134.963, 13.0649930], [276.617, 0.3287146],
  [34.226, 1.7484877], [15.134, -0.1589763], [119.743, 0.0036096], [239.961, 0.1643573], [25.053, 12.9590088],
];
// Moon: amplitudes of sin E_n in α, cos E_n in δ and sin E_n in W, n = 1..13.
const MOON_TERMS = [
  [-3.8787, 1.5419, 3.5610], [-0.1204, 0.0239, 0.1208], [0.0700, -0.0278, -0.0642], [-0.0172, 0.0068, 0.0158],
  [0, 0, 0.0252], [0.0072, -0.0029, -0.0066], [0, 0.0009, -0.0047], [0, 0, -0.0046], [0, 0, 0.0028],
  [-0.0052, 0.0008, 0.0052], [0, 0, 0.0040], [0, 0, 0.0019], [0.0043, -0.0009, -0.0044],
];
const term = (argument, ra, dec, w) => ({ argument, rightAscension: ra, declination: dec, primeMeridian: w });
// Jupiter's satellite arguments J3..J8 (degrees at J2000, rates per Julian century
// turned into per day). They carry Europa's pole a degree round its mean, and the
// others' by a few tenths: left out, the poles stray from the orbit normals by
// up to 0.5 degrees (Europa) where with them they stay within 0.02.
const J = Object.fromEntries(Object.entries({
  J3: [283.90, 4850.7], J4: [355.80, 1191.3], J5: [119.90, 262.1], J6: [229.80, 64.3], J7: [352.25, 2382.6], J8: [113.35, 6070.0],
}).map(([k, [a0, perCentury]]) => [k, [a0, perCentury / 36525]]));
const ROTATION = {
  Sun: { ra: [286.13, 0], dec: [63.87, 0], w: [84.176, 14.1844] },
  Mercury: { ra: [281.0103, -0.0328], dec: [61.4155, -0.0049], w: [329.5988, 6.1385108] },
  Venus: { ra: [272.76, 0], dec: [67.16, 0], w: [160.20, -1.4813688] },
  Earth: { ra: [0, -0.641], dec: [90, -0.557], w: [190.147, 360.9856235] },
  Moon: { ra: [269.9949, 0.0031], dec: [66.5392, 0.0130], w: [38.3213, 13.17635815],
    terms: MOON_E.map((e, n) => term(e, ...MOON_TERMS[n])).filter((t) => t.rightAscension || t.declination || t.primeMeridian) },
  Mars: { ra: [317.68143, -0.1061], dec: [52.8865, -0.0609], w: [176.630, 350.89198226] },
  Jupiter: { ra: [268.056595, -0.006499], dec: [64.495303, 0.002413], w: [284.95, 870.536] },
  Saturn: { ra: [40.589, -0.036], dec: [83.537, -0.004], w: [38.90, 810.7939024] },
  Uranus: { ra: [257.311, 0], dec: [-15.175, 0], w: [203.81, -501.1600928] },
  Neptune: { ra: [299.36, 0], dec: [43.46, 0], w: [249.978, 541.1397757], terms: [term(NEPTUNE_N, 0.70, -0.51, -0.48)] },
  Pluto: { ra: [132.993, 0], dec: [-6.163, 0], w: [302.695, 56.3625225] },
  Charon: { ra: [132.993, 0], dec: [-6.163, 0], w: [122.695, 56.3625225] },
  Ceres: { ra: [291.418, 0], dec: [66.764, 0], w: [170.650, 952.1532635] },
  // The poles above, turning once in 3.915341 h (Haumea, Lockwood et al. 2014) and in
  // Dysnomia's 15.785899 d (Eris, Holler et al. 2021); no prime meridian is published, so
  // W0 is 0 (Haumea's long axis on it).
  Haumea: { ra: [112.048, 0], dec: [-14.943, 0], w: [0, 2206.7043458] },
  Eris: { ra: [36.725, 0], dec: [44.665, 0], w: [0, 22.8051630] },
  Io: { ra: [268.05, -0.009], dec: [64.50, 0.003], w: [200.39, 203.4889538],
    terms: [term(J.J3, 0.094, 0.040, -0.085), term(J.J4, 0.024, 0.011, -0.022)] },
  Europa: { ra: [268.08, -0.009], dec: [64.51, 0.003], w: [36.022, 101.3747235],
    terms: [term(J.J4, 1.086, 0.468, -0.980), term(J.J5, 0.060, 0.026, -0.054), term(J.J6, 0.015, 0.007, -0.014), term(J.J7, 0.009, 0.002, -0.008)] },
  Ganymede: { ra: [268.20, -0.009], dec: [64.57, 0.003], w: [44.064, 50.3176081],
    terms: [term(J.J4, -0.037, -0.016, 0.033), term(J.J5, 0.431, 0.186, -0.389), term(J.J6, 0.091, 0.039, -0.082)] },
  Callisto: { ra: [268.72, -0.009], dec: [64.83, 0.003], w: [259.51, 21.5710715],
    terms: [term(J.J5, -0.068, -0.029, 0.061), term(J.J6, 0.590, 0.254, -0.533), term(J.J8, 0.010, -0.004, -0.009)] },
  Titan: { ra: [39.4827, 0], dec: [83.4279, 0], w: [186.5855, 22.5769768] },
};
function rotationRecord(name) {
  const r = ROTATION[name];
  if (!r) return null;
  return {
    poleRightAscension: r.ra, poleDeclination: r.dec, primeMeridian: r.w,
    ...(r.terms ? { terms: r.terms } : {}),
  };
}

// Frames the moons' 'equator' orbits are referred to (prograde pole of the planet).
const JUPITER_POLE = POLES.Jupiter;

// ---------------------------------------------------------------------------
// Physical data. mass kg, radius m, geometric albedo, surface (or 1-bar /
// effective) temperature K, surface pressure atm (-1: no solid surface),
// sidereal rotation period in days about the pole above ('sync': equal to the
// orbital period, tidally locked).
const P = (o) => o;
const SOLAR_SYSTEM_BODIES = [
  P({ name: 'Mercury', mass: 3.3011e23, radius: 2439.7 * KM, albedo: 0.142, temp: 440, pressure: 0, rotation: 58.6462,
    wiki: 'Mercury_(planet)', nasa: 'mercury/',
    look: { surface: 'rocky', colors: ['#8c8680', '#b5aea5', '#5e5a55'] }, moons: [] }),
  P({ name: 'Venus', mass: 4.8675e24, radius: 6051.8 * KM, albedo: 0.689, temp: 737, pressure: 90.8, rotation: 243.0226,
    wiki: 'Venus', nasa: 'venus/',
    look: { surface: 'rocky', colors: ['#c9a66b', '#e3c58d', '#a5814a'], atmosphere: { color: '#f2d9a0', height: 0.03 }, clouds: { color: '#efe2bc', opacity: 0.95 } },
    moons: [] }),
  P({ name: 'Earth', mass: 5.9722e24, radius: 6371.0 * KM, albedo: 0.434, temp: 288, pressure: 1, rotation: 0.99726968,
    wiki: 'Earth', nasa: 'earth/',
    look: { surface: 'rocky', colors: ['#1d4f8c', '#3f7a3a', '#c9b78a', '#f4f6f8'], atmosphere: { color: '#7fb2ff', height: 0.03 }, clouds: { color: '#ffffff', opacity: 0.7 } },
    moons: [
      { name: 'Moon', mass: 7.342e22, radius: 1737.4 * KM, albedo: 0.12, temp: 250, pressure: 0, rotation: 'sync', wiki: 'Moon', nasa: 'moon/',
        look: { surface: 'rocky', colors: ['#8a8a88', '#b4b3ae', '#5d5d5b'] } },
    ] }),
  P({ name: 'Mars', mass: 6.4171e23, radius: 3389.5 * KM, albedo: 0.17, temp: 210, pressure: 0.0063, rotation: 1.02595676,
    wiki: 'Mars', nasa: 'mars/',
    look: { surface: 'rocky', colors: ['#b5562f', '#d9874f', '#7a3a22', '#f2ece4'], atmosphere: { color: '#e0a47a', height: 0.02 } },
    moons: [
      { name: 'Phobos', mass: 1.0659e16, radius: 11.08 * KM, albedo: 0.071, temp: 233, pressure: 0, rotation: 'sync', irregular: true,
        wiki: 'Phobos_(moon)', nasa: 'mars/moons/phobos/', look: { surface: 'rocky', colors: ['#6e655c', '#8a8076'] } },
      { name: 'Deimos', mass: 1.4762e15, radius: 6.2 * KM, albedo: 0.068, temp: 233, pressure: 0, rotation: 'sync', irregular: true,
        wiki: 'Deimos_(moon)', nasa: 'mars/moons/deimos/', look: { surface: 'rocky', colors: ['#7d7266', '#998d80'] } },
    ] }),
  P({ name: 'Jupiter', mass: 1.89819e27, radius: 69911 * KM, albedo: 0.538, temp: 165, pressure: -1, rotation: 0.41354, hasRings: true,
    wiki: 'Jupiter', nasa: 'jupiter/',
    look: { surface: 'gasGiant', colors: ['#d8c3a5', '#b07f56', '#efe6d8', '#c26a48'], atmosphere: { color: '#e8d6b8', height: 0.01 },
      rings: { inner: 122500 * KM, outer: 129000 * KM, color: '#8c7a66', opacity: 0.004 } },
    moons: [
      { name: 'Amalthea', mass: 2.08e18, radius: 83.5 * KM, albedo: 0.09, temp: 120, pressure: 0, rotation: 'sync', irregular: true,
        wiki: 'Amalthea_(moon)', nasa: 'jupiter/moons/amalthea/', look: { surface: 'rocky', colors: ['#8b4a32', '#a8674a'] } },
      { name: 'Io', mass: 8.931938e22, radius: 1821.6 * KM, albedo: 0.63, temp: 110, pressure: 0, rotation: 'sync',
        wiki: 'Io_(moon)', nasa: 'jupiter/moons/io/', look: { surface: 'volcanic', colors: ['#e8d45a', '#c98a2e', '#f4efc8', '#4a3a2a'] } },
      { name: 'Europa', mass: 4.799844e22, radius: 1560.8 * KM, albedo: 0.67, temp: 102, pressure: 0, rotation: 'sync',
        wiki: 'Europa_(moon)', nasa: 'jupiter/moons/europa/', look: { surface: 'icy', colors: ['#e9e2d4', '#b98e6a', '#d6cbb8'] } },
      { name: 'Ganymede', mass: 1.4819e23, radius: 2634.1 * KM, albedo: 0.43, temp: 110, pressure: 0, rotation: 'sync',
        wiki: 'Ganymede_(moon)', nasa: 'jupiter/moons/ganymede/', look: { surface: 'icy', colors: ['#8f8577', '#c3bbad', '#5f574d'] } },
      { name: 'Callisto', mass: 1.075938e23, radius: 2410.3 * KM, albedo: 0.22, temp: 134, pressure: 0, rotation: 'sync',
        wiki: 'Callisto_(moon)', nasa: 'jupiter/moons/callisto/', look: { surface: 'icy', colors: ['#5c5348', '#8a8073', '#d8d2c8'] } },
      { name: 'Himalia', mass: 4.2e18, radius: 69.8 * KM, albedo: 0.057, temp: 124, pressure: 0, rotation: 0.324, irregular: true,
        wiki: 'Himalia_(moon)', nasa: 'jupiter/moons/himalia/', look: { surface: 'rocky', colors: ['#5a5550', '#77716a'] } },
    ] }),
  P({ name: 'Saturn', mass: 5.6834e26, radius: 58232 * KM, albedo: 0.499, temp: 134, pressure: -1, rotation: 0.44401, hasRings: true,
    wiki: 'Saturn', nasa: 'saturn/',
    look: { surface: 'gasGiant', colors: ['#e3cf9f', '#c9ad74', '#f1e4c2'], atmosphere: { color: '#efdcae', height: 0.01 },
      rings: { inner: 74658 * KM, outer: 136775 * KM, color: '#d8c7a0', opacity: 0.8 } },
    moons: [
      { name: 'Mimas', mass: 3.7493e19, radius: 198.2 * KM, albedo: 0.962, temp: 64, pressure: 0, rotation: 'sync',
        wiki: 'Mimas_(moon)', nasa: 'saturn/moons/mimas/', look: { surface: 'icy', colors: ['#c8c6c2', '#a09e9a'] } },
      { name: 'Enceladus', mass: 1.08022e20, radius: 252.1 * KM, albedo: 1.375, temp: 75, pressure: 0, rotation: 'sync',
        wiki: 'Enceladus', nasa: 'saturn/moons/enceladus/', look: { surface: 'icy', colors: ['#f6f8fa', '#cfdce6'] } },
      { name: 'Tethys', mass: 6.17449e20, radius: 531.1 * KM, albedo: 1.229, temp: 86, pressure: 0, rotation: 'sync',
        wiki: 'Tethys_(moon)', nasa: 'saturn/moons/tethys/', look: { surface: 'icy', colors: ['#e6e4df', '#bdbab3'] } },
      { name: 'Dione', mass: 1.095452e21, radius: 561.4 * KM, albedo: 0.998, temp: 87, pressure: 0, rotation: 'sync',
        wiki: 'Dione_(moon)', nasa: 'saturn/moons/dione/', look: { surface: 'icy', colors: ['#d9d7d2', '#9f9c96'] } },
      { name: 'Rhea', mass: 2.306518e21, radius: 763.8 * KM, albedo: 0.949, temp: 76, pressure: 0, rotation: 'sync',
        wiki: 'Rhea_(moon)', nasa: 'saturn/moons/rhea/', look: { surface: 'icy', colors: ['#d2cfc8', '#97938b'] } },
      { name: 'Titan', mass: 1.3452e23, radius: 2574.73 * KM, albedo: 0.22, temp: 94, pressure: 1.45, rotation: 'sync',
        wiki: 'Titan_(moon)', nasa: 'saturn/moons/titan/',
        look: { surface: 'rocky', colors: ['#c98f3c', '#a36d2a', '#6b4a25'], atmosphere: { color: '#d9a050', height: 0.2 }, clouds: { color: '#e0a85a', opacity: 0.9 } } },
      { name: 'Hyperion', mass: 5.6199e18, radius: 135 * KM, albedo: 0.3, temp: 93, pressure: 0, rotation: 13, irregular: true,
        wiki: 'Hyperion_(moon)', nasa: 'saturn/moons/hyperion/', look: { surface: 'icy', colors: ['#a89a86', '#6d6354'] } },
      { name: 'Iapetus', mass: 1.805635e21, radius: 734.5 * KM, albedo: 0.6, temp: 110, pressure: 0, rotation: 'sync',
        wiki: 'Iapetus_(moon)', nasa: 'saturn/moons/iapetus/', look: { surface: 'icy', colors: ['#e8e4dc', '#3a2c20', '#9c8c78'] } },
      { name: 'Phoebe', mass: 8.292e18, radius: 106.5 * KM, albedo: 0.081, temp: 73, pressure: 0, rotation: 0.38681, irregular: true,
        wiki: 'Phoebe_(moon)', nasa: 'saturn/moons/phoebe/', look: { surface: 'rocky', colors: ['#4a4540', '#6a645c'] } },
    ] }),
  P({ name: 'Uranus', mass: 8.6813e25, radius: 25362 * KM, albedo: 0.488, temp: 76, pressure: -1, rotation: 0.71833, hasRings: true,
    wiki: 'Uranus', nasa: 'uranus/',
    look: { surface: 'iceGiant', colors: ['#aee3e8', '#8fcfd8', '#c9f0f2'], atmosphere: { color: '#b8eef2', height: 0.01 },
      rings: { inner: 41837 * KM, outer: 51149 * KM, color: '#5a5a5a', opacity: 0.03 } },
    moons: [
      { name: 'Puck', mass: 1.91e18, radius: 81 * KM, albedo: 0.104, temp: 64, pressure: 0, rotation: 'sync',
        wiki: 'Puck_(moon)', nasa: 'uranus/moons/puck/', look: { surface: 'rocky', colors: ['#5e5a56', '#7a7570'] } },
      { name: 'Miranda', mass: 6.4e19, radius: 235.8 * KM, albedo: 0.32, temp: 60, pressure: 0, rotation: 'sync',
        wiki: 'Miranda_(moon)', nasa: 'uranus/moons/miranda/', look: { surface: 'icy', colors: ['#bdbab5', '#8d8984'] } },
      { name: 'Ariel', mass: 1.251e21, radius: 578.9 * KM, albedo: 0.53, temp: 60, pressure: 0, rotation: 'sync',
        wiki: 'Ariel_(moon)', nasa: 'uranus/moons/ariel/', look: { surface: 'icy', colors: ['#c4c1bb', '#8e8a84'] } },
      { name: 'Umbriel', mass: 1.275e21, radius: 584.7 * KM, albedo: 0.26, temp: 75, pressure: 0, rotation: 'sync',
        wiki: 'Umbriel', nasa: 'uranus/moons/umbriel/', look: { surface: 'icy', colors: ['#6a6864', '#4a4845'] } },
      { name: 'Titania', mass: 3.4e21, radius: 788.4 * KM, albedo: 0.35, temp: 70, pressure: 0, rotation: 'sync',
        wiki: 'Titania_(moon)', nasa: 'uranus/moons/titania/', look: { surface: 'icy', colors: ['#a9a29a', '#7a736b'] } },
      { name: 'Oberon', mass: 3.076e21, radius: 761.4 * KM, albedo: 0.31, temp: 75, pressure: 0, rotation: 'sync',
        wiki: 'Oberon_(moon)', nasa: 'uranus/moons/oberon/', look: { surface: 'icy', colors: ['#9a918a', '#6b5f58'] } },
    ] }),
  P({ name: 'Neptune', mass: 1.02413e26, radius: 24622 * KM, albedo: 0.442, temp: 72, pressure: -1, rotation: 0.67125, hasRings: true,
    wiki: 'Neptune', nasa: 'neptune/',
    look: { surface: 'iceGiant', colors: ['#3f62c9', '#2f4fa8', '#7c9ae0'], atmosphere: { color: '#6f8fe8', height: 0.01 }, clouds: { color: '#e8eeff', opacity: 0.15 },
      rings: { inner: 41900 * KM, outer: 62932 * KM, color: '#6a6a70', opacity: 0.01 } },
    moons: [
      { name: 'Proteus', mass: 4.4e19, radius: 210 * KM, albedo: 0.096, temp: 51, pressure: 0, rotation: 'sync', irregular: true,
        wiki: 'Proteus_(moon)', nasa: 'neptune/moons/proteus/', look: { surface: 'rocky', colors: ['#5f5b58', '#7b7773'] } },
      { name: 'Triton', mass: 2.139e22, radius: 1353.4 * KM, albedo: 0.76, temp: 38, pressure: 1.4e-5, rotation: 'sync',
        wiki: 'Triton_(moon)', nasa: 'neptune/moons/triton/', look: { surface: 'icy', colors: ['#e3d6cc', '#c9a89a', '#f2ede8'] } },
      { name: 'Nereid', mass: 3.1e19, radius: 170 * KM, albedo: 0.155, temp: 50, pressure: 0, rotation: 0.48, irregular: true,
        wiki: 'Nereid_(moon)', nasa: 'neptune/moons/nereid/', look: { surface: 'icy', colors: ['#8d8a86', '#a8a5a0'] } },
    ] }),
  P({ name: 'Ceres', mass: 9.3835e20, radius: 469.7 * KM, albedo: 0.09, temp: 168, pressure: 0, rotation: 0.37809,
    wiki: 'Ceres_(dwarf_planet)', nasa: 'dwarf-planets/ceres/',
    look: { surface: 'rocky', colors: ['#6f6c68', '#8d8a85', '#e8e8e6'] }, moons: [] }),
  P({ name: 'Pluto', mass: 1.303e22, radius: 1188.3 * KM, albedo: 0.52, temp: 44, pressure: 1e-5, rotation: 6.3872273,
    wiki: 'Pluto', nasa: 'dwarf-planets/pluto/',
    look: { surface: 'icy', colors: ['#d9c3a5', '#8a5a3c', '#f3ece2'], atmosphere: { color: '#a9c4e8', height: 0.02 } },
    moons: [
      { name: 'Charon', mass: 1.586e21, radius: 606 * KM, albedo: 0.38, temp: 53, pressure: 0, rotation: 'sync',
        wiki: 'Charon_(moon)', nasa: 'dwarf-planets/pluto/moons/charon/', look: { surface: 'icy', colors: ['#a8a39c', '#6e5546'] } },
      { name: 'Nix', mass: 4.5e16, radius: 19 * KM, albedo: 0.56, temp: 33, pressure: 0, rotation: 1.829, irregular: true,
        wiki: 'Nix_(moon)', nasa: 'dwarf-planets/pluto/moons/nix/', look: { surface: 'icy', colors: ['#d8d4ce', '#b3aca4'] } },
      { name: 'Hydra', mass: 4.8e16, radius: 19 * KM, albedo: 0.83, temp: 23, pressure: 0, rotation: 0.4295, irregular: true,
        wiki: 'Hydra_(moon)', nasa: 'dwarf-planets/pluto/moons/hydra/', look: { surface: 'icy', colors: ['#e8e6e2', '#c4c0ba'] } },
    ] }),
  P({ name: 'Haumea', mass: 4.006e21, radius: 798 * KM, axes: [1161 * KM, 852 * KM, 513 * KM], albedo: 0.51, temp: 32, pressure: 0, rotation: 0.16313921, irregular: true, hasRings: true,
    wiki: 'Haumea', nasa: 'dwarf-planets/haumea/',
    look: { surface: 'icy', colors: ['#e6e4e0', '#b8b4ae', '#8a4a3a'], rings: { inner: 2252 * KM, outer: 2322 * KM, color: '#9a9590', opacity: 0.3 } }, moons: [] }),
  P({ name: 'Makemake', mass: 3.1e21, radius: 715 * KM, albedo: 0.81, temp: 40, pressure: 0, rotation: 0.95110833,
    wiki: 'Makemake', nasa: 'dwarf-planets/makemake/',
    look: { surface: 'icy', colors: ['#d9a98a', '#b98a6d', '#efe1d4'] }, moons: [] }),
  P({ name: 'Eris', mass: 1.6466e22, radius: 1163 * KM, albedo: 0.96, temp: 42, pressure: 0, rotation: 15.785899,
    wiki: 'Eris_(dwarf_planet)', nasa: 'dwarf-planets/eris/',
    look: { surface: 'icy', colors: ['#f2f0ec', '#d8d4cc'] },
    moons: [
      { name: 'Dysnomia', mass: 8.2e19, radius: 307.5 * KM, albedo: 0.05, temp: 30, pressure: 0, rotation: 'sync',
        wiki: 'Dysnomia_(moon)', nasa: '', look: { surface: 'icy', colors: ['#4a4744', '#65605b'] } },
    ] }),
];

// ---------------------------------------------------------------------------
// Star systems after the Solar System, nearest first (Gliese 581, TRAPPIST-1
// and Gliese 667 further out). Distance in light years, right ascension and
// declination J2000 in degrees (of the primary, or of the pair's barycentre).
// Stars: mass and radius in solar units, effective temperature K, rotation in
// days (0 where unknown: the surface does not turn).
// binary: the relative orbit of the second star about the first, as a
// visual-binary orbit on the sky (a in AU, P in years, position angle of the
// node, inclination, argument of periapsis of the second star, epoch of
// periastron as a Julian-year date).
// outer: a third star's orbit about the barycentre of the first two (same
// conventions; the pair's own reflex on that orbit is left out).
// Planets: P days, a AU, e, argument of periapsis, mass in Earth masses (minimum
// mass where only that is known), radius in Earth radii (null: estimated from
// the mass), equilibrium temperature K, inclination to the sky (null:
// unknown, the orbit is laid in its star's reference plane), mid-transit
// Julian date (transiting planets, fixes the phase), or a mean anomaly at
// 2000-01-01 (M2000, 0 where the phase is unknown).
const STAR_SYSTEMS = [
  {
    name: 'Alpha Centauri', distance: 4.344, ra: 219.9021, dec: -60.834, wiki: 'Alpha_Centauri',
    stars: [
      { name: 'Alpha Centauri A', cls: 'G2V', mass: 1.0788, radius: 1.2175, temp: 5790, rotation: 22, wiki: 'Alpha_Centauri' },
      { name: 'Alpha Centauri B', cls: 'K1V', mass: 0.9092, radius: 0.8591, temp: 5260, rotation: 36, wiki: 'Alpha_Centauri' },
      { name: 'Proxima Centauri', cls: 'M5.5Ve', mass: 0.1221, radius: 0.1542, temp: 2992, rotation: 82.6, wiki: 'Proxima_Centauri',
        planets: [
          { name: 'Proxima Centauri d', P: 5.122, a: 0.02881, e: 0.0, w: 0, mass: 0.26, radius: null, temp: 360, skyIncl: null, M2000: 0,
            wiki: 'Proxima_Centauri_d', nasa: 'exoplanet-catalog/proxima-centauri-d/' },
          { name: 'Proxima Centauri b', P: 11.1868, a: 0.04857, e: 0.02, w: 0, mass: 1.07, radius: null, temp: 234, skyIncl: null, M2000: 0,
            wiki: 'Proxima_Centauri_b', nasa: 'exoplanet-catalog/proxima-centauri-b/' },
        ] },
    ],
    binary: { a: 23.3, e: 0.5179, P: 79.91, i: 79.32, node: 204.75, w: 232.3, T: 1955.66 },
    outer: { star: 'Proxima Centauri', a: 8700, e: 0.5, P: 547000, i: 107.6, node: 126, w: 72.3, T: 283000 + 2017,
      // Where Proxima is seen (ICRS J2000, Gaia DR3 parallax 768.07 mas): the orbit is
      // turned and phased to put it there; Kervella's elements alone miss by 1.8 deg.
      placeAt: { ra: 217.428942, dec: -62.679489, distance: 4.2465 } },
  },
  {
    name: "Barnard's Star", distance: 5.963, ra: 269.4521, dec: 4.6934, wiki: "Barnard's_Star",
    stars: [{ name: "Barnard's Star", cls: 'M4.0V', mass: 0.162, radius: 0.187, temp: 3195, rotation: 145, wiki: "Barnard's_Star",
      planets: [
        { name: "Barnard's Star d", P: 2.3402, a: 0.0188, e: 0, w: 0, mass: 0.263, radius: null, temp: 460, skyIncl: null, M2000: 0, wiki: "Barnard's_Star", nasa: '' },
        { name: "Barnard's Star b", P: 3.1542, a: 0.0229, e: 0, w: 0, mass: 0.299, radius: null, temp: 400, skyIncl: null, M2000: 0,
          wiki: "Barnard's_Star_b", nasa: 'exoplanet-catalog/barnards-star-b/' },
        { name: "Barnard's Star c", P: 4.1244, a: 0.0274, e: 0, w: 0, mass: 0.335, radius: null, temp: 370, skyIncl: null, M2000: 0, wiki: "Barnard's_Star", nasa: '' },
        { name: "Barnard's Star e", P: 6.7392, a: 0.0381, e: 0, w: 0, mass: 0.193, radius: null, temp: 310, skyIncl: null, M2000: 0, wiki: "Barnard's_Star", nasa: '' },
      ] }],
  },
  {
    name: 'Wolf 359', distance: 7.856, ra: 164.1203, dec: 7.0143, wiki: 'Wolf_359',
    stars: [{ name: 'Wolf 359', cls: 'M6.0V', mass: 0.11, radius: 0.144, temp: 2749, rotation: 2.7, wiki: 'Wolf_359' }],
  },
  {
    name: 'Lalande 21185', distance: 8.307, ra: 165.8341, dec: 35.9699, wiki: 'Lalande_21185',
    stars: [{ name: 'Lalande 21185', cls: 'M2.0V', mass: 0.39, radius: 0.392, temp: 3547, rotation: 56, wiki: 'Lalande_21185',
      planets: [
        { name: 'Lalande 21185 b', P: 12.946, a: 0.0788, e: 0, w: 0, mass: 2.69, radius: null, temp: 370, skyIncl: null, M2000: 0, wiki: 'Lalande_21185', nasa: 'exoplanet-catalog/hd-95735-b/' },
      ] }],
  },
  {
    name: 'Sirius', distance: 8.601, ra: 101.2872, dec: -16.7161, wiki: 'Sirius',
    stars: [
      { name: 'Sirius A', cls: 'A1V', mass: 2.063, radius: 1.711, temp: 9940, rotation: 0, wiki: 'Sirius' },
      { name: 'Sirius B', cls: 'DA2', mass: 1.018, radius: 0.0084, temp: 25000, rotation: 0, wiki: 'Sirius' },
    ],
    binary: { a: 19.77, e: 0.59142, P: 50.1284, i: 136.336, node: 45.4, w: 149.161, T: 1994.5715 },
  },
  {
    name: 'Luyten 726-8', distance: 8.79, ra: 24.7563, dec: -17.9503, wiki: 'Luyten_726-8',
    stars: [
      { name: 'BL Ceti', cls: 'M5.5Ve', mass: 0.1225, radius: 0.14, temp: 2670, rotation: 0.2432, wiki: 'Luyten_726-8' },
      { name: 'UV Ceti', cls: 'M6.0Ve', mass: 0.1195, radius: 0.14, temp: 2650, rotation: 0.2268, wiki: 'Luyten_726-8' },
    ],
    binary: { a: 5.5, e: 0.62, P: 26.28, i: 127.3, node: 147.7, w: 286, T: 2017.9 },
  },
  {
    name: 'Ross 154', distance: 9.705, ra: 282.455, dec: -23.836, wiki: 'Ross_154',
    stars: [{ name: 'Ross 154', cls: 'M3.5Ve', mass: 0.17, radius: 0.24, temp: 3248, rotation: 2.84, wiki: 'Ross_154' }],
  },
  {
    name: 'Ross 248', distance: 10.3, ra: 355.4797, dec: 44.1774, wiki: 'Ross_248',
    stars: [{ name: 'Ross 248', cls: 'M6.0Ve', mass: 0.136, radius: 0.16, temp: 2799, rotation: 4.2, wiki: 'Ross_248' }],
  },
  {
    name: 'Epsilon Eridani', distance: 10.475, ra: 53.2327, dec: -9.4583, wiki: 'Epsilon_Eridani',
    stars: [{ name: 'Epsilon Eridani', cls: 'K2V', mass: 0.82, radius: 0.735, temp: 5084, rotation: 11.4, wiki: 'Epsilon_Eridani',
      planets: [
        { name: 'Epsilon Eridani b', P: 2671, a: 3.48, e: 0.07, w: 0, mass: 0.66 * JUPITER_MASS / EARTH_MASS, radius: JUPITER_RADIUS / EARTH_RADIUS,
          temp: 110, skyIncl: 78.81, M2000: 0, wiki: 'Epsilon_Eridani_b', nasa: 'exoplanet-catalog/eps-eridani-b/' },
      ] }],
  },
  {
    name: 'Lacaille 9352', distance: 10.72, ra: 346.4665, dec: -35.853, wiki: 'Lacaille_9352',
    stars: [{ name: 'Lacaille 9352', cls: 'M0.5V', mass: 0.479, radius: 0.474, temp: 3688, rotation: 0, wiki: 'Lacaille_9352',
      planets: [
        { name: 'Lacaille 9352 b', P: 9.262, a: 0.068, e: 0, w: 0, mass: 4.2, radius: null, temp: 500, skyIncl: null, M2000: 0, wiki: 'Lacaille_9352', nasa: 'exoplanet-catalog/gj-887-b/' },
        { name: 'Lacaille 9352 c', P: 21.993, a: 0.12, e: 0, w: 0, mass: 7.6, radius: null, temp: 380, skyIncl: null, M2000: 0, wiki: 'Lacaille_9352', nasa: 'exoplanet-catalog/gj-887-c/' },
      ] }],
  },
  {
    name: 'Ross 128', distance: 11.007, ra: 176.9349, dec: 0.8028, wiki: 'Ross_128',
    stars: [{ name: 'Ross 128', cls: 'M4V', mass: 0.168, radius: 0.197, temp: 3192, rotation: 165, wiki: 'Ross_128',
      planets: [
        { name: 'Ross 128 b', P: 9.8658, a: 0.0496, e: 0.116, w: 0, mass: 1.4, radius: null, temp: 280, skyIncl: null, M2000: 0, wiki: 'Ross_128_b', nasa: 'exoplanet-catalog/ross-128-b/' },
      ] }],
  },
  {
    name: 'EZ Aquarii', distance: 11.109, ra: 339.639, dec: -15.2995, wiki: 'EZ_Aquarii',
    stars: [
      { name: 'EZ Aquarii A', cls: 'M5.0Ve', mass: 0.11, radius: 0.14, temp: 3000, rotation: 0, wiki: 'EZ_Aquarii' },
      { name: 'EZ Aquarii C', cls: 'M6.5V', mass: 0.1, radius: 0.13, temp: 2800, rotation: 0, wiki: 'EZ_Aquarii' },
      { name: 'EZ Aquarii B', cls: 'M5.0Ve', mass: 0.11, radius: 0.14, temp: 3000, rotation: 0, wiki: 'EZ_Aquarii' },
    ],
    binary: { a: 0.0283, e: 0, P: 3.786 / DAYS_PER_JULIAN_YEAR, i: 90, node: 0, w: 0, T: 2000 },
    outer: { star: 'EZ Aquarii B', a: 1.18, e: 0.38, P: 823 / DAYS_PER_JULIAN_YEAR, i: 90, node: 0, w: 0, T: 2000 },
  },
  {
    name: 'Procyon', distance: 11.46, ra: 114.8255, dec: 5.225, wiki: 'Procyon',
    stars: [
      { name: 'Procyon A', cls: 'F5IV-V', mass: 1.499, radius: 2.048, temp: 6530, rotation: 23, wiki: 'Procyon' },
      { name: 'Procyon B', cls: 'DQZ', mass: 0.602, radius: 0.01234, temp: 7740, rotation: 0, wiki: 'Procyon' },
    ],
    binary: { a: 15.14, e: 0.3996, P: 40.84, i: 31.1, node: 97.3, w: 92.8, T: 1967.97 },
  },
  {
    name: '61 Cygni', distance: 11.403, ra: 316.7248, dec: 38.7494, wiki: '61_Cygni',
    stars: [
      { name: '61 Cygni A', cls: 'K5V', mass: 0.7, radius: 0.665, temp: 4526, rotation: 35.4, wiki: '61_Cygni' },
      { name: '61 Cygni B', cls: 'K7V', mass: 0.63, radius: 0.595, temp: 4077, rotation: 37.8, wiki: '61_Cygni' },
    ],
    binary: { a: 83.3, e: 0.49, P: 659, i: 51.8, node: 178.2, w: 149.8, T: 1709 },
  },
  {
    name: 'Struve 2398', distance: 11.49, ra: 280.6946, dec: 59.6333, wiki: 'Struve_2398',
    stars: [
      { name: 'Struve 2398 A', cls: 'M3.0V', mass: 0.334, radius: 0.35, temp: 3450, rotation: 0, wiki: 'Struve_2398' },
      { name: 'Struve 2398 B', cls: 'M3.5V', mass: 0.248, radius: 0.28, temp: 3340, rotation: 0, wiki: 'Struve_2398' },
    ],
    binary: { a: 53, e: 0, P: 506, i: 90, node: 0, w: 0, T: 2000 },
  },
  {
    name: 'Groombridge 34', distance: 11.62, ra: 4.5958, dec: 44.0227, wiki: 'Groombridge_34',
    stars: [
      { name: 'Groombridge 34 A', cls: 'M1.5V', mass: 0.38, radius: 0.38, temp: 3607, rotation: 44, wiki: 'Groombridge_34',
        planets: [
          { name: 'Groombridge 34 Ab', P: 11.44, a: 0.0717, e: 0, w: 0, mass: 3.03, radius: null, temp: 390, skyIncl: null, M2000: 0, wiki: 'Groombridge_34', nasa: 'exoplanet-catalog/gj-15-a-b/' },
          { name: 'Groombridge 34 Ac', P: 7600, a: 5.4, e: 0.27, w: 0, mass: 36, radius: null, temp: 40, skyIncl: null, M2000: 0, wiki: 'Groombridge_34', nasa: 'exoplanet-catalog/gj-15-a-c/' },
        ] },
      { name: 'Groombridge 34 B', cls: 'M3.5V', mass: 0.15, radius: 0.18, temp: 3304, rotation: 0, wiki: 'Groombridge_34' },
    ],
    binary: { a: 147, e: 0, P: 2448, i: 90, node: 0, w: 0, T: 2000 },
  },
  {
    name: 'Epsilon Indi', distance: 11.87, ra: 330.8402, dec: -56.786, wiki: 'Epsilon_Indi',
    stars: [{ name: 'Epsilon Indi A', cls: 'K5V', mass: 0.76, radius: 0.71, temp: 4649, rotation: 35, wiki: 'Epsilon_Indi',
      planets: [
        { name: 'Epsilon Indi Ab', P: 171 * DAYS_PER_JULIAN_YEAR, a: 28.4, e: 0, w: 0, mass: 6.3 * JUPITER_MASS / EARTH_MASS, radius: JUPITER_RADIUS / EARTH_RADIUS,
          temp: 275, skyIncl: null, M2000: 0, wiki: 'Epsilon_Indi_Ab', nasa: 'exoplanet-catalog/eps-indi-a-b/' },
        // The brown-dwarf pair: Ba on the wide orbit about A, Bb about Ba.
        { name: 'Epsilon Indi Ba', brownDwarf: true, P: 59400 * DAYS_PER_JULIAN_YEAR, a: 1459, e: 0, w: 0, mass: 66.9 * JUPITER_MASS / EARTH_MASS,
          radius: 0.8 * JUPITER_RADIUS / EARTH_RADIUS, temp: 1300, skyIncl: null, M2000: 0, wiki: 'Epsilon_Indi', nasa: '',
          moons: [{ name: 'Epsilon Indi Bb', P: 11.0 * DAYS_PER_JULIAN_YEAR, a: 2.4, e: 0.54, w: 0, mass: 53.2 * JUPITER_MASS / EARTH_MASS,
            radius: 0.8 * JUPITER_RADIUS / EARTH_RADIUS, temp: 900, skyIncl: 77, M2000: 0, wiki: 'Epsilon_Indi', nasa: '' }] },
      ] }],
  },
  {
    name: 'Tau Ceti', distance: 11.912, ra: 26.017, dec: -15.9375, wiki: 'Tau_Ceti',
    stars: [{ name: 'Tau Ceti', cls: 'G8.5V', mass: 0.783, radius: 0.793, temp: 5344, rotation: 34, wiki: 'Tau_Ceti',
      planets: [
        { name: 'Tau Ceti g', P: 20.0, a: 0.133, e: 0.06, w: 0, mass: 1.75, radius: null, temp: 620, skyIncl: 35, M2000: 0, wiki: 'Tau_Ceti', nasa: 'exoplanet-catalog/tau-ceti-g/' },
        { name: 'Tau Ceti h', P: 49.41, a: 0.243, e: 0.23, w: 0, mass: 1.83, radius: null, temp: 460, skyIncl: 35, M2000: 0, wiki: 'Tau_Ceti', nasa: 'exoplanet-catalog/tau-ceti-h/' },
        { name: 'Tau Ceti e', P: 162.87, a: 0.538, e: 0.18, w: 0, mass: 3.93, radius: null, temp: 310, skyIncl: 35, M2000: 0, wiki: 'Tau_Ceti_e', nasa: 'exoplanet-catalog/tau-ceti-e/' },
        { name: 'Tau Ceti f', P: 636.13, a: 1.334, e: 0.16, w: 0, mass: 3.93, radius: null, temp: 190, skyIncl: 35, M2000: 0, wiki: 'Tau_Ceti_f', nasa: 'exoplanet-catalog/tau-ceti-f/' },
      ] }],
  },
  {
    name: 'Gliese 581', distance: 20.55, ra: 229.8616, dec: -7.722, wiki: 'Gliese_581',
    stars: [{ name: 'Gliese 581', cls: 'M3V', mass: 0.311, radius: 0.299, temp: 3484, rotation: 132.5, wiki: 'Gliese_581',
      planets: [
        { name: 'Gliese 581 e', P: 3.149, a: 0.0285, e: 0, w: 0, mass: 1.66, radius: null, temp: 470, skyIncl: null, M2000: 0, wiki: 'Gliese_581e', nasa: 'exoplanet-catalog/gj-581-e/' },
        { name: 'Gliese 581 b', P: 5.3686, a: 0.0406, e: 0, w: 0, mass: 15.2, radius: null, temp: 400, skyIncl: null, M2000: 0, wiki: 'Gliese_581b', nasa: 'exoplanet-catalog/gj-581-b/' },
        { name: 'Gliese 581 c', P: 12.914, a: 0.0721, e: 0.087, w: 0, mass: 5.5, radius: null, temp: 300, skyIncl: null, M2000: 0, wiki: 'Gliese_581c', nasa: 'exoplanet-catalog/gj-581-c/' },
      ] }],
  },
  {
    name: 'TRAPPIST-1', distance: 40.66, ra: 346.6223, dec: -5.0413, wiki: 'TRAPPIST-1',
    stars: [{ name: 'TRAPPIST-1', cls: 'M8V', mass: 0.0898, radius: 0.1192, temp: 2566, rotation: 3.295, wiki: 'TRAPPIST-1',
      planets: [
        ['b', 1.510826, 0.01154, 1.374, 1.116, 400, 89.728, 7257.55044],
        ['c', 2.421937, 0.0158, 1.308, 1.097, 342, 89.778, 7258.58728],
        ['d', 4.049219, 0.02227, 0.388, 0.788, 288, 89.896, 7257.06768],
        ['e', 6.101013, 0.02925, 0.692, 0.92, 251, 89.793, 7257.82771],
        ['f', 9.20754, 0.03849, 1.039, 1.045, 219, 89.74, 7257.07426],
        ['g', 12.352446, 0.04683, 1.321, 1.129, 199, 89.742, 7257.71462],
        ['h', 18.772866, 0.06189, 0.326, 0.755, 173, 89.805, 7249.60676],
      ].map(([l, P, a, mass, radius, temp, skyIncl, t0]) => ({
        name: `TRAPPIST-1${l}`, P, a, e: 0, w: 0, mass, radius, temp, skyIncl, transitJD: 2450000 + t0,
        wiki: `TRAPPIST-1${l}`, nasa: `exoplanet-catalog/trappist-1-${l}/`,
      })) }],
  },
  {
    name: 'Gliese 667', distance: 23.62, ra: 259.738, dec: -34.99, wiki: 'Gliese_667',
    stars: [
      { name: 'Gliese 667 A', cls: 'K3V', mass: 0.73, radius: 0.76, temp: 4350, rotation: 0, wiki: 'Gliese_667' },
      { name: 'Gliese 667 B', cls: 'K5V', mass: 0.69, radius: 0.7, temp: 4150, rotation: 0, wiki: 'Gliese_667' },
      { name: 'Gliese 667 C', cls: 'M1.5V', mass: 0.33, radius: 0.42, temp: 3350, rotation: 103.9, wiki: 'Gliese_667_C',
        planets: [
          { name: 'Gliese 667 Cb', P: 7.2004, a: 0.0505, e: 0.13, w: 0, mass: 5.6, radius: null, temp: 470, skyIncl: null, M2000: 0, wiki: 'Gliese_667_Cb', nasa: 'exoplanet-catalog/gj-667-c-b/' },
          { name: 'Gliese 667 Cc', P: 28.14, a: 0.125, e: 0.02, w: 0, mass: 3.8, radius: null, temp: 277, skyIncl: null, M2000: 0, wiki: 'Gliese_667_Cc', nasa: 'exoplanet-catalog/gj-667-c-c/' },
        ] },
    ],
    binary: { a: 12.6, e: 0.58, P: 42.15, i: 128, node: 0, w: 0, T: 2000 },
    outer: { star: 'Gliese 667 C', a: 230, e: 0, P: 2637, i: 90, node: 0, w: 0, T: 2000 },
  },
];

const STAR_LOOK = (temp) => ({ surface: 'star', colors: [starColour(temp)] });
function starColour(temp) {
  // A rough blackbody tint for the procedural star surface.
  const table = [[2500, '#ff8a3d'], [3200, '#ffa65a'], [4000, '#ffc07f'], [5000, '#ffdcaa'], [5800, '#fff1d8'], [7000, '#f6f4ff'], [10000, '#cad8ff'], [30000, '#a8c0ff']];
  for (const [t, c] of table) if (temp <= t) return c;
  return table[table.length - 1][1];
}
function planetLook(mass, temp) {
  if (mass > 50 * EARTH_MASS) return { surface: 'gasGiant', colors: ['#d2b48c', '#a67c52', '#efe0c8'], atmosphere: { color: '#e6d2b0', height: 0.01 } };
  if (mass > 10 * EARTH_MASS) return { surface: 'iceGiant', colors: ['#8fc7d8', '#6fa8c0', '#c4e4ee'], atmosphere: { color: '#a8d8e8', height: 0.01 } };
  if (temp > 600) return { surface: 'volcanic', colors: ['#5a3a2a', '#c8642a', '#2a2220'] };
  if (temp < 200) return { surface: 'icy', colors: ['#d8dde2', '#a9b2bb', '#7d8790'] };
  return { surface: 'rocky', colors: ['#8a6f5a', '#b09277', '#5e4a3c'] };
}

// ---------------------------------------------------------------------------
// The fold the loader applies, and its inverse.
//
// At load a body adds its parent's axial tilt to its inclination and its
// parent's node to its node, and then its own axial tilt becomes tilt + the new
// inclination, all in degrees. The parent has already converted its own tilt
// and node to radians by then (bodies load parent first), and the loader turns
// them back into degrees (× 180/π) before adding; a barycentre never converts,
// so its values would be scaled by 180/π too — they are 0. `enter` picks the
// entered values so that the folded ones are the wanted ones; `fold` repeats
// the loader's arithmetic on what is written.

const round = (x, digits) => Number(x.toFixed(digits));

function fold(entered, parent) {
  const tiltAdd = parent.converted ? parent.axialTilt : parent.axialTilt / DEG;
  const nodeAdd = parent.converted ? parent.longAscendingNode : parent.longAscendingNode / DEG;
  const inclination = entered.inclination + tiltAdd;
  return { inclination, axialTilt: entered.axialTilt + inclination, longAscendingNode: entered.longAscendingNode + nodeAdd, converted: true };
}

function enter(target, parent) {
  const tiltAdd = parent.converted ? parent.axialTilt : parent.axialTilt / DEG;
  const nodeAdd = parent.converted ? parent.longAscendingNode : parent.longAscendingNode / DEG;
  const entered = {
    inclination: round(target.inclination - tiltAdd, 7),
    longAscendingNode: round(norm360(target.longAscendingNode - nodeAdd), 7),
  };
  entered.axialTilt = round(target.axialTilt - (entered.inclination + tiltAdd), 7);
  return { entered, folded: fold(entered, parent) };
}

const BARYCENTRE = { axialTilt: 0, longAscendingNode: 0, converted: false };

// Axis convention: with folded tilt t and folded node W (degrees), the surface's
// axis in the scene is (sin t sin W, cos t, -sin t cos W), i.e. the +y axis
// tipped by t about the orbit's line of nodes (cos W, 0, sin W). The orbit
// normal is that axis with t = the inclination. Given a pole, the best tilt is
// the one that brings this axis nearest to it; what is left over is the pole's
// offset along the line of nodes.
function tiltForPole(poleRaDec, nodeDeg) {
  const p = toScene(unitFromRaDec(...poleRaDec));
  const W = nodeDeg * DEG;
  const u2 = [Math.sin(W), 0, -Math.cos(W)];
  const t = Math.atan2(dot(p, u2), p[1]) / DEG;
  const residual = Math.asin(Math.min(1, Math.abs(p[0] * Math.cos(W) + p[2] * Math.sin(W)))) / DEG;
  return { tilt: t, residual };
}

// ---------------------------------------------------------------------------
// Assembly.

const seedOf = (name) => {
  let h = 2166136261;
  for (const ch of name) h = Math.imul(h ^ ch.codePointAt(0), 16777619) >>> 0;
  return h % 1000000;
};
const wikiUrl = (title) => (title ? `https://en.wikipedia.org/wiki/${encodeURI(title).replace(/'/g, '%27')}` : '');
const nasaUrl = (path) => (path ? `https://science.nasa.gov/${path}` : '');

const axisReport = [];

// Builds one body's entered record. `orbit` holds the wanted J2000-equatorial
// elements { a (m), e, i, node, argPeri, M2000, P (days) } or null for a body
// at rest; `pole` the rotation pole or null (axis on the orbit normal).
function body({ type, name, mass, radius, axes = null, albedo, temp, pressure, rotation, orbit, pole, parent, cls = '', irregular = false, hasRings = false, wiki, nasa, look }) {
  const target = orbit
    ? { inclination: orbit.i, longAscendingNode: orbit.node }
    : { inclination: 0, longAscendingNode: 0 };
  let axialTilt = target.inclination;
  if (pole) {
    const { tilt, residual } = tiltForPole(pole, target.longAscendingNode);
    axialTilt = tilt;
    axisReport.push({ name, residual });
  }
  target.axialTilt = axialTilt;
  const { entered, folded } = enter(target, parent);
  const translationPeriod = orbit ? Number(orbit.P.toPrecision(12)) : 0;
  // A locked body says so: its period is the orbital one, written with the same digits.
  const tidallyLocked = rotation === 'sync';
  const rotationPeriod = tidallyLocked ? translationPeriod : Number(rotation.toPrecision(10));
  const rotationElements = rotationRecord(name);
  const appearance = { ...look, seed: seedOf(name) };
  if (pole) appearance.pole = { rightAscension: pole[0], declination: pole[1] };
  const record = {
    objectType: type,
    name,
    mass: Number(mass.toPrecision(6)),
    radius: Number(radius.toPrecision(7)),
    ...(axes ? { axes: axes.map((x) => Number(x.toPrecision(7))) } : {}),
    albedo,
    surfaceTemperature: temp,
    atmosphericPressure: pressure,
    rotationPeriod,
    tidallyLocked,
    ...(rotationElements ? { rotation: rotationElements } : {}),
    axialTilt: entered.axialTilt,
    semimajorAxis: orbit ? Number(orbit.a.toPrecision(10)) : 0,
    eccentricity: orbit ? orbit.e : 0,
    inclination: entered.inclination,
    longAscendingNode: entered.longAscendingNode,
    argPeriapsis: orbit ? round(norm360(orbit.argPeri), 6) : 0,
    meanAnomaly2000: orbit ? round(norm360(orbit.M2000), 6) : 0,
    translationPeriod,
    ...(orbit && orbit.tilt ? { orbitPlaneTilt: orbit.tilt, nodalPrecession: orbit.nodeRate, apsidalPrecession: orbit.argPeriRate } : {}),
    starClass: cls,
    irregular,
    hasRings,
    infoUrl: wikiUrl(wiki),
    infoUrlNasa: nasaUrl(nasa),
    appearance,
  };
  return { record, folded };
}

// Elements in a source frame (matrix F: frame -> J2000 equatorial) to the
// wanted J2000-equatorial orbit.
function equatorialOrbit(F, el, aMetres) {
  const ang = toEquatorial(F, el.node, el.i, el.argPeri);
  return { a: aMetres, e: el.e, i: ang.incl, node: ang.node, argPeri: ang.argPeri, M2000: el.M2000, P: el.P };
}

// Mean anomaly at the model's epoch from one at another epoch (Julian date).
const carryBack = (M, P, epochJD) => norm360(M - (360 / P) * daysSinceEpochFromJD(epochJD));

function moonOrbit(name, planetName) {
  if (name === 'Moon') {
    const m = MOON_ORBIT_ECLIPTIC;
    return { a: m.a, e: m.e, i: m.i, node: m.node, argPeri: m.argPeri, M2000: m.M2000, P: m.P, tilt: OBLIQUITY_J2000, nodeRate: m.nodeRate, argPeriRate: m.argPeriRate };
  }
  if (GALILEAN_ORBITS[name]) {
    const el = GALILEAN_ORBITS[name];
    return equatorialOrbit(equatorFrame(...JUPITER_POLE), el, el.a * KM);
  }
  const src = MOON_ORBITS[name];
  if (!src) throw new Error(`no orbit for ${name}`);
  const F = src.ref === 'ecliptic' ? ECLIPTIC_TO_EQUATORIAL
    : src.ref === 'laplace' ? equatorFrame(...src.pole)
    : equatorFrame(...POLES[planetName]);
  const M2000 = carryBack(src.M, src.P, 2451545.0);
  return equatorialOrbit(F, { ...src, M2000 }, src.a * KM);
}

function planetOrbit(name) {
  if (PLANET_ORBITS_ECLIPTIC[name]) {
    const el = PLANET_ORBITS_ECLIPTIC[name];
    return equatorialOrbit(ECLIPTIC_TO_EQUATORIAL, el, el.a * AU);
  }
  const el = DWARF_ORBITS_ECLIPTIC[name];
  return equatorialOrbit(ECLIPTIC_TO_EQUATORIAL, { ...el, M2000: carryBack(el.M, el.P, el.epochJD) }, el.a * AU);
}

function solarSystem() {
  const sun = body({
    type: 'STAR', name: 'Sun', mass: 1, radius: 1, albedo: 0, temp: 5772, pressure: -1, rotation: 25.38, orbit: null, pole: null,
    parent: BARYCENTRE, cls: 'G2V', wiki: 'Sun', nasa: 'sun/', look: { surface: 'star', colors: ['#fff4e0', '#ffd27a'] },
  });
  sun.record.planets = SOLAR_SYSTEM_BODIES.map((p) => {
    const orbit = planetOrbit(p.name);
    const planet = body({
      type: 'PLANET', name: p.name, mass: p.mass, radius: p.radius, axes: p.axes || null, albedo: p.albedo, temp: p.temp, pressure: p.pressure,
      rotation: p.rotation, orbit, pole: POLES[p.name] || null, parent: sun.folded, irregular: !!p.irregular, hasRings: !!p.hasRings,
      wiki: p.wiki, nasa: p.nasa, look: p.look,
    });
    planet.record.moons = p.moons.map((m) => body({
      type: 'SATELLITE', name: m.name, mass: m.mass, radius: m.radius, albedo: m.albedo, temp: m.temp, pressure: m.pressure,
      rotation: m.rotation, orbit: moonOrbit(m.name, p.name), pole: POLES[m.name] || null, parent: planet.folded,
      irregular: !!m.irregular, hasRings: false, wiki: m.wiki, nasa: m.nasa, look: m.look,
    }).record);
    return planet.record;
  });
  return {
    name: 'Solar System', starClass: 'G2V', distanceFromSun: 0, rightAscension: 0, declination: 0,
    infoUrl: wikiUrl('Solar_System'), infoUrlNasa: nasaUrl('solar-system/'),
    stars: [sun.record], planets: [],
  };
}

// Mean anomaly at 2000-01-01 that puts a circular planet at mid-transit (in
// front of its star as seen from the Sun) at the given Julian date.
function transitPhase(orbit, skyToEq, transitJD) {
  const R = orbitMatrix(orbit.node, orbit.i, orbit.argPeri);
  const towardsSun = scale3(column(skyToEq, 2), -1);
  const u = Math.atan2(dot(towardsSun, column(R, 1)), dot(towardsSun, column(R, 0))) / DEG;
  return carryBack(u, orbit.P, transitJD);
}
const scale3 = (v, s) => [v[0] * s, v[1] * s, v[2] * s];

function exoplanetOrbit(p, sky) {
  let orbit;
  if (p.skyIncl == null) orbit = { a: p.a * AU, e: p.e, i: 0, node: 0, argPeri: p.w, M2000: p.M2000 || 0, P: p.P };
  else {
    const ang = skyToEquatorial(sky, 0, p.skyIncl, p.w);
    orbit = { a: p.a * AU, e: p.e, i: ang.incl, node: ang.node, argPeri: ang.argPeri, M2000: p.M2000 || 0, P: p.P };
  }
  if (p.transitJD) orbit.M2000 = transitPhase(orbit, sky, p.transitJD);
  return orbit;
}

function exoBody(p, parentFolded, sky, type) {
  const mass = p.mass * EARTH_MASS;
  const radius = (p.radius ?? estimatedRadius(p.mass)) * EARTH_RADIUS;
  const look = p.brownDwarf ? { surface: 'brownDwarf', colors: ['#8a3a2a', '#5a2218', '#b0583a'], atmosphere: { color: '#a04a30', height: 0.01 } } : planetLook(mass, p.temp);
  const b = body({
    type, name: p.name, mass, radius, albedo: p.brownDwarf ? 0 : mass > 50 * EARTH_MASS ? 0.5 : 0.3, temp: p.temp,
    pressure: mass > 10 * EARTH_MASS ? -1 : 0, rotation: 'sync', orbit: exoplanetOrbit(p, sky), pole: null, parent: parentFolded,
    wiki: p.wiki, nasa: p.nasa, look,
  });
  // Giants and brown dwarfs are not locked to their star.
  if (mass > 10 * EARTH_MASS && p.a > 0.1) {
    b.record.rotationPeriod = p.brownDwarf ? 0.2 : 0.5;
    b.record.tidallyLocked = false;
  }
  return b;
}

// Chen & Kipping (2017) mass-radius relation, Earth units.
function estimatedRadius(massEarth) {
  if (massEarth < 2.04) return massEarth ** 0.279;
  if (massEarth < 132) return 0.808 * massEarth ** 0.589;
  return 11.2;
}

// Puts a wide companion where it is observed: the phase that gives the observed
// distance from the system's barycentre (on the way out, as the published phase
// has it), then the smallest turn of the orbit that carries that point onto the
// observed direction. Shape and period stay; the positions are for J2000.
function placedOrbit(orbit, sys, seen) {
  const ly = LIGHT_YEAR / AU;
  const centre = scale(unitFromRaDec(sys.ra, sys.dec), sys.distance * ly);
  const rel = sub(scale(unitFromRaDec(seen.ra, seen.dec), seen.distance * ly), centre);
  const r = length(rel), a = orbit.a / AU, e = orbit.e;
  const cosNu = Math.max(-1, Math.min(1, (a * (1 - e * e) / r - 1) / e));
  const nu = Math.acos(cosNu);
  const E = 2 * Math.atan(Math.sqrt((1 - e) / (1 + e)) * Math.tan(nu / 2));
  const M = (E - e * Math.sin(E)) / DEG;
  const R0 = orbitMatrix(orbit.node, orbit.i, orbit.argPeri);
  const p0 = unit(matVec(R0, [Math.cos(nu), Math.sin(nu), 0]));
  const target = unit(rel);
  const axis = cross(p0, target);
  const s = length(axis), c = dot(p0, target);
  let R1 = R0;
  if (s > 1e-12) {
    const k = scale(axis, 1 / s);
    // Rodrigues' rotation by atan2(s, c) about k.
    const K = [[0, -k[2], k[1]], [k[2], 0, -k[0]], [-k[1], k[0], 0]];
    const K2 = matMul(K, K);
    const turn = [0, 1, 2].map((i) => [0, 1, 2].map((j) => (i === j ? 1 : 0) + s * K[i][j] + (1 - c) * K2[i][j]));
    R1 = matMul(turn, R0);
  }
  const ang = anglesFromOrbitMatrix(R1);
  return { ...orbit, i: ang.incl, node: ang.node, argPeri: ang.argPeri, M2000: norm360(M) };
}

function starSystem(sys) {
  const sky = skyFrame(sys.ra, sys.dec);
  const masses = Object.fromEntries(sys.stars.map((s) => [s.name, s.mass]));
  const orbits = {};
  if (sys.binary) {
    const [s1, s2] = sys.stars.filter((s) => !sys.outer || s.name !== sys.outer.star);
    const b = sys.binary;
    const mTot = s1.mass + s2.mass;
    const ang = skyToEquatorial(sky, b.node, b.i, b.w);
    const M2000 = norm360((360 * (2000 - b.T)) / b.P);
    const Pdays = b.P * DAYS_PER_JULIAN_YEAR;
    orbits[s2.name] = { a: (b.a * AU * s1.mass) / mTot, e: b.e, i: ang.incl, node: ang.node, argPeri: ang.argPeri, M2000, P: Pdays };
    orbits[s1.name] = { ...orbits[s2.name], a: (b.a * AU * s2.mass) / mTot, argPeri: norm360(ang.argPeri + 180) };
  }
  if (sys.outer) {
    const o = sys.outer;
    const mInner = sys.stars.filter((s) => s.name !== o.star).reduce((s, x) => s + x.mass, 0);
    const ang = skyToEquatorial(sky, o.node, o.i, o.w);
    orbits[o.star] = {
      a: (o.a * AU * mInner) / (mInner + masses[o.star]), e: o.e, i: ang.incl, node: ang.node, argPeri: ang.argPeri,
      M2000: norm360((360 * (2000 - o.T)) / o.P), P: o.P * DAYS_PER_JULIAN_YEAR,
    };
    if (o.placeAt) orbits[o.star] = placedOrbit(orbits[o.star], sys, o.placeAt);
  }
  const stars = sys.stars.map((s) => {
    const star = body({
      type: 'STAR', name: s.name, mass: s.mass, radius: s.radius, albedo: 0, temp: s.temp, pressure: -1, rotation: s.rotation,
      orbit: orbits[s.name] || null, pole: null, parent: BARYCENTRE, cls: s.cls, wiki: s.wiki, nasa: '', look: STAR_LOOK(s.temp),
    });
    if (s.cls.startsWith('D')) star.record.appearance.colors = ['#e8eeff'];
    star.record.planets = (s.planets || []).map((p) => {
      const planet = exoBody(p, star.folded, sky, 'PLANET');
      planet.record.moons = (p.moons || []).map((m) => exoBody(m, planet.folded, sky, 'SATELLITE').record);
      return planet.record;
    });
    return star.record;
  });
  const primary = sys.stars[0];
  return {
    name: sys.name, starClass: sys.stars.map((s) => s.cls).join(' + '), distanceFromSun: sys.distance,
    rightAscension: sys.ra, declination: sys.dec, infoUrl: wikiUrl(sys.wiki), infoUrlNasa: '',
    stars, planets: [],
    _primary: primary.name,
  };
}

const systems = [solarSystem(), ...STAR_SYSTEMS.map(starSystem)].map(({ _primary, ...s }) => s);

const catalogue = {
  format: 'Astrolabe universe catalogue v1; see docs/CONTENT.md. Generated by tools/catalogue/build_catalogue.mjs: edit the tables there, not this file.',
  systems,
};
writeFileSync(OUT, JSON.stringify(catalogue, null, 2) + '\n');

if (process.argv.includes('--axes')) {
  console.log('Axis offset left by the tilt-about-the-node convention (degrees):');
  for (const { name, residual } of axisReport) console.log(`  ${name.padEnd(10)} ${residual.toFixed(2)}`);
}
console.log(`wrote ${OUT}: ${systems.length} systems`);
