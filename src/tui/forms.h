// Data-entry forms: a table of typed fields placed on a screen the caller has drawn.
// FillForm visits every field once in table order; EditForm moves a highlight between the
// fields with the cursor keys, starts a field's editor when a digit is typed and calls the
// caller's FieldChanged after every key so that results are recomputed as the user types.
//
// A caller declares a static FormField table (positions and types), a FieldExtra table
// for the fields that keep their data elsewhere (pick lists, dates, text, custom editors)
// and builds a Form around them with its value array, colours and hooks:
//
//   static const tui::FormField kFields[] = {{3, 12, 2, 0, tui::FT_UNSIGNED}, ...};
//   tui::FieldExtra extras[7] = {{}, {}, {}, {}, {.list = &kSelectList}, {},
//                                {.date = &input.firstDate}};
//   tui::Form form{.fields = kFields, .count = 6, .stride = 7, .mode = tui::FM_REAL,
//                  .values = {.reals = input.values}, .extras = extras,
//                  .changed = computeStep, .colors = ..., .hooks = &formHooks};
//   if (tui::FillForm(form, valueInputAttr) < 0) return;   // Esc
//   tui::EditForm(form, outputValuesAttr);                  // computeStep runs after each key
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tui/menu.h"

namespace tui {

enum FieldType : int16_t {
    FT_UNSIGNED = 0,  // a whole number
    FT_NUMBER = 1,    // a real with the field's decimals
    FT_AMOUNT = 2,    // money
    FT_PERCENT = 3,   // a number followed by "%"
    FT_PAYFREQ = 4,   // the payment frequency, through FormHooks::payFrequency
    FT_COMPFREQ = 5,  // the compounding frequency, through FormHooks::compounding
    FT_DATE = 6,      // a date kept in FieldExtra::date
    FT_HEXBYTE = 7,   // a code shown as two hex digits
    FT_BLANK = 8,     // edited like FT_UNSIGNED, shows nothing
    FT_PICK = 9,      // an entry of the pick list FieldExtra::list; the value holds its number
    FT_TEXT = 10,     // the text buffer FieldExtra::text
    FT_CUSTOM = 11,   // the caller's editor FieldExtra::editor
    FT_RESULT = 12,   // computed by the caller; the highlight passes over it
};

// One field: its first cell, its width (integer digits for numbers, characters for text,
// the pick list's width), its decimals and its FieldType.
struct FormField {
    int16_t row;
    int16_t col;
    int16_t width;
    int16_t decimals;
    int16_t type;
};

// Cells a field covers: width + decimals, plus one for the point when decimals > 0.
int FieldDisplayWidth(const FormField& field);

// The mode of a form (low four bits) and its flag.
enum FormMode : int {
    FM_INTEGER = 0,  // any value but FM_REAL and FM_HEX: 16-bit integer values
    FM_REAL = 1,     // real values (calculators, retirement planner)
    FM_HEX = 7,      // 16-bit integers entered as hex codes; keys are upper-cased
    FM_MODE_MASK = 0x0F,
    FM_BLINK = 0x10,  // the keys 43 / 45 (extended or from a custom editor) set / clear bit 7
};

// The values of a form, one slot per field: reals in FM_REAL, 16-bit integers otherwise
// (the other pointer stays null). Fields of the types FT_PAYFREQ, FT_COMPFREQ, FT_DATE,
// FT_TEXT, FT_CUSTOM and FT_RESULT never write their slot.
struct FormValues {
    double* reals = nullptr;
    uint16_t* ints = nullptr;
};

// A custom field's editor: called with the direction the form travels (0 forward,
// 1 backward); returns the key or NavCode with which the form goes on (Left, Right, Up,
// Down, PgUp, PgDn as their key codes or NavCodes, Tab, Enter, Esc or NAV_ESC).
using FieldEditor = int (*)(int direction);
// The caller's notification, called with a field index after every key. In the integer
// modes a non-zero return right after an edit rejects the new value. It may hold its
// caller's context (a calculator's description and state).
using FieldChanged = std::function<int(int field)>;

// What a field keeps outside the value array.
struct FieldExtra {
    const MenuDef* list = nullptr;  // FT_PICK: its pick list
    void* date = nullptr;           // FT_DATE: the date (FormHooks::readDate / storeDate)
    char* text = nullptr;           // FT_TEXT: a buffer of width + 1 bytes
    FieldEditor editor = nullptr;   // FT_CUSTOM
};

// A calendar date as the date editor enters it.
struct DateParts {
    int month = 0;
    int day = 0;
    int year = 0;
};

// The calendar that dates are checked against: the number of days of a month (1 to 12) in
// a year. The layer that knows the calendar supplies it.
using MonthLength = int (*)(int month, int year);

// A frequency that lives outside the form: its pick list and how to read and set it.
struct FormChoice {
    const MenuDef* list = nullptr;
    int (*get)() = nullptr;
    void (*set)(int entry) = nullptr;
};

// The services of the layers above the text user interface that the form needs: number
// and money texts, the date record, the program's frequency selections. A caller fills
// one record once and points every form at it. Missing text hooks fall back to plain
// "%.*f" texts; missing date hooks take FieldExtra::date to be a DateParts.
struct FormHooks {
    std::string (*numberText)(double x, int decimals) = nullptr;  // fixed-point, as shown
    std::string (*amountText)(double x) = nullptr;                // money text
    void (*readDate)(const void* date, DateParts& out) = nullptr;
    void (*storeDate)(void* date, const DateParts& in) = nullptr;  // sets and completes it
    MonthLength monthLength = nullptr;  // the calendar for date entry (see EditDate)
    FormChoice payFrequency;            // FT_PAYFREQ, the "[SELECT]" list
    FormChoice compounding;             // FT_COMPFREQ, the "[COMPOUNDING]" list
};

// A number's text with the given decimals (none when negative), and a money text: through
// the hooks when they have one (hooks may be null), otherwise plain "%.*f" texts.
std::string HookNumberText(const FormHooks* hooks, double x, int decimals);
std::string HookAmountText(const FormHooks* hooks, double x);

// The colour slots a form uses, as attributes.
struct FormColors {
    uint8_t valueInput = 0x70;    // the field being typed
    uint8_t itemSelect = 0x70;    // the highlighted field
    uint8_t outputValues = 0x07;  // displayed values
    uint8_t outputText = 0x07;    // text fields, clearing a field
    uint8_t outputBackground = 0x07;
    uint8_t submenuFrame = 0x07;  // pick lists
    uint8_t submenuText = 0x07;
    uint8_t submenuBar = 0x70;
};

struct Form {
    const FormField* fields = nullptr;
    int count = 0;
    // Column stride: the field count of one column when the fields are laid out in
    // columns, otherwise any value of at least count (0 means count + 1).
    int stride = 0;
    int mode = FM_REAL;
    FormValues values;
    const FieldExtra* extras = nullptr;  // one per field, or null when no field needs one
    FieldChanged changed = nullptr;
    FormColors colors;
    const FormHooks* hooks = nullptr;
};

// The first entry: every field once in table order with its editor, then every field
// cleared and shown in the output values colour (FT_HEXBYTE, FT_BLANK, FT_CUSTOM and
// FT_RESULT fields are left clear). inputAttr is the value input colour. Returns 0, or
// -1 when Esc ended a number field (the pass stops there; the fields are still shown).
// A number field where nothing is typed gets 0 when it was blank, and keeps its value when
// it shows one (a form filled again). Works on real values.
int FillForm(const Form& form, uint8_t inputAttr);

// The editing loop, from field 0. displayAttr is the colour of shown values. Returns 0
// when the form was left (Esc, Esc in a pick list, or Enter on the last field), or
// NAV_F1 + n - 1 when Fn without a handler was pressed on a value field.
int EditForm(const Form& form, uint8_t displayAttr);

// Shows field i's value by its type from (row, col) in attr, without clearing first.
void ShowFieldValue(const Form& form, int i, uint8_t attr);

// Date entry at the cursor: month, day and year separated by the country's date
// separator; years of one or two digits are 20xx below 50, 19xx otherwise. Asks again,
// with a beep, until the date is valid: a month 1 to 12 and a day from 1 to the month's
// length by monthLength (31 for every month when it is null). Returns the length of the
// entered text (date set), 0 when nothing was entered or -1 for Esc (date unchanged).
int EditDate(DateParts& date, uint8_t attr, MonthLength monthLength);

// The date text "%2u%c%2u%c%4u" (month, separator, day, separator, year).
std::string DateFieldText(const DateParts& date);

}  // namespace tui
