/*
 * Keeps one process-wide table of layer names and a 32 by 32 bit matrix of which layers collide.
 * Row a, bit b answers for the pair, and both mirrored bits are kept equal, so a lookup needs just
 * one row.
 */
#include "engine/layers.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

struct LayerTable {
  std::array<std::string, Layers::kMaxLayers> names;
  std::array<uint32_t, Layers::kMaxLayers> collides{};
  LayerTable() { Reset(); }
  void Reset() {
    names = {};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    names[8] = "Player";
    names[9] = "NPC";
    names[10] = "Ground";
    collides.fill(0xFFFFFFFFu);
    // Screen-space widgets never take part in the trigger pass.
    for (int i = 0; i < Layers::kMaxLayers; ++i) {
      // Clearing bit 5 in each row and then row 5 itself keeps the matrix symmetric.
      collides[i] &= ~(1u << 5);
    }
    collides[5] = 0;
  }
};

LayerTable& Table() {
  static LayerTable t;
  return t;
}

}  // namespace

int Layers::NameToLayer(const std::string& name) {
  auto& t = Table();
  // Unnamed slots are skipped, so an empty name gives -1 and not the first free slot.
  for (int i = 0; i < kMaxLayers; ++i)
    if (!t.names[i].empty() && t.names[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kMaxLayers) return "";
  return Table().names[layer];
}

int Layers::Define(const std::string& name) {
  if (int l = NameToLayer(name); l >= 0) return l;
  auto& t = Table();
  // Slots 3, 6 and 7 are never handed out, even though they have no default name.
  for (int i = 11; i < kMaxLayers; ++i)
    if (t.names[i].empty()) {
      t.names[i] = name;
      return i;
    }
  return -1;
}

int Layers::Mask(const std::string& name) {
  int l = NameToLayer(name);
  // The shift is unsigned because layer 31 would overflow a signed int. "Player", layer 8, gives
  // 256.
  return l < 0 ? 0 : static_cast<int>(1u << l);
}

bool Layers::Collides(int a, int b) {
  if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return false;
  return (Table().collides[a] >> b) & 1u;
}

void Layers::SetCollides(int a, int b, bool value) {
  if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return;
  auto& t = Table();
  if (value) {
    t.collides[a] |= 1u << b;
    t.collides[b] |= 1u << a;
  } else {
    t.collides[a] &= ~(1u << b);
    t.collides[b] &= ~(1u << a);
  }
}

void Layers::ResetToDefaults() { Table().Reset(); }

}  // namespace engine
