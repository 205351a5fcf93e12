// Cost of the time-value kernel and of the money text: nanoseconds per call of each
// function, the rows per second of a 65,535-period amortization table (interest, cent
// rounding and the money texts of each row), and the time to solve for a rate.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

#include "finance/kernel.h"
#include "finance/tvm.h"
#include "report/numtext.h"

using namespace finance;

namespace {

// Inputs cycled through so that no call can be folded into a constant.
constexpr std::array<double, 8> kRates = {0.105 / 12, 0.08 / 12, 0.0575 / 12, 0.115 / 12,
                                          0.075 / 12, 0.06 / 52, 0.12 / 4,    0.0825 / 12};
constexpr std::array<double, 8> kAmounts = {12500,  275,       20000,      150000,
                                            320.04, 9676.6737, 13252.0766, 2.675};
constexpr std::array<PeriodCount, 8> kCounts = {48, 36, 120, 300, 180, 276, 240, 72};

template <typename F>
void runCycled(benchmark::State& state, F call) {
    size_t i = 0;
    for (auto _ : state) {
        const size_t j = i++ & 7;
        benchmark::DoNotOptimize(call(kAmounts[j], kRates[j], kCounts[j]));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_annuityDueFutureValue(benchmark::State& state) {
    runCycled(state,
              [](double a, double r, PeriodCount n) { return annuityDueFutureValue(a, r, n); });
}
void BM_annuityPresentValue(benchmark::State& state) {
    runCycled(state,
              [](double a, double r, PeriodCount n) { return annuityPresentValue(a, r, n); });
}
void BM_presentValueOfSum(benchmark::State& state) {
    runCycled(state, [](double a, double r, PeriodCount n) { return presentValueOfSum(a, r, n); });
}
void BM_futureValueOfSum(benchmark::State& state) {
    runCycled(state, [](double a, double r, PeriodCount n) { return futureValueOfSum(a, r, n); });
}
void BM_gradedAnnuityPresentValue(benchmark::State& state) {
    runCycled(state, [](double a, double r, PeriodCount n) {
        return gradedAnnuityPresentValue(a, 5, r * 1200, n, 12);
    });
}
void BM_sinkingFundDeposit(benchmark::State& state) {
    runCycled(state, [](double a, double r, PeriodCount n) {
        return sinkingFundDeposit(a, r * 1200, n, 12);
    });
}
void BM_gradedSinkingFundDeposit(benchmark::State& state) {
    runCycled(state, [](double a, double r, PeriodCount n) {
        return gradedSinkingFundDeposit(a, 5, r * 1200, n, 12);
    });
}
void BM_amortizingPayment(benchmark::State& state) {
    runCycled(state, [](double a, double r, PeriodCount n) { return amortizingPayment(a, r, n); });
}
void BM_annuityPresentValueFactor(benchmark::State& state) {
    runCycled(state, [](double, double r, PeriodCount n) {
        return annuityPresentValueFactor(static_cast<double>(n), r);
    });
}
void BM_loanPayment(benchmark::State& state) {
    runCycled(state, [](double a, double r, PeriodCount n) {
        return loanPayment(a, r, static_cast<double>(n));
    });
}
void BM_roundToCents(benchmark::State& state) {
    runCycled(state, [](double a, double, PeriodCount) { return roundToCents(a); });
}
void BM_moneyText(benchmark::State& state) {
    runCycled(state, [](double a, double, PeriodCount) { return report::moneyText(a); });
}
void BM_moneyTextMillions(benchmark::State& state) {
    runCycled(state, [](double a, double, PeriodCount) { return report::moneyText(a * 1000.5); });
}

BENCHMARK(BM_annuityDueFutureValue);
BENCHMARK(BM_annuityPresentValue);
BENCHMARK(BM_presentValueOfSum);
BENCHMARK(BM_futureValueOfSum);
BENCHMARK(BM_gradedAnnuityPresentValue);  // 300 periods, 25 yearly blocks
BENCHMARK(BM_sinkingFundDeposit);
BENCHMARK(BM_gradedSinkingFundDeposit);  // 300 periods iterated one by one
BENCHMARK(BM_amortizingPayment);
BENCHMARK(BM_annuityPresentValueFactor);
BENCHMARK(BM_loanPayment);
BENCHMARK(BM_roundToCents);
BENCHMARK(BM_moneyText);
BENCHMARK(BM_moneyTextMillions);

// One amortization table of the largest count: each row's interest rounded to cents, the
// principal and balance rounded, and the four money columns written into an 80-character
// line as a table row does.
void BM_amortizationTable65535(benchmark::State& state) {
    constexpr PeriodCount n = 65535;
    const double amount = 250000;
    const Rate r = 0.06 / 52;
    const Money payment = roundToCents(amortizingPayment(amount, r, n));
    std::array<char, 80> line{};
    double checksum = 0;
    for (auto _ : state) {
        Money balance = amount;
        Money totalInterest = 0;
        for (uint32_t k = 1; k <= n; ++k) {
            const Money interest = roundToCents(balance * r);
            const Money principal = roundToCents(payment - interest);
            balance = roundToCents(balance - principal);
            totalInterest = roundToCents(totalInterest + interest);
            line.fill(' ');
            report::moneyIntoLine(principal, line, 30);
            report::moneyIntoLine(interest, line, 44);
            report::moneyIntoLine(balance, line, 61);
            report::moneyIntoLine(totalInterest, line, 78);
            benchmark::DoNotOptimize(line.data());
            benchmark::ClobberMemory();
        }
        checksum += balance;
    }
    benchmark::DoNotOptimize(checksum);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["rows"] = n;
}
BENCHMARK(BM_amortizationTable65535)->Unit(benchmark::kMillisecond);

// Solving the time-value equation for its rate: every root over the whole scan of periodic
// rates (one rate, a mortgage) and with two rates; microseconds per solve.
void BM_tvmRate(benchmark::State& state) {
    const TvmProblem mortgage{{360, 0, 200000, -1264.14, 0}, TVM_RATE, 12, false};
    const TvmProblem twoRates{{2, 0, -100, 230, -362.09}, TVM_RATE, 1, false};
    const TvmProblem& p = state.range(0) == 1 ? mortgage : twoRates;
    for (auto _ : state) benchmark::DoNotOptimize(solveTvm(p).values.yearlyPercent);
    state.SetItemsProcessed(state.iterations());
    state.counters["rates"] = static_cast<double>(solveTvm(p).rates.size());
}
BENCHMARK(BM_tvmRate)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
