// An XSLT processor that does nothing: the benchmark puts it beside quallo
// as "xsltproc", so that a timed report run spends no time on rendering.
//
// A report run starts it once per report, thousands of times on the large
// workloads, and the benchmark times quallo as a whole process, children
// included. So it is as small as a program can be: no C library, no start-up
// code, one exit system call. Even a static C library's start-up costs about
// a millisecond per start on these machines, which on 2,000 reports would
// be counted against quallo. Elsewhere it falls back to a plain main.

#if defined(QUALLO_NOOP_BARE) && defined(__x86_64__)
extern "C" __attribute__((naked, noreturn)) void _start() {
  __asm__ volatile("mov $60, %eax\n\txor %edi, %edi\n\tsyscall");
}
#elif defined(QUALLO_NOOP_BARE) && defined(__aarch64__)
extern "C" __attribute__((naked, noreturn)) void _start() {
  __asm__ volatile("mov x0, #0\n\tmov x8, #93\n\tsvc #0");
}
#else
int main() { return 0; }
#endif
