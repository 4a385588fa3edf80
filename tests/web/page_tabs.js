// What the page's tests share: the failures and the ok/FAIL lines, a server for the
// page's folder, tabs that count console errors as failures, the canvas's checksum, and
// waits on the page's state, its frames and its sound.
const fs = require("fs");
const http = require("http");
const path = require("path");

const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
  console.log(`${condition ? "ok  " : "FAIL"} ${what}`);
}

// Serves the page's folder on 127.0.0.1 only, on a free port.
function serve(folder) {
  const server = http.createServer((request, response) => {
    const file = path.join(folder, path.basename(new URL(request.url, "http://x").pathname));
    fs.readFile(file, (error, data) => {
      response.writeHead(error ? 404 : 200, { "Content-Type": "text/html" });
      response.end(error ? "" : data);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// A tab that records console errors and unhandled rejections against its test.
async function openTab(browser, name, viewport = { width: 800, height: 600 }) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on("console", (message) => {
    if (message.type() === "error") failures.push(`${name}: console error: ${message.text()}`);
  });
  page.on("pageerror", (error) => failures.push(`${name}: uncaught: ${error.message}`));
  return page;
}

// FNV-1a over the canvas's RGBA bytes, as frame_checksums computes it.
function canvasChecksum() {
  const canvas = document.getElementById("screen");
  const bytes = canvas.getContext("2d").getImageData(0, 0, 320, 240).data;
  let hash = 1469598103934665603n; // frame_checksums' starting value, not FNV's usual one
  for (let i = 0; i < bytes.length; ++i) hash = BigInt.asUintN(64, (hash ^ BigInt(bytes[i])) * 0x100000001b3n);
  return hash.toString(16).padStart(16, "0");
}

async function state(page, wanted) {
  await page.waitForFunction((s) => document.body.dataset.state === s, { timeout: 20000 }, wanted);
}

const shownMs = async (page) => Number(await page.$eval("#screen", (e) => e.dataset.ms));

// Lets `count` animation frames go by: a running intro would draw one in each.
async function animationFrames(page, count) {
  await page.evaluate((n) => new Promise((resolve) => {
    const step = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
    step(n);
  }), count);
}

// A tab that keeps every AudioContext the page makes (window.testContexts), to see the
// sound run and end; the page opened at `address`, still waiting for its start.
async function soundWatchingTab(browser, name, address, viewport = undefined) {
  const page = await openTab(browser, name, viewport);
  await page.evaluateOnNewDocument(() => {
    const Context = window.AudioContext;
    window.testContexts = [];
    window.AudioContext = class extends Context {
      constructor(options) {
        super(options);
        window.testContexts.push(this);
      }
    };
  });
  await page.goto(address);
  await state(page, "waiting");
  return page;
}

async function startedByClick(page) {
  await page.click("#start-button");
  await state(page, "running");
  await page.waitForFunction(() => Number(document.getElementById("screen").dataset.ms) > 300, { timeout: 20000 });
}

// Pages that wait, ended or never started: no frame of a run, no sound running.
async function quiet(page) {
  await animationFrames(page, 20);
  return page.evaluate(() => document.getElementById("screen").dataset.ms === undefined &&
    window.testContexts.every((c) => c.state !== "running"));
}

async function soundStates(page) {
  return page.evaluate(() => window.testContexts.map((c) => c.state).join());
}

// After the end, the page's sound must be closed, not merely quiet.
async function soundClosed(page) {
  await page.waitForFunction(() => window.testContexts.every((c) => c.state === "closed"), { timeout: 5000 }).catch(() => {});
  return (await soundStates(page)).split(",").every((s) => s === "closed");
}

module.exports = {
  failures, check, serve, openTab, canvasChecksum, state, shownMs, animationFrames, soundWatchingTab,
  startedByClick, quiet, soundStates, soundClosed,
};
