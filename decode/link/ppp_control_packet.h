#pragma once
// The nine PPP control and authentication decoders share one routine: a four-byte header
// (code or type, identifier, length) and the rest of the frame as data. They differ only in
// the columns of one table (title, short name, where the malformed line goes, label set,
// length digits, code names, when the layer start is recorded).

#include "decode/core/decoder.h"

namespace decode {

enum class PppControlProtocol {
  kLcp,
  kPap,
  kChap,
  kBacp,
  kBap,
  kCcp,
  kIpcp,
  kIpv6cp,
  kMplscp,
};

void DecodePppControlPacket(const DecodeCall& call, PppControlProtocol protocol);

}  // namespace decode
