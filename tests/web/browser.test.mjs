// The web page in Debian's Chromium, driven through touch emulation the way a phone and a
// tablet user would: the menu, a tap into the simulation, a one-finger drag, a pinch, a
// search typed on the on-screen keyboard, the back gesture and a setting kept across a
// reload. Each test reads the program's state from the page's JSON hook (the headless
// report's fields), not from pixels alone. Screenshots go to ASTROLABE_WEB_SHOTS when set.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { WebPage, findChromium, startServer, pageFolder } from "./webpage.mjs";

const chromium = findChromium();
const folder = pageFolder();
const skip = !chromium ? "no Chromium found (install Debian's chromium or set ASTROLABE_CHROMIUM)"
  : !folder ? "the web page is not built (cmake --preset web && cmake --build --preset web)"
  : false;
if (skip) console.log(`# browser tests skipped: ${skip}`);

const devices = [
  { name: "phone", viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 },
  { name: "tablet", viewport: { width: 1180, height: 820 }, deviceScaleFactor: 2 },
];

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
      // The canvas fills the screen at the device's pixel ratio.
      assert.equal(s.screen.width, device.viewport.width * device.deviceScaleFactor);
      assert.equal(s.screen.height, device.viewport.height * device.deviceScaleFactor);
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

    test("pinching two fingers zooms out, spreading them zooms in", async () => {
      // The simulation starts as close to Earth as the camera may come: out first.
      const { width, height } = device.viewport;
      const c = { x: width / 2, y: height / 2 };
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
