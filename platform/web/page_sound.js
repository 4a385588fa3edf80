"use strict";
// The intro's sound in the page: an AudioContext at the desktop's mixing rate and an
// AudioWorklet running the libopenmpt engine (a wasm of its own, sound_worklet.js), so
// the mixing goes on while the tab is in the background. Everything is made while the
// start screen waits, with the context held suspended; browsers let sound start only
// from a click or a key, so the start resumes it from one.

// Connects the worklet's node to `context` and waits until its engine is ready.
async function connectIntroSound(context, workletSource, workletWasm) {
  // A data: URL: a page opened from file:// can load neither a module file nor a
  // Blob URL (its origin is opaque) into a worklet.
  await context.audioWorklet.addModule(`data:text/javascript;charset=utf-8,${encodeURIComponent(workletSource)}`);
  const node = new AudioWorkletNode(context, "intro-sound", {
    numberOfInputs: 0,
    outputChannelCount: [2],
    processorOptions: { wasm: workletWasm },
  });
  await new Promise((resolve, reject) => {
    node.port.onmessage = (event) => {
      if (event.data.ready) resolve();
      else if (event.data.failed) reject(new Error(event.data.failed));
    };
    node.onprocessorerror = () => reject(new Error("the sound engine stopped"));
  });
  node.connect(context.destination);
  return node;
}

// The requests of the sound library's calls (audio/web/page_sound_layer.cpp), passed on.
function introSoundRequests(node, context, onStop) {
  let stopped = false;
  return {
    open: (mixRate) => !stopped && mixRate === context.sampleRate,
    load: (bytes) => node.port.postMessage({ request: "load", bytes }, [bytes.buffer]),
    send: (request, value) => {
      node.port.postMessage({ request, value });
      if (request === "close") onStop();
    },
    stop: () => {
      if (stopped) return;
      stopped = true;
      node.port.postMessage({ request: "close" });
      node.disconnect();
      if (context.close) context.close();
    },
  };
}

// The context and the worklet's engine, ready and silent: { context, node }. A browser
// may start a context made without a click running; it is held suspended until the start.
async function prepareIntroSound(workletSource, workletWasm, mixRate) {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) throw new Error("this browser has no Web Audio");
  const context = new Context({ sampleRate: mixRate });
  if (!context.audioWorklet) {
    context.close();
    throw new Error("this browser has no AudioWorklet");
  }
  try {
    if (context.state === "running") await context.suspend();
    const node = await connectIntroSound(context, workletSource, workletWasm);
    return { context, node };
  } catch (error) {
    context.close();
    throw error;
  }
}

// Called from the click or key that starts the intro: the music will begin at startMs.
// Resolves to the requests the core's sound calls use.
async function startPreparedSound(prepared, startMs) {
  const { context, node } = prepared;
  node.port.postMessage({ request: "startAt", value: startMs });
  await context.resume();
  if (context.state !== "running") throw new Error("the browser did not let the sound start");
  const sound = introSoundRequests(node, context, () => sound.stop());
  return sound;
}
