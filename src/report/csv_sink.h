// Comma-separated values for spreadsheets: fields quoted where they must be, lines ended by
// CR LF, amounts as plain numbers with two decimals and dates as YYYY-MM-DD.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "catalog/catalog.h"
#include "finance/dates.h"
#include "finance/kernel.h"
#include "model/walk.h"
#include "report/row_sink.h"

namespace report {

// An amount as the tables show it, rounded to cents with the sign set aside, without "$"
// or thousands separators: 1234.5 gives 1234.50, -0.004 gives -0.00 as moneyText would
// show it; an infinity or NaN gives an empty text.
std::string plainAmount(finance::Money x);

// A table value as its column has it: an amount as plainAmount, a factor with the column's
// decimals.
std::string columnValue(const catalog::Column& column, double x);

// The date as YYYY-MM-DD, its day no later than the month's last.
std::string isoDateText(const finance::PlanDate& date);

// A field as it stands in a line: in double quotes, inner quotes doubled, when it holds a
// comma, a quote, a CR or a LF (or begins or ends with a blank); otherwise as it is.
std::string csvField(std::string_view text);

// Appends the fields as one line ended by CR LF.
void appendCsvLine(std::string& out, std::span<const std::string> fields);

// Table rows as CSV lines. The heading line names the label columns (Year, then Date for
// dated tables or Period, then Count), the money columns and a last column, Subtotal, that
// holds "subtotal" on a calendar year's subtotal line and "total" on the totals line and
// is empty on ordinary rows. A subtotal's year stands in the Year column, its amounts in
// the columns the table names for them; the others stay empty. The table is the catalog's
// and outlives the sink.
class CsvSink : public RowSink {
  public:
    CsvSink(std::string& out, const catalog::Table& table) : out_(out), table_(table) {}
    // The heading line.
    void begin(const model::TableContext& ctx) override;
    bool row(const model::Row& row) override;

  private:
    std::string& out_;
    const catalog::Table& table_;
};

}  // namespace report
