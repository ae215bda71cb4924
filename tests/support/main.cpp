#include <gtest/gtest.h>

#include <QString>
#include <cstdio>
#include <cstdlib>

#include "support/stage.h"

namespace {

// The program starts once per process, so each test needs a process of its own. CTest sees to that.
class OneTestOnly : public testing::EmptyTestEventListener {
  void OnTestProgramStart(const testing::UnitTest& tests) override {
    if (tests.test_to_run_count() <= 1) return;
    std::fputs("Run the tests with scripts/test or ctest, or name a single one with --gtest_filter.\n", stderr);
    std::_Exit(EXIT_FAILURE);
  }
};

void PrintUnlessAboutOffscreen(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& message) {
  if (!message.startsWith("This plugin does not support")) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qInstallMessageHandler(PrintUnlessAboutOffscreen);
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new OneTestOnly);
  return kv2ed::test::stage::RunScript([] { return RUN_ALL_TESTS(); });
}
