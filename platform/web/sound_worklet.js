"use strict";
// Runs in the AudioWorkletGlobalScope: the libopenmpt engine as a standalone wasm
// (audio/web/worklet_engine.cpp), fed by messages from the page, mixing 16-bit stereo
// that goes out as floats (exactly value / 32768).

// The standalone wasm asks for a few system calls (clock, entropy, output, exit); the
// engine's path through them needs none to do anything, so each is a stub. An abort
// (a throwing error path: exceptions are not caught in this build) throws, and the
// processor goes silent and says so.
function stubImports(module) {
  const imports = {};
  for (const entry of WebAssembly.Module.imports(module)) {
    if (entry.kind !== "function") continue;
    imports[entry.module] = imports[entry.module] || {};
    const failing = /exit|abort/.test(entry.name);
    imports[entry.module][entry.name] = failing
      ? () => {
          throw new Error(`the sound engine stopped (${entry.name})`);
        }
      : () => 0;
  }
  return imports;
}

class IntroSound extends AudioWorkletProcessor {
  constructor(options) {
    super();
    this.exports = null;
    this.pending = [];
    this.startMs = 0;
    this.port.onmessage = (event) => (this.exports ? this.take(event.data) : this.pending.push(event.data));
    WebAssembly.compile(options.processorOptions.wasm)
      .then((module) => WebAssembly.instantiate(module, stubImports(module)))
      .then((instance) => {
        this.exports = instance.exports;
        if (this.exports._initialize) this.exports._initialize();
        for (const request of this.pending) this.take(request);
        this.pending = [];
        this.port.postMessage({ ready: true });
      })
      .catch((error) => this.port.postMessage({ failed: String(error) }));
  }

  take({ request, value, bytes }) {
    const engine = this.exports;
    if (request === "load") {
      const address = engine.workletModuleBuffer(bytes.length);
      new Uint8Array(engine.memory.buffer, address, bytes.length).set(bytes);
      engine.workletOpenSound(bytes.length);
    } else if (request === "startAt") {
      this.startMs = value;
    } else if (request === "play") {
      engine.workletStartMusic(this.startMs);
    } else if (request === "noise") {
      engine.workletSwitchNoise(value);
    } else if (request === "free" || request === "close") {
      engine.workletCloseSound();
      this.closed = true;
    }
    // For whoever must know a request has been taken (an offline render starts then).
    this.port.postMessage({ taken: request });
  }

  process(inputs, outputs) {
    const [left, right] = outputs[0];
    if (!this.exports) return !this.closed;
    const frames = left.length;
    const address = this.exports.workletMix(frames);
    const mixed = new Int16Array(this.exports.memory.buffer, address, frames * 2);
    for (let i = 0; i < frames; ++i) {
      left[i] = mixed[2 * i] / 32768;
      right[i] = mixed[2 * i + 1] / 32768;
    }
    return !this.closed;
  }
}

registerProcessor("intro-sound", IntroSound);
