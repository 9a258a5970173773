/*
 * A mutex guards the text, and set raises the generation only after storing it.
 */
#include "core/shared_text.h"

std::string SharedText::get() const {
  std::lock_guard lock(mutex_);
  return value_;
}

void SharedText::set(std::string value) {
  std::lock_guard lock(mutex_);
  value_ = std::move(value);
  generation_.fetch_add(1, std::memory_order_acq_rel);
}
