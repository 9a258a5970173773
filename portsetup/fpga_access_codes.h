#pragma once
// The service access codes that let a user through to the FPGA download. Only salted slow hashes
// are stored, one per key Code1 ... Code10 of the access file, so no code can be read back from
// the program folder or the binaries.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace portsetup {

inline constexpr int kFpgaAccessCodeCount = 10;

// The access file of a program folder: <AppDir>/Config/FpgaAccess.cfg.
std::filesystem::path FpgaAccessFile(const std::filesystem::path& app_dir);

// True when `typed` equals, whole and case-sensitive, one of the codes whose entries the file
// holds; the entries are tried in list order and the first match ends the search. A missing,
// unreadable or empty file accepts nothing.
bool FpgaAccessCodeAccepted(std::string_view typed, const std::filesystem::path& file);

// How costly an entry is to check; a site uses Interactive, tests the cheapest.
enum class EntryCost { Cheapest, Interactive };

// The file entry of a code (salt and cost inside it); none for an empty code or when no memory
// could be had.
std::optional<std::string> MakeFpgaAccessEntry(std::string_view code, EntryCost cost);

}  // namespace portsetup
