"use strict";
// The page around the intro's core: the options in the address, the start by a click or
// a key (browsers start sound only after one), the canvas's scale, full screen and the
// end screen. Globals from the other scripts of the page: introCores (the core built
// with wasm SIMD and without), soundWorkletSource, soundWorkletWasm, startPageSound.
(() => {
  const frameWidth = 320;
  const frameHeight = 240;
  const lastElapsedMs = 42949672; // where the clock's 32 bits wrap
  const largestScale = 8;
  const mixRate = 44100;

  const canvas = document.getElementById("screen");
  const status = document.getElementById("status");
  const startScreen = document.getElementById("start");
  const endScreen = document.getElementById("end");

  function say(line) {
    const paragraph = document.createElement("p");
    paragraph.textContent = line;
    status.appendChild(paragraph);
  }

  // #t=MS, #t=MS&still, ?scale=N, ?next=URL; a bad value is ignored with a line.
  function readOptions() {
    const query = new URLSearchParams(location.search);
    const hash = new URLSearchParams(location.hash.slice(1));
    const options = { startMs: 0, still: hash.has("still"), scale: 0, next: null };
    if (hash.has("t")) {
      const text = hash.get("t");
      if (/^[0-9]{1,8}$/.test(text) && Number(text) <= lastElapsedMs) options.startMs = Number(text);
      else say(`Ignored #t=${text}: a moment is a whole number of milliseconds from 0 to ${lastElapsedMs}; the intro runs from the start.`);
    }
    if (query.has("scale")) {
      const text = query.get("scale");
      if (/^[1-8]$/.test(text)) options.scale = Number(text);
      else say(`Ignored ?scale=${text}: a scale is a whole number from 1 to ${largestScale}.`);
    }
    if (query.has("next")) {
      let url = null;
      try {
        url = new URL(query.get("next"));
      } catch (error) {
        url = null;
      }
      // Never javascript:, data: or any other scheme: the link is the user's next click.
      if (url && (url.protocol === "http:" || url.protocol === "https:")) options.next = url.href;
      else say("Refused ?next=: only http and https addresses are followed.");
    }
    return options;
  }

  // The largest whole scale that fits, counted in device pixels so that every frame
  // pixel covers the same whole number of screen pixels; below 320 x 240 scale 1 and
  // the middle shows (the stage centres and crops).
  function fitCanvas(options) {
    const ratio = window.devicePixelRatio || 1;
    const fits = Math.min(
      Math.floor((window.innerWidth * ratio) / frameWidth),
      Math.floor((window.innerHeight * ratio) / frameHeight),
    );
    const full = document.fullscreenElement != null;
    const scale = Math.max(1, options.scale && !full ? options.scale : fits);
    canvas.style.width = `${(frameWidth * scale) / ratio}px`;
    canvas.style.height = `${(frameHeight * scale) / ratio}px`;
    canvas.dataset.scale = String(scale);
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(() => say("Full screen was refused."));
    else say("This browser has no full screen for pages.");
  }

  // A module that validates only where wasm SIMD is there.
  const simdProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]);

  async function loadCore() {
    const simd = WebAssembly.validate(simdProbe);
    const core = await introCores[simd ? "simd" : "portable"]();
    core.pageSays = say;
    canvas.dataset.core = simd ? "simd" : "portable";
    return core;
  }

  async function main() {
    if (typeof WebAssembly !== "object") {
      say("This browser has no WebAssembly: the intro cannot run here.");
      return;
    }
    const options = readOptions();
    fitCanvas(options);
    window.addEventListener("resize", () => fitCanvas(options));
    document.addEventListener("fullscreenchange", () => {
      fitCanvas(options);
      if (document.fullscreenElement) say("Full screen: the first Esc leaves full screen, a second Esc ends the intro.");
    });
    document.getElementById("fullscreen-button").addEventListener("click", toggleFullScreen);
    const core = await loadCore();
    if (options.still) {
      core._webShowStill(options.startMs);
      // Another moment in the address shows that one; anything else starts over.
      window.addEventListener("hashchange", () => {
        const hash = new URLSearchParams(location.hash.slice(1));
        const text = hash.get("t");
        if (hash.has("still") && /^[0-9]{1,8}$/.test(text) && Number(text) <= lastElapsedMs) core._webShowStill(Number(text));
        else location.reload();
      });
      document.getElementById("end-button").hidden = true;
      document.body.dataset.state = "still";
      return;
    }
    window.addEventListener("hashchange", () => location.reload());

    let sound = null;
    let started = false;
    core.pageEnded = () => {
      if (sound) sound.stop();
      if (options.next) {
        document.getElementById("next-link").href = options.next;
        document.getElementById("next-line").hidden = false;
      }
      endScreen.hidden = false;
      document.getElementById("end-button").hidden = true;
      document.body.dataset.state = "ended";
    };
    document.getElementById("end-button").addEventListener("click", () => (started ? core._webWindowClosed() : core.pageEnded()));
    // Leaving the page is closing the window; the sound must not outlive it.
    window.addEventListener("pagehide", () => {
      core._webWindowClosed();
      if (sound) sound.stop();
    });

    async function start() {
      if (started) return;
      started = true;
      startScreen.hidden = true;
      try {
        sound = await startPageSound(soundWorkletSource, soundWorkletWasm(), mixRate, options.startMs);
        core.pageSound = sound;
      } catch (error) {
        say(`No sound (${error.message}): the intro runs silent.`);
      }
      document.body.dataset.state = "running";
      core._webStartIntro(options.startMs);
    }
    startScreen.hidden = false;
    document.body.dataset.state = "waiting";
    startScreen.addEventListener("click", start);
    document.addEventListener("keydown", (event) => {
      if (event.key === "f" || event.key === "F") toggleFullScreen();
      else if (!started && event.key !== "Escape") start();
      else if (!started) core.pageEnded();
    });
  }

  main().catch((error) => say(`The intro could not start: ${error.message}`));
})();
