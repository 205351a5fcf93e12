// The tables' columns, shared by the calculators' descriptions.
#pragma once

#include "catalog/catalog.h"

namespace catalog {

// The period tables by the model's kind of schedule: a loan's payments (principal, interest,
// amount owed, total interest), withdrawals, deposits, a single sum growing.
extern const Table kAmortizationTable;
extern const Table kWithdrawalTable;
extern const Table kDepositTable;
extern const Table kSingleSumTable;
// The loan comparison chart: years, rate, loan amount, payment and total interest.
extern const Table kComparisonTable;
// Cash flows, one row a flow: amount, discount factor, present value, cumulative net and
// cumulative present value.
extern const Table kCashFlowTable;

}  // namespace catalog
