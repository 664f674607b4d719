#!/usr/bin/env python3
"""Writes the inputs of one report run on a long SD description.

    make_long_sd_workload.py rejected|unfinished|followed LINES DIR

One SD test case, "Bench::LongSD.tc1", whose description has LINES lines
(1,000,000 in the benchmark): message lines and, between them, alternatives
of two or three operands, options and loops, nested up to three deep, each
operator with a label of its own ("(stopKind17)"), as a modelling tool
writes a large sequence diagram. The message lines are numbered 1 to N in
the order they stand; the last line of the description is message N. Every
message logs its number as the progress token, "progress K/N".

The log follows one path through the description: one operand of each
alternative, some options taken and some not, each loop gone round one to
four times (the choices come from a fixed generator, so every run of this
script writes the same bytes). The variants:

  followed    the whole path: the run passes its verification
  unfinished  the path up to its stretch point and no further: every token
              is accepted but the last progress figure is short of N
              ("TestCase did not terminate as expected", exit code 13)
  rejected    the same stretch, then the token N + 1, which no line holds
              ("Result verification failed", exit code 11)

The stretch point is the first token, from three quarters of the path on,
that stands inside a loop nested in another operator, so that the run
leaves the model with the cursor deep inside the description.

DIR receives info.txt, result.txt, out/ (tc1.ver) and args, as
make_loop_workload.py writes them, and expected: the exit code and the
number of assertions the report lists (the walk ends at a refused token),
one "name value" a line.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_loop_workload import write_workload  # noqa: E402

CONTEXT = "Bench::LongSD"
CASE = "tc1"
SOURCE = "..\\src\\LongSDTests.cpp"

INSTANCES = ["itsController", "itsMotor", "itsSensor", "itsInverter", "itsSupervisor"]
EVENTS = ["PowerOn", "Start", "SetSpeed", "SpeedReached", "SampleCurrent", "CheckLimit",
          "RampUp", "RampDown", "Stop", "Stopped", "ClearFault", "ReportStatus"]
TEXTS = ["Controller powered on", "Motor started", "Speed set", "Speed reached", "Current sampled",
         "Limit checked", "Ramp up done", "Ramp down done", "Stop requested", "Motor stopped",
         "Fault cleared", "Status reported"]
LABELS = {"alt": ["stopKind", "faultKind", "driveMode", "response"],
          "opt": ["retry", "diagnostics", "logging", "calibration"],
          "loop": ["speedSteps", "samples", "cycles", "polls"]}
KEYWORDS = {"alt": "ALT", "opt": "OPT", "loop": "LOOP"}


class Stream:
    """A 64-bit linear congruential generator: the same numbers on every
    Python, so that the workload's bytes, and the reference checksums of its
    reports, never depend on the interpreter."""

    def __init__(self, seed):
        self.state = seed

    def below(self, bound):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) % (1 << 64)
        return (self.state >> 33) % bound


def build_description(line_count):
    """The description as a tree of items, and its lines. A message item is
    ["msg", number]; an operator item is [kind, label, operands], each operand
    a list of items. The numbers are given as the lines are written."""
    shape = Stream(20270104)
    labels = [0]

    def operator(depth):
        roll = shape.below(100)
        kind = "alt" if roll < 40 else "opt" if roll < 70 else "loop"
        labels[0] += 1
        words = LABELS[kind]
        label = "(%s%d)" % (words[shape.below(len(words))], labels[0])
        count = 2 + shape.below(2) if kind == "alt" else 1
        return [kind, label, [block(depth + 1) for _ in range(count)]]

    # Every operand opens with a message line. The matching tries a token in
    # an operand until the first message line that differs from it; an
    # operand that opened with an operator would let that try run on past
    # the operand's end, and a token that came later in the same operator
    # would then not be found: a path that a log can take would be refused.
    def block(depth):
        items = [["msg", None]]
        for _ in range(shape.below(4)):
            nested = depth < 3 and shape.below(100) < (35 if depth == 1 else 20)
            items.append(operator(depth) if nested else ["msg", None])
        return items

    def size(item):
        if item[0] == "msg":
            return 1
        return 2 + sum(2 + sum(size(inner) for inner in operand) for operand in item[2])

    # Top-level items until the next could pass the line count; message
    # lines fill the rest, and the last line is always a message.
    top, lines_used = [], 0
    while True:
        item = operator(0) if shape.below(100) < 55 else ["msg", None]
        if lines_used + size(item) > line_count - 1:
            break
        top.append(item)
        lines_used += size(item)
    top.extend(["msg", None] for _ in range(line_count - lines_used))

    lines = []
    number = [0]

    def emit(item):
        if item[0] == "msg":
            number[0] += 1
            item[1] = number[0]
            lines.append(str(number[0]))
            return
        kind, label, operands = item
        keyword = KEYWORDS[kind]
        lines.append("%s_BEGIN %s" % (keyword, label))
        for operand in operands:
            lines.append("%s_OPERAND_BEGIN %s" % (keyword, label))
            for inner in operand:
                emit(inner)
            lines.append("%s_OPERAND_END %s" % (keyword, label))
        lines.append("%s_END %s" % (keyword, label))

    for item in top:
        emit(item)
    assert len(lines) == line_count and lines[-1] == str(number[0])
    return top, lines, number[0]


def follow(top):
    """One path through the description: (token, inside a nested loop) for
    each message it takes, in order."""
    choice = Stream(20270105)
    path = []

    def walk(items, kinds):
        for item in items:
            if item[0] == "msg":
                path.append((item[1], "loop" in kinds and len(kinds) >= 2))
                continue
            kind, _, operands = item
            if kind == "alt":
                walk(operands[choice.below(len(operands))], kinds + [kind])
            elif kind == "opt":
                if choice.below(2):
                    walk(operands[0], kinds + [kind])
            else:
                for _ in range(1 + choice.below(4)):
                    walk(operands[0], kinds + [kind])

    walk(top, [])
    return path


def assertion(token, last):
    """The logged assertion of one progress token."""
    instance = INSTANCES[token % len(INSTANCES)]
    event = EVENTS[token % len(EVENTS)]
    message = "%s - progress %d/%d - no:%d,%d - GUID %08x-0000-4000-8000-%012x" % (
        TEXTS[token % len(TEXTS)], token, last, token, last, token, token)
    statement = 'KVT_ASSERT_SD("%s", "ev%s", "%s", drive.step(%d));' % (instance, event, message, token)
    return 10 + token, message, statement


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("rejected", "unfinished", "followed"):
        sys.exit("usage: make_long_sd_workload.py rejected|unfinished|followed LINES DIR")
    variant, line_count, directory = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    top, lines, last = build_description(line_count)
    path = follow(top)

    stretch = len(path)
    if variant != "followed":
        stretch = next((index + 1 for index in range(len(path) * 3 // 4, len(path)) if path[index][1]),
                       len(path) * 3 // 4 + 1)
    tokens = [token for token, _ in path[:stretch]]
    code = {"followed": 0, "unfinished": 13, "rejected": 11}[variant]
    if variant == "rejected":
        tokens.append(last + 1)

    ver = "SD_TEST\r\n" + "".join(line + "\r\n" for line in lines)
    log = [assertion(token, last) for token in tokens]
    write_workload(directory, ver, log, " sdLongRun", CONTEXT, CASE, SOURCE)
    with open(os.path.join(directory, "expected"), "w") as out:
        out.write("exit %d\nassertions %d\n" % (code, len(tokens)))


if __name__ == "__main__":
    main()
