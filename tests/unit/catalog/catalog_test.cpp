// The calculators' descriptions: each found by its name, ids that name one thing each, tables
// whose subtotal and total columns are columns of the table, and the rows' values placed in
// the columns the printed tables put them in.
#include "catalog/catalog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalog/charts.h"
#include "catalog/evaluate.h"
#include "catalog/tables.h"

namespace {

TEST(Catalog, EveryCalculatorIsFoundByItsNameAndIdsAreUnique) {
    std::set<std::string_view> names;
    for (const catalog::Calculator& c : catalog::calculators()) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_TRUE(names.insert(c.name).second);
        EXPECT_EQ(catalog::findCalculator(c.name), &c);
        std::set<std::string_view> inputs, results;
        for (const catalog::Input& in : c.inputs) {
            EXPECT_TRUE(inputs.insert(in.id).second) << in.id;
            EXPECT_EQ(c.input(in.id), &in);
            const bool sized = in.kind == catalog::IN_MONEY || in.kind == catalog::IN_RATE ||
                               in.kind == catalog::IN_COUNT;
            EXPECT_EQ(sized, in.size.digits > 0) << in.id << ": a field size where it is read";
            if (in.kind == catalog::IN_CHOICE || in.kind == catalog::IN_FREQUENCY) {
                EXPECT_FALSE(in.choices.empty()) << in.id;
            }
        }
        for (const catalog::Result& r : c.results) EXPECT_TRUE(results.insert(r.id).second) << r.id;
        EXPECT_EQ(c.tableUse != catalog::TABLE_NEVER, c.table != nullptr);
        // Every calculator runs through its entry, the saved retirement plan included.
        EXPECT_NE(c.evaluate, nullptr) << c.name;
    }
    EXPECT_EQ(catalog::findCalculator("no-such"), nullptr);
    EXPECT_EQ(catalog::calculators().size(), 14u);
}

TEST(Catalog, SubtotalAndTotalColumnsAreColumnsOfTheirTable) {
    for (const catalog::Table* t : {&catalog::kAmortizationTable, &catalog::kWithdrawalTable,
                                    &catalog::kDepositTable, &catalog::kSingleSumTable}) {
        for (size_t v = 0; v < t->subtotals.size(); ++v)
            EXPECT_GE(catalog::valueColumn(*t, model::ROW_SUBTOTAL, static_cast<int>(v)), 0)
                << t->subtotals[v];
        for (size_t v = 0; v < t->totals.size(); ++v)
            EXPECT_GE(catalog::valueColumn(*t, model::ROW_TOTAL, static_cast<int>(v)), 0)
                << t->totals[v];
    }
}

// A chart plots columns its table has; every calculator with a table has one; the
// comparison's x axis has a column for each word of the input that chooses it.
TEST(Catalog, ChartsPlotColumnsOfTheirTable) {
    for (const catalog::Calculator& c : catalog::calculators()) {
        SCOPED_TRACE(std::string(c.name));
        // The retirement plan has no table: its chart has rows of its own.
        EXPECT_EQ(c.chart != nullptr, c.table != nullptr || c.name == "retirement");
        if (!c.chart) continue;
        const catalog::Table* rows = c.chart->rows ? c.chart->rows : c.table;
        ASSERT_NE(rows, nullptr);
        EXPECT_FALSE(c.chart->series.empty());
        for (const catalog::Series& s : c.chart->series) {
            EXPECT_GE(catalog::columnIndex(*rows, s.column), 0) << s.column;
            EXPECT_FALSE(s.legend.empty());
            if (s.kind == catalog::SERIES_DIFFERENCE) {
                EXPECT_GE(catalog::columnIndex(*rows, s.less), 0) << s.less;
            }
        }
        if (c.chart->x != catalog::AXIS_CHOSEN) continue;
        const catalog::Input* choice = c.input(c.chart->choice);
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->choices.size(), c.chart->columns.size());
        for (std::string_view id : c.chart->columns)
            EXPECT_GE(catalog::columnIndex(*c.table, id), 0);
    }
}

// A loan's year subtotal reads "Interest: ... Principal: ...": its first value is interest
// (the second column), its second the principal (the first column).
TEST(Catalog, RowValuesLandInTheirColumns) {
    struct Case {
        const catalog::Table* table;
        model::RowKind row;
        int value;
        int column;
    };
    const Case cases[] = {
        {&catalog::kAmortizationTable, model::ROW_PERIOD, 2, 2},
        {&catalog::kAmortizationTable, model::ROW_PERIOD, 4, -1},  // beyond the columns
        {&catalog::kAmortizationTable, model::ROW_SUBTOTAL, 0, 1},
        {&catalog::kAmortizationTable, model::ROW_SUBTOTAL, 1, 0},
        {&catalog::kAmortizationTable, model::ROW_SUBTOTAL, 2, -1},
        {&catalog::kAmortizationTable, model::ROW_TOTAL, 3, 3},
        {&catalog::kWithdrawalTable, model::ROW_SUBTOTAL, 1, 0},
        {&catalog::kDepositTable, model::ROW_SUBTOTAL, 0, 1},
        {&catalog::kDepositTable, model::ROW_SUBTOTAL, 1, 0},
        {&catalog::kSingleSumTable, model::ROW_SUBTOTAL, 0, 0},
        {&catalog::kSingleSumTable, model::ROW_SUBTOTAL, 1, -1},
        {&catalog::kComparisonTable, model::ROW_PERIOD, 4, 4},
        {&catalog::kComparisonTable, model::ROW_SUBTOTAL, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(catalog::valueColumn(*c.table, c.row, c.value), c.column)
            << c.table->columns[0].id << " row " << c.row << " value " << c.value;
}

// The loan's amount and rate take the loan form's fields, the savings rate one decimal less.
TEST(Catalog, InputsTakeTheirFormFieldsSizes) {
    const catalog::Calculator& loan = *catalog::findCalculator("loan");
    EXPECT_EQ(loan.input("amount")->size.digits, catalog::kLoanAmountField.digits);
    EXPECT_EQ(loan.input("amount")->size.decimals, 2);
    EXPECT_EQ(loan.input("rate")->size.decimals, 3);
    EXPECT_EQ(catalog::findCalculator("savings")->input("rate")->size.decimals, 2);
    EXPECT_EQ(catalog::findCalculator("compare")->input("count")->byDefault, 12);
}

TEST(Catalog, FitsFieldByValue) {
    EXPECT_TRUE(catalog::fitsField(99, {2, 0}));
    EXPECT_FALSE(catalog::fitsField(100, {2, 0}));
    EXPECT_FALSE(catalog::fitsField(1.5, {2, 0}));
    EXPECT_TRUE(catalog::fitsField(12.25, {2, 2}));
    EXPECT_FALSE(catalog::fitsField(-1, {2, 2}));
}

}  // namespace

namespace {

// The retirement entry's evaluate on a plan record: every note and figure of its entry, in
// the entry's order, each with the value the analysis gives; a request without a plan, or a
// plan the analysis refuses, gets a rejection.
TEST(Catalog, RetirementEvaluatesThePlanOfItsRequest) {
    const catalog::Calculator* def = catalog::findCalculator("retirement");
    ASSERT_NE(def, nullptr);
    const catalog::InputValue file{true, 0, 0, {}, "PLAN.RPF"};
    catalog::Request request{def, {&file, 1}, std::nullopt};
    EXPECT_TRUE(catalog::evaluate(request).rejection);

    model::PlanRecord plan;
    plan.today = {1, 3, 1992};
    finance::dateFromDayMonth(plan.today);
    plan.retirementDate = {1, 3, 2017};
    finance::dateFromDayMonth(plan.retirementDate);
    plan.currentAge = 40;
    plan.retirementAge = 65;
    plan.monthlyIncome = 2000;
    plan.inflationRate = 4;
    plan.duration = 3;
    plan.funds = {{10000, 8, 3}};
    plan.deposits = {{100, 6, 3}};
    plan.lumpSums = {5000};
    request.plan = &plan;
    request.today = plan.today;
    const catalog::Evaluation e = catalog::evaluate(request);
    ASSERT_FALSE(e.rejection) << e.rejection->text;
    ASSERT_EQ(e.notes.size(), def->notes.size());
    for (size_t i = 0; i < e.notes.size(); ++i) EXPECT_EQ(e.notes[i].note, &def->notes[i]);
    EXPECT_EQ(e.notes[1].date->year, 2017);
    EXPECT_EQ(e.notes[2].text, "Retirement Inflation Formula - Recommended method");
    EXPECT_EQ(e.notes[3].text, "20 Years");
    EXPECT_EQ(*e.notes[4].rate, 7);  // the suggested rate: the mean of 8 % and 6 %
    ASSERT_EQ(e.figures.size(), def->results.size());
    for (size_t i = 0; i < e.figures.size(); ++i) EXPECT_EQ(e.figures[i].result, &def->results[i]);
    EXPECT_NEAR(e.figures[1].value, 936099.76, 0.005);  // the printed summary's total needed
    EXPECT_EQ(e.figures.back().yearlyRise, 4);

    plan.method = model::PreserveCapital;
    plan.optionsChosen = true;
    plan.retirementRate = 0;
    const catalog::Evaluation zero = catalog::evaluate(request);
    ASSERT_TRUE(zero.rejection);
    EXPECT_EQ(zero.rejection->text,
              "A retirement rate of 0 cannot preserve capital: please enter a rate above 0.");
}

}  // namespace
