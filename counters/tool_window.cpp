/*
 * Puts a lasting window into an MDI frame and takes it out again, and reads whole files into
 * memory. ShowAsMdiChild reuses the frame the window already has; LeaveMdiFrame undoes the framing
 * when the window closes, so the next showing makes a new frame.
 */
#include "counters/tool_window.h"

#include "controls/design_font.h"
#include "platform/file_open.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include <cstdio>

namespace counters {

void ShowAsMdiChild(QWidget* window, QWidget* anchor, std::optional<QPoint> at,
                    std::optional<QSize> size) {
  auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  QMdiArea* area = nullptr;
  for (QWidget* w = anchor; w && !area; w = w->parentWidget()) area = qobject_cast<QMdiArea*>(w);
  const bool placed_before = frame != nullptr;
  if (!frame && area) frame = area->addSubWindow(window);
  QWidget* shown = frame ? static_cast<QWidget*>(frame) : window;
  // A window that is still in its frame keeps the size the user gave it.
  if (size && !placed_before) shown->resize(*size);
  if (at) shown->move(*at);
  window->setWindowState(Qt::WindowNoState);
  window->show();
  if (frame) {
    frame->showNormal();
    frame->raise();
  }
  controls::FitTextsOf(window);
}

void LeaveMdiFrame(QWidget* window) {
  if (qobject_cast<QMdiSubWindow*>(window->parentWidget())) window->setParent(nullptr);
  window->setWindowState(Qt::WindowNoState);
}

std::optional<std::string> ReadFileText(const std::filesystem::path& file) {
  std::FILE* f = platform::open_file_to_read(file.string());
  if (!f) return std::nullopt;
  std::string text;
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, n);
  // fread returns 0 at the end and on an error alike, so the stream is asked before fclose makes
  // it invalid.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) return std::nullopt;
  return text;
}

}  // namespace counters
