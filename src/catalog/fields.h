// The sizes of the calculators' input fields: the integer digits and decimals each form field
// takes. The screen forms and the command line's limits read the same constants, so a field
// cannot hold one value on the screen and another on the command line.
#pragma once

#include <cstdint>

namespace catalog {

struct FieldSize {
    int16_t digits = 0;    // integer digits
    int16_t decimals = 0;  // digits after the point
};

// Every form's term.
inline constexpr FieldSize kYearsField{2, 0};
inline constexpr FieldSize kMonthsField{2, 0};
// Yearly rates in percent: a loan's takes a third decimal.
inline constexpr FieldSize kLoanRateField{2, 3};
inline constexpr FieldSize kRateField{2, 2};
inline constexpr FieldSize kInflationField{2, 2};

// Loans.
inline constexpr FieldSize kLoanAmountField{9, 2};
inline constexpr FieldSize kLoanPaymentField{8, 2};

// The loan comparison chart: the amount, the increment by what varies (the duration in whole
// years, a rate, an amount) and the rows printed.
inline constexpr FieldSize kCompareAmountField{10, 2};
inline constexpr FieldSize kCompareIncrementFields[] = {{2, 0}, {2, 2}, {5, 2}};
inline constexpr FieldSize kCompareCountField{3, 0};

// Savings and single sums.
inline constexpr FieldSize kGoalField{10, 2};
inline constexpr FieldSize kDepositField{9, 2};
inline constexpr FieldSize kSingleSumField{10, 2};

// Withdrawals.
inline constexpr FieldSize kWithdrawalField{8, 2};
inline constexpr FieldSize kGradedWithdrawalField{7, 2};
inline constexpr FieldSize kBalanceField{9, 2};

}  // namespace catalog
