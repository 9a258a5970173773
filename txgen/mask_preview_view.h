#pragma once
// The masked packet preview as a control: a grid of the generated values and a memo listing
// the masks, over MaskPreview.

#include "txgen/mask_preview.h"

#include <QAbstractTableModel>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTableView;

namespace txgen {

// Two columns: the row number and the value; row 0 is the heading row of the grid.
class MaskValuesModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit MaskValuesModel(const MaskPreview& preview, QObject* parent = nullptr)
      : QAbstractTableModel(parent), preview_(preview) {}
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  void Reload() {
    beginResetModel();
    endResetModel();
  }

 private:
  const MaskPreview& preview_;
};

class TfrmMaskPacketView : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmMaskPacketView(QWidget* parent = nullptr);

  QLabel* lbFrameCount;
  QLabel* Label1;
  QTableView* sgMaskView;
  QPlainTextEdit* meMaskValue;

  MaskPreview& preview() { return preview_; }
  bool PreViewMaskOpration(const std::string& base_value, unsigned mask_count,
                           T_MaskTemplate* masks, unsigned long frame_count);

 private:
  void ShowState();
  MaskPreview preview_;
  MaskValuesModel* model_;
};

class TVMMaskPacketView : public QWidget {
  Q_OBJECT

 public:
  explicit TVMMaskPacketView(QWidget* parent = nullptr);
  ~TVMMaskPacketView() override;

  bool PreViewMaskOpration(const std::string& base_value, unsigned char mask_count,
                           T_MaskTemplate* masks, unsigned long frame_count);
  bool InitialFrame() { return InitialMaskTemplates(); }
};

// The frame of the last preview control made; every operation works on it.
extern TfrmMaskPacketView* MaskViewFrame;

}  // namespace txgen
