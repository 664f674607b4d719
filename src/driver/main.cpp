/*
 * Passes the arguments to runQuallo() and exits with its result.
 */
#include "driver/run.h"

int main(int argc, char** argv) { return quallo::runQuallo(argc, argv); }
