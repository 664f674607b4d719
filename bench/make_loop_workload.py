#!/usr/bin/env python3
"""Writes the inputs of one report run whose log goes round a loop many times.

    make_loop_workload.py sd|chart loop|plain|left ROUNDS BLOCKS DIR

sd: one SD test case, "Bench::Loops.tc1". Its description holds BLOCKS option
blocks and a loop whose body is one message; the log holds ROUNDS tokens of
that message between a first and a last token. "loop" puts the option blocks
inside the loop body, before its message, so that every token passes them;
"plain" puts them before the loop, so that only the first token of the loop
passes them.

chart: one statechart test case, "Bench::Loops.tc1": a start state S0, two
states A and B that lead to each other, a termination, and BLOCKS dead-end
states D1 ... DN, each reached by a transition of A and one of B. The log
holds ROUNDS assertions, the entry statements of A and B in turn. "loop"
gives A and B their transitions to the dead ends first, so that every search
from A to B and back passes them; "plain" gives all of those transitions to
S0 instead, so that only the first search passes them. Both layouts have the
same elements; only the lists of outgoing transitions differ.

"left" is the loop layout with a run that leaves the model half-way: the
entry of round ROUNDS/2 (counted from 0) is replaced, and the rest of the
log stays as in "loop". For sd it logs the token BLOCKS + 4, which no line of
the description holds: the departure comes with the cursor at the end of the
loop body, from where the description would have taken the body's message,
any of the option blocks' messages or the last line. For chart it logs an
assertion whose statement no element holds, so that the path search from A
or B passes every element it can reach and finds none.

Every run of "loop" and "plain" passes its verification; one of "left" fails
it (ERROR, "Result verification failed", exit code 11), and its report lists
the assertions up to the refused one. DIR receives info.txt, result.txt, out/
(tc1.ver) and args (the arguments of a report on the test case, one a line;
quallo is run from inside DIR).
"""

import os
import sys

CONTEXT = "Bench::Loops"
CASE = "tc1"
SOURCE = "..\\src\\LoopTests.cpp"


def sd_files(layout, rounds, blocks):
    """The description's lines and the logged tokens."""
    if layout == "left":
        lines, tokens, last = sd_files("loop", rounds, blocks)
        tokens[1 + rounds // 2] = blocks + 4
        return lines, tokens, last
    first, body, last = 1, blocks + 2, blocks + 3
    options = []
    for block in range(blocks):
        label = "(opt%d)" % block
        options += ["OPT_BEGIN " + label, "OPT_OPERAND_BEGIN " + label, str(2 + block),
                    "OPT_OPERAND_END " + label, "OPT_END " + label]
    loop_begin = ["LOOP_BEGIN (rounds)", "LOOP_OPERAND_BEGIN (rounds)"]
    loop_end = [str(body), "LOOP_OPERAND_END (rounds)", "LOOP_END (rounds)"]
    if layout == "loop":
        lines = [str(first)] + loop_begin + options + loop_end + [str(last)]
    else:
        lines = [str(first)] + options + loop_begin + loop_end + [str(last)]
    tokens = [first] + [body] * rounds + [last]
    return lines, tokens, last


def sd_workload(layout, rounds, blocks):
    lines, tokens, last = sd_files(layout, rounds, blocks)
    ver = "SD_TEST\r\n" + "".join("  " + line + "\r\n" for line in lines)
    log = []
    for token in tokens:
        message = "Step %d done - progress %d/%d - no:%d,%d - GUID 00000000-0000-4000-8000-%012d" % (
            token, token, last, token, last, token)
        statement = 'KVT_ASSERT_SD("itsUnit", "evStep%d", "%s", unit.step(%d));' % (token, message, token)
        log.append((10 + token, message, statement))
    return ver, log, " sdLoops"


def chart_workload(layout, rounds, blocks):
    def guid(kind, number):
        return "{%08X-0000-4000-8000-%012X}" % (kind, number)

    states = {"S0": guid(1, 0), "A": guid(1, 1), "B": guid(1, 2), "End": guid(1, 3)}
    dead = [guid(2, n) for n in range(blocks)]
    from_a = [guid(3, n) for n in range(blocks)]
    from_b = [guid(4, n) for n in range(blocks)]
    to_a, a_to_b, b_to_a, a_stop, b_stop = (guid(5, n) for n in range(5))
    statement = {name: 'KVT_ASSERT_TRUE("state %s entered", sm.in%s());' % (name, name)
                 for name in ("A", "B")}
    if layout in ("loop", "left"):
        outs = {"S0": [to_a], "A": from_a + [a_to_b, a_stop], "B": from_b + [b_to_a, b_stop]}
    else:
        outs = {"S0": from_a + from_b + [to_a], "A": [a_to_b, a_stop], "B": [b_to_a, b_stop]}

    lines = ["STATECHART_TEST"]

    def state(name, guid_text, entry, out, state_type="Normal"):
        lines.extend(["STATE_NAME:", name, "GUID:", guid_text, "STATE_TYPE:", state_type,
                      "PARENT_NAME:", "ROOT", "PARENT_GUID:", "ROOT", "STATE_ACTION_ENTRY:", entry])
        if out:
            lines.append("OUT_TRANSITIONS:")
            lines.extend(out)
        lines.append("----------")

    def transition(name, guid_text, target):
        lines.extend(["TRANSITION_NAME:", name, "GUID:", guid_text, "TRANSITION_ACTION:",
                      "sm.fire();", "TRANSITION_TARGET:", target, "----------"])

    state("S0", states["S0"], "sm.init();", outs["S0"])
    state("A", states["A"], "sm.enterA();" + statement["A"], outs["A"])
    state("B", states["B"], "sm.enterB();" + statement["B"], outs["B"])
    for n in range(blocks):
        state("D%d" % n, dead[n], "sm.fault(%d);" % n, [])
        transition("evFaultA%d" % n, from_a[n], dead[n])
        transition("evFaultB%d" % n, from_b[n], dead[n])
    transition("evGo", to_a, states["A"])
    transition("evAToB", a_to_b, states["B"])
    transition("evBToA", b_to_a, states["A"])
    transition("evStopA", a_stop, states["End"])
    transition("evStopB", b_stop, states["End"])
    state("End", states["End"], "sm.done();", [], "Termination")
    ver = "\r\n".join(lines) + "\r\n"

    log = []
    for index in range(rounds):
        name = "A" if index % 2 == 0 else "B"
        log.append((20 if name == "A" else 21, "state %s entered" % name, statement[name]))
    if layout == "left":
        log[rounds // 2] = (22, "state C entered", 'KVT_ASSERT_TRUE("state C entered", sm.inC());')
    return ver, log, ""


def write_workload(directory, ver, log, sd_name, context=CONTEXT, case=CASE, source=SOURCE):
    """Writes the files of one test case's report run into directory: info.txt,
    out/<case>.ver (the description ver), result.txt (a full-form log of log's
    (line, message, statement) entries between the start and the finish) and
    args. make_long_sd_workload.py writes its files through here as well."""
    source_name = source.rsplit("\\", 1)[-1]
    os.makedirs(os.path.join(directory, "out"), exist_ok=True)
    with open(os.path.join(directory, "info.txt"), "w", newline="") as out:
        out.write("TESTCASE %s.%s 1%s\r\nFILE \"./src/%s\" 1\r\n" % (context, case, sd_name, source_name))
    with open(os.path.join(directory, "out", case + ".ver"), "w", newline="") as out:
        out.write(ver)
    with open(os.path.join(directory, "result.txt"), "w", newline="") as out:
        out.write("Test run of %s, configuration Host\r\n" % context)
        out.write('FULLASSERTION=%s,2,1,-----KVT_ASSERT_NAME("Starting test case: %s");\r\n' % (source, case))
        for line, message, statement in log:
            out.write("FULLASSERTION=%s,%d,1,%s-----%s\r\n" % (source, line, message, statement))
        out.write('FULLASSERTION=%s,3,1,-----KVT_ASSERT_NAME("Finished test case: %s");\r\n' % (source, case))
    with open(os.path.join(directory, "args"), "w") as out:
        out.write("\n".join(["-infofile", "info.txt", "-resultfile", "result.txt", "-outdirectory", "out",
                             "-tcase", "%s.%s" % (context, case)]) + "\n")


def main():
    if len(sys.argv) != 6 or sys.argv[1] not in ("sd", "chart") or sys.argv[2] not in ("loop", "plain", "left"):
        sys.exit("usage: make_loop_workload.py sd|chart loop|plain|left ROUNDS BLOCKS DIR")
    kind, layout, rounds, blocks, directory = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
    maker = sd_workload if kind == "sd" else chart_workload
    ver, log, sd_name = maker(layout, rounds, blocks)
    write_workload(directory, ver, log, sd_name)


if __name__ == "__main__":
    main()
