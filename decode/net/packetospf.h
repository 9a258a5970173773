#pragma once
// OSPF version 2: names, and the line operations its packet types share (options byte, LSA
// header, LSA body). The operations add children of the OSPF title through its layer builder,
// so field positions and FieldNodes slots run on through them.

#include <cstdint>
#include <string>

#include "decode/core/layer_builder.h"

namespace decode {

std::string OspfPacketTypeName(uint64_t type);
std::string OspfAuthTypeName(uint64_t type);
std::string OspfLsaTypeName(uint64_t type);

// The seven capability sub-lines of the options byte at p under its line.
void AddOspfOptionLines(LayerBuilder& layer, NodeId optionsLine, uint64_t p);
// The title line "--- LSA Header k ---" and the eight lines of the header at h; gives the title
// line, whose range ends at h + 20 until the caller sets another end.
NodeId AddLsaHeaderLines(LayerBuilder& layer, uint64_t k, uint64_t h);
// The body of the LSA whose header is at h (type and length from that header); gives the offset
// after the body, where the next LSA of an update starts.
uint64_t AddLsaBodyLines(LayerBuilder& layer, uint64_t h);

}  // namespace decode
