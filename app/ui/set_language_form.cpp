#include "app/ui/set_language_form.h"

#include "app/ui/design_font.h"
#include "core/program_state.h"
#include "core/settings/program_paths.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace {

QLabel* red_label(QWidget* parent, const QString& name, int top, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setStyleSheet("color: red;");
  l->move(7, top);
  l->adjustSize();
  return l;
}

QPushButton* button(QWidget* parent, const QString& name, int left, const QString& text) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(left, 132, 75, 25);
  return b;
}

std::filesystem::path LanguageFile() { return settings::language_file(AppDir.get()); }

}  // namespace

TFormSetLanguage::TFormSetLanguage(QWidget* parent) : QWidget(parent) {
  setObjectName("FormSetLanguage");
  setWindowTitle(KorvexText::tr("Set Language"));
  UseDesignFont(this);
  setAttribute(Qt::WA_DeleteOnClose);

  Language = new QGroupBox(KorvexText::tr("Language"), this);
  Language->setObjectName("Language");
  Language->setGeometry(16, 8, 254, 118);
  rbEnglish = new QRadioButton(KorvexText::tr("English"), Language);
  rbEnglish->setObjectName("rbEnglish");
  rbEnglish->setGeometry(21, 26, 113, 17);
  rbJapan = new QRadioButton(KorvexText::tr("Japanese"), Language);
  rbJapan->setObjectName("rbJapan");
  rbJapan->setGeometry(21, 50, 113, 17);
  Label1 = red_label(Language, "Label1", 77,
                     KorvexText::tr("Korvex Window must be restarted to take effect"));
  Label2 = red_label(Language, "Label2", 94, KorvexText::tr("after changing language!"));
  // The box widens when the notice is wider than the design allowed for in this font.
  Language->resize(qMax(Language->width(), Label1->width() + 14), Language->height());

  btnApply = button(this, "btnApply", 114, KorvexText::tr("Apply"));
  btnCancel = button(this, "btnCancel", 196, KorvexText::tr("Cancel"));
  connect(btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

void TFormSetLanguage::FormShow() {
  if (const auto load = settings::ReadLanguageConfig(*this, LanguageFile()); load.box)
    platform::show_box(*load.box);
  if (LangID != 0)
    rbJapan->setChecked(true);
  else
    rbEnglish->setChecked(true);
}

void TFormSetLanguage::btnApplyClick() {
  LangID = rbEnglish->isChecked() ? 0 : 1;
  // The choice is lost without a message when the file cannot be written.
  settings::SaveLanguageConfig(*this, LanguageFile());
  closeWindow();
}

void TFormSetLanguage::btnCancelClick() { closeWindow(); }

void TFormSetLanguage::showEvent(QShowEvent* event) {
  // Restored by the window system it keeps its ticks; shown by the program it reads the file.
  if (!event->spontaneous()) FormShow();
  QWidget::showEvent(event);
}

void TFormSetLanguage::closeWindow() {
  // In the main window the frame around the window closes, and frees it.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
    frame->close();
  else
    close();
}
