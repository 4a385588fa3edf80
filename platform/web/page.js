"use strict";
// The page around the intro's core: the options in the address, the start screen (a
// still of the logo, the flash warning, the plain or the softened start; browsers
// start sound only after a click, a tap or a key), the canvas's scale, full screen,
// controls that step aside during play, and the end screen with its replay. Globals
// from the other scripts of the page: introCores (the core built with wasm SIMD and
// without), introAssets, soundWorkletSource, soundWorkletWasm, prepareIntroSound,
// startPreparedSound.
(() => {
  const frameWidth = 320;
  const frameHeight = 240;
  const lastElapsedMs = 42949672; // where the clock's 32 bits wrap
  const largestScale = 8;
  const mixRate = 44100;
  const controlsRestMs = 2500; // without a move or a tap, the controls and the pointer step aside
  const lineLastsMs = 10000; // a status line goes after this long, unless it must stay

  const canvas = document.getElementById("screen");
  const status = document.getElementById("status");
  const startScreen = document.getElementById("start");
  const endScreen = document.getElementById("end");
  const endButton = document.getElementById("end-button");
  // Asked for less motion: no start by a stray click or key, only by one of the buttons.
  const reducedMotion = window.matchMedia != null && window.matchMedia("(prefers-reduced-motion: reduce)").matches;

  // One line per kind of message, each replacing the last of its kind; lines go after a
  // while, except those that must stay (what keeps the intro from running).
  const lines = new Map();
  function say(line, kind, lasting = false) {
    let entry = lines.get(kind);
    if (!entry) {
      entry = { paragraph: document.createElement("p"), timer: 0 };
      entry.paragraph.dataset.kind = kind;
      status.appendChild(entry.paragraph);
      lines.set(kind, entry);
    }
    entry.paragraph.textContent = line;
    clearTimeout(entry.timer);
    if (!lasting) {
      entry.timer = setTimeout(() => {
        entry.paragraph.remove();
        lines.delete(kind);
      }, lineLastsMs);
    }
  }

  const momentText = (text) => /^[0-9]{1,8}$/.test(text) && Number(text) <= lastElapsedMs;

  // #t=MS, #t=MS&still, #t=MS&still&softened, ?scale=N, ?next=URL; a bad value is
  // ignored with a line.
  function readOptions() {
    const query = new URLSearchParams(location.search);
    const hash = new URLSearchParams(location.hash.slice(1));
    const options = { startMs: 0, still: hash.has("still"), softened: hash.has("softened"), scale: 0, next: null };
    if (hash.has("t")) {
      const text = hash.get("t");
      if (momentText(text)) options.startMs = Number(text);
      else say(`Ignored #t=${text}: a moment is a whole number of milliseconds from 0 to ${lastElapsedMs}; the intro runs from the start.`, "t");
    }
    if (query.has("scale")) {
      const text = query.get("scale");
      if (/^[1-8]$/.test(text)) options.scale = Number(text);
      else say(`Ignored ?scale=${text}: a scale is a whole number from 1 to ${largestScale}.`, "scale");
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
      else say("Refused ?next=: only http and https addresses are followed.", "next");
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
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(() => say("Full screen was refused.", "fullscreen"));
    else say("This browser has no full screen for pages.", "fullscreen");
  }

  // A module that validates only where wasm SIMD is there.
  const simdProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]);

  async function loadCore() {
    const simd = WebAssembly.validate(simdProbe);
    const core = await introCores[simd ? "simd" : "portable"]({ introAssets: introAssets() });
    core.pageSays = (line) => say(line, "core", true);
    canvas.dataset.core = simd ? "simd" : "portable";
    return core;
  }

  // The controls and the pointer rest during play and come back on a move, a tap or a key.
  let restTimer = 0;
  function wakeControls() {
    document.body.classList.remove("resting");
    clearTimeout(restTimer);
    if (document.body.dataset.state === "running") {
      restTimer = setTimeout(() => document.body.classList.add("resting"), controlsRestMs);
    }
  }

  function showStill(core, options) {
    core._webShowStill(options.startMs, options.softened ? 1 : 0);
    // Another moment in the address shows that one; anything else starts over.
    window.addEventListener("hashchange", () => {
      const hash = new URLSearchParams(location.hash.slice(1));
      const text = hash.get("t");
      if (hash.has("still") && momentText(text)) core._webShowStill(Number(text), hash.has("softened") ? 1 : 0);
      else location.reload();
    });
    endButton.hidden = true;
    startScreen.hidden = true;
    document.body.dataset.state = "still";
  }

  async function main() {
    if (typeof WebAssembly !== "object") {
      say("This browser has no WebAssembly: the intro cannot run here.", "browser", true);
      return;
    }
    const options = readOptions();
    fitCanvas(options);
    window.addEventListener("resize", () => fitCanvas(options));
    document.addEventListener("fullscreenchange", () => {
      fitCanvas(options);
      if (document.fullscreenElement) say("Full screen: the first Esc leaves full screen, a second Esc ends the intro.", "fullscreen");
    });
    document.getElementById("fullscreen-button").addEventListener("click", toggleFullScreen);
    const core = await loadCore();
    if (options.still) {
      showStill(core, options);
      return;
    }
    window.addEventListener("hashchange", () => location.reload());
    core._webShowPoster();

    // waiting -> starting -> running -> ended; ended stays until a replay.
    let phase = "waiting";
    let sound = null;
    let softened = false;
    // The sound made ready while the start screen waits: a promise of { context, node }.
    const prepareSound = () => {
      const preparing = prepareIntroSound(soundWorkletSource, soundWorkletWasm(), mixRate);
      preparing.catch(() => {}); // its failure is told when the intro starts
      return preparing;
    };
    let preparedSound = prepareSound();
    const dropPreparedSound = () => preparedSound.then((prepared) => prepared.context.close(), () => {});

    function setPhase(next) {
      phase = next;
      document.body.dataset.state = next;
      wakeControls();
    }

    function showEndScreen() {
      setPhase("ended");
      startScreen.hidden = true;
      if (options.next) {
        document.getElementById("next-link").href = options.next;
        document.getElementById("next-line").hidden = false;
      }
      endScreen.hidden = false;
      endButton.hidden = true;
      // The dialog's title takes the focus (and is read out); Play again is one Tab away,
      // so a key pressed on the way in starts nothing.
      document.getElementById("end-title").focus();
    }

    // The run ended (Esc, End, leaving the page): the core has shut down.
    core.pageEnded = () => {
      if (sound) sound.stop();
      sound = null;
      showEndScreen();
    };

    // Ended before the run began: nothing starts after this, the sound made ready goes.
    function endBeforeRun() {
      if (phase !== "waiting" && phase !== "starting") return;
      dropPreparedSound();
      showEndScreen();
    }

    async function start(startMs) {
      setPhase("starting");
      startScreen.hidden = true;
      endScreen.hidden = true;
      endButton.hidden = false;
      document.body.dataset.variant = softened ? "softened" : "plain";
      let started = null;
      try {
        started = await startPreparedSound(await preparedSound, startMs);
      } catch (error) {
        if (phase === "starting") say(`No sound (${error.message}): the intro runs silent.`, "sound");
      }
      // Esc or End while the sound was starting: the intro never runs.
      if (phase !== "starting") {
        if (started) started.stop();
        return;
      }
      sound = started;
      core.pageSound = sound;
      setPhase("running");
      core._webStartIntro(startMs, softened ? 1 : 0);
    }

    function startFromScreen(withSoftening) {
      if (phase !== "waiting") return;
      softened = withSoftening;
      start(options.startMs);
    }

    document.getElementById("start-button").addEventListener("click", (event) => {
      event.stopPropagation();
      startFromScreen(false);
    });
    document.getElementById("softened-button").addEventListener("click", (event) => {
      event.stopPropagation();
      startFromScreen(true);
    });
    // Anywhere else on the start screen: the plain start, unless less motion was asked for.
    startScreen.addEventListener("click", () => {
      if (!reducedMotion) startFromScreen(false);
    });
    document.getElementById("replay-button").addEventListener("click", () => {
      if (phase !== "ended") return;
      document.getElementById("next-line").hidden = true;
      preparedSound = prepareSound();
      start(0);
    });
    endButton.addEventListener("click", () => (phase === "running" ? core._webWindowClosed() : endBeforeRun()));
    // Leaving the page is closing the window; the sound must not outlive it.
    window.addEventListener("pagehide", () => {
      if (phase === "running") core._webWindowClosed();
      if (sound) sound.stop();
      endBeforeRun();
    });

    // Enter and Space start (not on a button or link, which take them themselves), Esc
    // ends, F switches full screen; every other key, Tab among them, is the browser's.
    // While the intro runs, its window takes Esc.
    document.addEventListener("keydown", (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey) return;
      if (event.key === "f" || event.key === "F") {
        toggleFullScreen();
      } else if (event.key === "Escape") {
        endBeforeRun();
      } else if ((event.key === "Enter" || event.key === " ") && phase === "waiting" && !reducedMotion) {
        if (event.target.closest && event.target.closest("button, a")) return;
        event.preventDefault();
        startFromScreen(false);
      }
    });
    for (const type of ["pointermove", "pointerdown", "keydown", "focusin"]) {
      document.addEventListener(type, wakeControls, { passive: true });
    }

    if (reducedMotion) {
      document.body.classList.add("reduced-motion");
      document.getElementById("start-button").classList.remove("primary");
      document.getElementById("softened-button").classList.add("primary");
      document.getElementById("start-line").textContent = "Your device asks for less motion: the intro waits until you choose one of the two starts.";
    }
    startScreen.hidden = false;
    setPhase("waiting");
  }

  main().catch((error) => say(`The intro could not start: ${error.message}`, "core", true));
})();
