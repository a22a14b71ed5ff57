// Frames per second of the web page in headless Chromium's software WebGL2 (SwiftShader):
// the benchmark page's four standard views at one or more screen sizes.
//   NODE_PATH=/usr/share/nodejs node bench/web/frame-rate.mjs [--seconds N] [--passes]
//       [--scene-scale S] [WxH@R ...]
// Sizes are CSS pixels at a pixel ratio: 1280x720@1 (the default) and 390x844@3 (a phone's
// 1170 x 2532). --scene-scale S draws the 3D view at S pixels per canvas pixel instead of
// the page's 1; S,T,... measures each view at each in turn, back to
// back (a comparison under the same load). --passes then times each pass of the scene, each waited for, over a few
// frames of every view (slower frames, counted apart from the fps). Needs the built page (cmake --preset web && cmake --build --preset web).
import { readdirSync, readFileSync } from "node:fs";
import { WebPage, findChromium, startServer, pageFolder } from "../../tests/web/webpage.mjs";

/** CPU time, milliseconds, of a process's descendants (the browser's GPU process does
 *  SwiftShader's drawing): what load on a shared machine disturbs less than fps. */
function treeCpuMs(root) {
  const parent = new Map(), cpu = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const f = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parent.set(Number(name), Number(f[1]));
      cpu.set(Number(name), (Number(f[11]) + Number(f[12])) * 10);  // utime + stime, 100 Hz ticks
    } catch { /* gone meanwhile */ }
  }
  let total = 0;
  for (const [pid, ms] of cpu) {
    for (let p = parent.get(pid) ?? 0; p > 1; p = parent.get(p) ?? 0)
      if (p === root) { total += ms; break; }
  }
  return total;
}

const args = process.argv.slice(2);
let seconds = 4;
let passes = false;
let sceneScale = "";
const sizes = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === "--seconds") seconds = Number(args[++i]);
  else if (args[i] === "--passes") passes = true;
  else if (args[i] === "--scene-scale") sceneScale = args[++i];
  else {
    const m = /^(\d+)x(\d+)(?:@(\d+(?:\.\d+)?))?$/.exec(args[i]);
    if (!m) { console.error(`frame-rate: not a size: ${args[i]} (WxH@R)`); process.exit(2); }
    sizes.push({ width: Number(m[1]), height: Number(m[2]), ratio: Number(m[3] ?? 1) });
  }
}
if (sizes.length === 0) sizes.push({ width: 1280, height: 720, ratio: 1 });
const chromium = findChromium(), folder = pageFolder();
if (!chromium || !folder) {
  console.error(`frame-rate: ${!chromium ? "no Chromium found" : "the web page is not built"}`);
  process.exit(2);
}
const server = await startServer(folder);
try {
  for (const size of sizes) {
    const device = { viewport: { width: size.width, height: size.height }, deviceScaleFactor: size.ratio };
    const page = await WebPage.open(chromium, `${server.url}index.html?bench&seconds=${seconds}${passes ? "&passes" : ""}${sceneScale ? `&sceneScale=${sceneScale}` : ""}`, device);
    // The browser's CPU time every fifth of a second, matched to each view's count later.
    // The browser runs as this script's child (beside the idle page server).
    const browserPid = process.pid;
    const samples = [];
    const sampler = browserPid && setInterval(() => samples.push([Date.now(), treeCpuMs(browserPid)]), 200);
    const cpuBetween = (from, to) => {
      const at = (t) => {
        const i = samples.findIndex(([when]) => when >= t);
        return i < 0 ? samples[samples.length - 1] : samples[i];
      };
      const [a, ca] = at(from), [b, cb] = at(to);
      return b > a ? { ms: cb - ca, wall: b - a } : null;
    };
    try {
      await page.page.waitForFunction(() => window.astrolabe.bench, null, { timeout: (seconds + 14) * 4 * 1000 * Math.max(1, sceneScale.split(",").length) });
      if (sampler) clearInterval(sampler);
      const bench = await page.page.evaluate(() => window.astrolabe.bench);
      console.log(`${bench.width} x ${bench.height} (${size.width} x ${size.height} CSS px at ${size.ratio}x)`);
      for (const v of bench.views) {
        const cpu = samples.length ? cpuBetween(v.from, v.to) : null;
        const perFrame = cpu && v.frames > 0 ? (cpu.ms / (v.frames * cpu.wall / (v.to - v.from))).toFixed(1) : "?";
        console.log(`  ${v.view.padEnd(20)} ${String(v.fps).padStart(6)} fps   3D at ${v.sceneScale}   program ${v.programMs} ms a frame` +
                    `   browser CPU ${perFrame} ms a frame` +
                    (v.shown === false ? `   NOT the view: the main view did not show ${v.body} throughout` : ""));
        if (v.passMs)
          console.log(`    passes, ms (${v.passFrames} frames): ` +
                      Object.entries(v.passMs).map(([k, ms]) => `${k} ${ms}`).join(", "));
      }
    } finally {
      await page.close();
    }
  }
} finally {
  server.close();
}
