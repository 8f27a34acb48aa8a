/*
 * Sends the text after the selector byte to one of two advert parsers, chosen by the byte's
 * parity.
 */
#include "fuzz/fuzz_entries.h"
#include "game/bridge/ad_answer.h"
#include "game/bridge/ad_config_reply.h"

namespace game::fuzz {

void FuzzBridgeMessages(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const std::string_view text = TextAfterSelector(data, size);
  if (data[0] % 2 == 0) {
    ParseAdAnswer(text);
  } else {
    // Halving drops the parity bit, so odd bytes reach 0 to 23: 51 gives 25, then 1.
    ParseAdConfigReply(text, (data[0] / 2) % 24);
  }
}

}  // namespace game::fuzz
