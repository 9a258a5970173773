#pragma once
#include <cstdint>

namespace controls {

enum class TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TFormBorderStyle : uint8_t { bsNone, bsSingle };

}  // namespace controls
