"use strict";
// The page's own frame times in Debian's chromium (headless): one frame drawn and put
// on the canvas (webShowStill: compose, RGBA conversion, putImageData) at a moment of
// the opening and one of the main part, with the wasm SIMD core and the portable one,
// each as a multiple of the baseline measured the same way in the same tab (clearing and
// copying one frame in wasm), and the share of a 60 Hz frame's 16.7 ms it takes; and the
// time from the click that starts the intro to its first frame, in fresh tabs that have
// waited on the start screen for a while, as a visitor's would.
//   node page_figures.js PAGE.html
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "intro-figures."));
  const browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: "new",
    args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
      "--disable-sync", "--no-first-run", `--user-data-dir=${profile}`],
  });
  try {
    const page = await browser.newPage();
    await page.goto(`file://${path.resolve(process.argv[2])}#t=0&still`);
    await page.waitForFunction(() => document.body.dataset.state === "still");
    const figures = await page.evaluate(async () => {
      const rows = [];
      for (const kind of ["simd", "portable"]) {
        const core = await introCores[kind]({ introAssets: introAssets() });
        core.pageSays = () => {};
        // The fastest of several rounds, as the benchmarks take the fastest repetition.
        const fastest = (round) => Math.min(...Array.from({ length: 5 }, round));
        const baseline = fastest(() => {
          const count = 2000;
          const start = performance.now();
          core._webClearAndCopyFrames(count);
          return (performance.now() - start) / count;
        });
        rows.push(`${kind.padEnd(8)} baseline  ${(baseline * 1000).toFixed(1)} us (clear and copy one frame)`);
        for (const [part, ms] of [["opening", 3102], ["main part", 30102]]) {
          for (let i = 0; i < 20; ++i) core._webShowStill(ms + i, 0);
          const each = fastest(() => {
            const frames = 100;
            const start = performance.now();
            for (let i = 0; i < frames; ++i) core._webShowStill(ms + i, 0);
            return (performance.now() - start) / frames;
          });
          rows.push(`${kind.padEnd(8)} ${part.padEnd(9)} ${each.toFixed(3)} ms a frame = ${(each / baseline).toFixed(1)}x baseline, ` +
            `${((100 * each) / (1000 / 60)).toFixed(1)}% of 60 Hz`);
        }
      }
      return rows;
    });
    for (const row of figures) console.log(row);
    await page.close();

    const starts = [];
    for (let i = 0; i < 5; ++i) {
      const tab = await browser.newPage();
      await tab.goto(`file://${path.resolve(process.argv[2])}`);
      await tab.waitForFunction(() => document.body.dataset.state === "waiting");
      await new Promise((resolve) => setTimeout(resolve, 1500));
      await tab.evaluate(() => {
        window.figures = {};
        document.addEventListener("pointerdown", () => (window.figures.click = performance.now()), { capture: true, once: true });
        const canvas = document.getElementById("screen");
        new MutationObserver(() => {
          if (window.figures.frame === undefined && Number(canvas.dataset.ms) >= 0) window.figures.frame = performance.now();
        }).observe(canvas, { attributes: true, attributeFilter: ["data-ms"] });
      });
      await tab.mouse.click(4, 4); // the start screen's background
      await tab.waitForFunction(() => window.figures.frame !== undefined, { timeout: 20000 });
      starts.push(await tab.evaluate(() => window.figures.frame - window.figures.click));
      await tab.close();
    }
    starts.sort((a, b) => a - b);
    console.log(`click to first frame: ${starts.map((ms) => ms.toFixed(0)).join(", ")} ms (median ${starts[2].toFixed(0)} ms)`);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
})();
