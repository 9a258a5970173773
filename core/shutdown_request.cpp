/*
 * Each request swaps true into one plain flag and returns the old value negated.
 */
#include "core/shutdown_request.h"

#include <utility>

namespace {
bool shutdown_requested = false;
}  // namespace

bool TakeShutdownRequest() { return !std::exchange(shutdown_requested, true); }

void ResetShutdownRequest() { shutdown_requested = false; }
