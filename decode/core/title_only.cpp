/*
 * Adds a layer's title by building a LayerBuilder and dropping it.
 */
#include "decode/core/title_only.h"

#include <utility>

#include "decode/core/layer_builder.h"

namespace decode {

void AddTitleOnly(const DecodeCall& call, std::string title) {
  LayerBuilder layer(call, std::move(title));
}

}  // namespace decode
