/*
 * Checks typed service codes against stored Argon2id hashes and makes new entries. A check reads
 * the access file under a size limit, splits its text into ten places, and tries each filled one
 * whose cost is acceptable until one matches. Each failure on the way leaves accepted false, so
 * the lock stays shut by default. Libsodium must be initialised before any hashing, which
 * SodiumReady() sees to.
 */
#include "portsetup/fpga_access_codes.h"

#include "core/settings/settings_file.h"
#include "platform/secure_mode.h"
#include "platform/settings.h"

#include <sodium.h>

#include <charconv>
#include <cstring>

namespace portsetup {
namespace {

// An access file holds ten lines of about a hundred characters and some comments.
constexpr std::size_t kMaxAccessFileBytes = 64 * 1024;

// The static runs sodium_init() once, even with several threads calling. It returns 1 when the
// library was already initialised, hence >= 0.
bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

bool EntryMatches(const std::string& entry, std::string_view typed) {
  // A stored entry is one zero-terminated string of at most crypto_pwhash_STRBYTES.
  if (entry.empty() || entry.size() >= crypto_pwhash_STRBYTES) return false;
  // Must come before the verification, which takes its memory and passes from the entry itself: a
  // costly entry would already have done its work by then.
  if (!FpgaAccessEntryCostAccepted(entry)) return false;
  return crypto_pwhash_str_verify(entry.c_str(), typed.data(), typed.size()) == 0;
}

// "name=number" at the front of text, the number decimal without sign; text moves past it.
std::optional<unsigned long long> TakeParameter(std::string_view& text, std::string_view name) {
  // With name "m", the text "m=65536,t=2" gives 65536 and leaves ",t=2" for the caller, who checks
  // the separator.
  if (text.substr(0, name.size()) != name || text.substr(name.size(), 1) != "=")
    return std::nullopt;
  text.remove_prefix(name.size() + 1);
  unsigned long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // No digits, a minus sign or a number too large for the type all end here, so an overflow cannot
  // wrap into the accepted range.
  if (error != std::errc() || end == text.data()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

}  // namespace

std::filesystem::path FpgaAccessFile() {
  // In secure mode only the administrator's settings name another file.
  if (auto configured = platform::setting("FPGA_ACCESS_FILE")) return *configured;
  // Programs in /opt/app/bin, for example, lead to /opt/app/etc/korvex.
  return std::filesystem::path(platform::program_file_dir()).parent_path() / "etc" / "korvex" /
         "FpgaAccess.cfg";
}

std::array<std::string, kFpgaAccessCodeCount> FpgaAccessEntries(
    std::string_view text, std::optional<platform::BoxMessage>& damage) {
  std::array<std::string, kFpgaAccessCodeCount> entries;
  const auto store = [&entries](std::string_view key, std::string_view value) {
    // Whole keys are compared, so "Code1" does not catch "Code10". Keys outside the ten are
    // ignored, and a key stored again replaces its earlier value.
    for (int i = 0; i < kFpgaAccessCodeCount; ++i)
      if (key == "Code" + std::to_string(i + 1)) entries[i] = std::string(value);
  };
  damage = settings::apply_settings(text, "## END", store).box;
  return entries;
}

// Walks the fixed head and then m, t and p in exactly that order, as libsodium writes them;
// anything else is refused without computing a hash.
bool FpgaAccessEntryCostAccepted(std::string_view entry) {
  constexpr std::string_view kHead = "$argon2id$v=19$";
  if (entry.substr(0, kHead.size()) != kHead) return false;
  entry.remove_prefix(kHead.size());
  const auto memory_kib = TakeParameter(entry, "m");
  if (!memory_kib || entry.substr(0, 1) != ",") return false;
  entry.remove_prefix(1);
  const auto passes = TakeParameter(entry, "t");
  if (!passes || entry.substr(0, 1) != ",") return false;
  entry.remove_prefix(1);
  const auto lanes = TakeParameter(entry, "p");
  if (!lanes || entry.substr(0, 1) != "$") return false;
  // Libsodium's limits are in bytes, the entry's m in KiB: 67108864 / 1024 = 65536 is the least
  // memory accepted.
  constexpr unsigned long long kLeastKib = crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024;
  constexpr unsigned long long kMostKib = crypto_pwhash_MEMLIMIT_MODERATE / 1024;
  return *memory_kib >= kLeastKib && *memory_kib <= kMostKib &&
         *passes >= crypto_pwhash_OPSLIMIT_INTERACTIVE &&
         *passes <= crypto_pwhash_OPSLIMIT_MODERATE && *lanes == 1;
}

FpgaAccessCheck CheckFpgaAccessCode(std::string_view typed, const std::filesystem::path& file) {
  FpgaAccessCheck check;
  if (!SodiumReady()) return check;
  const std::optional<std::string> text =
      platform::read_root_only_file(file.string(), kMaxAccessFileBytes, &check.file_refused);
  if (!text) return check;
  for (const std::string& entry : FpgaAccessEntries(*text, check.damage)) {
    if (EntryMatches(entry, typed)) {
      check.accepted = true;
      break;
    }
  }
  return check;
}

bool FpgaAccessCodeAccepted(std::string_view typed, const std::filesystem::path& file) {
  return CheckFpgaAccessCode(typed, file).accepted;
}

// The salt is random, so the same code gives a different entry each time; entries can be compared
// only by verifying.
std::optional<std::string> MakeFpgaAccessEntry(std::string_view code, EntryCost cost) {
  if (code.empty() || !SodiumReady()) return std::nullopt;
  const bool cheap = cost == EntryCost::Cheapest;
  char entry[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(entry, code.data(), code.size(),
                        cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) !=
      0)
    return std::nullopt;
  return std::string(entry);
}

void WipeSecret(void* bytes, std::size_t size) {
  // sodium_memzero is not optimised away as a plain memset before a release may be. With size 0
  // the pointer is not used.
  if (size > 0) sodium_memzero(bytes, size);
}

}  // namespace portsetup
