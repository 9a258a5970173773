#pragma once
// The one conversion between the program's texts and the widgets' texts. Texts are UTF-8: the
// catalogue's translations, what the user types and what the files hold alike, so a Japanese
// caption shows as written and a typed name comes back byte for byte.
#include <QString>

#include <string>
#include <string_view>

namespace controls {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToText(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace controls
