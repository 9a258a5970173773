/*
 * Gives every decoder the signature that ProtocolDecoder names, so that a function declared here
 * can stand in a DispatchEntry row or be passed to CallDecoder by name. A decoder returns nothing:
 * its results go through the call's references to the model and the decode's state, which stay
 * writable although the call itself is const. A new decoder needs a definition with this same
 * parameter inside namespace decode, and a table row or a direct CallDecoder to be reached.
 */
#pragma once
// Every protocol decoder of the decode chain, so that any dispatch table can name any of them.
// Each is defined in the file named after its unit (decode/link/packetarp.cpp,
// decode/net/packetinternet.cpp, decode/app/packettcp.cpp ...).

#include "decode/core/decoder.h"

namespace decode {

// Link layer (decode/link/)
void DecodeLLC(const DecodeCall& call);
void DecodeSNAP(const DecodeCall& call);
void DecodeVLAN(const DecodeCall& call);
void DecodeARP(const DecodeCall& call);
void DecodeAARP(const DecodeCall& call);
void DecodeIPX(const DecodeCall& call);
void DecodeISMP(const DecodeCall& call);
void DecodeMPLS(const DecodeCall& call);
// MPLS has one EtherType for unicast and another for multicast labels, so a table row can select
// this decoder apart from DecodeMPLS.
void DecodeMPLSMulticast(const DecodeCall& call);
void DecodePPPOED(const DecodeCall& call);
// PPPoE discovery and session frames carry different EtherTypes, and only session frames carry
// PPP, so the two stages have a decoder each.
void DecodePPPOES(const DecodeCall& call);
void DecodePPP(const DecodeCall& call);
void DecodeLCP(const DecodeCall& call);
void DecodePAP(const DecodeCall& call);
void DecodeCHAP(const DecodeCall& call);
void DecodeBACP(const DecodeCall& call);
void DecodeBAP(const DecodeCall& call);
void DecodeCCP(const DecodeCall& call);
// PPP's network control protocols share LCP's packet layout, but each numbers its options for
// itself, so an option type means something else here than in DecodeLCP.
void DecodeIPCP(const DecodeCall& call);
void DecodeIPv6CP(const DecodeCall& call);
void DecodeMPLSCP(const DecodeCall& call);
void DecodeMP(const DecodeCall& call);

// Network layer (decode/net/)
void DecodeInternet(const DecodeCall& call);
void DecodeICMP(const DecodeCall& call);
void DecodeIGMP(const DecodeCall& call);
void DecodeAH(const DecodeCall& call);
void DecodeESP(const DecodeCall& call);
void DecodeGGP(const DecodeCall& call);
void DecodeEGP(const DecodeCall& call);
void DecodeIRTP(const DecodeCall& call);
void DecodeOSPF(const DecodeCall& call);
void DecodeEIGRP(const DecodeCall& call);
void DecodeIFMP(const DecodeCall& call);
void DecodeGRE(const DecodeCall& call);
void DecodeMobile(const DecodeCall& call);
void DecodeMobileIP(const DecodeCall& call);
void DecodeNHRP(const DecodeCall& call);
void DecodeCBT(const DecodeCall& call);
// IP can nest in IP to any depth; the layer check in CallDecoder ends such a chain, so each level
// has to hand on with layer + 1.
void DecodeIPIP(const DecodeCall& call);
void DecodeSCTP(const DecodeCall& call);
void DecodeICMPv6(const DecodeCall& call);
void DecodeIPPCP(const DecodeCall& call);
void DecodeIGRP(const DecodeCall& call);
void DecodeVRRP(const DecodeCall& call);
void DecodeRSVP(const DecodeCall& call);
void DecodeST(const DecodeCall& call);
void DecodePGM(const DecodeCall& call);
void DecodeNARP(const DecodeCall& call);
void DecodeMTP(const DecodeCall& call);
void DecodeSDRP(const DecodeCall& call);

// Transport and application (decode/app/)
void DecodeTCP(const DecodeCall& call);
void DecodeUDP(const DecodeCall& call);
void DecodeHTTP(const DecodeCall& call);
void DecodeFTP(const DecodeCall& call);
void DecodeSMTP(const DecodeCall& call);
void DecodePOP3(const DecodeCall& call);
void DecodeTelnet(const DecodeCall& call);
void DecodeDHCP(const DecodeCall& call);
// A DNS message in TCP has a two-byte length in front that UDP lacks, so a TCP caller has to pass
// a call.extra other than 0.
void DecodeDNS(const DecodeCall& call);
void DecodeMADCAP(const DecodeCall& call);
void DecodeRIP(const DecodeCall& call);
void DecodeRIPng(const DecodeCall& call);
void DecodeBGP4(const DecodeCall& call);
void DecodeOLSR(const DecodeCall& call);
void DecodeHSRP(const DecodeCall& call);
void DecodeLDP(const DecodeCall& call);
void DecodeMASC(const DecodeCall& call);
void DecodeTRIP(const DecodeCall& call);
void DecodeRAP(const DecodeCall& call);
void DecodeRADIUS(const DecodeCall& call);
void DecodeTACACS(const DecodeCall& call);
void DecodeTACACSPlus(const DecodeCall& call);
void DecodeL2F(const DecodeCall& call);
void DecodePPTP(const DecodeCall& call);
void DecodeATMP(const DecodeCall& call);
void DecodeXOT(const DecodeCall& call);
void DecodeISAKMP(const DecodeCall& call);
void DecodeNetbiosDatagram(const DecodeCall& call);
void DecodeNetbiosName(const DecodeCall& call);
void DecodeNetbiosSession(const DecodeCall& call);
void DecodeSNMP(const DecodeCall& call);
void DecodeSNMPTrap(const DecodeCall& call);
void DecodeTFTP(const DecodeCall& call);
void DecodeETFTP(const DecodeCall& call);
void DecodeTIME(const DecodeCall& call);
void DecodeNTP(const DecodeCall& call);
void DecodeRTP(const DecodeCall& call);
void DecodeRTCP(const DecodeCall& call);
void DecodeRTSP(const DecodeCall& call);
void DecodeSTUN(const DecodeCall& call);
void DecodeSLP(const DecodeCall& call);
void DecodeICP(const DecodeCall& call);
void DecodeCOPS(const DecodeCall& call);
void DecodeDCAP(const DecodeCall& call);
void DecodeLFAP(const DecodeCall& call);
void DecodeRLP(const DecodeCall& call);
void DecodeRSIP(const DecodeCall& call);

}  // namespace decode
