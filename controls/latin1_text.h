#pragma once
// Text of the files is 8-bit: each byte is one character of the widgets and back.
#include <QString>

#include <string>
#include <string_view>

namespace controls {

inline QString ToQString(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToText(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace controls
