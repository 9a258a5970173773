// The matrix window's file commands: the matrix files, the workbook export and import, and the
// frames of a capture.
#include "txgen/matrix_window.h"

#include "controls/confirm_overwrite.h"
#include "controls/vm_grid.h"
#include "controls/xlsx_export.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <filesystem>

namespace fs = std::filesystem;
using Mode = controls::FileDialogRequest::Mode;

namespace txgen {
namespace {

void ShowBox(const MatrixMessage& message) { platform::show_box(message); }

}  // namespace

// The result is true only for LoadResult::Loaded; any message the model gives has been shown by
// then, so callers need not report it again.
bool TfrmMatrix::LoadMatrixFile(const std::string& path) {
  const LoadOutcome outcome = model_.LoadMatrixFile(path);
  ShowLoadOutcome(outcome);
  return outcome.result == LoadResult::Loaded;
}

// The failure box is shown here; the result only tells the caller whether the file was written.
bool TfrmMatrix::SaveMatrixFile(const std::string& path) {
  const std::optional<MatrixMessage> failure = model_.SaveMatrixFile(path);
  if (failure) ShowBox(*failure);
  return !failure;
}

// Matrix files, workbooks and captures all end here, so the three kinds of load report alike.
void TfrmMatrix::ShowLoadOutcome(const LoadOutcome& outcome) {
  // The grid shows what was loaded while the box names what was not.
  ShowModel();
  if (outcome.message) ShowBox(*outcome.message);
}

// The open, export and save commands pick their file through this one request; an empty result
// means there is no choice to act on, and the callers then load or write nothing.
std::optional<controls::FileDialogChoice> TfrmMatrix::ChooseFile(
    controls::FileDialogRequest::Mode mode, const std::string& folder, const QStringList& filters,
    const QString& suffix) {
  controls::FileDialogRequest request;
  request.mode = mode;
  request.parent = this;
  request.folder = folder;
  request.filters = filters;
  request.default_suffix = suffix;
  // The workbook export asks itself; a matrix file is replaced without a question.
  request.confirm_overwrite = false;
  return chooseFile(request);
}

void TfrmMatrix::tlbtnDefaultClick() {
  if (platform::message_box(KorvexText::tr("Load default settings?"), KorvexText::tr("Note"),
                            platform::Buttons::YesNo,
                            platform::Icon::Question) != platform::Answer::Yes)
    return;
  // This takes the same path as a file opened by hand, so a missing or bad default file is
  // reported by the model's message.
  LoadMatrixFile((fs::path(MatrixFolder()) / "Matrix_Default.mtx").string());
}

void TfrmMatrix::tlbtnOpenClick() {
  const std::optional<controls::FileDialogChoice> choice = ChooseFile(
      Mode::Open, MatrixFolder(),
      {"Microsoft Excel(*.xlsx)", QString(KorvexText::tr("Matrix mode")) + " (*.mtx)"}, "xlsx");
  if (choice) {
    std::error_code ec;
    // With the error code the check does not throw: a path that cannot be examined gives false and
    // counts as not existing.
    if (!fs::exists(choice->file, ec)) {
      platform::message_box(
          platform::fill_text(KorvexText::tr("File %1 dose not exist!"), {choice->file.string()}),
          KorvexText::tr("Warnings"));
    } else if (choice->filter_index == 1) {
      // The filter index counts from 1, so 1 is the Excel filter listed first above. The chosen
      // filter decides, not the file's extension; reordering the filters would swap the two
      // loaders.
      ShowLoadOutcome(model_.ImportWorkbook(choice->file));
    } else {
      LoadMatrixFile(choice->file.string());
    }
  }
  // This also runs after a cancelled dialog or a missing file, where it just shows the unchanged
  // model again.
  ShowModel();
}

void TfrmMatrix::tbnLoadENCClick() {
  const std::optional<controls::FileDialogChoice> choice =
      ChooseFile(Mode::Open, (fs::path(WorkspaceFolder()) / "Record" / "Filter").string(),
                 {QString(KorvexText::tr("dts file")) + " (*.dts)"}, "dts");
  if (!choice) return;
  AdvStringGrid1->setFocus();
  ShowLoadOutcome(model_.ImportCapture(choice->file));
}

void TfrmMatrix::tlbtnXlsClick() {
  const std::optional<controls::FileDialogChoice> choice =
      ChooseFile(Mode::Save, MatrixFolder(), {"Microsoft (*.xlsx)"}, "xlsx");
  if (!choice) return;
  // A path that ends in a separator names a folder and has an empty filename.
  if (choice->file.filename().empty()) {
    platform::message_box(KorvexText::tr("File name not entered!"), KorvexText::tr("Warnings"));
    return;
  }
  // ChooseFile turned the dialog's own question off, so this is the only one; a refusal leaves the
  // existing file untouched.
  if (!controls::ConfirmOverwrite(choice->file)) return;
  // The flag cells go out as "Y"/"N"; the grid keeps showing its boxes.
  controls::WorkbookSheet sheet = controls::GridSheet(*AdvStringGrid1);
  // Row 0 holds the column titles, which come from the grid; the rows below come from the model's
  // export text. The function captures this window and is used only by the export call below.
  sheet.text = [this](int col, int row) {
    return row == 0 ? AdvStringGrid1->Cells(col, row)
                    : QString::fromStdString(model_.ExportText(col, row));
  };
  std::string error;
  if (!controls::ExportWorkbook(choice->file, sheet, &error))
    platform::message_box(
        platform::fill_text(KorvexText::tr("The workbook %1 could not be written: %2"),
                            {choice->file.string(), error}),
        KorvexText::tr("Error"), platform::Buttons::Ok, platform::Icon::Error);
}

void TfrmMatrix::tlbtnMtxClick() {
  const std::optional<controls::FileDialogChoice> choice = ChooseFile(
      Mode::Save, MatrixFolder(), {QString(KorvexText::tr("matrix file")) + "(*.mtx)"}, "mtx");
  // A cancelled dialog and an empty name both end silently here, unlike the workbook export, which
  // reports the empty name.
  if (choice && !choice->file.filename().empty()) SaveMatrixFile(choice->file.string());
}

}  // namespace txgen
