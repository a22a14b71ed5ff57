// Frames per second of the web page in headless Chromium's software WebGL2 (SwiftShader):
// the benchmark page's four standard views at one or more screen sizes.
//   NODE_PATH=/usr/share/nodejs node bench/web/frame-rate.mjs [--seconds N] [--passes] [WxH@R ...]
// Sizes are CSS pixels at a pixel ratio: 1280x720@1 (the default) and 390x844@3 (a phone's
// 1170 x 2532). --passes then times each pass of the scene, each waited for, over a few
// frames of every view (slower frames, counted apart from the fps). Needs the built page (cmake --preset web && cmake --build --preset web).
import { WebPage, findChromium, startServer, pageFolder } from "../../tests/web/webpage.mjs";

const args = process.argv.slice(2);
let seconds = 4;
let passes = false;
const sizes = [];
for (let i = 0; i < args.length; i++) {
  if (args[i] === "--seconds") seconds = Number(args[++i]);
  else if (args[i] === "--passes") passes = true;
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
    const page = await WebPage.open(chromium, `${server.url}index.html?bench&seconds=${seconds}${passes ? "&passes" : ""}`, device);
    try {
      await page.page.waitForFunction(() => window.astrolabe.bench, null, { timeout: (seconds + 14) * 4 * 1000 });
      const bench = await page.page.evaluate(() => window.astrolabe.bench);
      console.log(`${bench.width} x ${bench.height} (${size.width} x ${size.height} CSS px at ${size.ratio}x)`);
      for (const v of bench.views) {
        console.log(`  ${v.view.padEnd(20)} ${String(v.fps).padStart(6)} fps   program ${v.programMs} ms a frame`);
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
