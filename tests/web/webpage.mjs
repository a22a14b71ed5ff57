// The browser tests' view of the page: a Chromium page with touch emulation at a device's
// size, the program's state from its JSON hook, and touch gestures sent as real touch
// events (the page's html5 touch callbacks see them as a phone's).
import { fork } from "node:child_process";
import { existsSync, mkdirSync } from "node:fs";
import { delimiter, dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";
import { chromium as playwright } from "playwright-core";

const here = dirname(fileURLToPath(import.meta.url));
const repo = resolve(here, "../..");

/** Chromium from ASTROLABE_CHROMIUM or PATH (Debian's is /usr/bin/chromium); none when absent. */
export function findChromium() {
  const named = process.env.ASTROLABE_CHROMIUM;
  if (named) return existsSync(named) ? named : null;
  for (const dir of (process.env.PATH || "").split(delimiter))
    for (const name of ["chromium", "chromium-browser"])
      if (dir && existsSync(join(dir, name))) return join(dir, name);
  return null;
}

/** The built page's folder (ASTROLABE_WEB_DIR or build/web/src); none when not built. */
export function pageFolder() {
  const dir = resolve(process.env.ASTROLABE_WEB_DIR || join(repo, "build/web/src"));
  return existsSync(join(dir, "astrolabe.js")) && existsSync(join(dir, "index.html")) ? dir : null;
}

/** Serves the folder on a free loopback port; resolves to { url, close }. */
export function startServer(folder) {
  return new Promise((resolveServer, reject) => {
    const child = fork(join(repo, "web/tools/serve.mjs"), [folder, "0", "127.0.0.1"], { stdio: "ignore" });
    child.once("message", (m) => resolveServer({ url: `http://127.0.0.1:${m.port}/`, close: () => child.kill() }));
    child.once("error", reject);
    child.once("exit", (code) => reject(new Error(`the page server stopped (${code})`)));
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export class WebPage {
  /** A browser with the page open at the device's size. Options: `args`, more Chromium
   *  switches; `load: false`, return without waiting for the program to start;
   *  `beforeLoad(page)`, called before the page is opened. */
  static async open(executablePath, url, device, { args = [], load = true, beforeLoad } = {}) {
    const browser = await playwright.launch({
      executablePath,
      // No calls home from a test machine; WebGL2 on the CPU (SwiftShader) without a GPU.
      args: ["--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--no-first-run", "--disable-quic", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--disable-renderer-backgrounding", "--disable-background-timer-throttling", ...args],
    });
    const context = await browser.newContext({ viewport: device.viewport, deviceScaleFactor: device.deviceScaleFactor,
                                               hasTouch: true, isMobile: true, acceptDownloads: true });
    const page = await context.newPage();
    const self = new WebPage(browser, page, url, device);
    page.on("pageerror", (e) => self.errors.push(e.message));
    self.cdp = await context.newCDPSession(page);
    if (beforeLoad) await beforeLoad(self);
    if (load) await self.load();
    else await page.goto(url);
    return self;
  }

  constructor(browser, page, url, device) {
    Object.assign(this, { browser, page, url, device, errors: [] });
  }

  async load() {
    await this.page.goto(this.url);
    await this.page.waitForFunction(() => window.astrolabe && (window.astrolabe.ready || window.astrolabe.error),
                                    null, { timeout: 120000 });
    const error = await this.page.evaluate(() => window.astrolabe.error);
    if (error) throw new Error(`the page failed: ${error}`);
    await this.settle();
  }

  async reload() {
    await this.page.reload();
    await this.page.waitForFunction(() => window.astrolabe && (window.astrolabe.ready || window.astrolabe.error),
                                    null, { timeout: 120000 });
    await this.settle();
  }

  close() { return this.browser.close(); }

  state() { return this.page.evaluate(() => window.astrolabe.state()); }

  /** Where a body is drawn: { x, y, inView } in CSS pixels. */
  where(name) { return this.page.evaluate((n) => window.astrolabe.where(n), name); }

  /** Polls the state until the condition holds; fails with what was awaited. */
  async waitFor(condition, what, timeout = 20000) {
    const end = Date.now() + timeout;
    let s;
    while (Date.now() < end) {
      s = await this.state();
      if (s.loaded && condition(s)) return s;
      await sleep(100);
    }
    throw new Error(`timed out waiting for ${what}; last state: target=${s?.target} ` +
                    `mainScreenView=${s?.globals?.mainScreenView} widgets=${Object.keys(s?.widgets || {}).join(",")}`);
  }

  /** Lets a few frames pass (the program draws at the page's pace). */
  async settle(ms = 600) {
    const f0 = (await this.state()).frames ?? 0;
    await sleep(ms);
    const end = Date.now() + 10000;
    while (((await this.state()).frames ?? 0) < f0 + 3 && Date.now() < end) await sleep(50);
  }

  /** One touch event; `at`, when given, is its time in seconds since the epoch. */
  touches(type, points, at) {
    return this.cdp.send("Input.dispatchTouchEvent", {
      type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })),
      ...(at ? { timestamp: at } : {}),
    });
  }

  /** A quick tap: the finger down for 30 ms by the events' own times, however busy the page. */
  async tap(x, y) {
    const t = Date.now() / 1000;
    await Promise.all([this.touches("touchStart", [{ x, y }], t), this.touches("touchEnd", [], t + 0.03)]);
    await this.settle(200);
  }

  /** Taps the middle of the first of these widgets the interface shows. */
  async tapWidget(...names) {
    const s = await this.state();
    const name = names.find((n) => n in s.widgets);
    if (!name) throw new Error(`no widget ${names.join(" or ")} on screen; there are: ${Object.keys(s.widgets).join(", ")}`);
    const r = s.widgets[name];
    await this.tap(r.x + r.width / 2, r.y + r.height / 2);
  }

  /** One finger held still past the tap limit, then moved in steps, then lifted. */
  async drag(from, to, steps = 12) {
    await this.touches("touchStart", [from]);
    await sleep(350);
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      await this.touches("touchMove", [{ x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t }]);
      await sleep(60);
    }
    await sleep(200);
    await this.touches("touchEnd", []);
  }

  /** Two fingers on a horizontal line through the centre, from one separation to another. */
  async pinch(centre, fromGap, toGap, steps = 10) {
    const at = (gap) => [{ x: centre.x - gap / 2, y: centre.y, id: 0 }, { x: centre.x + gap / 2, y: centre.y, id: 1 }];
    await this.touches("touchStart", at(fromGap));
    await sleep(100);
    for (let i = 1; i <= steps; i++) {
      await this.touches("touchMove", at(fromGap + (toGap - fromGap) * (i / steps)));
      await sleep(80);
    }
    await sleep(200);
    await this.touches("touchEnd", []);
    await this.settle(300);
  }

  keyboardFocused() { return this.page.evaluate(() => document.activeElement?.id === "keyboard"); }

  /** Text as a phone's on-screen keyboard gives it: input events in the focused field. */
  async typeOnScreenKeyboard(text) {
    for (const ch of text) {
      await this.page.keyboard.insertText(ch);
      await sleep(40);
    }
    await this.settle(200);
  }

  async pressKey(key) {
    await this.page.keyboard.press(key);
    await this.settle(200);
  }

  /** The browser's back gesture. */
  async back() {
    await this.page.evaluate(() => history.back());
    await this.settle(300);
  }

  /** The page's picture at one pixel per CSS pixel, decoded: { width, height, channels, data }. */
  async pixels() {
    return decodePng(await this.page.screenshot({ type: "png", scale: "css" }));
  }

  /** The share of pixels whose colour differs by more than a little between two pictures. */
  static changedFraction(a, b) {
    if (a.width !== b.width || a.height !== b.height) return 1;
    let changed = 0;
    const n = a.width * a.height;
    for (let i = 0; i < n; i++) {
      let d = 0;
      for (let c = 0; c < 3; c++) d = Math.max(d, Math.abs(a.data[i * a.channels + c] - b.data[i * b.channels + c]));
      if (d > 24) changed++;
    }
    return changed / n;
  }

  /** The share of pixels brighter than the night sky. */
  static litFraction(png) {
    let lit = 0;
    const n = png.width * png.height;
    for (let i = 0; i < n; i++) {
      const o = i * png.channels;
      if (png.data[o] + png.data[o + 1] + png.data[o + 2] > 60) lit++;
    }
    return lit / n;
  }

  /** Saves a screenshot into ASTROLABE_WEB_SHOTS (nothing when unset). */
  async shot(name) {
    const dir = process.env.ASTROLABE_WEB_SHOTS;
    if (!dir) return;
    mkdirSync(dir, { recursive: true });
    await this.page.screenshot({ path: join(dir, name) });
  }
}

/** Decodes an 8-bit, non-interlaced RGB or RGBA PNG (what Chromium's screenshots are). */
export function decodePng(png) {
  let pos = 8, width = 0, height = 0, channels = 0;
  const chunks = [];
  while (pos < png.length) {
    const length = png.readUInt32BE(pos);
    const type = png.toString("ascii", pos + 4, pos + 8);
    const body = png.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error("only 8-bit, non-interlaced PNGs");
      channels = { 2: 3, 6: 4 }[body[9]];
      if (!channels) throw new Error(`PNG colour type ${body[9]} is not RGB or RGBA`);
    } else if (type === "IDAT") chunks.push(body);
    else if (type === "IEND") break;
    pos += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const data = new Uint8Array(height * stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const left = x >= channels ? data[y * stride + x - channels] : 0;
      const up = y > 0 ? data[(y - 1) * stride + x] : 0;
      const upLeft = x >= channels && y > 0 ? data[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += left;
      else if (filter === 2) v += up;
      else if (filter === 3) v += (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft, pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        v += pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      data[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, data };
}
