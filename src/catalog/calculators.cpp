// Every calculator's description. The inputs' limits are the form fields' sizes
// (catalog/fields.h); the help texts say what each input is and how the model treats the
// money and the rate.
#include "catalog/catalog.h"
#include "catalog/charts.h"
#include "catalog/evaluators.h"
#include "catalog/tables.h"
#include "finance/frequency.h"

namespace catalog {

namespace {

// ---- Inputs -----------------------------------------------------------------------------

constexpr const char* kFrequencyWords[finance::kFrequencyCount] = {
    "annual", "semi-annual", "quarterly", "monthly", "semi-monthly", "bi-weekly", "weekly"};
// The choices of compare's "vary" input, by index. The increment input's help text repeats these
// words, so renaming one means changing that text too.
constexpr const char* kVaryWords[] = {"duration", "rate", "amount"};

// Every money input built here has its flag after the size set to true, and none has a default or
// a word list; only the id, label, field size and help vary.
constexpr Input money(std::string_view id, std::string_view label, FieldSize size,
                      std::string_view help) {
    return {id, label, IN_MONEY, size, true, 0, help, {}};
}
// Shared by every calculator with a term except compare, which uses its own years input labelled
// for a loan.
constexpr Input kYears = {"years", "Years", IN_COUNT, kYearsField, true, 0, "years of the term"};
// Months differs from years in its field size and in the flag, which is false here.
constexpr Input kMonths = {"months", "Months", IN_COUNT, kMonthsField, false, 0, "further months"};
// A function rather than a constant because the rate's field size differs: the loan lists pass
// kLoanRateField, the others kRateField. The id is "rate" every time, so the inflation rate needs
// an id of its own.
constexpr Input rate(FieldSize size) {
    return {"rate", "Interest Rate", IN_RATE, size, true, 0, "yearly rate in percent"};
}
// Only the two graded calculators take it, placed between the rate and the money input in their
// lists.
constexpr Input kInflation = {"inflation",
                              "Inflation Rate",
                              IN_RATE,
                              kInflationField,
                              true,
                              0,
                              "yearly inflation in percent"};
// Has no field size. The member after the flag holds the default, FREQ_MONTHLY, and the words are
// kFrequencyWords, an array sized kFrequencyCount and indexed by frequency.
constexpr Input kFrequency = {"frequency",
                              "Frequency",
                              IN_FREQUENCY,
                              {},
                              false,
                              finance::FREQ_MONTHLY,
                              "payments a year (default monthly)",
                              kFrequencyWords};
// The starting date has neither a field size nor a default; its help says table rows are dated
// from it.
constexpr Input kStart = {
    "start", "Starting Date", IN_DATE, {}, false, 0, "first date: rows are dated from it"};
// The id doubles as the label, so tvm's quantities show as n, rate, pv, pmt and fv. These have no
// field size and no word list.
constexpr Input real(std::string_view id, std::string_view help) {
    return {id, id, IN_REAL, {}, false, 0, help};
}

// The extra principal input reuses the loan amount's field size but is written out in full because
// its flag is false, which money() cannot give.
constexpr Input kLoanInputs[] = {kYears,
                                 kMonths,
                                 rate(kLoanRateField),
                                 money("amount", "Loan Amount", kLoanAmountField, "the loan"),
                                 {"extra", "Extra Principal", IN_MONEY, kLoanAmountField, false, 0,
                                  "extra principal every period"},
                                 kFrequency,
                                 kStart};
// Same shape as the loan list, with the payment in place of the amount and no extra principal.
constexpr Input kLoanAmountInputs[] = {
    kYears,
    kMonths,
    rate(kLoanRateField),
    money("payment", "Payments", kLoanPaymentField, "the payment"),
    kFrequency,
    kStart};
// Compare has no months and no start date. The vary choice selects whether the term, the rate or
// the amount steps by the increment, and the count input's default of 12 sets the chart's rows.
constexpr Input kCompareInputs[] = {
    {"years", "Years of Loan", IN_COUNT, kYearsField, true, 0, "years of the term"},
    rate(kRateField),
    money("amount", "Loan Amount", kCompareAmountField, "the loan"),
    {"vary", "Compare", IN_CHOICE, {}, true, 0, "the input that steps", kVaryWords},
    // The widest of the increment fields; the calculator checks the one of what varies.
    money("increment", "Increment", kCompareIncrementFields[2],
          "its step (duration: whole years to 99, rate: 2 digits)"),
    {"count", "Increments", IN_COUNT, kCompareCountField, false, 12,
     "rows of the chart (default 12)"},
    kFrequency};
// The savings, deposits, single-sum, withdrawals and planner lists all keep the order years,
// months, rate, money, frequency, start.
constexpr Input kSavingsInputs[] = {
    kYears,     kMonths, rate(kRateField), money("goal", "Savings Goal", kGoalField, "the goal"),
    kFrequency, kStart};
// The graded lists insert kInflation between the rate and the money input.
constexpr Input kGradedSavingsInputs[] = {kYears,
                                          kMonths,
                                          rate(kRateField),
                                          kInflation,
                                          money("goal", "Savings Goal", kGoalField, "the goal"),
                                          kFrequency,
                                          kStart};
constexpr Input kDepositsInputs[] = {
    kYears,           kMonths,
    rate(kRateField), money("deposit", "Deposits", kDepositField, "the deposit every period"),
    kFrequency,       kStart};
// Present value and future value both use this list. The amount is the future sum for present
// value and the sum deposited now for future value, per their when texts.
constexpr Input kSingleSumInputs[] = {
    kYears,     kMonths, rate(kRateField), money("amount", "Amount", kSingleSumField, "the sum"),
    kFrequency, kStart};
constexpr Input kWithdrawalsInputs[] = {
    kYears,
    kMonths,
    rate(kRateField),
    money("withdrawal", "Withdrawals", kWithdrawalField, "the withdrawal every period"),
    kFrequency,
    kStart};
// The graded withdrawal takes kGradedWithdrawalField rather than kWithdrawalField for its first
// year's amount.
constexpr Input kGradedWithdrawalsInputs[] = {
    kYears,
    kMonths,
    rate(kRateField),
    kInflation,
    money("withdrawal", "Withdrawals", kGradedWithdrawalField,
          "the first year's withdrawal every period"),
    kFrequency,
    kStart};
// The planner's money input is the starting balance, sized by kBalanceField, in the slot where the
// withdrawals list has the withdrawal.
constexpr Input kPlannerInputs[] = {
    kYears,           kMonths,
    rate(kRateField), money("balance", "Starting Amount", kBalanceField, "the starting balance"),
    kFrequency,       kStart};
// Retirement reads a saved plan, so its only input is the plan file's name, with the flag set
// true.
constexpr Input kRetirementInputs[] = {{"file", "FILE.RPF", IN_TEXT, {}, true, 0, "the plan file"}};
// Five reals, of which the summary says the one missing quantity is solved. Due moves payments to
// the start of each period, and frequency sets the payments a year that divide the yearly rate.
constexpr Input kTvmInputs[] = {
    real("n", "number of periods (may be fractional)"),
    real("rate", "yearly rate in percent"),
    real("pv", "present value (money paid out is negative)"),
    real("pmt", "payment every period"),
    real("fv", "future value"),
    {"due", "Due", IN_FLAG, {}, false, 0, "payments at the start of each period"},
    kFrequency};

// Cash flows: rates in percent with 3 integer digits and 4 decimals.
constexpr FieldSize kCashFlowRateField{3, 4};
// Like real(), the id serves as the label. Unlike it, each rate is an IN_RATE with a field size.
constexpr Input cashFlowRate(std::string_view id, std::string_view help) {
    return {id, id, IN_RATE, kCashFlowRateField, false, 0, help};
}
// Flows come either listed inline or dated from a file. The finance and reinvest rates only feed
// mirr and default to --rate.
constexpr Input kCashFlowInputs[] = {
    {"flows",
     "Flows",
     IN_AMOUNTS,
     {},
     false,
     0,
     "periodic flows, e.g. -1000,300,400 (negative: money put in)"},
    {"file", "File", IN_DATED_AMOUNTS, {}, false, 0, "dated flows from a file, dates in any order"},
    cashFlowRate("rate", "discount rate in percent a period (a year for dated flows)"),
    cashFlowRate("finance-rate", "rate paid on money put in, for mirr (default --rate)"),
    cashFlowRate("reinvest-rate", "rate earned on money taken out, for mirr (default --rate)")};

// ---- Results ----------------------------------------------------------------------------

constexpr Result kLoanResults[] = {{"payment", "Payments", RESULT_MONEY, WORDS_FREQUENCY_AFTER},
                                   {"payments", "Number of payments", RESULT_COUNT},
                                   {"last_payment", "Last payment"},
                                   {"total_interest", "Total interest"},
                                   {"total_paid", "Total paid"},
                                   {"interest_saved", "Interest saved"}};
// Entries giving only an id and a label take Result's remaining defaults.
constexpr Result kLoanAmountResults[] = {{"loan_amount", "Loan Amount"},
                                         {"payments", "Number of payments", RESULT_COUNT},
                                         {"total_interest", "Total interest"},
                                         {"total_paid", "Total paid"}};
constexpr Result kSavingsResults[] = {{"deposit", "Deposits", RESULT_MONEY, WORDS_FREQUENCY_FIRST},
                                      {"total_deposits", "Total of Deposits"},
                                      {"interest_earned", "Interest Earned"}};
// The graded savings planner reports only its first year's deposit.
constexpr Result kGradedSavingsResults[] = {
    {"deposit", "Deposits", RESULT_MONEY, WORDS_FREQUENCY_FIRST}};
// Leads with the future value instead of the deposit, then gives the same two totals as savings.
constexpr Result kDepositsResults[] = {{"future_value", "Future Value"},
                                       {"total_deposits", "Total of Deposits"},
                                       {"interest_earned", "Interest Earned"}};
// Shares its inputs with future value and differs from it here only in the first result.
constexpr Result kPresentValueResults[] = {{"present_value", "Present Value"},
                                           {"total_interest", "Total Interest"}};
constexpr Result kFutureValueResults[] = {{"future_value", "Future Value"},
                                          {"total_interest", "Total Interest"}};
// Reports the present value and the total. The graded calculator below has only the present value,
// and the planner puts the withdrawal in the present value's place.
constexpr Result kWithdrawalsResults[] = {{"present_value", "Present Value is"},
                                          {"total_withdrawals", "Total withdrawals"}};
constexpr Result kGradedWithdrawalsResults[] = {{"present_value", "Present Value is"}};
// The planner's answer is the withdrawal itself, so it comes first.
constexpr Result kPlannerResults[] = {{"withdrawal", "Withdrawal Amount"},
                                      {"total_withdrawals", "Total withdrawals"}};
// Text entries used as notes, found through Calculator::note; only retirement lists any.
constexpr Result kRetirementNotes[] = {
    {"today", "Today", RESULT_TEXT},
    {"retirement_date", "Retirement date", RESULT_TEXT},
    {"method", "Monthly Computation Method", RESULT_TEXT},
    {"duration", "Duration of Retirement Income", RESULT_TEXT},
    {"retirement_rate", "Interest rate on unused balance of funds during retirement", RESULT_TEXT},
    {"deposit_rate", "Interest rate used to compute additional funds needed", RESULT_TEXT}};
// Money results of retirement, from the income needed through the three ways to cover the
// shortfall: a lump sum, level deposits or graded deposits.
constexpr Result kRetirementResults[] = {
    {"income_at_retirement", "Monthly retirement income you will need"},
    {"total_needed", "To realize your retirement plan, you will need"},
    {"provided", "Your current plans will provide"},
    {"additional_needed", "You need a plan to accumulate an additional"},
    {"lump_sum", "Deposit a single lump sum of"},
    {"level_deposits", "Make level monthly deposits of"},
    {"graded_deposits", "Make monthly deposits of"}};
// The five quantities in the order of the inputs, then every rate when several solve.
constexpr Result kTvmResults[] = {{"n", "Periods (n)", RESULT_REAL},
                                  {"rate", "Yearly rate % (rate)", RESULT_PERCENT},
                                  {"pv", "Present value (pv)", RESULT_REAL},
                                  {"pmt", "Payment (pmt)", RESULT_REAL},
                                  {"fv", "Future value (fv)", RESULT_REAL},
                                  {"rates", "Yearly rates % that solve (rates)", RESULT_PERCENT}};

// Periodic figures name rates per period, dated ones per year; several rates follow irr.
constexpr Result kCashFlowResults[] = {
    {"flows", "Flows", RESULT_COUNT},
    {"total_in", "Total in"},
    {"total_out", "Total out"},
    {"net", "Net"},
    {"npv", "Net present value"},
    {"xnpv", "Net present value (dated)"},
    {"irr", "Rate of return % a period", RESULT_PERCENT},
    {"xirr", "Rate of return % a year", RESULT_PERCENT},
    {"rates", "Several rates of return %", RESULT_PERCENT},
    {"mirr", "Modified rate of return % a period", RESULT_PERCENT},
    {"payback", "Payback in periods", RESULT_REAL},
    {"discounted_payback", "Discounted payback in periods", RESULT_REAL}};

// ---- When money moves and how rates apply -----------------------------------------------
// Loans, the comparison chart, withdrawals and tvm pay at the end of each period (tvm at the
// start with --due); deposits and plan deposits at the start; a single sum is one amount at
// the start of the term. Every rate is a yearly percentage divided by the periods a year
// and compounded every period.

constexpr std::string_view kPaymentsAtEnd = "payments at the end of each period";
// These shared phrases fill the when and rate members, so calculators with the same timing print
// the same wording.
constexpr std::string_view kDepositsAtStart = "deposits at the start of each period";
constexpr std::string_view kWithdrawalsAtEnd = "withdrawals at the end of each period";
constexpr std::string_view kRatePerPayment =
    "the yearly rate divided by the payments a year, on the amount owed";
// Deposits compound every period, while loans and withdrawals apply the period rate to the amount
// owed or the balance held.
constexpr std::string_view kRatePerDeposit =
    "the yearly rate divided by the deposits a year, compounded every period";
constexpr std::string_view kRatePerWithdrawal =
    "the yearly rate divided by the withdrawals a year, on the balance";
constexpr std::string_view kRatePerPeriod =
    "the yearly rate divided by the periods a year, compounded every period";

// ---- The calculators --------------------------------------------------------------------

constexpr Calculator kCalculators[] = {
    {.name = "loan",
     .title = "Loan Amortization (compute payments)",
     .summary = "the payment of a loan",
     .when = kPaymentsAtEnd,
     .rate = kRatePerPayment,
     .inputs = kLoanInputs,
     .results = kLoanResults,
     .notes = {},
     .tableUse = TABLE_ASKED,
     .table = &kAmortizationTable,
     .evaluate = evaluators::loan,
     .chart = &kLoanChart},
    {.name = "loan-amount",
     .title = "Loan Amortization (compute loan amount)",
     .summary = "the loan a payment repays",
     .when = kPaymentsAtEnd,
     .rate = kRatePerPayment,
     .inputs = kLoanAmountInputs,
     .results = kLoanAmountResults,
     .notes = {},
     .tableUse = TABLE_ASKED,
     .table = &kAmortizationTable,
     .evaluate = evaluators::loanAmount,
     .chart = &kLoanChart},
    {.name = "compare",
     .title = "Loan Comparison",
     .summary = "the loan comparison chart (always written; --table does not apply)",
     .when = kPaymentsAtEnd,
     .rate = kRatePerPayment,
     .inputs = kCompareInputs,
     .results = {},
     .notes = {},
     .tableUse = TABLE_ALWAYS,
     .table = &kComparisonTable,
     .evaluate = evaluators::compare,
     .chart = &kComparisonChart},
    {.name = "savings",
     .title = "Savings Planner",
     .summary = "the deposit that reaches a savings goal",
     .when = kDepositsAtStart,
     .rate = kRatePerDeposit,
     .inputs = kSavingsInputs,
     .results = kSavingsResults,
     .notes = {},
     .tableUse = TABLE_ASKED,
     .table = &kDepositTable,
     .evaluate = evaluators::savings,
     .chart = &kDepositChart},
    {.name = "graded-savings",
     .title = "Graded Savings Planner",
     .summary = "the first year's deposit, rising with inflation, that reaches a goal",
     .when = "deposits at the start of each period, raised yearly by --inflation",
     .rate = kRatePerDeposit,
     .inputs = kGradedSavingsInputs,
     .results = kGradedSavingsResults,
     .notes = {},
     .tableUse = TABLE_ASKED,
     .table = &kDepositTable,
     .evaluate = evaluators::gradedSavings,
     .chart = &kDepositChart},
    {.name = "deposits",
     .title = "Future Value of Regular Deposits",
     .summary = "the future value of regular deposits",
     .when = kDepositsAtStart,
     .rate = kRatePerDeposit,
     .inputs = kDepositsInputs,
     .results = kDepositsResults,
     .notes = {},
     .tableUse = TABLE_ASKED,
     .table = &kDepositTable,
     .evaluate = evaluators::deposits,
     .chart = &kDepositChart},
    {.name = "present-value",
     .title = "Present Value",
     .summary = "the sum today that grows to a future amount",
     .when = "the sum today grows to --amount at the end of the term, nothing between",
     .rate = kRatePerPeriod,
     .inputs = kSingleSumInputs,
     .results = kPresentValueResults,
     .notes = {},
     .tableUse = TABLE_ASKED,
     .table = &kSingleSumTable,
     .evaluate = evaluators::presentValue,
     .chart = &kSingleSumChart},
    {.name = "future-value",
     .title = "Future Value",
     .summary = "what a sum deposited now grows to",
     .when = "--amount is deposited at the start of the term, nothing after it",
     .rate = kRatePerPeriod,
     .inputs = kSingleSumInputs,
     .results = kFutureValueResults,
     .notes = {},
     .tableUse = TABLE_ASKED,
     .table = &kSingleSumTable,
     .evaluate = evaluators::futureValue,
     .chart = &kSingleSumChart},
    {.name = "withdrawals",
     .title = "Present Value of Withdrawals",
     .summary = "the balance that supports equal withdrawals",
     .when = kWithdrawalsAtEnd,
     .rate = kRatePerWithdrawal,
     .inputs = kWithdrawalsInputs,
     .results = kWithdrawalsResults,
     .notes = {},
     .tableUse = TABLE_ASKED,
     .table = &kWithdrawalTable,
     .evaluate = evaluators::withdrawals,
     .chart = &kWithdrawalChart},
    {.name = "graded-withdrawals",
     .title = "Present Value of Graded Withdrawals",
     .summary = "the balance that supports withdrawals rising with inflation",
     .when = "withdrawals at the end of each period, raised yearly by --inflation",
     .rate = kRatePerWithdrawal,
     .inputs = kGradedWithdrawalsInputs,
     .results = kGradedWithdrawalsResults,
     .notes = {},
     .tableUse = TABLE_ASKED,
     .table = &kWithdrawalTable,
     .evaluate = evaluators::gradedWithdrawals,
     .chart = &kWithdrawalChart},
    {.name = "withdrawal-planner",
     .title = "Withdrawal Planner",
     .summary = "the withdrawal that uses up a balance",
     .when = kWithdrawalsAtEnd,
     .rate = kRatePerWithdrawal,
     .inputs = kPlannerInputs,
     .results = kPlannerResults,
     .notes = {},
     .tableUse = TABLE_ASKED,
     .table = &kWithdrawalTable,
     .evaluate = evaluators::withdrawalPlanner,
     .chart = &kWithdrawalChart},
    {.name = "retirement",
     .title = "Retirement Planner",
     .summary = "a saved retirement plan's results (page 2) with today's date",
     .when = "deposits at the start of each period; the solutions' deposits monthly",
     .rate = "each yearly rate divided by its periods a year (12 for the solutions)",
     .inputs = kRetirementInputs,
     .results = kRetirementResults,
     .notes = kRetirementNotes,
     .tableUse = TABLE_NEVER,
     .table = nullptr,
     .evaluate = evaluators::retirement,
     .chart = &kRetirementChart},
    {.name = "tvm",
     .title = "Time Value of Money",
     .summary = "the one missing quantity of n, rate, pv, pmt and fv",
     .when = "payments at the end of each period, or at the start with --due",
     .rate = "the yearly rate divided by the payments a year (--frequency), compounded",
     .inputs = kTvmInputs,
     .results = kTvmResults,
     .notes = {},
     .tableUse = TABLE_NEVER,
     .table = nullptr,
     .evaluate = evaluators::tvm},
    {.name = "cashflow",
     .title = "Cash Flows",
     .summary = "the net present value and the rates of return of cash flows",
     .when = "the first flow is not discounted; the rest one period apart, or dated",
     .rate = "each flow divided by (1 + rate) ^ its periods (dated: its days / 365)",
     .inputs = kCashFlowInputs,
     .results = kCashFlowResults,
     .notes = {},
     .tableUse = TABLE_ASKED,
     .table = &kCashFlowTable,
     .evaluate = evaluators::cashFlows,
     .chart = &kCashFlowChart},

};

// Linear search for the first item whose id equals the one asked for. With duplicate ids the later
// ones are never found, and an unknown id gives nullptr. T needs an id member comparable with
// string_view.
template <class T>
const T* byId(std::span<const T> items, std::string_view id) {
    for (const T& item : items)
        if (item.id == id) return &item;
    return nullptr;
}

}  // namespace

// Looks up one of this calculator's inputs by id, e.g. "rate" or "frequency"; returns nullptr when
// the calculator does not take it.
const Input* Calculator::input(std::string_view inputId) const {
    return byId(inputs, inputId);
}

// Results are found the same way. For compare, whose result list is empty, this returns nullptr
// for every id.
const Result* Calculator::result(std::string_view resultId) const {
    return byId(results, resultId);
}

// Only retirement has notes, so for every other calculator this returns nullptr.
const Result* Calculator::note(std::string_view noteId) const {
    return byId(notes, noteId);
}

// True if any input has that kind. For example, IN_DATE is true exactly for the calculators whose
// lists include kStart.
bool Calculator::takes(InputKind kind) const {
    for (const Input& in : inputs)
        if (in.kind == kind) return true;
    return false;
}

// A view of the static table, valid for the whole run, in the order the calculators are listed
// above.
std::span<const Calculator> calculators() {
    return kCalculators;
}

// Exact, case-sensitive match on the name, e.g. "withdrawal-planner"; returns nullptr for an
// unknown name.
const Calculator* findCalculator(std::string_view name) {
    for (const Calculator& c : kCalculators)
        if (c.name == name) return &c;
    return nullptr;
}

// The frequency words in index order, the same list the frequency input offers.
std::span<const char* const> frequencyWords() {
    return kFrequencyWords;
}

}  // namespace catalog
