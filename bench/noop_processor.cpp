// An XSLT processor that does nothing but leave a page: the benchmark puts it
// beside quallo as "xsltproc", so that a timed report run spends no time on
// rendering.
//
// A report run starts it once per report, thousands of times on the large
// workloads, and the benchmark times quallo as a whole process, children
// included. So it is as small as a program can be: no C library, no start-up
// code, three system calls. Even a static C library's start-up costs about
// a millisecond per start on these machines, which on 2,000 reports would
// be counted against quallo. Elsewhere it falls back to a plain main.
//
// The page is where the command line "-o <page> <sheet> <report>" names it,
// as a processor writes it. quallo takes a page only when it ends as an HTML
// page ends, and runs a processor that left none once more, which would
// count two processor starts a report; so the page holds that end and no
// more, "</html>\n": an open and a write system call before the exit.

#if defined(QUALLO_NOOP_BARE) && defined(__x86_64__)
// argc lies at (%rsp), argv[2] at 24(%rsp); with three arguments or more,
// open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644), then write(that
// descriptor, "</html>\n", 8). The text lies after the exit, which does not
// return; a failed open leaves a negative descriptor, which write refuses.
extern "C" __attribute__((naked, noreturn)) void _start() {
  __asm__ volatile(
      "cmpq $3, (%rsp)\n\tjl 1f\n\t"
      "mov 24(%rsp), %rdi\n\tmov $0x241, %esi\n\tmov $0x1a4, %edx\n\tmov $2, %eax\n\tsyscall\n\t"
      "mov %rax, %rdi\n\tlea 2f(%rip), %rsi\n\tmov $8, %edx\n\tmov $1, %eax\n\tsyscall\n"
      "1:\n\tmov $60, %eax\n\txor %edi, %edi\n\tsyscall\n"
      "2:\n\t.ascii \"</html>\\n\"");
}
#elif defined(QUALLO_NOOP_BARE) && defined(__aarch64__)
// argc lies at [sp], argv[2] at [sp, #24]; with three arguments or more,
// openat(AT_FDCWD, argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644), then
// write(that descriptor, "</html>\n", 8), the descriptor still in x0. The
// text lies after the exit, as on x86-64.
extern "C" __attribute__((naked, noreturn)) void _start() {
  __asm__ volatile(
      "ldr x0, [sp]\n\tcmp x0, #3\n\tb.lt 1f\n\t"
      "ldr x1, [sp, #24]\n\tmov x0, #-100\n\tmov x2, #0x241\n\tmov x3, #0x1a4\n\tmov x8, #56\n\tsvc #0\n\t"
      "adr x1, 2f\n\tmov x2, #8\n\tmov x8, #64\n\tsvc #0\n"
      "1:\n\tmov x0, #0\n\tmov x8, #93\n\tsvc #0\n"
      "2:\n\t.ascii \"</html>\\n\"");
}
#else
#include <cstdio>
int main(int argc, char** argv) {
  if (argc > 2) {
    if (std::FILE* page = std::fopen(argv[2], "w")) {
      std::fputs("</html>\n", page);
      std::fclose(page);
    }
  }
  return 0;
}
#endif
