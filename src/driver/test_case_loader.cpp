#include "driver/test_case_loader.h"

#include <fstream>
#include <utility>

#include "model/test_description.h"
#include "platform/files.h"
#include "util/text_utils.h"

namespace quallo {

namespace {

// The picture of the test case in `folder` of the output directory, as the
// report names it (relative to the output directory), when the file is
// there; an empty text when not.
std::string pictureIfPresent(const std::string& outDirectory, const char* folder,
                             const std::string& fullName) {
  const std::string relativePath =
      normalizePath(std::string(folder) + "\\" + lastNameComponent(fullName) + ".jpg");
  std::ifstream file;
  if (!openInputFile(normalizePath(outDirectory) + "\\" + relativePath, file)) return {};
  return relativePath;
}

}  // namespace

TestCaseInputs loadVerifiedTestCase(const CatalogueEntry& entry, const std::string& outDirectory,
                                    RunTable& runs, RunUse use) {
  ReportedRun run;
  TestCasePictures pictures;
  auto found = runs.find(entry.number);
  if (found != runs.end()) {
    if (use == RunUse::Last) {
      run = ReportedRun(std::move(found->second));
      runs.erase(found);
    } else {
      run = ReportedRun(found->second);
    }
    pictures.expectedSequence = pictureIfPresent(outDirectory, "spec_jpegs", entry.fullName);
    pictures.recordedSequence = pictureIfPresent(outDirectory, "result_jpegs", entry.fullName);
  }
  return TestCaseInputs{entry, std::move(run), TestModel{}, std::move(pictures)};
}

TestCaseInputs loadTestCase(const CatalogueEntry& entry, const std::string& outDirectory,
                            RunTable& runs, RunUse use) {
  TestModel model = readTestDescriptionOf(outDirectory, entry.fullName);
  TestCaseInputs inputs = loadVerifiedTestCase(entry, outDirectory, runs, use);
  inputs.model = std::move(model);
  return inputs;
}

}  // namespace quallo
