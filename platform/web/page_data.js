"use strict";
// The page's data, held once as base64 (introAssetsBase64: the built-in files both
// builds of the core share; soundWorkletWasmBase64: the sound worklet's engine) and
// decoded once, while the start screen waits.

// The browser's own decoder where there is one; else a loop (Uint8Array.from with a
// function per character takes ten times as long on the worklet's megabyte and more).
function bytesOfBase64(text) {
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  const binary = atob(text);
  const bytes = new Uint8Array(binary.length);
  for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

const decodedPageData = {};
function introAssets() {
  decodedPageData.assets = decodedPageData.assets || bytesOfBase64(introAssetsBase64);
  return decodedPageData.assets;
}
function soundWorkletWasm() {
  decodedPageData.worklet = decodedPageData.worklet || bytesOfBase64(soundWorkletWasmBase64);
  return decodedPageData.worklet;
}
