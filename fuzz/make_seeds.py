#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (fuzz/corpus/<target>/) from the
input files of the end-to-end cases and the examples. Run it again after new
cases were added; the seeds are committed, so that every run starts from them.
The layout of a seed with several parts is the one of fuzz/fuzz_input.h."""

import hashlib
import os
import re
import shutil

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")
MAX_SEED = 8192  # the targets run with -max_len=8192


def case_folders():
    for base in ("tests/e2e/cases", "examples"):
        folder = os.path.join(ROOT, base)
        for name in sorted(os.listdir(folder)):
            path = os.path.join(folder, name)
            if os.path.isfile(os.path.join(path, "args")) and os.path.isdir(os.path.join(path, "in")):
                yield path


def read(path):
    with open(path, "rb") as f:
        return f.read()


def arguments(case):
    lines = read(os.path.join(case, "args")).decode("latin-1").splitlines()
    options = {}
    for at, line in enumerate(lines):
        if line.startswith("-") and at + 1 < len(lines):
            options[line] = lines[at + 1]
    return options


def local(case, path):
    """The case's file that an argument names, relative to in/."""
    path = path.replace("@DIR@/", "").replace("@DIR@", "").replace("\\", "/").strip('"')
    return path


def files_below(folder):
    for top, _, names in os.walk(folder):
        for name in sorted(names):
            full = os.path.join(top, name)
            yield os.path.relpath(full, folder).replace(os.sep, "/"), full


def seed(target, content):
    content = content[:MAX_SEED]
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    name = hashlib.sha1(content).hexdigest()[:16]
    with open(os.path.join(folder, name), "wb") as f:
        f.write(content)


def source_files(info, inputs):
    """(number, file) of the info file's FILE lines whose file the case brings."""
    found = []
    for line in info.splitlines():
        match = re.match(rb'FILE\s*"([^"]*)"\s*(\-?\d+)', line)
        if not match:
            continue
        path = match.group(1).decode("latin-1").replace("\\", "/")
        for relative, full in inputs:
            if path.endswith(relative):
                found.append((int(match.group(2)), relative, full))
    return found


def main():
    shutil.rmtree(CORPUS, ignore_errors=True)
    for case in case_folders():
        options = arguments(case)
        folder = os.path.join(case, "in")
        inputs = list(files_below(folder))
        by_name = dict(inputs)
        info_name = local(case, options.get("-infofile", ""))
        result_name = local(case, options.get("-resultfile", ""))
        out_name = local(case, options.get("-outdirectory", "")).rstrip("/")
        info = read(by_name[info_name]) if info_name in by_name else b""
        result = read(by_name[result_name]) if result_name in by_name else b""
        sources = source_files(info, inputs)

        if info:
            seed("info_file", info)
        if result.startswith(b"ASSERTION=") or b"\nASSERTION=" in result:
            parts = [result]
            for number, _, full in sources:
                parts.append(b"@@@ %d\n" % number + read(full))
            seed("short_form_log", b"\n".join(parts))
        if b"FULLASSERTION=" in result:
            seed("full_form_log", result + b"\n@@@ info\n" + info)

        statements = re.findall(rb"-----(KVT_ASSERT[^\r\n]*)", result)
        for _, _, full in sources:
            statements += [l.strip() for l in read(full).splitlines() if b"KVT_ASSERT" in l]
        for statement in statements[:12]:
            seed("assertion_macro", statement)

        tokens = [m.split(b"/")[0] for m in re.findall(rb" - progress (\d+/\d+)", result)]
        for relative, full in inputs:
            if not relative.endswith(".ver"):
                continue
            description = read(full)
            seed("test_description", description)
            steps = tokens if description.lstrip().startswith(b"SD_TEST") else statements
            if steps:
                seed("test_description", description + b"\n@@@ steps\n" + b"\n".join(steps))

        # The whole run, with the case's files where the fuzz target puts them.
        selection = ("-tcase " + options["-tcase"]) if "-tcase" in options else options.get("-tcontext", "")
        run = selection.encode("latin-1") + b"\n"
        if "-language" in options:
            run += options["-language"].encode("latin-1") + b"\n"
        for relative, full in inputs:
            if relative.endswith(".jpg"):
                content = b"picture"
            else:
                content = read(full)
            if relative == info_name:
                name = "info.txt"
            elif relative == result_name:
                name = "result.txt"
            elif out_name and relative.startswith(out_name + "/"):
                name = "out/" + relative[len(out_name) + 1:]
            elif not out_name:
                name = "out/" + relative
            else:
                name = relative
            run += b"@@@ " + name.encode("latin-1") + b"\n" + content + b"\n"
        seed("report_run", run)


if __name__ == "__main__":
    main()
