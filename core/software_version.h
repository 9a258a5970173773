#pragma once
// The suite's version, shown by the about box and by the programs' --version.

inline constexpr char kProductName[] = "Korvex";
inline constexpr char kSoftwareVersion[] = "v1.5b003";
inline constexpr char kSoftwareDate[] = "2011-01-18";
