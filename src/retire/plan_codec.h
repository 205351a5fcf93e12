// The plan file's bytes: the retirement plan written field by field, little-endian, and read
// back into a fresh plan. Nothing here touches a file or the screen.
//
// Layout: a 48-byte identification text (47 characters and a NUL), the version " 3.12"
// and a NUL, the fifteen reals as 8-byte doubles, method, duration, the four remembered
// values and optionsChosen as 16-bit integers, today and the retirement date (12 bytes
// each) - 212 bytes in all. Then the regular deposits, the current funds and the lump
// sums, each list as its records followed by an end mark, the double -1.0. A fund record
// is 31 bytes (rate, amount, frequency index, a 13-byte source), a lump-sum record 21
// bytes (amount, source).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "retire/plan.h"

namespace retire {

inline constexpr size_t kPlanIdLength = 47;
// The identification text that opens every plan file; exactly kPlanIdLength characters.
inline constexpr char kPlanFileId[] = "VALMOR: Copyright (c) 2026, the VALMOR authors.";
static_assert(sizeof kPlanFileId == kPlanIdLength + 1);
inline constexpr char kPlanFileVersion[] = " 3.12";

inline constexpr size_t kPlanHeadSize = 212;
inline constexpr size_t kFundRecordSize = 31;
inline constexpr size_t kLumpSumRecordSize = 21;
inline constexpr size_t kEndMarkSize = 8;
inline constexpr double kEndMark = -1.0;
// No plan file is longer (tens of thousands of entries); a longer file is refused unread.
inline constexpr size_t kPlanFileLimit = size_t{1} << 20;

// The file image of a plan. Each list is written up to its first entry whose amount is 0.
std::vector<uint8_t> encodePlan(const RetirementPlan& plan);

enum PlanDecodeResult : int {
    PLAN_OK = 0,
    PLAN_INVALID = -1,    // not a complete plan file, or a field with an impossible value
    PLAN_NO_MEMORY = -2,  // an entry could not be allocated
};

// Reads a whole plan file image into plan, whose lists must be empty. Refused: another
// identification or version text, a file that ends before its third end mark or goes on
// after it, a frequency index outside 0 to 3, a method outside 0 to 2, a duration outside 0
// to 6, optionsChosen other than 0 or 1, a real that is not finite, an age beyond 16 bits,
// an impossible date, a source or month abbreviation without its NUL. On any result but
// PLAN_OK the lists read so far are released again, and the plan is not to be used. Lists
// that come out empty stay empty.
PlanDecodeResult decodePlan(const uint8_t* data, size_t size, RetirementPlan& plan);

}  // namespace retire
