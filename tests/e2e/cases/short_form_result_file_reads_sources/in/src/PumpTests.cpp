/*
 * Primes the pump, then asserts on its state between a starting and a finishing name marker.
 */
#include "PumpTests.h"

void PumpTests::primes() {
  KVT_ASSERT_NAME("Starting test case: primes");
  // Must precede the checks below, which query the pump afterwards.
  pump.prime();
	KVT_ASSERT_TRUE("primed", pump.isPrimed());  // checked right away
  // KVT_ASSERT(pump.isDry());
  KVT_ASSERT_EQUAL("pressure settles",
                   4,
                   pump.pressure());
  KVT_ASSERT(pump.flow() > 0);
  KVT_ASSERT_NAME("Finished test case: primes");
}
