/*
 * Shows a MaskPreview as a grid, a memo and a frame count. Each preview call ends in ShowState,
 * which copies the texts into the widgets and resets the model; the model stores nothing and reads
 * the values when the grid asks. The outer control creates the frame and publishes it in
 * MaskViewFrame, so a call on an older control works on the newest frame.
 */
#include "txgen/mask_preview_view.h"

#include "platform/ui_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>

namespace txgen {

TfrmMaskPacketView* MaskViewFrame = nullptr;

// A valid parent is a cell, and cells of a flat table have no children.
int MaskValuesModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(preview_.Values().size());
}

int MaskValuesModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 2;
}

QVariant MaskValuesModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  if (index.column() == 0) return index.row() == 0 ? QString() : QString::number(index.row());
  const std::string& value = preview_.Values()[static_cast<size_t>(index.row())];
  // The heading is stored untranslated and translated at each display; values are shown as they
  // are.
  return index.row() == 0 ? QString::fromUtf8(KorvexText::tr(value.c_str()))
                          : QString::fromStdString(value);
}

TfrmMaskPacketView::TfrmMaskPacketView(QWidget* parent) : QWidget(parent) {
  resize(386, 255);
  sgMaskView = new QTableView(this);
  sgMaskView->setObjectName("sgMaskView");
  sgMaskView->setGeometry(0, 0, 182, 251);
  model_ = new MaskValuesModel(preview_, this);
  sgMaskView->setModel(model_);
  sgMaskView->horizontalHeader()->hide();
  sgMaskView->verticalHeader()->hide();
  sgMaskView->verticalHeader()->setDefaultSectionSize(18);
  sgMaskView->setColumnWidth(0, 52);
  sgMaskView->setColumnWidth(1, 107);
  meMaskValue = new QPlainTextEdit(this);
  meMaskValue->setObjectName("meMaskValue");
  meMaskValue->setGeometry(188, 0, 197, 201);
  meMaskValue->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  lbFrameCount = new QLabel(this);
  lbFrameCount->move(192, 208);
  Label1 = new QLabel("Version: phase 5 20041117", this);
  Label1->move(248, 240);
  Label1->hide();
  // Needs the label, memo and model made above.
  ShowState();
}

bool TfrmMaskPacketView::PreViewMaskOpration(const std::string& base_value, unsigned mask_count,
                                             T_MaskTemplate* masks, unsigned long frame_count) {
  const bool generated = preview_.PreViewMaskOpration(base_value, mask_count, masks, frame_count);
  // Also runs after a refusal, because a mask with too large an offset has already changed the
  // memo and the frame count.
  ShowState();
  return generated;
}

void TfrmMaskPacketView::ShowState() {
  lbFrameCount->setText(QString::fromStdString(preview_.FrameCountText()));
  lbFrameCount->adjustSize();
  QStringList lines;
  for (const std::string& line : preview_.MemoLines()) lines << QString::fromStdString(line);
  // Setting the text again would reset the cursor and scroll position, so an unchanged memo is
  // left alone.
  if (meMaskValue->toPlainText() != lines.join('\n')) meMaskValue->setPlainText(lines.join('\n'));
  model_->Reload();
  sgMaskView->setVisible(true);
}

TVMMaskPacketView::TVMMaskPacketView(QWidget* parent) : QWidget(parent) {
  resize(386, 255);
  MaskViewFrame = new TfrmMaskPacketView(this);
  MaskViewFrame->move(0, 0);
}

TVMMaskPacketView::~TVMMaskPacketView() {
  // Clears the pointer before the base class deletes the child frame, but only if a later control
  // has not replaced it.
  if (MaskViewFrame && MaskViewFrame->parentWidget() == this) MaskViewFrame = nullptr;
}

bool TVMMaskPacketView::PreViewMaskOpration(const std::string& base_value, unsigned char mask_count,
                                            T_MaskTemplate* masks, unsigned long frame_count) {
  return MaskViewFrame &&
         MaskViewFrame->PreViewMaskOpration(base_value, mask_count, masks, frame_count);
}

}  // namespace txgen
