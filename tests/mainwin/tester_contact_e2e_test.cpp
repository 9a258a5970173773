// The main program with the real device library against a tester simulator that is killed and
// started again while the program runs in PG mode with the counter reports running: the program
// notices the silence, shows it in the link tree, reports a media type Apply as not answered,
// notices the restarted tester, brings it back to
// PG mode, and a shut-down against a silent tester says on its progress window that the tester
// does not answer.

#include "app/ui/dockable_form.h"
#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "app/ui/progress_bar_form.h"
#include "core/port_counters.h"
#include "core/program_state.h"
#include "core/tester_contact.h"
#include "portsetup/port_setting_windows.h"
#include "tests/support/main_program.h"
#include "tests/support/program_child.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/sim_process.h"
#include "tests/support/veth_pair.h"

#include <QLabel>
#include <QMdiArea>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

bool TreeSaysNotAnswering(MainController* controller) {
  return controller->controlWindow()->PortNode[0]->text(0).contains("Tester Not Answering") &&
         controller->controlWindow()->PortNode[1]->text(0).contains("Tester Not Answering");
}

// Runs in the forked child, which owns the simulator so that it can stop and start it again;
// the shut-down ends the process with status 1.
[[noreturn]] void RunWithLostTester(const testsupport::VethPair& link, const fs::path& folder) {
  testsupport::RunProgramInChild(link.host_end(), folder, [&link] {
    auto sim = std::make_unique<testsupport::SimProcess>(link);
    testsupport::ScriptedBoxes boxes;
    MainController* controller = testsupport::StartMainProgram();
    if (!controller) std::_Exit(testsupport::kProgramNotConnected);
    QTest::mouseClick(controller->controlWindow()->imgPG, Qt::LeftButton);
    if (CurrentMode != ModePg) std::_Exit(11);
    // As the counter window does when it opens.
    StartCounterReports(1);
    StartCounterReports(2);
    if (!testsupport::WaitFor([] { return ReadPortCounters(1).totals.DeviceTime != 0; }, 3000))
      std::_Exit(12);

    sim->stop();  // the tester goes away
    sim.reset();
    if (!testsupport::WaitFor([] { return !TesterAnswering(); }, 8000)) std::_Exit(13);
    if (!TreeSaysNotAnswering(controller)) std::_Exit(14);
    // A media type Apply meanwhile is not shown as done: it says the tester did not answer.
    controller->mainForm()->SetMediaTypePortA->trigger();
    auto* media = controller->mainForm()->mdiArea->findChild<TFrmSetMediaType*>();
    if (!media) std::_Exit(18);
    media->btnApplyClick();
    if (boxes.shown().empty() ||
        boxes.shown().back().text.find("The tester did not answer the media type of port A") ==
            std::string::npos ||
        !media->isVisible())
      std::_Exit(19);
    media->btnCancelClick();
    // So is a PG-only setting: the receive BERT.
    controller->mainForm()->RxBERTPortA->trigger();
    auto* bert = controller->mainForm()->mdiArea->findChild<TFrm_SetRxBERT*>();
    if (!bert) std::_Exit(20);
    bert->btnApplyClick();
    if (boxes.shown().back().text.find("The tester did not answer the receive BERT of port A") ==
            std::string::npos ||
        !bert->isVisible())
      std::_Exit(21);
    bert->btnCancelClick();

    // Restarted, it comes up in its own start mode; the program brings it back to PG.
    sim = std::make_unique<testsupport::SimProcess>(link);
    if (!testsupport::WaitFor([] { return TesterAnswering(); }, 12000)) std::_Exit(15);
    if (!testsupport::WaitFor(
            [&sim] { return sim->must("state").find("mode=PG") != std::string::npos; }, 10000))
      std::_Exit(16);
    if (CurrentMode != ModePg || TreeSaysNotAnswering(controller)) std::_Exit(17);

    sim->stop();  // and away again for the shut-down
    sim.reset();
    QTimer captions;
    QObject::connect(&captions, &QTimer::timeout, [controller] {
      std::fprintf(stderr, "caption: %s (at %d)\n",
                   controller->progressWindow()->windowTitle().toUtf8().constData(),
                   controller->progressWindow()->ProgressBar1->value());
    });
    captions.start(200);
    controller->mainForm()->close();  // the shut-down should not return
  });
}

}  // namespace

TEST(TesterContactEndToEnd, ALostTesterIsShownBroughtBackAndTheShutDownSaysItDoesNotAnswer) {
  if (auto why = testsupport::veth_unavailable()) GTEST_SKIP() << *why;
  testsupport::VethPair link;
  const fs::path folder =
      testsupport::MakeProgramFolder("korvex-contact-e2e", KORVEX_PROGRAM_FOLDER);
  EXPECT_EXIT(RunWithLostTester(link, folder), ::testing::ExitedWithCode(1),
              "caption: Port B: Start RxCapture - the tester does not answer");
}
