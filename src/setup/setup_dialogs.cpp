/*
 * Runs the setup menu's dialogs, each reading and writing the run's setup record in place. The
 * colour editor draws a palette of attribute numbers and the colour slots in two columns. It then
 * edits the slots as a form whose change routine refuses values above 255 and redraws the slots
 * after each key. Margin and lines per page share one number dialog that keeps the old value on
 * Esc or an empty entry. The setup string is a form of sixteen hex bytes followed by a length
 * prompt, menus pick the payment display and the printer, and one dialog edits the header and
 * footer names.
 */
#include "setup/setup_dialogs.h"

#include <cstring>
#include <string>

#include "config/color_scheme.h"
#include "config/config.h"
#include "report/sink.h"
#include "tui/editors.h"
#include "tui/message.h"
#include "tui/screen.h"

namespace setup {

namespace {

// Start column that puts the text's middle on centre, e.g. centre 34 and a 33-character prompt
// give 34 - 16 = 18.
int centredOn(int centre, const char* text) {
    return centre - static_cast<int>(std::strlen(text)) / 2;
}
// Start column that centres the text across tui::kCols, rounding down when the leftover width is
// odd.
int centred(const char* text) {
    return (tui::kCols - static_cast<int>(std::strlen(text))) / 2;
}

// The colours of the setup forms, from the current colour scheme: their values are shown
// in the Output Text colour.
tui::FormColors setupFormColors() {
    // Only the output-value colour differs from the scheme's form colours.
    tui::FormColors c = config::formColors();
    c.outputValues = config::color(config::CLR_OUTPUT_TEXT);
    return c;
}

// Runs a form until Esc (or Enter on its last field) leaves it: a function key without a
// handler (F2 inside the setup menu among them) ends EditForm with its code and is
// otherwise ignored here.
void editUntilLeft(const tui::Form& form, uint8_t displayAttr) {
    while (tui::EditForm(form, displayAttr) != 0) {
    }
}

// True when the cells of a field hold nothing but blanks: what an entry whose digits were
// all rubbed out leaves behind.
bool fieldBlank(int row, int col, int width) {
    // Only the low byte of each cell is compared with a blank, so the colour a cell is drawn in
    // does not matter.
    for (int c = col; c < col + width; ++c)
        if ((tui::GetCell(row, c) & 0xFF) != ' ') return false;
    return true;
}

// ---- Colour editor ----------------------------------------------------------------------

constexpr int kPaletteSize = 128;
constexpr int kLeftSlots = 12;  // slots 0 to 11 form the left column
constexpr int kMaxAttribute = 255;

// Slots 0 to 11 take rows 10 to 21, and later slots start again at row 10: slot 12 is on row 10,
// slot 18 on row 16, as in kColorFields.
constexpr int slotRow(int slot) {
    return slot < kLeftSlots ? 10 + slot : 10 + slot - kLeftSlots;
}
// Name and value columns of the two halves; the value columns 34 and 66 are the ones kColorFields
// edits.
constexpr int slotNameCol(int slot) {
    return slot < kLeftSlots ? 9 : 41;
}
constexpr int slotValueCol(int slot) {
    return slot < kLeftSlots ? 34 : 66;
}

// Attributes 0 to 127 in 8 rows of 16, each number printed in its own attribute, so the user sees
// the colour a number gives. Value 37, for example, lands on row 1 + 2 = 3, column 7 + 5 * 4 = 27.
void drawPalette() {
    for (int v = 0; v < kPaletteSize; ++v) {
        tui::SetCursor(1 + v / 16, 7 + (v % 16) * 4);
        tui::PrintAt("%3u,", v, static_cast<unsigned>(v));
    }
}

// Every slot's name in its own colour and its value in Output Text colour.
void drawSlots() {
    const config::ColorScheme& colors = config::setupConfig().colors;
    const uint8_t text = config::color(config::CLR_OUTPUT_TEXT);
    for (int slot = 0; slot < config::kColorSlotCount; ++slot) {
        tui::PutText(slotRow(slot), slotNameCol(slot), static_cast<uint8_t>(colors[slot]),
                     config::kColorSlotNames[slot]);
        // The three cells are blanked first so that a shorter new value, such as 7 after 112,
        // leaves no old digit behind.
        tui::PutRun(slotRow(slot), slotValueCol(slot), ' ', text, 3);
        tui::SetCursor(slotRow(slot), slotValueCol(slot));
        tui::PrintAt("%u", text, static_cast<unsigned>(colors[slot]));
    }
}

void drawColorPrompts() {
    const uint8_t prompt = config::color(config::CLR_BOTTOM_PROMPT);
    std::string select = "  Select item using the cursor keys (";
    select += "\x18\x19\x1A\x1B";
    select += ") then type the new color number.      ";
    tui::PutText(23, 0, prompt, select.c_str());
    tui::PutText(
        24, 0, prompt,
        "  Press ESC when finished.     New colors display next time screen is updated.  ");
}

// After every key: the names and values again. A typed value that is no attribute (above
// 255) is refused and the old one stays.
int colorChanged(int field) {
    // The range test only applies to a field index that names a slot; any other index goes
    // straight to the redraw.
    if (field >= 0 && field < config::kColorSlotCount &&
        config::setupConfig().colors[field] > kMaxAttribute) {
        tui::Beep();
        return 1;
    }
    // drawSlots moves the cursor, so its position is saved and put back for the form to keep
    // editing at the same spot.
    const int row = tui::CursorRow(), col = tui::CursorCol();
    drawSlots();
    tui::SetCursor(row, col);
    return 0;
}

// ---- Number dialogs ---------------------------------------------------------------------

struct NumberDialog {
    // Printed with the current value as its one unsigned argument; digits is the input width, 2
    // for the margin and 3 for lines per page.
    const char* shownFormat;  // the value as it stands
    const char* prompt;
    int digits;
};

constexpr NumberDialog kMarginDialog = {"Top & bottom margin is  : %u",
                                        "Select top/bottom margin: ", 2};
constexpr NumberDialog kLinesDialog = {"Lines per page is    : %u", "Select lines per page: ", 3};

// The value is written only after a typed entry that is neither Esc, nor empty, nor erased to
// blanks; otherwise the caller's field keeps its old number.
void runNumberDialog(const NumberDialog& dialog, uint16_t& value) {
    const uint8_t text = config::color(config::CLR_SUBMENU_TEXT);
    tui::DrawBox(12, 20, 4, 40, text, tui::FRAME_SINGLE);
    tui::SetCursor(13, 22);
    tui::PrintAt(dialog.shownFormat, text, static_cast<unsigned>(value));
    tui::PutText(15, 22, text, "(Press ESC to leave unchanged)");
    // The input starts right after the prompt: 22 + 26 = 48 for the margin and 22 + 23 = 45 for
    // lines per page.
    const int col = 22 + static_cast<int>(std::strlen(dialog.prompt));
    tui::PutText(14, 22, text, dialog.prompt);
    tui::SetCursor(14, col);
    int exit = 0;
    const long typed = tui::EditUnsigned(dialog.digits, color(config::CLR_VALUE_INPUT), true, exit);
    if (exit & (tui::EX_ESC | tui::EX_UNSIGNED_EMPTY)) return;
    // A second test on the screen cells themselves, after the exit code.
    if (fieldBlank(14, col, dialog.digits)) return;
    value = static_cast<uint16_t>(typed);
}

// ---- Setup string -----------------------------------------------------------------------

constexpr int kSetupCodes = 16;
constexpr int kCodesRow = 13;
constexpr int kCodesCol = 15;

// Sixteen two-character hex fields on row 13, three columns apart from column 15: field i sits at
// 15 + 3i, the last one at 60.
constexpr std::array<tui::FormField, kSetupCodes> makeCodeFields() {
    std::array<tui::FormField, kSetupCodes> fields{};
    for (int i = 0; i < kSetupCodes; ++i)
        fields[i] = {kCodesRow, static_cast<int16_t>(kCodesCol + 3 * i), 2, 0, tui::FT_HEXBYTE};
    return fields;
}
constexpr std::array<tui::FormField, kSetupCodes> kCodeFields = makeCodeFields();

// The same positions as the fields, in upper-case hex padded to two places, so a code of 10 shows
// as " A".
void drawCodes() {
    const uint8_t text = config::color(config::CLR_OUTPUT_TEXT);
    const auto& codes = config::setupConfig().setupCodes;
    for (int i = 0; i < kSetupCodes; ++i) {
        tui::SetCursor(kCodesRow, kCodesCol + 3 * i);
        tui::PrintAt("%2X ", text, static_cast<unsigned>(codes[i]));
    }
}

// Unlike colorChanged there is no range test: every key is accepted, and all codes are redrawn
// with the cursor restored.
int codesChanged(int) {
    const int row = tui::CursorRow(), col = tui::CursorCol();
    drawCodes();
    tui::SetCursor(row, col);
    return 0;
}

// ---- File names -------------------------------------------------------------------------

constexpr int kFileNameLength = 12;

// EditText writes straight into the stored name, up to 12 characters; its exit code is not read
// here.
void runFileNameDialog(const char* prompt, std::array<char, 16>& name) {
    const uint8_t text = config::color(config::CLR_OUTPUT_TEXT);
    const uint8_t input = color(config::CLR_VALUE_INPUT);
    tui::DrawBox(10, 10, 4, 60, text, tui::FRAME_SINGLE);
    const int col = centredOn(34, prompt);
    tui::PutText(12, col, text, prompt);
    const int field = col + static_cast<int>(std::strlen(prompt));
    // The name as it stands, so that Enter alone visibly keeps it.
    char shown[kFileNameLength + 1] = {};
    // strnlen caps the copy at 12 characters, so shown stays terminated by its zeroed last byte
    // even if name has no terminator within 12.
    std::memcpy(shown, name.data(), strnlen(name.data(), kFileNameLength));
    tui::PutRun(12, field, ' ', input, kFileNameLength);
    tui::PutText(12, field, input, shown);
    tui::SetCursor(12, field);
    int exitCode = 0;
    tui::EditText(name.data(), kFileNameLength, input, 0, exitCode);
}

}  // namespace

// ---- Colour editor ----------------------------------------------------------------------

const tui::FormField kColorFields[config::kColorSlotCount] = {
    {10, 34, 3, 0, tui::FT_UNSIGNED}, {11, 34, 3, 0, tui::FT_UNSIGNED},
    {12, 34, 3, 0, tui::FT_UNSIGNED}, {13, 34, 3, 0, tui::FT_UNSIGNED},
    {14, 34, 3, 0, tui::FT_UNSIGNED}, {15, 34, 3, 0, tui::FT_UNSIGNED},
    {16, 34, 3, 0, tui::FT_UNSIGNED}, {17, 34, 3, 0, tui::FT_UNSIGNED},
    {18, 34, 3, 0, tui::FT_UNSIGNED}, {19, 34, 3, 0, tui::FT_UNSIGNED},
    {20, 34, 3, 0, tui::FT_UNSIGNED}, {21, 34, 3, 0, tui::FT_UNSIGNED},
    {10, 66, 3, 0, tui::FT_UNSIGNED}, {11, 66, 3, 0, tui::FT_UNSIGNED},
    {12, 66, 3, 0, tui::FT_UNSIGNED}, {13, 66, 3, 0, tui::FT_UNSIGNED},
    {14, 66, 3, 0, tui::FT_UNSIGNED}, {15, 66, 3, 0, tui::FT_UNSIGNED},
    {16, 66, 3, 0, tui::FT_UNSIGNED},
};

// The form's values point into the setup record's colours, so each accepted key changes the scheme
// at once, while the slots are redrawn by colorChanged.
void EditScreenColors() {
    drawPalette();
    drawSlots();
    drawColorPrompts();
    tui::Form form;
    form.fields = kColorFields;
    form.count = config::kColorSlotCount;
    form.stride = kLeftSlots;
    form.mode = tui::FM_INTEGER | tui::FM_BLINK;
    form.values.ints = config::setupConfig().colors.data();
    form.changed = colorChanged;
    form.colors = setupFormColors();
    editUntilLeft(form, config::color(config::CLR_OUTPUT_TEXT));
}

// ---- Colour resets ----------------------------------------------------------------------

void ResetColors(int colorFlag) {
    // The flag is stored before the colours are reset to their defaults.
    config::setupConfig().colorFlag = static_cast<uint16_t>(colorFlag);
    config::resetColorsToDefaults();
}

// ---- Choices ----------------------------------------------------------------------------

namespace {

// Each choice list ends with a "*" entry.
constexpr tui::MenuEntry kPaymentDisplayEntries[] = {
    {0, "Display Year/Month/Payment Number (2 11 25)"},
    {0, "Display Year/Month/Day in text (1989 APR 15)"},
    {0, "*"},
};

// Entry order follows printerIndex: 0 to 2 the parallel ports, 3 the file, 4 no printer.
constexpr tui::MenuEntry kPrinterEntries[] = {
    {3, "LPT1"}, {3, "LPT2"}, {3, "LPT3"}, {0, "VALMOR.PRN"}, {0, "No Printer"}, {0, "*"},
};

// Callers store only a result that is a valid index, so any other return leaves the setup
// unchanged.
int runChoice(const tui::MenuDef& menu, int flags, int current) {
    return tui::RunMenu(menu, flags, 1, config::submenuStyle(), current);
}

}  // namespace

const tui::MenuDef kPaymentDisplayMenu = {"[Select Payment Display Option]",
                                          kPaymentDisplayEntries};
const tui::MenuDef kPrinterMenu = {"[ Menu ]", kPrinterEntries};

void ChooseOutputFormat() {
    config::SetupConfig& cfg = config::setupConfig();
    // Any non-zero outputFormat opens the menu on the calendar-date entry.
    const int current = cfg.outputFormat == 0 ? 0 : 1;
    const int chosen = runChoice(kPaymentDisplayMenu, tui::MF_SAVE | tui::MF_SHADOW, current);
    if (chosen == 0 || chosen == 1) cfg.outputFormat = static_cast<uint16_t>(chosen);
}

void ChoosePrinter() {
    const int chosen = runChoice(kPrinterMenu, tui::MF_SAVE | tui::MF_SHADOW | tui::MF_HOTKEYS,
                                 config::setupConfig().printerIndex);
    // The open report stream is closed before the new printer is selected, so the next report does
    // not keep writing to the old device.
    if (chosen < 0 || chosen >= config::kPrinterChoices) return;
    report::closeReportStream();
    config::selectPrinter(chosen);
}

// ---- Number dialogs ---------------------------------------------------------------------

void EditMargin() {
    runNumberDialog(kMarginDialog, config::setupConfig().margin);
}

void EditLinesPerPage() {
    runNumberDialog(kLinesDialog, config::setupConfig().linesPerPage);
}

// ---- Setup string -----------------------------------------------------------------------

void EditSetupString() {
    // Two stages: the sixteen codes as a hex form, then how many of them to send. The length
    // accepts at most 16; typing 20 beeps and asks again, typing 5 stores 5, and Esc stores 0.
    config::SetupConfig& cfg = config::setupConfig();
    const uint8_t text = config::color(config::CLR_OUTPUT_TEXT);
    const uint8_t title = color(config::CLR_OUTPUT_TITLE);
    constexpr const char* kTop = " Position cursor and enter new value ";
    constexpr const char* kBottom = " ESC to end input ";
    constexpr const char* kLengthPrompt = "Enter # valid characters in setup string: ";
    tui::DrawBox(10, 10, 5, 60, text, tui::FRAME_SINGLE);
    tui::PutText(10, centred(kTop), title, kTop);
    tui::PutText(15, centred(kBottom), title, kBottom);
    tui::PutText(12, 15, text, "Printer setup string (in hexidecimal): ");
    drawCodes();

    tui::Form form;
    form.fields = kCodeFields.data();
    form.count = kSetupCodes;
    form.stride = 17;
    form.mode = tui::FM_HEX;
    form.values.ints = cfg.setupCodes.data();
    form.changed = codesChanged;
    form.colors = setupFormColors();
    editUntilLeft(form, text);

    const int col = centred(kLengthPrompt);
    const int field = col + static_cast<int>(std::strlen(kLengthPrompt));
    tui::PutText(14, col, text, kLengthPrompt);
    for (;;) {
        tui::SetCursor(14, field);
        int exit = 0;
        // Two digits allow up to 99, which is why the loop must refuse anything above 16.
        const long typed = tui::EditUnsigned(2, title, true, exit);
        if (exit & tui::EX_ESC) {
            cfg.setupLength = 0;  // no codes are sent
            return;
        }
        // Only the 16 codes exist: a longer string cannot be sent.
        if (typed <= kSetupCodes) {
            cfg.setupLength = static_cast<uint16_t>(typed);
            return;
        }
        tui::Beep();
    }
}

// ---- Header and footer file names -------------------------------------------------------

void EditHeaderName() {
    // The header name is edited in place in the setup record.
    runFileNameDialog("Enter filename for header file: ", config::setupConfig().headerName);
}

// The footer name uses the same dialog.
void EditFooterName() {
    runFileNameDialog("Enter filename for footer file: ", config::setupConfig().footerName);
}

}  // namespace setup
