// Each calculator's evaluate, as its catalog entry points at it.
#pragma once

#include "catalog/evaluate.h"

namespace catalog::evaluators {

Evaluation loan(const Request& r);
Evaluation loanAmount(const Request& r);
Evaluation compare(const Request& r);
Evaluation savings(const Request& r);
Evaluation gradedSavings(const Request& r);
Evaluation deposits(const Request& r);
Evaluation presentValue(const Request& r);
Evaluation futureValue(const Request& r);
Evaluation withdrawals(const Request& r);
Evaluation gradedWithdrawals(const Request& r);
Evaluation withdrawalPlanner(const Request& r);
// A plan file's plan on the request's day (catalog/retirement.cpp).
Evaluation retirement(const Request& r);
Evaluation tvm(const Request& r);
Evaluation cashFlows(const Request& r);

}  // namespace catalog::evaluators
