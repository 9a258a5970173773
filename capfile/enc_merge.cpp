#include "capfile/enc_join.h"
#include "capfile/encio.h"
#include "capfile/file_bytes.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>
#include <vector>

namespace fs = std::filesystem;

namespace encio {
namespace {

bool has_enc_extension(const std::string& name) {
  return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".enc") == 0;
}

// The .enc files of folder whose names start with prefix, in name order (case folded first,
// as the listing of the system's original file system came), never the output itself.
std::vector<fs::path> merge_inputs(const fs::path& folder, const std::string& prefix,
                                   const fs::path& output) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code type_ec;
    if (it->is_regular_file(type_ec) && has_enc_extension(name) && name.starts_with(prefix))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int folded = strcasecmp(a.c_str(), b.c_str());
    return folded != 0 ? folded < 0 : a < b;
  });
  std::vector<fs::path> inputs;
  for (const auto& name : names) {
    const fs::path path = folder / name;
    std::error_code same_ec;
    if (!fs::equivalent(path, output, same_ec)) inputs.push_back(path);
  }
  return inputs;
}

}  // namespace
}  // namespace encio

int32_t MergeEncFile(std::string folder, std::string prefix, std::string output) {
  const auto inputs =
      encio::merge_inputs(folder.empty() ? fs::path(".") : fs::path(folder), prefix, output);
  encio::EncJoin join;
  for (const auto& input : inputs) {
    const auto contents = encio::file_reader().read(input.string());
    // An input that cannot be taken ends the merge; what was joined before it is kept.
    if (!contents || !join.append(contents->bytes())) break;
  }
  const std::optional<std::vector<uint8_t>> merged = join.finish();
  return merged && encio::write_file_bytes(output, *merged) ? 1 : 0;
}
