/*
 * Fills the text, sound, constant, comment and handbook rows, one Read per column in the order the
 * members are declared. The functions keep no state, and their result is the reader's Ok().
 */
#include "game/data/text_rows.h"

#include "framework/data_table/row_reader.h"

namespace game {

bool TBWords::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(ChineseSimplified, "ChineseSimplified").Read(English, "English")
      .Read(FunctionPoint, "FunctionPoint").Read(Key, "Key").Ok();
}

bool TBAudio::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(AudioName, "AudioName").Read(AL, "AL").Read(Category, "Category").Ok();
}

// Value is stored as text whatever it holds, because constants differ in type; the caller's choice
// of ConstInt, ConstRange or another reader settles how it is parsed.
bool TBConst::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(Name, "Name").Read(StringName, "StringName").Read(Value, "Value").Ok();
}

bool TBEvaluate::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(Comments, "Comments").Read(GoodAndBad, "GoodAndBad").Ok();
}

// The column names repeat the member spellings exactly, Iformation and PicIId included.
bool TBarchives::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(ItemId, "ItemId").Read(PicIId, "PicIId").Read(ItemName, "ItemName")
      .Read(Name, "Name").Read(ItemDescribe, "ItemDescribe").Read(Iformation, "Iformation")
      .Read(SpecialIformation, "SpecialIformation").Read(ItemType, "ItemType").Read(Trigger, "Trigger")
      .Read(Windows, "Windows").Ok();
}

bool TBEntry::ParseDataRow(fw::RowReader& r) {
  return r.Read(Id, "Id").Read(People, "People").Read(Good, "Good").Read(Bad, "Bad").Read(Icon, "Icon").Ok();
}

}  // namespace game
