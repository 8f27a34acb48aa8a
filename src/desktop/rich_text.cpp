/*
 * Splits marked-up text into lines of coloured runs in one pass. Characters gather in a buffer,
 * which a colour tag or line break flushes in the colour on top of a stack. Colour tags push and
 * pop that stack, so a nested colour returns to the enclosing one and a colour left open carries
 * on into the next line.
 */
#include "desktop/rich_text.h"

#include <cctype>
#include <cstdlib>
#include <map>

namespace desktop {

using engine::Color;

namespace {

bool ParseHexColor(const std::string& v, Color& out) {
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  for (size_t i = 1; i < v.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return false;
  // The length and digit checks above make every slice a full hex pair: #ff8000 gives 1, 128/255
  // (about 0.5) and 0, and alpha is 1 without a fourth pair.
  auto byte = [&](size_t at) { return static_cast<float>(std::strtol(v.substr(at, 2).c_str(), nullptr, 16)) / 255.0f; };
  out = {byte(1), byte(3), byte(5), v.size() == 9 ? byte(7) : 1.0f};
  return true;
}

bool ParseColorValue(std::string v, Color& out) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
  if (ParseHexColor(v, out)) return true;
  static const std::map<std::string, Color> names = {
      {"red", {1, 0, 0, 1}},   {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},   {"white", {1, 1, 1, 1}},
      {"black", {0, 0, 0, 1}}, {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
  auto it = names.find(v);
  if (it == names.end()) return false;
  out = it->second;
  return true;
}

}  // namespace

std::vector<std::vector<TextRun>> ParseRichText(const std::string& text, Color base, bool rich) {
  std::vector<std::vector<TextRun>> lines(1);
  std::vector<Color> stack{base};
  std::string current;
  auto flush = [&] {
    if (current.empty()) return;
    auto& line = lines.back();
    // Equal neighbours are joined, so an empty colour pair between "a" and "b" still leaves the
    // single run "ab".
    if (!line.empty() && line.back().color == stack.back()) line.back().text += current;
    else line.push_back({current, stack.back()});
    current.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\n') {
      flush();
      lines.emplace_back();
      continue;
    }
    if (rich && c == '<') {
      size_t close = text.find('>', i);
      if (close != std::string::npos) {
        std::string tag = text.substr(i + 1, close - i - 1);
        bool known = true;
        Color col;
        if (tag.rfind("color=", 0) == 0 && ParseColorValue(tag.substr(6), col)) {
          flush();
          stack.push_back(col);
        } else if (tag == "/color") {
          flush();
          // The base colour is never popped, so a stray closing tag is dropped and stack.back()
          // stays valid.
          if (stack.size() > 1) stack.pop_back();
        } else if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" || tag == "/size" || tag.rfind("size=", 0) == 0) {
          // One face and one size per text: nothing to do beyond dropping the tag.
        } else {
          // Only the '<' becomes text and the scan resumes at the next character, so a real tag
          // further along is still found.
          known = false;
        }
        if (known) {
          i = close;
          continue;
        }
      }
    }
    current += c;
  }
  flush();
  return lines;
}

}  // namespace desktop
