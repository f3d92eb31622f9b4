/*
 * Converts GBK text to Latin letters by looking up each two-byte character in a fixed table. Both
 * public forms run through one loop and differ only in how much of a syllable they keep.
 */
#include "assist/core/pinyin.h"

#include "assist/core/pinyin_table.h"

namespace tovaro {
namespace {

enum class PinyinForm { Full, Initials };

std::string toPinyin(std::string_view gbk, PinyinForm form) {
  std::string result;
  // The longest syllables, such as "zhuang", have 6 letters for 2 bytes, so three times the size
  // is enough.
  result.reserve(gbk.size() * 3);
  for (size_t i = 0; i < gbk.size();) {
    auto c = static_cast<unsigned char>(gbk[i]);
    if (c < 0x80) {
      result += static_cast<char>(c);
      ++i;
      continue;
    }
    // A lead byte at the very end has no trail byte: no character.
    if (i + 1 >= gbk.size()) break;
    std::string_view syllable = pinyinSyllable(c, static_cast<unsigned char>(gbk[i + 1]));
    // front() must not be called on an empty syllable.
    if (!syllable.empty()) {
      if (form == PinyinForm::Full)
        result += syllable;
      else
        result += syllable.front();
    }
    i += 2;
  }
  return result;
}

}  // namespace

std::string_view pinyinSyllable(unsigned char lead, unsigned char trail) {
  int row = lead - kPinyinFirstLead;
  int column = trail - kPinyinFirstTrail;
  // The differences are signed: trail 0x40 gives column -97 and is rejected before the table is
  // indexed.
  if (row < 0 || row >= kPinyinLeadCount || column < 0 || column >= kPinyinTrailCount) return {};
  return kPinyinSyllables[kPinyinIndex[row][column]];
}

std::string fullPinyin(std::string_view gbk) { return toPinyin(gbk, PinyinForm::Full); }

std::string pinyinInitials(std::string_view gbk) { return toPinyin(gbk, PinyinForm::Initials); }

}  // namespace tovaro
