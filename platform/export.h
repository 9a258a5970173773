#pragma once
// Marks a name that a shared library of ours hands to its callers; everything else stays hidden.
#define KORVEX_EXPORT __attribute__((visibility("default")))
