/*
 * Declares the rows behind the game's texts, sounds, constants, comments and handbook entries.
 * They are independent structs with zero or empty defaults, filled by ParseDataRow and then read
 * by the text readers or directly.
 */
#pragma once
// Rows of the text, sound, constant, comment and handbook tables.
#include <cstdint>
#include <string>
#include <string_view>

namespace fw {
class RowReader;
}

namespace game {

struct TBWords {
  static constexpr std::string_view kTypeName = "Words";
  int32_t Id = 0;
  std::string ChineseSimplified;
  std::string English;
  std::string FunctionPoint;
  int32_t Key = 0;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBAudio {
  static constexpr std::string_view kTypeName = "Audio";
  int32_t Id = 0;
  std::string AudioName;
  std::string AL;
  int32_t Category = 0;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBConst {
  static constexpr std::string_view kTypeName = "Const";
  int32_t Id = 0;
  std::string Name;
  std::string StringName;
  // May hold an int, a float, a list, a range or a point, depending on the constant; the row
  // itself does not record which.
  std::string Value;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBEvaluate {
  static constexpr std::string_view kTypeName = "Evaluate";
  int32_t Id = 0;
  int32_t Comments = 0;
  // Compared with CommentType, where 0 is Bad and 1 is Good, so a row left at its default counts
  // as Bad.
  int32_t GoodAndBad = 0;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBarchives {
  static constexpr std::string_view kTypeName = "archives";
  int32_t Id = 0;
  int32_t ItemId = 0;
  std::string PicIId;
  int32_t ItemName = 0;
  std::string Name;
  int32_t ItemDescribe = 0;
  // A list of int ids as text, of which InformationLines returns at most the first two.
  std::string Iformation;
  int32_t SpecialIformation = 0;
  int32_t ItemType = 0;
  int32_t Trigger = 0;
  int32_t Windows = 0;
  bool ParseDataRow(fw::RowReader& r);
};

struct TBEntry {
  static constexpr std::string_view kTypeName = "Entry";
  int32_t Id = 0;
  int32_t People = 0;
  std::string Good;
  std::string Bad;
  std::string Icon;
  bool ParseDataRow(fw::RowReader& r);
};

}  // namespace game
