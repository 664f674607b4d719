void tc1() {
  KVT_ASSERT_NAME("Starting test case: tc1");
  KVT_ASSERT_TRUE("speed ok", v > 0);
  KVT_ASSERT_EQUAL("gear", gear,
                   2);
  KVT_ASSERT_NAME("Finished test case: tc1");
}
void cutShort() {
  KVT_ASSERT_TRUE("never closed", v
