// The HTML check of report pages: runs the HTML checker of the vnu-jar
// package (vnu.jar) once, in one Java process, on every page given, and
// prints one line per message with its page, line and column, then a summary
// line:
//
//   validated 5 pages: 0 errors, 0 warnings
//
//   node validate.js --modules <node_modules> [--java <program>] <page>...
//
// --modules is the folder the setup script installed the packages into (see
// package.json beside this file); --java the Java program (default: java on
// the PATH). Every message counts but a plain info: the checker's errors, the
// pages it could not read or parse ("non-document-error") and its warnings,
// which it gives as info messages of the subtype "warning". Plain info
// messages are printed and not counted.
//
// Exit code: 0 when no page has an error or a warning, 1 when one has, 2 when
// the checker could not run.
"use strict";

const { spawnSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const { fileURLToPath } = require("url");

function parseArguments(argv) {
  const options = { modules: "", java: "java", pages: [] };
  for (let i = 0; i < argv.length; i++) {
    const argument = argv[i];
    if (argument === "--modules") options.modules = argv[++i];
    else if (argument === "--java") options.java = argv[++i];
    else options.pages.push(path.resolve(argument));
  }
  return options;
}

// What a message counts as: "error", "warning", or "info" (not counted).
function kind(message) {
  if (message.type === "error" || message.type === "non-document-error") return "error";
  if (message.type === "info" && message.subType === "warning") return "warning";
  return "info";
}

// The page a message is about, as a path where the checker names a file.
function pageOf(message) {
  if (!message.url) return "(no page)";
  try {
    return fileURLToPath(message.url);
  } catch (error) {
    return message.url;
  }
}

function main() {
  const options = parseArguments(process.argv.slice(2));
  if (!options.modules || options.pages.length === 0) {
    console.error("usage: node validate.js --modules <node_modules> [--java <program>] <page>...");
    return 2;
  }
  const jar = path.join(path.resolve(options.modules), "vnu-jar", "build", "dist", "vnu.jar");
  if (!fs.existsSync(jar)) {
    console.error(`the HTML checker is not installed: ${jar} is missing`);
    return 2;
  }
  // The checker passes over a file it cannot find without a word.
  const counts = { error: 0, warning: 0, info: 0 };
  for (const page of options.pages) {
    if (!fs.statSync(page, { throwIfNoEntry: false })?.isFile()) {
      counts.error++;
      console.log(`error ${page}: no such page`);
    }
  }
  // JSON on standard output; exit code 1 only says that some page has an
  // error, which the messages tell as well.
  const run = spawnSync(options.java, ["-jar", jar, "--format", "json", "--stdout", ...options.pages],
                        { encoding: "utf8", maxBuffer: 256 * 1024 * 1024, stdio: ["ignore", "pipe", "pipe"] });
  if (run.error || (run.status !== 0 && run.status !== 1)) {
    console.error(`the HTML checker could not run: ${run.error || `exit code ${run.status}, signal ${run.signal}`}`);
    if (run.stderr) console.error(run.stderr);
    return 2;
  }
  let report;
  try {
    report = JSON.parse(run.stdout);
  } catch (error) {
    console.error(`the HTML checker's output is no JSON: ${error}\n${run.stdout.slice(0, 2000)}\n${run.stderr}`);
    return 2;
  }
  for (const message of report.messages || []) {
    const k = kind(message);
    counts[k]++;
    const line = message.firstLine ?? message.lastLine ?? 0;
    const column = message.firstColumn ?? message.lastColumn ?? 0;
    const extract = message.extract ? ` [${JSON.stringify(message.extract)}]` : "";
    console.log(`${k} ${pageOf(message)}:${line}:${column}: ${message.message}${extract}`);
  }
  console.log(`validated ${options.pages.length} pages: ${counts.error} errors, ${counts.warning} warnings`);
  return counts.error === 0 && counts.warning === 0 ? 0 : 1;
}

process.exit(main());
