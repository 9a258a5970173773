#include "portsetup/fpga_access_codes.h"

#include "app/settings/settings_file.h"

#include <sodium.h>

#include <array>
#include <cstring>
#include <vector>

namespace portsetup {
namespace {

bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// The entries in list order; a key missing from the file leaves its place empty.
std::vector<std::string> LoadEntries(const std::filesystem::path& file) {
  std::array<std::string, kFpgaAccessCodeCount> entries;
  settings::load_settings(file, "## END", [&entries](std::string_view key, std::string_view value) {
    for (int i = 0; i < kFpgaAccessCodeCount; ++i)
      if (key == "Code" + std::to_string(i + 1)) entries[i] = std::string(value);
  });
  return {entries.begin(), entries.end()};
}

bool EntryMatches(const std::string& entry, std::string_view typed) {
  // A stored entry is one zero-terminated string of at most crypto_pwhash_STRBYTES.
  if (entry.empty() || entry.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(entry.c_str(), typed.data(), typed.size()) == 0;
}

}  // namespace

std::filesystem::path FpgaAccessFile(const std::filesystem::path& app_dir) {
  return app_dir / "Config" / "FpgaAccess.cfg";
}

bool FpgaAccessCodeAccepted(std::string_view typed, const std::filesystem::path& file) {
  if (!SodiumReady()) return false;
  for (const std::string& entry : LoadEntries(file))
    if (EntryMatches(entry, typed)) return true;
  return false;
}

std::optional<std::string> MakeFpgaAccessEntry(std::string_view code, EntryCost cost) {
  if (code.empty() || !SodiumReady()) return std::nullopt;
  const bool cheap = cost == EntryCost::Cheapest;
  char entry[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(entry, code.data(), code.size(),
                        cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return std::nullopt;
  return std::string(entry);
}

}  // namespace portsetup
