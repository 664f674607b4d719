// An XSLT processor that does nothing: the benchmark puts it beside quallo
// as "xsltproc", so that a timed report run spends no time on rendering.
int main() { return 0; }
