"use strict";
// The page names no folder of the machine that built it: neither the checkout's path nor
// the libopenmpt source tree fetched into it appears in the page or in any of the
// base64 data inside it (the cores, the worklet's wasm). A path there would make the
// same sources give another page in another folder.
//   node page_paths_test.js PAGE.html CHECKOUT
const fs = require("fs");
const path = require("path");

const [pagePath, checkout] = process.argv.slice(2);
const page = fs.readFileSync(pagePath, "latin1");
const parts = [["the page's text", Buffer.from(page, "latin1")]];
for (const match of page.matchAll(/[A-Za-z0-9+/]{1000,}={0,2}/g)) {
  parts.push([`the base64 data at character ${match.index}`, Buffer.from(match[0], "base64")]);
}
const names = [path.resolve(checkout), `${path.basename(path.resolve(checkout))}/build-deps/`, "build-deps/libopenmpt"];
const found = [];
for (const [where, bytes] of parts) {
  for (const name of names) {
    const at = bytes.indexOf(name);
    if (at >= 0) found.push(`${where} holds "${bytes.subarray(Math.max(0, at - 20), at + name.length + 40).toString("latin1")}"`);
  }
}
if (found.length === 0) {
  console.log(`the page and its ${parts.length - 1} base64 parts name no folder of ${checkout}`);
} else {
  console.log(`FAIL: ${found.slice(0, 3).join("; ")}`);
  process.exit(1);
}
