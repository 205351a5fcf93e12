// The CSV and JSON writers: quoting and escaping by table, amounts and dates as scripts
// read them, and a JSON document laid out one row a line.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "report/csv_sink.h"
#include "report/json_sink.h"

using namespace report;

namespace {

TEST(CsvText, FieldsAreQuotedOnlyWhereTheyMustBe) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Principal", "Principal"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"line\nfeed", "\"line\nfeed\""},
        {" padded", "\" padded\""},
        {"1234.50", "1234.50"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(csvField(in), out) << in;
}

TEST(CsvText, LinesEndWithCarriageReturnLineFeed) {
    std::string out;
    const std::vector<std::string> heading = {"Year", "Interest, total"};
    const std::vector<std::string> row = {"1", "12.00"};
    appendCsvLine(out, heading);
    appendCsvLine(out, row);
    EXPECT_EQ(out, "Year,\"Interest, total\"\r\n1,12.00\r\n");
}

TEST(CsvText, AmountsRoundToCentsAsTheTablesShowThem) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0.00"},
        {320.0422, "320.04"},
        {1234.5, "1234.50"},
        {999.999, "1000.00"},
        {2.675, "2.67"},  // held just below the half cent
        {1e9, "1000000000.00"},
        {-1234.567, "-1234.57"},
        {-0.004, "0.00"},  // no sign on an amount of no cents
        {-0.005, "-0.01"},
        {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const auto& [x, text] : cases) EXPECT_EQ(plainAmount(x), text) << x;
}

TEST(CsvText, DatesAsYearMonthDay) {
    finance::PlanDate d{.day = 31, .month = 4, .year = 1989};
    // April has 30 days, so a plan date kept on day 31 must come out as 1989-04-30, not as
    // 1989-04-31.
    EXPECT_EQ(isoDateText(d), "1989-04-30");  // a kept 31st shows as the month's last day
    d = {.day = 5, .month = 1, .year = 2024};
    EXPECT_EQ(isoDateText(d), "2024-01-05");
}

TEST(JsonText, StringsAreEscaped) {
    EXPECT_EQ(jsonString("plain"), "\"plain\"");
    EXPECT_EQ(jsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(jsonString("tab\tnew\nline\r"), "\"tab\\tnew\\nline\\r\"");
    // The length 6 is passed so the embedded NUL byte stays in the string; building it from the
    // bare literal would stop at the NUL.
    EXPECT_EQ(jsonString(std::string("nul\0x\x1f", 6)), "\"nul\\u0000x\\u001f\"");
    EXPECT_EQ(jsonString("caf\xc3\xa9"), "\"caf\xc3\xa9\"");
}

// Bytes that make no well-formed UTF-8 character (a Latin-1 file name, a sequence cut
// short, an overlong form, a surrogate, beyond U+10FFFF) become U+FFFD, one per byte;
// every well-formed character passes as it is.
TEST(JsonText, StringsAreAlwaysValidUtf8) {
    // name only labels a failing case, text is the input, and json is the whole expected output
    // including its surrounding quotes.
    struct Case {
        const char* name;
        std::string text;
        std::string json;
    };
    // Literals are split after an escape like \xff because a hex escape would otherwise absorb
    // following hex letters such as the b of b.rpf.
    const Case cases[] = {
        {"Latin-1 byte",
         "./a\xff"
         "b.rpf",
         "\"./a\\ufffd"
         "b.rpf\""},
        {"Latin-1 e acute", "caf\xe9", "\"caf\\ufffd\""},
        {"lone continuation byte", "\x80x", "\"\\ufffdx\""},
        {"two bytes cut short at the end", "a\xc3", "\"a\\ufffd\""},
        {"three bytes cut short", "\xe2\x82x", "\"\\ufffd\\ufffdx\""},
        {"overlong slash", "\xc0\xaf", "\"\\ufffd\\ufffd\""},
        {"overlong three-byte form", "\xe0\x80\xaf", "\"\\ufffd\\ufffd\\ufffd\""},
        {"surrogate", "\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
        {"euro sign", "\xe2\x82\xac", "\"\xe2\x82\xac\""},
        {"last character U+10FFFF", "\xf4\x8f\xbf\xbf", "\"\xf4\x8f\xbf\xbf\""},
        {"U+FFFD itself", "\xef\xbf\xbd", "\"\xef\xbf\xbd\""},
        {"emoji then a bad byte", "\xf0\x9f\x98\x80\xfe", "\"\xf0\x9f\x98\x80\\ufffd\""},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE attaches the case name to any failure inside this loop body, so a failing
        // expectation shows which case it was.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(jsonString(c.text), c.json);
    }
}

// Each value must parse back through strtod to the same double; the later checks add that whole
// numbers carry no exponent, negative zero loses its sign, and infinity, which JSON cannot hold,
// becomes null.
TEST(JsonText, NumbersReadBackExactly) {
    const std::vector<double> values = {0, 1, -2.5, 0.1, 1264.1360469859305, 1e-10, 6.02e23};
    for (double x : values) EXPECT_EQ(std::strtod(jsonNumber(x).c_str(), nullptr), x) << x;
    EXPECT_EQ(jsonNumber(0.1), "0.1");
    EXPECT_EQ(jsonNumber(12), "12");
    EXPECT_EQ(jsonNumber(12500), "12500");  // not 1.25e+04
    EXPECT_EQ(jsonNumber(-0.0), "0");
    EXPECT_EQ(jsonNumber(std::numeric_limits<double>::infinity()), "null");
}

// At object depth each member goes on its own line, indented two spaces per level, while each
// object inside the rows array stays on one line with its members separated by ", ". An empty
// array closes at once as []. numberText writes its text unquoted, exactly as given.
TEST(JsonText, DocumentWrapsToItsDepth) {
    std::string out;
    JsonWriter w(out);
    w.beginObject();
    w.member("calculator", "loan");
    w.key("rows");
    w.beginArray();
    w.beginObject();
    w.member("year", 1);
    w.key("principal");
    w.numberText("210.67");
    w.endObject();
    w.beginObject();
    w.member("year", 2);
    w.endObject();
    w.endArray();
    w.key("subtotals");
    w.beginArray();
    w.endArray();
    w.endObject();
    EXPECT_EQ(out,
              "{\n"
              "  \"calculator\": \"loan\",\n"
              "  \"rows\": [\n"
              "    {\"year\": 1, \"principal\": 210.67},\n"
              "    {\"year\": 2}\n"
              "  ],\n"
              "  \"subtotals\": []\n"
              "}\n");
}

}  // namespace
