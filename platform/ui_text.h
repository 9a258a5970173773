#pragma once
// Texts the user sees, in the language the program runs in. Every such text in the sources is
// written as KorvexText::tr("English text"), which the translation tools collect into the
// program's catalogue under the context "KorvexText"; a text composed of parts is one pattern
// with %1, %2... filled afterwards, so a translation sees the whole sentence.

#include "platform/export.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

// Marks a text in a table built before the program runs; the table's user passes the entry
// through KorvexText::tr when it shows it.
#define KORVEX_TEXT_NOOP(context, text) text

struct KORVEX_EXPORT KorvexText {
  // The text in the program's language (UTF-8), the source itself when the program runs in
  // English or the catalogue has no translation for it. The pointer stays valid for the life
  // of the process.
  static const char* tr(const char* source);
};

namespace platform {

// The catalogue lookup the program installs once its translations are loaded; none: English.
using TranslatorHook = std::function<std::string(const char* source)>;
KORVEX_EXPORT void set_translator_hook(TranslatorHook hook);

// `pattern` with %1 to %9 replaced by the arguments in order.
KORVEX_EXPORT std::string fill_text(std::string_view pattern,
                                    std::initializer_list<std::string_view> args);

}  // namespace platform
