// The named columns of a table written as data (CSV or JSON) rather than as a page: the
// money columns by their printed headings, and the names of a subtotal's and a total's
// values, so that each amount of such a row lands in the column it belongs to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/walk.h"

namespace report {

struct DataColumns {
    bool dated = false;                 // rows carry calendar dates
    std::vector<std::string> money;     // headings of the money columns, in row value order
    std::vector<std::string> subtotal;  // headings of a subtotal row's values, in order
    std::vector<std::string> total;     // headings of a total row's values, in order
};

// The columns of a printed heading after its label columns (the first 12 characters):
// headings are separated by two blanks or more. "Yr  Mo  Pmt#     Principal      Interest"
// gives Principal and Interest.
std::vector<std::string> headingColumns(std::string_view heading);

// The names of a subtotal template's amounts: each word before a ":" after the year
// ("1981 Interest:  ...  Principal:" gives Interest and Principal).
std::vector<std::string> subtotalNames(std::string_view templateText);

// A heading as a JSON member name: lower case, blanks as "_" ("Amount Owed" amount_owed).
std::string memberName(std::string_view heading);

// Where a subtotal's or total's value goes among the money columns (-1: nowhere).
int columnOf(const DataColumns& columns, const model::Row& row, int value);

}  // namespace report
