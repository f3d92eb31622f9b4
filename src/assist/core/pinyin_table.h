// The pinyin table of the GB2312 characters of levels 1 and 2, generated
// into pinyin_table.cpp by tools/generate_pinyin_table.py.
#pragma once

namespace tovaro {

constexpr int kPinyinFirstLead = 0xB0;
constexpr int kPinyinLeadCount = 0xF7 - 0xB0 + 1;
constexpr int kPinyinFirstTrail = 0xA1;
constexpr int kPinyinTrailCount = 0xFE - 0xA1 + 1;

// Index 0 is the empty syllable (no reading, or an unassigned code).
extern const char* const kPinyinSyllables[];
extern const int kPinyinSyllableCount;
// [lead - 0xB0][trail - 0xA1] -> index into kPinyinSyllables.
extern const unsigned short kPinyinIndex[kPinyinLeadCount][kPinyinTrailCount];

}  // namespace tovaro
