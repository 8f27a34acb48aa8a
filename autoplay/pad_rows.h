#pragma once
// What a pad's design row says of it, read apart from the live pads: the row readers and the pad
// component both name an unlock kind, so the two are kept out of one file.
namespace autoplay {

// Whether paying the pad opens another street (the gate's pad).
bool PadOpensScene(int unlockId);

}  // namespace autoplay
