// Pinyin of GBK texts, for matching Chinese words by the Latin letters a
// user types (公开 by gongkai or gk).
#pragma once

#include <string>
#include <string_view>

namespace tovaro {

// The toneless lower-case syllable of the two-byte character (lead, trail);
// empty for a character outside GB2312 levels 1 and 2.
std::string_view pinyinSyllable(unsigned char lead, unsigned char trail);

// A byte below 0x80 is copied; a byte of 0x80 or above starts a two-byte
// character, replaced by its syllable (fullPinyin) or the syllable's first
// letter (pinyinInitials). Characters without a syllable contribute nothing.
std::string fullPinyin(std::string_view gbk);
std::string pinyinInitials(std::string_view gbk);

}  // namespace tovaro
