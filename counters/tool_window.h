#pragma once
// The counter window and its two small windows live for the program's run: they show as MDI
// children of the main window's area and only hide when closed.

#include <QPoint>
#include <QSize>

#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace counters {

// Shows `window` in a frame of the MDI area that holds `anchor` (a new frame when it has none),
// at `at` when given; a new frame takes `size` when given. Outside an MDI area as a window of
// its own.
void ShowAsMdiChild(QWidget* window, QWidget* anchor, std::optional<QPoint> at,
                    std::optional<QSize> size);
// Takes a closing window out of its frame, which goes, and back to the normal state.
void LeaveMdiFrame(QWidget* window);

// The whole regular file, or nothing when it cannot be read (errno tells why).
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

}  // namespace counters
