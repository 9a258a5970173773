/*
 * Translates texts through a replaceable hook and caches the results, so that tr can hand out
 * plain pointers. Installing a hook first retires the cached strings, without freeing them.
 * fill_text stands apart and shares no state: it puts arguments into the numbered places of a
 * pattern.
 */
#include "platform/ui_text.h"

#include "platform/hook.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

platform::Hook<platform::TranslatorHook> translator_hook;

// Translated texts by source, kept for the process's life so the pointers handed out stay
// valid; a new hook starts a new table and the old texts stay where they are.
struct TranslatedTexts {
  std::mutex mutex;
  // Each string sits behind its own pointer, so its address survives the move to retired;
  // std::less<> allows lookup by string_view.
  std::map<std::string, std::unique_ptr<std::string>, std::less<>> current;
  std::vector<std::unique_ptr<std::string>> retired;
};

TranslatedTexts& translated_texts() {
  static TranslatedTexts* texts = new TranslatedTexts;  // never destroyed: pointers outlive exit
  return *texts;
}

}  // namespace

const char* KorvexText::tr(const char* source) {
  const platform::TranslatorHook hook = translator_hook.get();
  if (!hook || !source) return source;
  TranslatedTexts& texts = translated_texts();
  {
    std::lock_guard lock(texts.mutex);
    const auto found = texts.current.find(std::string_view(source));
    if (found != texts.current.end()) return found->second->c_str();
  }
  // The hook runs unlocked, so two threads may translate the same source at once; try_emplace
  // keeps the first entry and both return its pointer.
  auto translated = std::make_unique<std::string>(hook(source));
  std::lock_guard lock(texts.mutex);
  const auto [entry, added] = texts.current.try_emplace(source, std::move(translated));
  return entry->second->c_str();
}

namespace platform {

void set_translator_hook(TranslatorHook hook) {
  TranslatedTexts& texts = translated_texts();
  {
    std::lock_guard lock(texts.mutex);
    for (auto& [source, text] : texts.current) texts.retired.push_back(std::move(text));
    texts.current.clear();
  }
  translator_hook.set(std::move(hook));
}

std::string fill_text(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string text;
  text.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
      const size_t index = static_cast<size_t>(pattern[i + 1] - '1');
      // "%2 of %1" with {"9", "4"} gives "4 of 9"; a number without an argument stays as written,
      // and inserted text is not searched again.
      if (index < args.size()) {
        text.append(*(args.begin() + index));
        ++i;
        continue;
      }
    }
    text.push_back(c);
  }
  return text;
}

}  // namespace platform
