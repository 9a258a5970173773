#include "controls/edit_mask.h"

namespace controls {
namespace {

// The mask characters both notations know, by their meaning.
char QtMaskChar(char c) {
  switch (c) {
    case '0': return '9';  // required digit
    case '9': return '0';  // optional digit
    case 'A': return 'N';  // required letter or digit
    case 'a': return 'n';  // optional letter or digit
    case 'L': return 'A';  // required letter
    case 'l': return 'a';  // optional letter
    case 'C': return 'X';  // required character
    case 'c': return 'x';  // optional character
    case '>':
    case '<': return c;
    default: return 0;
  }
}

// Characters with a meaning in Qt's notation; as literals they are escaped.
bool QtSpecial(char c) { return QString("AaNnXx90Dd#HhBb><!\\[]{}").contains(QChar(c)); }

}  // namespace

QString QtInputMask(std::string_view mask) {
  const std::string_view pattern = mask.substr(0, mask.find(';'));
  QString qt;
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if (c == '\\' && i + 1 < pattern.size()) {
      c = pattern[++i];
    } else if (const char meaning = QtMaskChar(c)) {
      qt += QChar(meaning);
      continue;
    }
    if (QtSpecial(c)) qt += QChar('\\');
    qt += QChar(c);
  }
  // Blanks show unfilled places; "_" never stands in a cell's text.
  return qt + QStringLiteral(";_");
}

bool MaskKeepsLiterals(std::string_view mask) {
  const size_t first = mask.find(';');
  return first != std::string_view::npos && mask.substr(first + 1, 1) == "1";
}

}  // namespace controls
