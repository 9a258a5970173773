/*
 * Opens a layer under the given title and puts no lines in it.
 */
#include "capture/decode/title_only.h"

#include <utility>

#include "capture/decode/layer_builder.h"

namespace decode {

void AddTitleOnly(const DecodeCall& call, std::string title) {
  LayerBuilder layer(call, std::move(title));
}

}  // namespace decode
