// The web page in Debian's Chromium, driven through touch emulation the way a phone and a
// tablet user would: the menu, a tap into the simulation, a one-finger drag, a pinch, a
// search typed on the on-screen keyboard, the back gesture and a setting kept across a
// reload. Each test reads the program's state from the page's JSON hook (the headless
// report's fields), not from pixels alone. Screenshots go to ASTROLABE_WEB_SHOTS when set.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { WebPage, decodePng, findChromium, startServer, pageFolder } from "./webpage.mjs";

const chromium = findChromium();
const folder = pageFolder();
const skip = !chromium ? "no Chromium found (install Debian's chromium or set ASTROLABE_CHROMIUM)"
  : !folder ? "the web page is not built (cmake --preset web && cmake --build --preset web)"
  : false;
if (skip) console.log(`# browser tests skipped: ${skip}`);

const devices = [
  { name: "phone", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 },
  { name: "phone-landscape", viewport: { width: 844, height: 390 }, deviceScaleFactor: 3 },
  { name: "tablet", viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2 },
];

// Bodies a tap may pick at the start of the simulation, wherever the date puts them.
const tapCandidates = ["Moon", "Mars", "Jupiter", "Venus", "Saturn", "Mercury", "Sun"];

/** Where two fingers a pinch apart touch no widget: left of the buttons' columns, halfway down. */
function openSky(device) {
  return { x: device.viewport.width * 0.3, y: device.viewport.height * 0.5 };
}

/** A body of the list drawn in the open: on the screen, clear of its edges and of every widget,
 *  and drawn (disc, flare or name) where a tap would take it. */
async function bodyInTheOpen(page, names) {
  const s = await page.state();
  const { width, height } = page.device.viewport;
  const clear = (p) => p.x > 40 && p.y > 40 && p.x < width - 40 && p.y < height - 40 &&
    Object.values(s.widgets).every((r) => p.x < r.x - 30 || p.x > r.x + r.width + 30 ||
                                          p.y < r.y - 30 || p.y > r.y + r.height + 30);
  for (const name of names) {
    if (name === s.target) continue;
    const p = await page.where(name);
    if (p.inView && p.picks && clear(p)) return { name, ...p };
  }
  return null;
}

let server;
before(async () => { if (!skip) server = await startServer(folder); });
after(() => server?.close());

for (const device of devices) {
  describe(`${device.name} ${device.viewport.width}x${device.viewport.height} @${device.deviceScaleFactor}x`,
    { skip }, () => {
    let page;
    before(async () => { page = await WebPage.open(chromium, server.url, device); });
    after(async () => page?.close());

    test("the page loads and shows the main menu", async () => {
      const s = await page.state();
      assert.equal(s.loaded, true);
      assert.equal(s.globals.mainScreenView, false, "the menu is up, not the main view");
      assert.equal(s.texts.MenuEnter, "Enter the simulation");
      assert.ok(s.bodies > 100, `the catalogue is loaded (${s.bodies} bodies)`);
      // The canvas fills the screen, drawn at the device's pixel ratio up to 2.
      const ratio = Math.min(device.deviceScaleFactor, 2);
      assert.equal(s.screen.pixelRatio, ratio);
      assert.equal(s.screen.width, device.viewport.width * ratio);
      assert.equal(s.screen.height, device.viewport.height * ratio);
      // Text is not tiny on a high-density screen: at least 11 CSS pixels.
      assert.ok(s.screen.fontSize / s.screen.pixelRatio >= 11, `font ${s.screen.fontSize} px`);
      const enter = s.widgets.MenuEnter;
      assert.ok(enter.height >= 30, `the menu's buttons take a finger (${enter.height} CSS px)`);
      await page.shot(`web-${device.name}-main-menu.png`);
    });

    test("a tap on the menu enters the simulation", async () => {
      await page.tapWidget("MenuEnter");
      const s = await page.waitFor((s) => s.globals.mainScreenView === true, "the main view");
      assert.equal(s.target, "Earth");
      await page.settle();
      await page.shot(`web-${device.name}-earth.png`);
    });

    test("a still view is not drawn again until a finger moves it",
         { skip: device.name !== "phone" && "shown once, on the phone" }, async () => {
      // At real time Earth turns by a hundredth of a pixel a second: only the clock's text
      // changes, once a second. Within a few seconds the page settles into a stretch where it
      // still runs its frames but draws next to none of them.
      await page.waitFor((s) => s.globals.movingCamera === false, "the camera at rest", 30000);
      let still = null;
      const seen = [];
      for (let i = 0; i < 8 && !still; i++) {
        const a = await page.state();
        await new Promise((r) => setTimeout(r, 2000));
        const b = await page.state();
        const ran = b.frames - a.frames, drawn = b.framesDrawn - a.framesDrawn;
        seen.push(`${drawn}/${ran}`);
        if (ran >= 10 && drawn <= 4) still = { ran, drawn };
      }
      assert.ok(still, `two seconds with frames run but at most 4 drawn (drawn/run: ${seen.join(", ")})`);
      // A finger turning the view brings the frames back, each move drawn.
      const before = await page.state();
      const { width, height } = device.viewport;
      await page.drag({ x: width * 0.3, y: height * 0.55 }, { x: width * 0.6, y: height * 0.5 });
      const after = await page.state();
      assert.ok(after.framesDrawn - before.framesDrawn >= 5,
                `the drag drew frames (${after.framesDrawn - before.framesDrawn})`);
    });

    test("a tap selects a body and a second tap on it zooms in", async () => {
      let body = await bodyInTheOpen(page, tapCandidates);
      // Nothing in the open yet: step back from Earth until a neighbour shows.
      for (let i = 0; i < 3 && !body; i++) {
        await page.pinch(openSky(device), 200, 40);
        body = await bodyInTheOpen(page, tapCandidates);
      }
      assert.ok(body, `one of ${tapCandidates.join(", ")} is drawn clear of the interface`);
      await page.tap(body.x, body.y);
      await page.waitFor((s) => s.target === body.name, `${body.name} as the target`);
      // The camera glides to it; the second tap goes where it is drawn then.
      const arrived = await page.waitFor((s) => s.globals.movingCamera === false, "the end of the glide", 30000);
      const p = await page.where(body.name);
      assert.ok(p.inView, `${body.name} is in view after the glide`);
      await page.tap(p.x, p.y);
      const closer = await page.waitFor((s) => s.targetDistance < arrived.targetDistance * 0.5,
                                        "the camera coming in", 30000);
      assert.equal(closer.target, body.name, "the second tap keeps the target");
      // Back to Earth for the gestures that follow.
      await page.page.evaluate(() => window.astrolabe.view("Earth", 2.5));
      await page.waitFor((s) => s.target === "Earth" && s.globals.movingCamera === false, "Earth again", 30000);
    });

    test("a one-finger drag turns the view", async () => {
      const before = await page.pixels();
      const { width, height } = device.viewport;
      await page.drag({ x: width * 0.3, y: height * 0.55 }, { x: width * 0.75, y: height * 0.5 });
      await page.settle();
      const after = await page.pixels();
      const changed = WebPage.changedFraction(before, after);
      assert.ok(changed > 0.01, `the picture changed (${(changed * 100).toFixed(2)} % of pixels)`);
      const s = await page.state();
      assert.equal(s.globals.mainScreenView, true, "a drag is not a tap on the interface");
    });

    test("a finger along the time slider sets the time scale", async () => {
      const band = (await page.state()).timeSlider;
      assert.ok(band?.shown, "the time slider is shown in the main view");
      assert.ok(Math.abs(band.width - device.viewport.width) < 1, `it spans the screen (${band.width} CSS px)`);
      assert.ok(band.y < 1 && band.height >= 20, `along the top edge, a finger high (${band.height} CSS px)`);
      // A decade takes the same width anywhere; values snap down to one significant digit.
      const at = (decades) => band.decades[0] + (band.decades[1] - band.decades[0]) * decades;
      const y = band.y + band.height * 0.6;
      await page.touches("touchStart", [{ x: at(3.5), y }]);
      let s = await page.waitFor((s) => s.timeScale === 3000, "3000 times real time under the finger");
      assert.equal(s.globals.movingSlider, true);
      // The finger slides on, below the band too: the value follows it alone.
      for (let i = 1; i <= 8; i++) {
        await page.touches("touchMove", [{ x: at(3.5 + 2 * i / 8), y: y + 10 * i }]);
        await new Promise((r) => setTimeout(r, 50));
      }
      s = await page.waitFor((s) => s.timeScale === 300000, "300000 at the finger's end");
      await page.touches("touchEnd", []);
      s = await page.waitFor((s) => s.globals.movingSlider === false, "the slider let go");
      assert.equal(s.timeScale, 300000, "the time scale stays where the finger left it");
      assert.equal(s.globals.mainScreenView, true);
      // Left of the first tick is real time again.
      await page.tap(Math.max(2, band.decades[0] - 6), y);
      await page.waitFor((s) => s.timeScale === 1, "real time again");
    });

    test("pinching two fingers zooms out, spreading them zooms in", async () => {
      // The simulation starts as close to Earth as the camera may come: out first.
      const c = openSky(device);
      const d0 = (await page.state()).targetDistance;
      await page.pinch(c, 200, 50);
      const d1 = (await page.waitFor((s) => s.targetDistance > d0 * 1.05, "a farther camera")).targetDistance;
      assert.ok(d1 > d0, `pinch: ${d0} m -> ${d1} m`);
      await page.pinch(c, 50, 150);
      const d2 = (await page.waitFor((s) => s.targetDistance < d1 * 0.95, "a closer camera")).targetDistance;
      assert.ok(d2 < d1, `spread: ${d1} m -> ${d2} m`);
    });

    test("a search typed on the on-screen keyboard reaches Saturn", async () => {
      await page.tapWidget("Search Button");
      await page.waitFor((s) => s.keyboardWanted === true, "the search field taking the keyboard");
      assert.equal(await page.keyboardFocused(), true, "the page's text field has the focus");
      await page.typeOnScreenKeyboard("Saturn");
      await page.pressKey("Enter");
      const s = await page.waitFor((s) => s.target === "Saturn", "Saturn as the target", 30000);
      assert.equal(s.target, "Saturn");
      await page.waitFor((s) => s.keyboardWanted === false, "the keyboard given back");
    });

    test("a screenshot is offered as a download of the picture", async () => {
      const download = page.page.waitForEvent("download", { timeout: 20000 });
      await page.pressKey("p");
      // The message shows for a few seconds only: it is watched for from the key press on, not
      // after the picture has been read, which a loaded machine can make take longer.
      const told = page.waitFor((s) => Object.values(s.texts).includes("Screenshot stored: your downloads"),
                                "the message saying where it went");
      const file = await download;
      assert.match(file.suggestedFilename(), /^Screenshot_\d+\.png$/);
      await told;
      const png = decodePng(await readFile(await file.path()));
      const s = await page.state();
      assert.deepEqual([png.width, png.height], [s.screen.width, s.screen.height], "the whole canvas");
      assert.ok(WebPage.litFraction(png) > 0.05, "the picture is not blank");
    });

    test("Saturn's information screen opens with a tap", async () => {
      await page.settle(2000);
      await page.tapWidget("Information");
      const s = await page.waitFor((s) => "ObjectInfoBack" in s.widgets, "the information screen");
      assert.equal(s.globals.mainScreenView, false);
      assert.match(s.texts["ObjectInfoTexts/Name"] ?? s.texts.Name ?? "", /Saturn/, "the screen is about Saturn");
      await page.settle(1500);
      await page.shot(`web-${device.name}-saturn-info.png`);
    });

    test("the back gesture leads back to the main menu", async () => {
      // Back from the information screen to the main view, then to the menu.
      await page.back();
      await page.waitFor((s) => s.globals.mainScreenView === true, "the main view");
      await page.back();
      const s = await page.waitFor((s) => s.texts.MenuEnter === "Enter the simulation", "the main menu");
      assert.equal(s.globals.mainScreenView, false);
    });

    test("Escape is the back key too, from information to the main view to the menu", async () => {
      await page.tapWidget("MenuEnter");
      await page.waitFor((s) => s.globals.mainScreenView === true, "the main view");
      await page.settle(1000);
      await page.tapWidget("Information");
      await page.waitFor((s) => "ObjectInfoBack" in s.widgets, "the information screen");
      await page.pressKey("Escape");
      await page.waitFor((s) => s.globals.mainScreenView === true && !("ObjectInfoBack" in s.widgets),
                         "the main view after Escape");
      await page.pressKey("Escape");
      const s = await page.waitFor((s) => s.texts.MenuEnter === "Enter the simulation", "the menu after Escape");
      assert.equal(s.globals.mainScreenView, false);
      // The page stays: Escape is the program's, not the browser's.
      assert.equal(new URL(page.page.url()).pathname, "/");
    });

    test("turning the device re-lays the page for the new shape and back", async () => {
      const { width, height } = device.viewport;
      const ratio = Math.min(device.deviceScaleFactor, 2);
      await page.tapWidget("MenuEnter");
      await page.waitFor((s) => s.globals.mainScreenView === true, "the main view");
      const before = await page.state();
      const checkFits = (s, w, h, where) => {
        assert.equal(s.screen.width, w * ratio, `${where}: the canvas's width follows`);
        assert.equal(s.screen.height, h * ratio, `${where}: the canvas's height follows`);
        for (const [name, r] of Object.entries(s.widgets)) {
          assert.ok(r.x >= -0.5 && r.y >= -0.5 && r.x + r.width <= w + 0.5 && r.y + r.height <= h + 0.5,
                    `${where}: ${name} on the screen (${JSON.stringify(r)})`);
        }
        assert.ok(Math.abs(s.timeSlider.width - w) < 1 && s.timeSlider.y < 1,
                  `${where}: the time slider along the new top (${JSON.stringify(s.timeSlider)})`);
      };
      checkFits(before, width, height, "before");
      await page.page.setViewportSize({ width: height, height: width });
      const turned = await page.waitFor((s) => s.screen.width === height * ratio, "the turned canvas");
      await page.settle();
      checkFits(await page.state(), height, width, "turned");
      assert.notDeepEqual(turned.widgets.Information, before.widgets.Information, "the buttons moved");
      await page.shot(`web-${device.name}-turned-earth.png`);
      await page.page.setViewportSize({ width, height });
      await page.waitFor((s) => s.screen.width === width * ratio, "the canvas turned back");
      await page.settle();
      const back = await page.state();
      checkFits(back, width, height, "turned back");
      assert.deepEqual(back.widgets.Information, before.widgets.Information, "the same place as before");
      await page.back();
      await page.waitFor((s) => s.texts.MenuEnter === "Enter the simulation", "the menu");
    });

    test("a tap on a free-flight model starts the flight with its controls", async () => {
      await page.tapWidget("MenuEnter");
      await page.waitFor((s) => s.globals.mainScreenView === true, "the main view");
      await page.page.evaluate(() => window.astrolabe.view("Earth", 2.5));
      await page.waitFor((s) => s.target === "Earth" && s.globals.movingCamera === false, "Earth", 30000);
      await page.tapWidget("freeFlightMode");
      await page.waitFor((s) => "freeFlightShuttle" in s.widgets, "the models");
      // A quick tap, over Earth's disc: the button's, not a tap that picks Earth again.
      await page.tapWidget("freeFlightShuttle");
      const s = await page.waitFor((s) => "engineButton" in s.widgets, "the flight's controls", 30000);
      assert.equal(s.target, "Spaceship");
      assert.ok("selectTarget" in s.widgets && "buttonSpaceshipCockpit" in s.widgets);
      await page.shot(`web-${device.name}-free-flight.png`);
      await page.back();
      await page.waitFor((s) => s.texts.MenuEnter === "Enter the simulation", "the menu");
    });

    test("a setting is kept after a reload", async () => {
      const stars = (await page.state()).globals.config_stars;
      await page.tapWidget("MenuSettings");
      await page.waitFor((s) => "ConfigApply" in s.widgets, "the settings screen");
      await page.tapWidget(stars ? "Stars/No_inactive" : "Stars/Yes_inactive");
      await page.tapWidget("ConfigApply");
      await page.waitFor((s) => s.globals.config_stars === !stars, "the applied setting");
      await page.reload();
      const s = await page.state();
      assert.equal(s.globals.config_stars, !stars, "the stored setting is read on the next visit");
    });
  });
}

describe("the loading bar", { skip }, () => {
  test("fills as the program and its content come in, then gives way to the menu", async () => {
    const page = await WebPage.open(chromium, server.url, devices[0], { load: false, beforeLoad: async (p) => {
      // What the bar shows, as it changes; the download slowed so there is something to see.
      await p.page.addInitScript(() => {
        window.loadingSeen = [];
        new MutationObserver(() => {
          const fill = document.getElementById("progress"), text = document.getElementById("status");
          const box = document.getElementById("loading");
          if (!fill) return;
          const last = window.loadingSeen[window.loadingSeen.length - 1];
          const now = { width: fill.style.width, text: text.textContent, shown: box.style.display !== "none" };
          if (!last || last.width !== now.width || last.text !== now.text || last.shown !== now.shown)
            window.loadingSeen.push(now);
        }).observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
      });
      await p.cdp.send("Network.enable");
      await p.cdp.send("Network.emulateNetworkConditions",
                       { offline: false, latency: 20, downloadThroughput: 8 * 1024 * 1024, uploadThroughput: -1 });
    } });
    try {
      await page.page.waitForFunction(() => window.astrolabe?.ready || window.astrolabe?.error, null, { timeout: 120000 });
      const seen = await page.page.evaluate(() => window.loadingSeen);
      const widths = seen.map((s) => parseFloat(s.width) || 0);
      const between = widths.filter((w) => w > 0 && w < 70);
      assert.ok(between.length >= 3, `the bar moved in steps while downloading: ${widths.join(", ")}`);
      for (let i = 1; i < widths.length; i++)
        assert.ok(widths[i] >= widths[i - 1], `never backwards: ${widths.join(", ")}`);
      assert.ok(seen.some((s) => /^Downloading… \d+(\.\d)? MB$/.test(s.text)), "the download's size in words");
      assert.ok(seen.some((s) => s.text === "Building the universe…" && parseFloat(s.width) >= 70),
                "then the universe being built");
      // The build reports its steps as they go: the bar moves on past 70 % under their names.
      const building = seen.filter((s) => parseFloat(s.width) > 70 && parseFloat(s.width) < 100);
      assert.ok(new Set(building.map((s) => s.width)).size >= 2,
                `the bar moves while the universe is built: ${widths.join(", ")}`);
      assert.ok(seen.some((s) => s.text === "Composing the music…"), "the music's steps by name: " +
                [...new Set(seen.map((s) => s.text))].join(" / "));
      assert.equal(seen[seen.length - 1].shown, false, "the bar gives way to the program");
      const s = await page.state();
      assert.equal(s.texts.MenuEnter, "Enter the simulation");
    } finally {
      await page.close();
    }
  });
});

describe("the benchmark page", { skip }, () => {
  test("counts each standard view on the main view of its body", async () => {
    const page = await WebPage.open(chromium, `${server.url}bench.html?seconds=0.3`, devices[0], { load: false });
    try {
      await page.page.waitForFunction(() => window.astrolabe?.bench || window.astrolabe?.error, null, { timeout: 120000 });
      const bench = await page.page.evaluate(() => window.astrolabe.bench);
      assert.deepEqual(bench.views.map((v) => [v.view, v.body]),
                       [["Earth", "Earth"], ["Saturn", "Saturn"], ["Inner Solar System", "Sun"], ["Milky Way", "Sun"]]);
      for (const v of bench.views) {
        // Asked for as the page became ready, the first view once gave way to the menu,
        // whose frames were then counted as Earth's.
        assert.equal(v.shown, true, `${v.view}: the main view showed ${v.body} while its frames were counted`);
        assert.ok(v.frames > 0 && v.fps > 0, `${v.view}: frames were counted`);
      }
    } finally {
      await page.close();
    }
  });
});

describe("a browser without WebGL2", { skip }, () => {
  test("is told so in words, not shown a blank page", async () => {
    const page = await WebPage.open(chromium, server.url, devices[0], { args: ["--disable-webgl2"], load: false });
    try {
      await page.page.waitForFunction(() => window.astrolabe && window.astrolabe.error, null, { timeout: 20000 });
      const shown = await page.page.evaluate(() => {
        const box = document.getElementById("loading");
        return { text: box.innerText, visible: getComputedStyle(box).display !== "none",
                 bar: getComputedStyle(box.querySelector(".bar")).display };
      });
      assert.equal(shown.visible, true);
      assert.match(shown.text, /needs WebGL 2/);
      assert.equal(shown.bar, "none", "no loading bar that never fills");
      assert.equal(await page.page.evaluate(() => typeof window.Module?._main), "undefined",
                   "the program is not downloaded at all");
      await page.shot("web-no-webgl2.png");
    } finally {
      await page.close();
    }
  });
});
