#!/usr/bin/env python3
"""Writes a report run's inputs of a named size into a directory.

    make_workload.py SIZE DIR

SIZE is one of S (20 test cases, 10,000 assertions), M (2,000 test cases,
500,000 assertions), L (one test case, 1,000,000 assertions), 2M and 2L
(twice M and twice L), C (one statechart test case whose ring has 500,000
states, walked by 500,000 assertions) and 2C (twice C), or a custom
"CASESxASSERTIONS" such as 5x1000. The counted assertions are the reported
ones: the start and finish of each test case come on top.

DIR receives:
  info.txt         the catalogue: test cases, source files, versions
  result_full.txt  the execution log in the full form
  result_short.txt the same log in the short form
  src/             the test sources that the short form is read against
  out/             one test description (.ver) per test case
  args_context     the arguments of a test context run (one per line)
  args_case_first  the arguments of a report on the first test case

The test cases of one context "Bench::Suite" take turns: two SD tests, a
statechart test, a flowchart test, a code test. Every run passes its
verification against its model (a few code tests carry a failed assertion):
  - SD tests log progress tokens through a description of some 330 lines
    that uses every interaction operator but parallel (strict, alternative,
    option, loop, consider, break);
  - statechart tests walk a ring of 100 states whose entry actions, and some
    of whose transition actions, hold the logged statements (301 elements);
  - flowchart tests walk a ring of 100 action states, some holding two
    statements (302 elements);
  - code tests repeat a set of 50 statements.
Paths in the files are relative: quallo is run from inside DIR.

The output is a function of SIZE alone (its own random generator, fixed
seed), so two machines write the same bytes.
"""

import os
import sys

SIZES = {
    "S": (20, 10_000),
    "M": (2_000, 500_000),
    "L": (1, 1_000_000),
    "2M": (4_000, 1_000_000),
    "2L": (1, 2_000_000),
}

# One statechart test case of a ring of this many states (every state's
# guid, entry statement and source line its own), walked once around.
CHART_SIZES = {
    "C": 500_000,
    "2C": 1_000_000,
}

CONTEXT = "Bench::Suite"
CASES_PER_FILE = 20


class Rng:
    """A small linear congruential generator: the same numbers everywhere."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF
        return self.state >> 33

    def below(self, n):
        return self.next() % n


def guid(rng):
    h = "".join("%08x" % (rng.next() & 0xFFFFFFFF) for _ in range(4))
    return "%s-%s-4%s-8%s-%s" % (h[0:8], h[8:12], h[13:16], h[17:20], h[20:32])


def brace_guid(rng):
    return "{" + guid(rng).upper() + "}"


# ---------------------------------------------------------------- SD tests

SD_BLOCKS = 10
INSTANCES = ["itsController", "itsMotor", "itsSensor", "itsBrake", "itsDisplay"]
EVENTS = ["evStart", "evStop", "evSetSpeed", "evReached", "evFault", "evReset",
          "evTick", "evLimit", "evCalibrate"]
TEXTS = ["Speed set", "Motor started", "Sensor read", "Brake released",
         "Limit reached", "Display updated", "Tick counted", "Fault cleared",
         "Calibration done"]


def sd_description(case):
    """The lines of the SD section and the token numbers of each block's parts.

    Block b, tokens t0..t8 (numbered through the whole description):
      STRICT: t0, ALT(t1 | t2), OPT(t3), LOOP(t4 t5), CONSIDER(t6), BREAK(t7), t8
    and one closing message line after the last block."""
    lines = []
    blocks = []
    token = 0
    for b in range(SD_BLOCKS):
        t = list(range(token + 1, token + 10))
        token += 9
        a, o, l, c, k = ("(alt%d_%d)" % (case, b), "(opt%d_%d)" % (case, b),
                         "(loop%d_%d)" % (case, b), "(cons%d_%d)" % (case, b),
                         "(brk%d_%d)" % (case, b))
        lines += ["STRICT_BEGIN", str(t[0]),
                  "ALT_BEGIN " + a, "ALT_OPERAND_BEGIN " + a, str(t[1]), "ALT_OPERAND_END " + a,
                  "ALT_OPERAND_BEGIN " + a, str(t[2]), "ALT_OPERAND_END " + a, "ALT_END " + a,
                  "OPT_BEGIN " + o, "OPT_OPERAND_BEGIN " + o, str(t[3]), "OPT_OPERAND_END " + o,
                  "OPT_END " + o,
                  "LOOP_BEGIN " + l, "LOOP_OPERAND_BEGIN " + l, str(t[4]), str(t[5]),
                  "LOOP_OPERAND_END " + l, "LOOP_END " + l,
                  "CONSIDER_BEGIN " + c, "CONSIDER_OPERAND_BEGIN " + c, str(t[6]),
                  "CONSIDER_OPERAND_END " + c, "CONSIDER_END " + c,
                  "BREAK_BEGIN " + k, "BREAK_OPERAND_BEGIN " + k, str(t[7]),
                  "BREAK_OPERAND_END " + k, "BREAK_END " + k,
                  str(t[8]), "STRICT_END"]
        blocks.append(t)
    token += 1
    lines.append(str(token))
    return lines, blocks, token


def sd_token_sequence(blocks, last, count, rng):
    """`count` tokens that follow the description: each block's choices are
    drawn, then the loops take what is left."""
    # Fixed part per block: t0, one alternative, t6, t8 (4), option and break
    # each optional (0..2), loop pairs fill the rest; one closing token.
    choices = []
    fixed = 1
    for _ in blocks:
        alt = 1 + rng.below(2)
        opt = rng.below(2) == 0
        brk = rng.below(3) == 0
        choices.append([alt, opt, brk, 0])
        fixed += 4 + opt + brk
    rest = count - fixed
    if rest < 0:
        raise SystemExit("too few assertions per SD test case: %d" % count)
    if rest % 2:  # loop tokens come in pairs: one more option makes it even
        for choice in choices:
            if not choice[1]:
                choice[1] = True
                rest -= 1
                break
        else:
            for choice in choices:
                if choice[2]:
                    choice[2] = False
                    rest += 1
                    break
    pairs = rest // 2
    for index, choice in enumerate(choices):
        share = pairs // len(choices) + (1 if index < pairs % len(choices) else 0)
        choice[3] = share
    sequence = []
    for t, (alt, opt, brk, loops) in zip(blocks, choices):
        sequence.append(t[0])
        sequence.append(t[alt])
        if opt:
            sequence.append(t[3])
        for _ in range(loops):
            sequence += [t[4], t[5]]
        sequence.append(t[6])
        if brk:
            sequence.append(t[7])
        sequence.append(t[8])
    sequence.append(last)
    assert len(sequence) == count, (len(sequence), count)
    return sequence


def sd_case(case, name, count, rng):
    """Statement texts by token, the ver file, and the token sequence."""
    lines, blocks, last = sd_description(case)
    statements = {}
    messages = {}
    for token in range(1, last + 1):
        instance = INSTANCES[token % len(INSTANCES)]
        event = EVENTS[token % len(EVENTS)]
        text = "%s %d" % (TEXTS[token % len(TEXTS)], token)
        message = "%s - progress %d/%d - no:%d,%d - GUID %s" % (
            text, token, last, token, last, guid(rng))
        if token % 10 == 3:
            message += " - [Arbiter ASSERT: %s]" % ("internal" if token % 20 == 3 else "external")
        messages[token] = message
        statements[token] = 'KVT_ASSERT_SD("%s", "%s", "%s", %s.check(%d));' % (
            instance, event, message, instance, token)
    ver = "SD_TEST\r\n" + "".join("  " + line + "\r\n" for line in lines)
    sequence = sd_token_sequence(blocks, last, count, rng)
    order = list(range(1, last + 1))
    return ver, order, statements, messages, sequence


# ------------------------------------------------------------ chart tests

RING = 100


def element(lines, **fields):
    keys = [("STATE_NAME:", "state"), ("TRANSITION_NAME:", "transition"), ("GUID:", "guid"),
            ("STATE_TYPE:", "type"), ("PARENT_NAME:", "parentName"),
            ("PARENT_GUID:", "parentGuid"), ("STATE_ACTION_ENTRY:", "entry"),
            ("STATE_ACTION_INTERNAL:", "internal"), ("DEFAULT_TRANSITION:", "default"),
            ("OUT_TRANSITIONS:", "out"), ("TRANSITION_ACTION:", "action"),
            ("TRANSITION_TARGET:", "target")]
    for key, field in keys:
        value = fields.get(field)
        if value is None:
            continue
        lines.append(key)
        lines += value if isinstance(value, list) else [value]
    lines.append("----------")


def statechart_case(case, count, rng, size=RING):
    """A ring of states; every fifth transition's action holds a statement of
    its own; each state can also stop into the termination. The first state's
    internal action holds one more statement, used once at the start when the
    count needs it so that the run ends on a state."""
    states = [brace_guid(rng) for _ in range(size)]
    ring = [brace_guid(rng) for _ in range(size)]
    stops = [brace_guid(rng) for _ in range(size)]
    end = brace_guid(rng)
    entry = ['KVT_ASSERT_TRUE("state %03d entered", sm.inState(%d));' % (i, i) for i in range(size)]
    moves = {i: 'KVT_ASSERT_EQUAL("step %03d taken", %d, sm.step());' % (i, i)
             for i in range(size) if i % 5 == 4}
    internal = 'KVT_ASSERT_TRUE("idle check", sm.idle());'
    lines = ["STATECHART_TEST"]
    for i in range(size):
        fields = dict(state="S%03d" % i, guid=states[i], type="Normal", parentName="ROOT",
                      parentGuid="ROOT", entry=["sm.enter(%d);" % i, entry[i]],
                      out=[ring[i], stops[i]])
        if i == 0:
            fields["internal"] = internal
        element(lines, **fields)
    for i in range(size):
        action = ["sm.move(%d);" % i] + ([moves[i]] if i in moves else [])
        element(lines, transition="ev%03d" % i, guid=ring[i], action=action,
                target=states[(i + 1) % size])
        element(lines, transition="evStop%03d" % i, guid=stops[i], action="sm.stop();", target=end)
    element(lines, state="Stopped", guid=end, type="Termination", parentName="ROOT",
            parentGuid="ROOT")
    # The walk: S0, (idle), [move 0], S1, ... ; it must end on a state.
    cycle = []
    for i in range(size):
        if i > 0:
            cycle.append(("state", i))
        if i in moves:
            cycle.append(("move", i))
    cycle.append(("state", 0))
    walk = [("state", 0)]
    position = 0
    while len(walk) < count:
        walk.append(cycle[position % len(cycle)])
        position += 1
    if walk[-1][0] != "state":
        walk.pop()
        walk.insert(1, ("idle", 0))
    texts = {("state", i): entry[i] for i in range(size)}
    texts.update({("move", i): moves[i] for i in moves})
    texts[("idle", 0)] = internal
    order = [("state", i) for i in range(size)] + [("move", i) for i in sorted(moves)] + [("idle", 0)]
    return "\r\n".join(lines) + "\r\n", order, texts, walk


def flowchart_case(case, count, rng):
    """A ring of action states, every fourth with two statements; each can
    also abort into the top-level end."""
    states = [brace_guid(rng) for _ in range(RING)]
    ring = [brace_guid(rng) for _ in range(RING)]
    aborts = [brace_guid(rng) for _ in range(RING)]
    end = brace_guid(rng)
    first = ['KVT_ASSERT_TRUE("action %03d done", flow.done(%d));' % (i, i) for i in range(RING)]
    second = {i: 'KVT_ASSERT(flow.value(%d) >= %d);' % (i, i) for i in range(RING) if i % 4 == 1}
    lines = ["FLOWCHART_TEST"]
    for i in range(RING):
        entry = ["flow.run(%d);" % i, first[i]] + ([second[i]] if i in second else [])
        element(lines, state="A%03d" % i, guid=states[i], type="Action", parentName="ROOT",
                entry=entry, out=[ring[i], aborts[i]])
    for i in range(RING):
        element(lines, transition="next%03d" % i, guid=ring[i], target=states[(i + 1) % RING])
        element(lines, transition="abort%03d" % i, guid=aborts[i], target=end)
    element(lines, state="End", guid=end, type="LocalTermination", parentName="ROOT")
    cycle = []
    for i in range(RING):
        cycle.append(("first", i))
        if i in second:
            cycle.append(("second", i))
    walk = [cycle[n % len(cycle)] for n in range(count)]
    texts = {("first", i): first[i] for i in range(RING)}
    texts.update({("second", i): second[i] for i in second})
    order = sorted(texts, key=lambda key: (key[1], key[0] != "first"))
    return "\r\n".join(lines) + "\r\n", order, texts, walk


# ------------------------------------------------------------- code tests

CODE_STATEMENTS = 50
CODE_FORMS = [
    'KVT_ASSERT_TRUE("value %d in range", unit.inRange(%d));',
    'KVT_ASSERT_EQUAL("reading %d matches", %d, unit.reading());',
    'KVT_ASSERT_FALSE("no fault after step %d", unit.fault(%d));',
    'KVT_ASSERT_STRING_EQUAL("label %d", "L%d", unit.label());',
    'KVT_ASSERT(unit.count() < %d + %d);',
]


def code_case(case, count, rng):
    texts = {i: CODE_FORMS[i % len(CODE_FORMS)] % (i, i) for i in range(CODE_STATEMENTS)}
    walk = [n % CODE_STATEMENTS for n in range(count)]
    failed = case % 7 == 4
    return "CODE_TEST\r\n", list(range(CODE_STATEMENTS)), texts, walk, failed


def code_message(statement):
    start = statement.find('("')
    if start < 0:
        return ""
    return statement[start + 2:statement.find('"', start + 2)]


# ------------------------------------------------------------------ writing

def write_workload(cases, assertions, directory, chart_ring=None):
    os.makedirs(os.path.join(directory, "src"), exist_ok=True)
    os.makedirs(os.path.join(directory, "out"), exist_ok=True)
    rng = Rng(0x5EED + cases * 7919 + assertions)
    per_case = [assertions // cases + (1 if n < assertions % cases else 0) for n in range(cases)]
    files = (cases + CASES_PER_FILE - 1) // CASES_PER_FILE

    info = []
    for n in range(1, cases + 1):
        kind = 2 if chart_ring else (n - 1) % 5
        sd = " sdFlow%04d" % n if kind < 2 else ""
        info.append("TESTCASE %s.tc%07d %d%s" % (CONTEXT, n, n, sd))
    for f in range(1, files + 1):
        info.append('FILE "./src/SuiteTests_%03d.cpp" %d' % (f, f))
    info += ["LumoVersionNumber 3.1", "LumoBuildNumber 512", "LumoVantVersionNumber 7.5",
             "LumoVantBuildNumber 1234", "ActiveProject Drive", "ActiveComponent MotorControl",
             "ActiveConfiguration Host"]
    with open(os.path.join(directory, "info.txt"), "w", newline="") as out:
        out.write("\r\n".join(info) + "\r\n")

    full = open(os.path.join(directory, "result_full.txt"), "w", newline="")
    short = open(os.path.join(directory, "result_short.txt"), "w", newline="")
    header = "Test run of %s, configuration Host\r\n" % CONTEXT
    full.write(header)
    short.write(header)
    source = None
    source_line = 0
    file_number = 0

    def put(text):
        nonlocal source_line
        source.write(text + "\n")
        source_line += 1
        return source_line

    for n in range(1, cases + 1):
        if (n - 1) % CASES_PER_FILE == 0:
            if source:
                source.close()
            file_number += 1
            source = open(os.path.join(directory, "src", "SuiteTests_%03d.cpp" % file_number), "w")
            source_line = 0
            put("// Tests of %s, generated from the models of the suite." % CONTEXT)
            put('#include "SuiteTests.h"')
        name = "tc%07d" % n
        kind = 2 if chart_ring else (n - 1) % 5
        count = per_case[n - 1]
        put("")
        put("void SuiteTests::%s() {" % name)
        start = 'KVT_ASSERT_NAME("Starting test case: %s");' % name
        finish = 'KVT_ASSERT_NAME("Finished test case: %s");' % name
        start_line = put("  " + start)
        sites = {}
        failed_at = -1
        if kind < 2:
            ver, order, texts, messages, walk = sd_case(n, name, count, rng)
        elif kind == 2:
            ver, order, texts, walk = statechart_case(n, count, rng, chart_ring or RING)
            messages = {key: code_message(texts[key]) for key in texts}
        elif kind == 3:
            ver, order, texts, walk = flowchart_case(n, count, rng)
            messages = {key: code_message(texts[key]) for key in texts}
        else:
            ver, order, texts, walk, failed = code_case(n, count, rng)
            messages = {key: code_message(texts[key]) for key in texts}
            if failed:
                failed_at = count // 2
        for key in order:
            put("  step();")
            sites[key] = put("  " + texts[key])
        finish_line = put("  " + finish)
        put("}")
        with open(os.path.join(directory, "out", name + ".ver"), "w", newline="") as out:
            out.write(ver)

        path = "..\\src\\SuiteTests_%03d.cpp" % file_number
        full_lines = ["FULLASSERTION=%s,%d,%d,-----%s" % (path, start_line, n, start)]
        short_lines = ["ASSERTION=%d,%d,%d" % (file_number, start_line, n)]
        for index, key in enumerate(walk):
            value = 0 if index == failed_at else 1
            line = sites[key]
            full_lines.append("FULLASSERTION=%s,%d,%d,%s-----%s" % (path, line, value, messages[key], texts[key]))
            short_lines.append("ASSERTION=%d,%d,%d" % (file_number, line, value))
            if len(full_lines) >= 4096:
                full.write("\r\n".join(full_lines) + "\r\n")
                short.write("\r\n".join(short_lines) + "\r\n")
                full_lines = []
                short_lines = []
        full_lines.append("FULLASSERTION=%s,%d,%d,-----%s" % (path, finish_line, n, finish))
        short_lines.append("ASSERTION=%d,%d,%d" % (file_number, finish_line, n))
        full.write("\r\n".join(full_lines) + "\r\n")
        short.write("\r\n".join(short_lines) + "\r\n")
    source.close()
    full.close()
    short.close()

    def args(result, selection):
        return "\n".join(["-infofile", "info.txt", "-resultfile", result, "-outdirectory", "out"]
                         + selection) + "\n"

    for form in ("full", "short"):
        with open(os.path.join(directory, "args_context_" + form), "w") as out:
            out.write(args("result_%s.txt" % form, ["-tcontext", CONTEXT]))
        with open(os.path.join(directory, "args_case_first_" + form), "w") as out:
            out.write(args("result_%s.txt" % form, ["-tcase", "%s.tc%07d" % (CONTEXT, 1)]))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_workload.py S|M|L|2M|2L|C|2C|CASESxASSERTIONS DIR")
    size = sys.argv[1]
    if size in CHART_SIZES:
        states = CHART_SIZES[size]
        write_workload(1, states, sys.argv[2], chart_ring=states)
        return
    if size in SIZES:
        cases, assertions = SIZES[size]
    else:
        try:
            cases, assertions = (int(part) for part in size.split("x"))
        except ValueError:
            sys.exit("unknown size: " + size)
    write_workload(cases, assertions, sys.argv[2])


if __name__ == "__main__":
    main()
