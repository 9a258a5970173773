#pragma once
// The service access codes that let a user through to the FPGA download. Only salted slow hashes
// are stored, one per key Code1 ... Code10 of the access file, so no code can be read back from
// the files or the binaries. The file is installed by the administrator beside the programs and
// trusted only while root alone can change it.

#include "platform/message_box.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace portsetup {

inline constexpr int kFpgaAccessCodeCount = 10;

// The access file: the setting FPGA_ACCESS_FILE (in secure mode the administrator's), else etc/korvex/
// FpgaAccess.cfg in the folder above the running program's own (beside the installed programs,
// never in the program folder the user writes to).
std::filesystem::path FpgaAccessFile();

// The entries of an access file's text in list order; a key missing from the text leaves its
// place empty. Reading stops at "## END". A damaged text's error box goes to `damage`.
std::array<std::string, kFpgaAccessCodeCount> FpgaAccessEntries(
    std::string_view text, std::optional<platform::BoxMessage>& damage);

// Whether an entry's hash costs what a check may cost: Argon2id, at least the interactive
// memory and passes (a cheaper one would make guessing cheap), at most the moderate ones (a
// dearer one would keep the check running for minutes).
bool FpgaAccessEntryCostAccepted(std::string_view entry);

struct FpgaAccessCheck {
  bool accepted = false;
  // Why the file was not used, for the user; empty when it was read (or is missing).
  std::string file_refused;
  // The error box of a file that was read but is damaged, for the window to show.
  std::optional<platform::BoxMessage> damage;
};

// Whether `typed` equals, whole and case-sensitive, one of the codes whose entries the file
// holds; the entries are tried in list order and the first match ends the search. A missing,
// unreadable or empty file accepts nothing, and so does a file that is a link or that users
// other than root may change; entries of the wrong cost are skipped. Takes as long as the
// hashes cost: call it off the GUI thread.
FpgaAccessCheck CheckFpgaAccessCode(std::string_view typed, const std::filesystem::path& file);
bool FpgaAccessCodeAccepted(std::string_view typed, const std::filesystem::path& file);

// How costly an entry is to check: a site uses Interactive; the lock refuses Cheapest, which
// serves to show that refusal.
enum class EntryCost { Cheapest, Interactive };

// The file entry of a code (salt and cost inside it); none for an empty code or when no memory
// could be had.
std::optional<std::string> MakeFpgaAccessEntry(std::string_view code, EntryCost cost);

// Overwrites the bytes so that no copy of a typed code stays in memory.
void WipeSecret(void* bytes, std::size_t size);

}  // namespace portsetup
