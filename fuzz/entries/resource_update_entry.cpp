/*
 * Hands the text after the first byte to one of three update readers, picked by the byte modulo 3:
 * byte 7 leaves 1, the version list.
 */
#include <string>

#include "framework/resource/version_list.h"
#include "fuzz/fuzz_entries.h"
#include "game/frame/update_procedures.h"

namespace game::fuzz {

void FuzzResourceUpdate(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::string_view text = TextAfterSelector(data, size);
  std::string error;
  switch (data[0] % 3) {
    case 0:
      ParseVersionInfo(std::string(text), error);
      break;
    case 1:
      // Only a list that parsed is written back to JSON.
      if (auto list = fw::ParseVersionList(text, error)) fw::ToJson(*list);
      break;
    default:
      fw::IsUpdatableAssetName(text, &error);
      break;
  }
}

}  // namespace game::fuzz
