/*
 * Compares two cell texts in one pass, stepping over a whole digit run at a time where both sides
 * have one and over one character otherwise.
 */
#include "controls/grid_order.h"

namespace controls {
namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The digit run starting at `pos`, without its leading zeros; `pos` moves past it.
QStringView DigitRun(QStringView text, qsizetype& pos) {
  // The last zero stays, so "000" gives "0", not an empty run.
  while (pos < text.size() && text[pos] == u'0' && pos + 1 < text.size() && IsDigit(text[pos + 1]))
    ++pos;
  const qsizetype start = pos;
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  return text.mid(start, pos - start);
}

int Sign(qsizetype v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

}  // namespace

int CompareCellTexts(QStringView a, QStringView b) {
  qsizetype i = 0;
  qsizetype j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const QStringView x = DigitRun(a, i);
      const QStringView y = DigitRun(b, j);
      // Without leading zeros the longer run is the larger number, so no conversion can overflow.
      if (x.size() != y.size()) return Sign(x.size() - y.size());
      if (const int c = x.compare(y); c != 0) return Sign(c);
      continue;
    }
    const char16_t x = a[i].toCaseFolded().unicode();
    const char16_t y = b[j].toCaseFolded().unicode();
    if (x != y) return x < y ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  // "Host_09" and "Host_9" tie until here; the exact comparison puts "Host_09" first.
  return Sign(a.compare(b));
}

}  // namespace controls
