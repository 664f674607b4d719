/*
 * Turns verdict enumerations into the fixed words of the report, and a description outcome into
 * the model kind that modelKindText() can then name. Each switch lists its enumerators without a
 * default, so a compiler that checks enum switches can point out a missing one. The fallback
 * stands after the switch.
 */
#include "verify/departure.h"

namespace quallo {

const char* modelKindText(ModelKind kind) {
  switch (kind) {
    case ModelKind::SD: return "sd";
    case ModelKind::Flowchart: return "flowchart";
    case ModelKind::Statechart: return "statechart";
    case ModelKind::Code: return "code";
    case ModelKind::None: break;
    case ModelKind::Unsupported: return "unsupported";
    case ModelKind::Parallel: return "parallel";
  }
  return "none";
}

ModelKind modelKindOf(DescriptionOutcome outcome) {
  switch (outcome) {
    case DescriptionOutcome::FlowchartTest: return ModelKind::Flowchart;
    case DescriptionOutcome::StatechartTest: return ModelKind::Statechart;
    case DescriptionOutcome::SDTest: return ModelKind::SD;
    case DescriptionOutcome::CodeTest: return ModelKind::Code;
    case DescriptionOutcome::UnsupportedChartElement: return ModelKind::Unsupported;
    case DescriptionOutcome::ParallelOperator: return ModelKind::Parallel;
    // A missing description file and a description without a test kind both end as None, and so
    // both read "none".
    case DescriptionOutcome::DescriptionFileMissing:
    case DescriptionOutcome::NoTestKind: break;
  }
  return ModelKind::None;
}

const char* departureReasonText(DepartureReason reason) {
  switch (reason) {
    // Shares the return below, so a value outside the enumeration also reads "rejected".
    case DepartureReason::Rejected: break;
    case DepartureReason::Unfinished: return "unfinished";
    case DepartureReason::Short: return "short";
    case DepartureReason::Unreachable: return "unreachable";
    case DepartureReason::NoTermination: return "no-termination";
  }
  return "rejected";
}

}  // namespace quallo
