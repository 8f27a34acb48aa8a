#pragma once
// Rich text as the widgets carry it: <color=#rrggbb[aa]> or <color=name> runs, with <b>, <i> and
// <size=n> recognised and dropped (one font face, one size per text). Anything else is plain text.
#include <string>
#include <vector>

#include "engine/math.h"

namespace desktop {

struct TextRun {
  std::string text;
  engine::Color color;
  bool operator==(const TextRun&) const = default;
};

// Lines (split at '\n') of runs. Without `rich`, tags are text like any other.
std::vector<std::vector<TextRun>> ParseRichText(const std::string& text, engine::Color base, bool rich);

}  // namespace desktop
