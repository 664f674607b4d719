#include "verify/verdict.h"

#include <algorithm>
#include <cstdint>

#include "chartverify/chart_paths.h"
#include "execlog/assertion_macro.h"
#include "sdverify/sd_matching.h"
#include "sdverify/sd_position.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

constexpr std::string_view kSDMacro = "ASSERT_SD";
constexpr std::string_view kFinishMarker = "Finished test case:";
constexpr std::string_view kUserExitMarker = "NOFAIL_INTENDED_USER_EXIT";
constexpr std::string_view kProgressMarker = "- progress";

// How far the model check has come. A rejection sets VerificationError and stops the walk, and the
// closing checks keep that state.
enum class WalkState { NotVerified, VerificationPassed, NotTerminated, VerificationError };

ChartSpot spotOf(const ChartElement& element) {
  const bool state = !element.stateName().empty();
  return {std::string(element.guid()),
          std::string(state ? element.stateName() : element.transitionName()), state};
}

bool isChartTest(DescriptionOutcome outcome) {
  return outcome == DescriptionOutcome::FlowchartTest ||
         outcome == DescriptionOutcome::StatechartTest;
}

// The verification of one test case's run, from its first reported assertion
// to the closing checks.
class RunVerification {
 public:
  explicit RunVerification(const TestCaseInputs& inputs)
      : model_(inputs.model), chartElement_(inputs.model.chart.first()) {}

  Verdict walk(const TestCaseRun& run) {
    verdict_.testType = isSDTest(run) ? TestType::SD : TestType::Code;
    verdict_.assertions.assign(run.size(), AssertionOutcome::NotReported);
    // The parsed fields outlive each record: a statement that does not
    // supply one of them reports what the last statement that did left there.
    AssertionCall call;
    std::size_t index = 1;
    for (; index < run.size(); ++index) {
      const AssertionRecord& record = run[index];
      if (index + 1 == run.size()) {
        if (contains(record.statement, kFinishMarker)) break;
        if (contains(record.statement, kUserExitMarker)) userExit_ = true;
        endedWithoutFinish_ = true;
      }
      if (!parseAssertionCall(record.statement, call)) continue;
      ++reported_;
      const std::string& text = reportText(record, call);
      if (!followsModel(record.statement, text, index)) {
        verdict_.assertions[index] = AssertionOutcome::RejectedByModel;
        refusedRecord_ = index;
        ++index;
        break;
      }
      count(record.status, text, index);
    }
    verdict_.walkEnd = std::min(index, run.size());
    if (verdict_.testType == TestType::SD) {
      closeSDTest(call.sdiName);
    } else {
      closeChartTest();
    }
    if (endedWithoutFinish_ && !userExit_) status_ = TestStatus::Error;
    settle();
    findDeparture(run);
    return std::move(verdict_);
  }

  // A test case without a recorded run: an error, reported as code.
  Verdict withoutRun() {
    status_ = TestStatus::Error;
    settle();
    return std::move(verdict_);
  }

 private:
  static bool isSDTest(const TestCaseRun& run) {
    return std::any_of(run.begin(), run.end(), [](const AssertionRecord& record) {
      return contains(record.statement, kSDMacro);
    });
  }

  // Checks one reported assertion, the record at `index`, against the
  // model. False when the model rejects it.
  bool followsModel(const std::string& statement, const std::string& text, std::size_t index) {
    if (verdict_.testType != TestType::SD) {
      if (chartElement_ == nullptr || !isChartTest(model_.outcome)) return true;
      const ChartElement* from = chartElement_;
      chartElement_ = model_.outcome == DescriptionOutcome::FlowchartTest
                          ? nextFlowchartElement(statement, chartElement_, model_.chart)
                          : nextStatechartElement(statement, chartElement_, model_.chart);
      if (chartElement_ != nullptr) {
        accept(index);
        return true;
      }
      departedFrom_ = from;
      state_ = WalkState::VerificationError;
      return false;
    }
    std::string token;
    std::string denominator;
    std::string percentage;
    extractProgress(text, token, denominator, percentage);
    if (model_.outcome != DescriptionOutcome::SDTest || token.empty()) return true;
    const std::size_t before = sdCursor_;
    if (!matchSDMessage(token, sdCursor_, model_.sd)) {
      cursorBefore_ = before;
      refusedToken_ = std::move(token);
      state_ = WalkState::VerificationError;
      return false;
    }
    accept(index);
    sdMatched_.push_back(sdCursor_ - 1);
    sdAcceptedRecords_.push_back(index);
    if (sdCursor_ == model_.sd.size()) state_ = WalkState::VerificationPassed;
    return true;
  }

  void accept(std::size_t index) {
    accepted_ = reported_;
    acceptedRecord_ = index;
  }

  // Counts one reported assertion's status in the verdict.
  void count(AssertionStatus status, const std::string& text, std::size_t index) {
    if (status != AssertionStatus::Passed) {
      // Failed sticks: later passed assertions leave status_ alone and no longer update the
      // progress text, so that text comes from before the first failure.
      status_ = TestStatus::Failed;
      verdict_.assertions[index] = AssertionOutcome::Failed;
      return;
    }
    verdict_.assertions[index] = AssertionOutcome::Passed;
    if (status_ != TestStatus::Failed) {
      status_ = TestStatus::Passed;
      if (contains(text, kProgressMarker)) lastProgressText_ = text;
    }
  }

  // A flowchart or statechart test: a termination must be reachable from
  // where the walk stopped, unless the run ended on purpose.
  void closeChartTest() {
    if (!isChartTest(model_.outcome)) return;
    if (state_ == WalkState::NotVerified) {
      VisitedList visited;
      const ChartElement* termination =
          model_.outcome == DescriptionOutcome::FlowchartTest
              ? flowchartTerminationReachable(chartElement_, visited, model_.chart)
              : statechartTerminationReachable(chartElement_, visited, model_.chart);
      verdict_.terminationReachable = termination != nullptr;
      if (verdict_.terminationReachable || userExit_) {
        state_ = WalkState::VerificationPassed;
        return;
      }
      noTermination_ = true;
    }
    status_ = TestStatus::Error;
    state_ = WalkState::VerificationError;
  }

  // An SD test: its progress must have come to 100 % where every assertion
  // passed, unless the run ended on purpose.
  void closeSDTest(const std::string& sdiName) {
    SDSummary summary;
    summary.sdiName = sdiName;
    extractProgress(lastProgressText_, summary.value, summary.max, summary.coverage);
    if (state_ == WalkState::VerificationError) {
      status_ = TestStatus::Error;
    } else if (summary.coverage != "100") {
      // Progress short of 100 is an error only if the assertions passed and the run did not end on
      // purpose. After a failed assertion the missing rest is expected, so the failure stands and
      // the model check counts as passed.
      if (status_ == TestStatus::Passed && !userExit_) {
        status_ = TestStatus::Error;
        state_ = WalkState::NotTerminated;
      } else {
        state_ = WalkState::VerificationPassed;
      }
    }
    // Taken before settle(), so the summary can say Error where the verdict's own status becomes
    // NotTerminated.
    summary.status = status_;
    verdict_.sd = std::move(summary);
  }

  void settle() {
    const bool notTerminated =
        state_ == WalkState::NotTerminated || (endedWithoutFinish_ && !userExit_);
    verdict_.status = notTerminated ? TestStatus::NotTerminated : status_;
    verdict_.verification =
        notTerminated ? VerificationOutcome::NotTerminated : verificationOutcome();
    verdict_.sdCursor = sdCursor_;
    // The model's kind comes from its file alone, also without a run.
    verdict_.model = modelKindOf(model_.outcome);
    if (chartElement_ != nullptr) verdict_.chartPosition = std::string(chartElement_->guid());
  }

  // Where the run left its model, for a verification that failed or found
  // an SD run unfinished.
  void findDeparture(const TestCaseRun& run) {
    Departure departure;
    if (verdict_.testType == TestType::SD) {
      if (model_.outcome != DescriptionOutcome::SDTest) return;
      if (state_ == WalkState::VerificationError) {
        departure.reason = DepartureReason::Rejected;
      } else if (state_ == WalkState::NotTerminated) {
        departure.reason = DepartureReason::Unfinished;
      } else if (verdict_.sd && verdict_.sd->coverage == "100" &&
                 state_ != WalkState::VerificationPassed) {
        departure.reason = DepartureReason::Short;
      } else {
        return;
      }
    } else {
      if (!isChartTest(model_.outcome)) return;
      if (refusedRecord_ != 0) {
        departure.reason = DepartureReason::Unreachable;
      } else if (noTermination_) {
        departure.reason = DepartureReason::NoTermination;
      } else {
        return;
      }
    }
    if (refusedRecord_ != 0) {
      departure.assertion = reported_;
      departure.loggedRecord = refusedRecord_;
      departure.loggedToken = refusedToken_;
      departure.unreported = laterAssertions(run, refusedRecord_ + 1);
    }
    departure.accepted = accepted_;
    departure.acceptedRecord = acceptedRecord_;
    if (verdict_.testType == TestType::SD) {
      describeSDDeparture(departure);
    } else {
      describeChartDeparture(departure);
    }
    verdict_.departure = std::move(departure);
  }

  void describeSDDeparture(Departure& departure) const {
    const SDDescription& sd = model_.sd;
    if (!sdMatched_.empty()) departure.acceptedToken = sd[sdMatched_.back()];
    FragmentsAround around = fragmentsAround(sdMatched_, sd, kFragmentsKept);
    for (SDFragmentAround& fragment : around.fragments) {
      departure.within.push_back({std::move(fragment.kind), std::move(fragment.label), fragment.round});
    }
    departure.outerFragments = around.outer;
    std::vector<std::string> allowed = allowedSDTokens(
        departure.reason == DepartureReason::Rejected ? cursorBefore_ : sdCursor_, sd);
    if (allowed.size() > kAllowedKept) {
      departure.moreAllowed = allowed.size() - kAllowedKept;
      allowed.resize(kAllowedKept);
    }
    // The record that last logged each kept token: an accepted token is the
    // text of the line it matched.
    departure.allowedRecords.assign(allowed.size(), 0);
    std::size_t unresolved = allowed.size();
    for (std::size_t i = sdMatched_.size(); i-- > 0 && unresolved > 0;) {
      const std::string& token = sd[sdMatched_[i]];
      for (std::size_t k = 0; k < allowed.size(); ++k) {
        if (departure.allowedRecords[k] == 0 && allowed[k] == token) {
          departure.allowedRecords[k] = sdAcceptedRecords_[i];
          --unresolved;
        }
      }
    }
    departure.allowedTokens = std::move(allowed);
  }

  void describeChartDeparture(Departure& departure) const {
    const Chart& chart = model_.chart;
    const ChartElement* at =
        departure.reason == DepartureReason::Unreachable ? departedFrom_ : chartElement_;
    if (at != nullptr) departure.at = spotOf(*at);
    std::vector<AssertionPlace> places =
        nextAssertionPlaces(model_.outcome == DescriptionOutcome::FlowchartTest, at, chart);
    // In the model's order.
    std::sort(places.begin(), places.end(), [](const AssertionPlace& a, const AssertionPlace& b) {
      return a.element->position() < b.element->position();
    });
    if (places.size() > kAllowedKept) {
      departure.moreAllowed = places.size() - kAllowedKept;
      places.resize(kAllowedKept);
    }
    for (const AssertionPlace& place : places) {
      departure.allowedElements.push_back({spotOf(*place.element), std::string(place.action)});
    }
  }

  // The records from `from` on that the walk would have reported, the
  // finish not counted.
  static std::size_t laterAssertions(const TestCaseRun& run, std::size_t from) {
    std::size_t count = 0;
    for (std::size_t index = from; index < run.size(); ++index) {
      const std::string& statement = run[index].statement;
      if (index + 1 == run.size() && contains(statement, kFinishMarker)) break;
      if (viewAssertionCall(statement).accepted) ++count;
    }
    return count;
  }

  VerificationOutcome verificationOutcome() const {
    // These outcomes of reading the description decide alone, whatever the walk found; the state
    // matters only for the rest.
    switch (model_.outcome) {
      case DescriptionOutcome::DescriptionFileMissing: return VerificationOutcome::SwitchedOff;
      case DescriptionOutcome::UnsupportedChartElement:
        return VerificationOutcome::UnsupportedChartElement;
      case DescriptionOutcome::CodeTest: return VerificationOutcome::CodeTest;
      case DescriptionOutcome::ParallelOperator: return VerificationOutcome::ParallelOperator;
      default: break;
    }
    return state_ == WalkState::VerificationPassed ? VerificationOutcome::Successful
                                                   : VerificationOutcome::Failed;
  }

  const TestModel& model_;
  Verdict verdict_;
  TestStatus status_ = TestStatus::Undefined;
  WalkState state_ = WalkState::NotVerified;
  std::size_t sdCursor_ = 0;
  const ChartElement* chartElement_;
  std::string lastProgressText_;
  // What the walk keeps for finding where a run left its model: how many
  // assertions it reported, the last one the model accepted (its number
  // and record), the refused one's record (0: none), and for an SD test
  // the line each accepted token matched, with its record, the cursor
  // before the refused token and that token; for a chart test the element
  // the walk stood on when no path led on.
  std::size_t reported_ = 0;
  std::size_t accepted_ = 0;
  std::size_t acceptedRecord_ = 0;
  std::size_t refusedRecord_ = 0;
  std::vector<std::size_t> sdMatched_;
  std::vector<std::size_t> sdAcceptedRecords_;
  std::size_t cursorBefore_ = 0;
  std::string refusedToken_;
  const ChartElement* departedFrom_ = nullptr;
  bool noTermination_ = false;
  bool endedWithoutFinish_ = false;
  bool userExit_ = false;
};

}  // namespace

Verdict verifyTestCase(const TestCaseInputs& inputs) {
  RunVerification verification(inputs);
  if (!inputs.run.exists()) return verification.withoutRun();
  return verification.walk(inputs.run.records());
}

TestStatus addToContextStatus(TestStatus context, TestStatus testCase) {
  // One test case that is not Passed makes the context Failed for good: Passed, Error, Passed ends
  // as Failed.
  if (testCase != TestStatus::Passed) return TestStatus::Failed;
  return context == TestStatus::Failed ? TestStatus::Failed : TestStatus::Passed;
}

// Outputs are written only as far as the text can be read, so callers see their old values
// otherwise. "x - progress 3/8 - y" gives "3", "8" and "38".
void extractProgress(std::string_view text, std::string& numerator, std::string& denominator,
                     std::string& percentage) {
  constexpr std::string_view kMarker = " - progress ";
  std::string_view::size_type at = text.find(kMarker);
  if (at == std::string_view::npos) return;
  std::string_view figure = text.substr(at + kMarker.size());
  std::string_view::size_type slash = figure.find('/');
  if (slash == std::string_view::npos) return;
  numerator = std::string(figure.substr(0, slash));
  std::string_view below = figure.substr(slash + 1);
  below = below.substr(0, below.find(" -"));
  denominator = std::string(below);

  // Computed in 64 bits: a hundred times a 32-bit count does not fit in 32.
  const std::int64_t n = readDecimal(numerator);
  const std::int64_t d = readDecimal(denominator);
  // No percentage exists for a zero denominator, but both counts have been handed out by now.
  if (d == 0) return;
  std::int64_t quotient = (100 * n) / d;
  const std::int64_t remainder = 100 * n - quotient * d;
  // Rounds half up. For 3/8 the quotient is 37 and the remainder 4; 400 reaches 800 / 2, so the
  // result is 38. The factor 100 keeps the halving exact for odd denominators.
  if (100 * remainder >= (100 * d) / 2) ++quotient;
  percentage = std::to_string(quotient);
}

}  // namespace quallo
