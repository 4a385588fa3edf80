"use strict";
// The page in Debian's chromium (headless), from file:// and from a server on 127.0.0.1:
// frames read back from the canvas equal the Linux build's, the start screen (its flash
// warning, the keys and taps that start and those that do not, reduced motion), the
// click, Esc and the end screen (an end before the start, Esc while the start is under
// way, the replay), ?next= taken and refused, the status lines, the canvas's scale, a
// phone, a hidden tab, the sound rendered offline through the page's own worklet
// against the Linux render, and no console error or unhandled rejection anywhere.
// Each of those is a case of node's test runner: it reports on its own, with every
// check of the case that failed.
//   node page_test.js PAGE.html FRAME_CHECKSUMS.txt SOFTENED_CHECKSUMS.txt MS=SOUND.wav...
// FRAME_CHECKSUMS.txt: "ms checksum" lines of `frame_checksums COUNT rgba`, the other
// of `frame_checksums --softened COUNT rgba` (the native --softened's frames); each
// MS=SOUND.wav: `intro-capture audio --from MS --seconds S` of the Linux build.
const assert = require("node:assert");
const fs = require("fs");
const { after, before, describe, test } = require("node:test");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const {
  failures, check, serve, openTab, canvasChecksum, state, shownMs, animationFrames, soundWatchingTab,
  startedByClick, quiet, soundStates, soundClosed,
} = require("./page_tabs");

const [pagePath, checksumsPath, softenedChecksumsPath, ...sounds] = process.argv.slice(2);
// `variant`: "" for the default run's frames, "&softened" for the softened run's.
async function checkFrames(browser, url, expected, label, variant = "") {
  const page = await openTab(browser, label);
  await page.goto(`${url}#t=${expected[0][0]}&still${variant}`);
  let equal = 0;
  const differing = [];
  for (const [ms, sum] of expected) {
    await page.evaluate((t, v) => (location.hash = `t=${t}&still${v}`), ms, variant);
    await page.waitForFunction((t) => document.getElementById("screen").dataset.ms === String(t), {}, ms);
    const got = await page.evaluate(canvasChecksum);
    if (got === sum) ++equal;
    else differing.push(`${ms}: ${got} instead of ${sum}`);
  }
  check(differing.length === 0, `${label}: ${equal} of ${expected.length} frames equal the Linux build's ${differing.slice(0, 3).join("; ")}`);
  await page.close();
}

async function checkRunAndEnd(browser, url) {
  const page = await soundWatchingTab(browser, "run", `${url}?next=${encodeURIComponent("https://example.org/demo?x=1")}`);
  const start = await page.$eval("#start", (e) => (e.hidden ? "" : e.textContent));
  check(/Tap or click anywhere, or press Enter or Space/.test(start), "the start screen shows the title and how to start, in words for touch screens too");
  check(/Flashing lights/.test(start) && /Softened: the flashes fade in/.test(start), "the start screen warns of the flashes and says what the softened start changes");
  const poster = await page.$eval("#screen", (e) => [e.getContext("2d").getImageData(0, 0, 320, 240).data.some((v, i) => i % 4 !== 3 && v > 0), "ms" in e.dataset]);
  check(poster[0] && !poster[1], "behind the start screen, a still of the logo, not black (and no moment of a run)");
  await startedByClick(page);
  const ms = await shownMs(page);
  check(ms > 300 && ms < 20000, `after the click the intro runs (data-ms ${ms})`);
  const sounding = await page.evaluate(() => window.testContexts.map((c) => `${c.state} ${c.sampleRate}`).join());
  check(sounding === "running 44100", `the click starts the sound (${sounding})`);
  // F: full screen at the largest whole scale, with the line on what Esc does there.
  for (let round = 0; round < 2; ++round) {
    await page.keyboard.press("f");
    await page.waitForFunction(() => document.fullscreenElement != null, { timeout: 5000 });
    await page.waitForFunction(() => /Full screen: the first Esc/.test(document.getElementById("status").textContent));
    const full = await page.evaluate(() => [document.getElementById("screen").dataset.scale,
      Math.min(Math.floor(innerWidth / 320), Math.floor(innerHeight / 240))]);
    check(full[0] === String(full[1]), `F: full screen at the largest whole scale (${full.join(" of ")})`);
    await page.keyboard.press("f");
    await page.waitForFunction(() => document.fullscreenElement == null, { timeout: 5000 });
  }
  const lines = await page.$$eval("#status p", (ps) => ps.map((p) => p.textContent));
  check(lines.length === 1, `full screen twice: its line is replaced, not piled up (${lines.join(" | ")})`);
  await page.keyboard.press("Escape");
  await state(page, "ended");
  const end = await page.$eval("#end", (e) => ({ shown: !e.hidden, text: e.textContent }));
  check(end.shown && /demo proper follows/.test(end.text), "Esc shows the end screen");
  const focus = await page.evaluate(() => [document.activeElement.id, document.activeElement.closest("[role=dialog]") != null]);
  check(focus[0] === "end-title" && focus[1], `the end screen, a dialog, takes the focus (${focus[0]})`);
  const link = await page.$eval("#next-link", (a) => (a.closest("[hidden]") ? null : a.href));
  check(link === "https://example.org/demo?x=1", `?next= with an https address becomes the end screen's link (${link})`);
  const frozen = await shownMs(page);
  await animationFrames(page, 20);
  check(frozen === (await shownMs(page)), "after the end no frame is drawn");
  check(await soundClosed(page), `after the end no sound plays (${await soundStates(page)})`);
  // Play again: from the start, with sound.
  await page.click("#replay-button");
  await state(page, "running");
  await page.waitForFunction(() => Number(document.getElementById("screen").dataset.ms) > 300, { timeout: 20000 });
  const again = await page.evaluate(() => [Number(document.getElementById("screen").dataset.ms), window.testContexts.map((c) => c.state).join()]);
  check(again[0] < 20000 && again[1] === "closed,running", `Play again: the intro from its start, with sound (data-ms ${again[0]}, ${again[1]})`);
  await page.keyboard.press("Escape");
  await state(page, "ended");
  check(await soundClosed(page), `after the replay's end no sound plays (${await soundStates(page)})`);
  await page.close();
}

// Ended on the start screen, the page stays ended: whatever comes next, no start
// screen, no sound, no drawing.
async function checkEndBeforeStart(browser, url) {
  const ends = [
    ["Esc", (page) => page.keyboard.press("Escape")],
    ["the End button", (page) => page.click("#end-button")],
    // Esc while the start is under way (between the click and the first frame).
    ["Esc in the start's gap", (page) => page.evaluate(() => {
      document.getElementById("start-button").click();
      document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }));
    })],
  ];
  for (const [name, end] of ends) {
    const page = await soundWatchingTab(browser, `ended by ${name}`, url);
    await end(page);
    await state(page, "ended");
    await page.keyboard.press("a");
    await page.keyboard.press("Enter");
    await page.mouse.click(20, 20);
    const after = await page.evaluate(() => [document.body.dataset.state, document.getElementById("start").hidden]);
    check(after[0] === "ended" && after[1] && await quiet(page) && await soundClosed(page),
      `ended by ${name}, then a key and a click: still ended, start screen gone, nothing drawn, sound closed (${after[0]}, ${await soundStates(page)})`);
    await page.close();
  }
}

// Enter and Space start, like a click or a tap; Tab moves the focus; other keys do nothing.
async function checkStartKeys(browser, url) {
  const page = await soundWatchingTab(browser, "keys that do not start", url);
  for (const key of ["Shift", "Control", "a", "ArrowDown", "F2"]) await page.keyboard.press(key);
  await page.keyboard.press("Tab");
  const focused = await page.evaluate(() => document.activeElement.tagName);
  check(await quiet(page) && (await page.evaluate(() => document.body.dataset.state)) === "waiting" && focused === "BUTTON",
    `Shift, Control, a, an arrow and F2 do not start the intro; Tab moves the focus (to a ${focused})`);
  await page.close();
  for (const key of ["Enter", " "]) {
    const starting = await soundWatchingTab(browser, `start by ${JSON.stringify(key)}`, url);
    await starting.keyboard.press(key);
    await state(starting, "running");
    check(await starting.evaluate(() => window.testContexts[0].state) === "running", `${JSON.stringify(key)} starts the intro with its sound`);
    await starting.close();
  }
}

// Asked for less motion, the page waits for one of its two buttons; the softened one
// starts the softened intro.
async function checkReducedMotion(browser, url) {
  const page = await openTab(browser, "reduced motion");
  await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
  await page.goto(url);
  await state(page, "waiting");
  await page.mouse.click(10, 10);
  await page.keyboard.press("Enter");
  await page.keyboard.press(" ");
  await animationFrames(page, 20);
  const waiting = await page.evaluate(() => [document.body.dataset.state, document.getElementById("start-line").textContent]);
  check(waiting[0] === "waiting" && /asks for less motion/.test(waiting[1]),
    `reduced motion: a click, Enter and Space leave the start screen waiting, which says why (${waiting.join(": ")})`);
  await page.click("#softened-button");
  await state(page, "running");
  check(await page.evaluate(() => document.body.dataset.variant) === "softened", "reduced motion: the softened button starts the softened intro");
  await page.close();
}

// A phone held upright, touch only: a tap starts; every control is 44 CSS pixels or more.
async function checkPhone(browser, url) {
  const page = await soundWatchingTab(browser, "phone", url, { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const small = await page.$$eval("button", (buttons) => buttons.filter((b) => !b.closest("[hidden]")).map((b) => b.getBoundingClientRect())
    .filter((r) => r.width < 44 || r.height < 44).length);
  check(small === 0, `phone: every button shown is at least 44 x 44 CSS pixels (${small} smaller)`);
  await page.touchscreen.tap(195, 80);
  await state(page, "running");
  check(await page.evaluate(() => window.testContexts[0].state) === "running", "phone: a tap starts the intro with its sound");
  await page.close();
}

// A tab behind another one: hidden, it gets no animation frames while the worklet's
// music goes on; in front again, its first frame is the moment the clock says, not the
// one where drawing stopped.
async function checkHiddenTab(browser, url) {
  const page = await soundWatchingTab(browser, "hidden tab", url);
  await startedByClick(page);
  const now = () => page.evaluate(() => ({
    ms: Number(document.getElementById("screen").dataset.ms),
    visibility: document.visibilityState,
    music: window.testContexts[0].currentTime,
    clock: performance.now(),
  }));
  // How far the frame on show lags the page's clock: the age of the last frame drawn.
  const lag = (reading) => reading.clock - reading.ms;
  const before = await now();
  const other = await browser.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.visibilityState === "hidden", { timeout: 5000 });
  const hidden = await now();
  // Two seconds of music, read from its own clock (a hidden tab gets no animation frames).
  const musicWentOn = await page.waitForFunction((t) => window.testContexts[0].currentTime >= t, { polling: 100, timeout: 10000 }, hidden.music + 2)
    .then(() => true, () => false);
  const away = await now();
  await other.close();
  await page.bringToFront();
  await page.waitForFunction((ms) => Number(document.getElementById("screen").dataset.ms) !== ms, { timeout: 5000 }, away.ms);
  const back = await now();
  check(away.visibility === "hidden" && away.ms === hidden.ms,
    `behind another tab the page is hidden and draws no frame (data-ms ${hidden.ms}, 2 s of music later ${away.ms})`);
  // Against the clock, not a span of wall time: on a busy machine the steps between the
  // two readings take seconds of their own. A page that went on from where it stopped
  // would lag by the whole time hidden, two seconds or more.
  const caughtUp = lag(back) - lag(before);
  check(back.visibility === "visible" && back.ms - hidden.ms >= 2000 && Math.abs(caughtUp) < 1000,
    `in front again, the frame jumps to the clock's moment (data-ms ${hidden.ms}, then ${back.ms}; ` +
    `it lags the clock ${Math.round(caughtUp)} ms more than before it was hidden)`);
  check(musicWentOn, `the music went on meanwhile (${(away.music - hidden.music).toFixed(2)} s of sound)`);
  await page.close();
}

// Leaving the page (pagehide: another address, the tab closed, the back button) is
// closing the window: the intro ends and its sound is closed.
async function checkPageHide(browser, url) {
  const page = await soundWatchingTab(browser, "pagehide", url);
  await startedByClick(page);
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent("pagehide", { persisted: true })));
  check(await soundClosed(page), `pagehide: the sound is closed (${await soundStates(page)})`);
  // The loop ends at its next animation frame, which a page kept for going back has.
  await state(page, "ended");
  const ms = await shownMs(page);
  await animationFrames(page, 20);
  check(ms === (await shownMs(page)), "pagehide: the intro ends, no frame is drawn after it");
  await page.close();
}

// #t=MS starts the intro at that moment: the run's clock starts there, right before the
// core asks for its first animation frame, and that frame shows the moment the clock
// says when it is drawn. The first frame's data-ms is read as it is drawn, and the time
// from the request to the end of that frame on the page's clock (which the core's
// clock follows) bounds how far past the moment it may be. Half a second more allows
// for the page being held up between the clock's start and the request on a loaded
// machine; a start from 0, or a seek that lands a second off, is outside.
async function checkStartAt(browser, url) {
  const page = await openTab(browser, "#t=");
  await page.goto(`${url}#t=30102`);
  await state(page, "waiting");
  // The first animation frame asked for once the page is running is the core's.
  await page.evaluate(() => {
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => {
      if (document.body.dataset.state !== "running" || window.firstFrame) return request(callback);
      const first = { requested: performance.now() };
      window.firstFrame = first;
      return request((time) => {
        callback(time);
        first.drawn = performance.now();
        first.ms = Number(document.getElementById("screen").dataset.ms);
      });
    };
  });
  await page.click("#start-button");
  // Polled on a timer: a poll on animation frames would ask for them itself.
  await page.waitForFunction(() => window.firstFrame && "ms" in window.firstFrame, { polling: 50, timeout: 20000 });
  const first = await page.evaluate(() => window.firstFrame);
  const clockRan = first.drawn - first.requested;
  check(first.ms >= 30102 && first.ms <= 30102 + clockRan + 500,
    `#t=30102: the first frame is that moment plus the clock's time to it (data-ms ${first.ms}, ` +
    `${Math.round(clockRan)} ms from the request to the frame)`);
  await page.close();
}

async function checkRefusals(browser, url) {
  const cases = [
    ["?next=javascript:alert(1)", /Refused \?next=/],
    ["?next=data:text/html,x", /Refused \?next=/],
    ["?scale=0", /Ignored \?scale=0/],
    ["?scale=x9", /Ignored \?scale=x9/],
    ["#t=-5", /Ignored #t=-5/],
    ["#t=42949673", /Ignored #t=42949673/],
  ];
  for (const [suffix, line] of cases) {
    const page = await openTab(browser, suffix);
    await page.goto(url + suffix);
    await state(page, "waiting");
    const status = await page.$eval("#status", (e) => e.textContent);
    check(line.test(status), `${suffix}: one line on the page (${status})`);
    await page.keyboard.press("Escape");
    await state(page, "ended");
    const link = await page.$eval("#next-line", (e) => !e.hidden);
    check(!link, `${suffix}: no link on the end screen`);
    await page.close();
  }
}

async function checkScales(browser, url) {
  const cases = [
    [{ width: 300, height: 200 }, "", 1],
    [{ width: 640, height: 480 }, "", 2],
    [{ width: 1000, height: 700 }, "", 2],
    [{ width: 1280, height: 960 }, "", 4],
    [{ width: 1280, height: 960 }, "?scale=3", 3],
  ];
  for (const [viewport, query, scale] of cases) {
    const page = await openTab(browser, `scale ${viewport.width}x${viewport.height}`, viewport);
    await page.goto(`${url}${query}#t=30102&still`);
    await state(page, "still");
    const got = await page.$eval("#screen", (e) => [e.dataset.scale, e.getBoundingClientRect().width, e.getBoundingClientRect().height]);
    check(got[0] === String(scale) && got[1] === 320 * scale && got[2] === 240 * scale,
      `${viewport.width}x${viewport.height}${query}: scale ${scale} (${got.join(", ")})`);
    await page.close();
  }
}

// A browser that lacks something: each case takes it away before the page's scripts run.
async function checkMissingFeatures(browser, url, expected) {
  const cases = [
    ["no Web Audio", () => { delete window.AudioContext; delete window.webkitAudioContext; }, /No sound \(this browser has no Web Audio\): the intro runs silent/, "running"],
    ["no AudioWorklet", () => { Object.defineProperty(BaseAudioContext.prototype, "audioWorklet", { get: () => undefined }); }, /No sound \(this browser has no AudioWorklet\)/, "running"],
    ["no WebAssembly", () => { delete window.WebAssembly; }, /has no WebAssembly: the intro cannot run here/, null],
  ];
  for (const [name, takeAway, line, after] of cases) {
    const page = await openTab(browser, name);
    await page.evaluateOnNewDocument(takeAway);
    await page.goto(url);
    if (after) {
      await state(page, "waiting");
      await page.click("#start-button");
      await state(page, after);
      await page.waitForFunction(() => Number(document.getElementById("screen").dataset.ms) > 100, { timeout: 20000 });
    } else {
      await page.waitForFunction(() => document.getElementById("status").textContent !== "", { timeout: 20000 });
    }
    const status = await page.$eval("#status", (e) => e.textContent);
    check(line.test(status), `${name}: ${after ? "the intro runs silent" : "nothing runs"}, one line says why (${status})`);
    await page.close();
  }
  // Without wasm SIMD the portable core draws the same frames.
  const page = await openTab(browser, "no wasm SIMD");
  await page.evaluateOnNewDocument(() => {
    const validate = WebAssembly.validate;
    WebAssembly.validate = (bytes) => !new Uint8Array(bytes).includes(253) && validate(bytes);
  });
  await page.goto(`${url}#t=0&still`);
  await state(page, "still");
  const core = await page.$eval("#screen", (e) => e.dataset.core);
  let equal = 0;
  const some = expected.filter((_, i) => i % 20 === 0);
  for (const [ms, sum] of some) {
    await page.evaluate((t) => (location.hash = `t=${t}&still`), ms);
    await page.waitForFunction((t) => document.getElementById("screen").dataset.ms === String(t), {}, ms);
    if ((await page.evaluate(canvasChecksum)) === sum) ++equal;
  }
  check(core === "portable" && equal === some.length, `no wasm SIMD: the ${core} core, ${equal} of ${some.length} frames equal`);
  await page.close();
}

// Seconds of the page's sound from startMs on, rendered offline through its own worklet,
// against the Linux render of the same span: from the start, equal sample for sample;
// after a seek (#t=), in place to the sample frame: three quarters of the values or more
// equal (a sound off by even one frame has next to none equal; notes struck before the
// moment, which libopenmpt's seek only approximates, and effects that remember values
// from before it differ for a while).
async function checkSound(browser, url, wav, startMs) {
  const data = wav.indexOf("data", 12);
  const reference = new Int16Array(wav.buffer.slice(wav.byteOffset + data + 8, wav.byteOffset + data + 8 + wav.readUInt32LE(data + 4)));
  const frames = reference.length / 2;
  const page = await openTab(browser, "sound");
  await page.goto(`${url}#t=0&still`);
  await state(page, "still");
  const module = [...fs.readFileSync(path.join(__dirname, "../../assets/data/module.xm"))];
  const rendered = await page.evaluate(async (moduleBytes, length, from) => {
    const context = new OfflineAudioContext(2, length, 44100);
    const node = await connectIntroSound(context, soundWorkletSource, soundWorkletWasm());
    const playing = new Promise((resolve) => {
      node.port.onmessage = (event) => event.data.taken === "play" && resolve();
    });
    node.port.postMessage({ request: "load", bytes: new Uint8Array(moduleBytes) });
    node.port.postMessage({ request: "startAt", value: from });
    node.port.postMessage({ request: "play" });
    await playing;
    const buffer = await context.startRendering();
    const left = buffer.getChannelData(0);
    const right = buffer.getChannelData(1);
    const out = [];
    for (let i = 0; i < length; ++i) out.push(Math.round(left[i] * 32768), Math.round(right[i] * 32768));
    return out;
  }, module, frames, startMs);
  let equal = 0;
  let first = -1;
  let run = 0;
  let longestRun = 0;
  for (let i = 0; i < reference.length; ++i) {
    if (rendered[i] === reference[i]) {
      ++equal;
      longestRun = Math.max(longestRun, ++run);
    } else {
      run = 0;
      if (first < 0) first = i;
    }
  }
  const figures = `${equal} of ${reference.length} values equal the Linux render${first >= 0 ? ` (first difference at value ${first})` : ""}`;
  if (startMs === 0) check(equal === reference.length, `sound from the start: ${figures}`);
  else check(equal * 4 >= reference.length * 3, `sound from ${startMs} ms: in place, ${figures}, the longest unbroken stretch ${(longestRun / 88200).toFixed(2)} s`);
  await page.close();
}

const checksums = (file) => fs.readFileSync(file, "utf8").trim().split("\n").map((line) => line.split(" "));
const expected = checksums(checksumsPath);
const expectedSoftened = checksums(softenedChecksumsPath);
const fileUrl = `file://${path.resolve(pagePath)}`;
let serverUrl;
let browser;

// A case passes when none of its checks failed and its tabs logged no error.
function pageCase(name, run) {
  test(name, async () => {
    failures.length = 0;
    await run();
    assert.ok(failures.length === 0, failures.join("\n"));
  });
}

describe("the page in headless chromium", () => {
  let server;
  let profile;
  before(async () => {
    profile = fs.mkdtempSync(path.join(os.tmpdir(), "intro-chromium."));
    server = await serve(path.dirname(path.resolve(pagePath)));
    serverUrl = `http://127.0.0.1:${server.address().port}/${path.basename(pagePath)}`;
    browser = await puppeteer.launch({
      executablePath: "/usr/bin/chromium",
      headless: "new",
      args: ["--no-sandbox", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
        "--disable-sync", "--no-first-run", `--user-data-dir=${profile}`, "--autoplay-policy=no-user-gesture-required"],
    });
  });
  after(async () => {
    if (browser) await browser.close();
    if (server) server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  });

  pageCase("frames from file:// equal the Linux build's", () => checkFrames(browser, fileUrl, expected, "file://"));
  pageCase("frames from 127.0.0.1 equal the Linux build's",
    () => checkFrames(browser, serverUrl, expected.filter((_, i) => i % 4 === 0), "127.0.0.1"));
  pageCase("softened frames equal the Linux build's --softened", () => checkFrames(browser, fileUrl,
    expectedSoftened.filter((_, i) => i % 4 === 0), "softened", "&softened"));
  pageCase("start, full screen, Esc, end screen, play again", () => checkRunAndEnd(browser, fileUrl));
  pageCase("an end before the start", () => checkEndBeforeStart(browser, fileUrl));
  pageCase("the keys and taps that start and those that do not", () => checkStartKeys(browser, serverUrl));
  pageCase("reduced motion", () => checkReducedMotion(browser, fileUrl));
  pageCase("a phone", () => checkPhone(browser, fileUrl));
  pageCase("a hidden tab", () => checkHiddenTab(browser, serverUrl));
  pageCase("pagehide", () => checkPageHide(browser, fileUrl));
  pageCase("#t= starts at a moment", () => checkStartAt(browser, serverUrl));
  pageCase("?next= refused", () => checkRefusals(browser, serverUrl));
  pageCase("the canvas's scales", () => checkScales(browser, fileUrl));
  pageCase("a browser that lacks a feature", () => checkMissingFeatures(browser, fileUrl, expected));
  for (const sound of sounds) {
    const [startMs, wav] = sound.split(/=(.*)/);
    pageCase(`the sound from ${startMs} ms equals the Linux render`,
      () => checkSound(browser, serverUrl, fs.readFileSync(wav), Number(startMs)));
  }
});
