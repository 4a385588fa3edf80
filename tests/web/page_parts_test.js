"use strict";
// The build's list of the page's parts (packaging/web/assemble-page.js) names six parts or
// more whose sizes add up to the file, and a "whole file" line of the file's size.
//   node page_parts_test.js PAGE.html PARTS.txt
const fs = require("fs");

const [pagePath, partsPath] = process.argv.slice(2);
const whole = fs.statSync(pagePath).size;
let sum = 0;
let parts = 0;
let total = -1;
for (const line of fs.readFileSync(partsPath, "utf8").split("\n")) {
  const row = /^ {2}(.*?) +(\d+) +(\d+)$/.exec(line);
  if (!row) continue;
  if (row[1] === "whole file") total = Number(row[2]);
  else {
    sum += Number(row[2]);
    ++parts;
  }
}
if (parts >= 6 && sum === whole && total === whole) {
  console.log(`the build lists the page's ${parts} parts, adding up to its ${whole} bytes`);
} else {
  console.log(`FAIL: the build's list of the page's parts (${parts} parts, ${sum} bytes, whole file ${total}) ` +
    `does not add up to its ${whole} bytes`);
  process.exit(1);
}
