#pragma once
// Gathers what one report needs of one test case: its run from the run
// table, its model from its test description file, and its pictures in the
// output directory. Each report loads its test cases afresh and gives up
// what it loaded with each test case's result, so that a test context of
// thousands of test cases does not keep the models of all of them; a test
// context report that is handed a test case's verdict loads no model.

#include <string>

#include "catalogue/catalogue.h"
#include "execlog/run_table.h"
#include "verify/verdict.h"

namespace quallo {

// Whether a report is the last of the report run to read a test case's run.
// The last one takes the run out of the table and may give up each record
// as soon as it is reported.
enum class RunUse { Shared, Last };

// The inputs of the test case `entry`: its run from `runs` (lent, or moved
// out of the table for the last use), the model read from its test
// description file in `outDirectory`, and, when it has a run, the pictures
// of it that lie in the output directory.
TestCaseInputs loadTestCase(const CatalogueEntry& entry, const std::string& outDirectory,
                            RunTable& runs, RunUse use);

// The same without the model, for a report that is handed the test case's
// verdict: a report reads no model, only the verification does.
TestCaseInputs loadVerifiedTestCase(const CatalogueEntry& entry, const std::string& outDirectory,
                                    RunTable& runs, RunUse use);

}  // namespace quallo
