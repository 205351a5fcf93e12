// Data-entry forms and the date editor driven by scripted keys through the memory console:
// a loan-like form in both of its modes, the colour dialog's 19-field grid, a hex-code
// form, custom and text fields.
#include "tui/forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "finance/dates.h"
#include "platform/locale.h"
#include "platform/memory_console.h"
#include "tui/menu.h"
#include "tui/screen.h"
#include "tui_fixture.h"

namespace {

using tui::FormField;

// Keys as text: plain characters, "\r" Enter, "\x1b" Esc, "\b" Backspace, "\t" Tab, and
// <L> <R> <U> <D> <PGUP> <PGDN> <STAB> <F1> <F5> <F10> <F11> <ALT> <+> <-> (the last two
// extended).
void Script(platform::MemoryConsole& mc, std::string_view keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        const size_t end = keys.find('>', i);
        if (keys[i] == '<' && end != std::string_view::npos && end > i + 1) {
            const std::string_view name = keys.substr(i + 1, end - i - 1);
            if (name == "L")
                mc.ext(tui::KC_LEFT);
            else if (name == "R")
                mc.ext(tui::KC_RIGHT);
            else if (name == "U")
                mc.ext(tui::KC_UP);
            else if (name == "D")
                mc.ext(tui::KC_DOWN);
            else if (name == "PGUP")
                mc.ext(tui::KC_PGUP);
            else if (name == "PGDN")
                mc.ext(tui::KC_PGDN);
            else if (name == "STAB")
                mc.ext(tui::KC_SHIFT_TAB);
            else if (name == "F1")
                mc.ext(tui::KC_F1);
            else if (name == "F5")
                mc.ext(tui::KC_F1 + 4);
            else if (name == "F10")
                mc.ext(tui::KC_F10);
            else if (name == "F11")
                mc.ext(tui::KC_F11);
            else if (name == "ALT")
                mc.key(tui::KEY_ALT);
            else if (name == "+")
                mc.ext('+');
            else if (name == "-")
                mc.ext('-');
            else
                ADD_FAILURE() << "unknown key name " << name;
            i = end;
        } else {
            mc.key(static_cast<unsigned char>(keys[i]));
        }
    }
}

const tui::MenuEntry kSelectEntries[] = {
    {0, "Annual       "}, {0, "Semi-Annual  "}, {0, "Quarterly    "}, {0, "Monthly      "},
    {1, "Semi-Monthly "}, {0, "Bi-Weekly    "}, {0, "Weekly       "}, {0, "*"}};
const tui::MenuDef kSelect{"[SELECT]", kSelectEntries};

const tui::MenuEntry kCompoundingEntries[] = {
    {1, " Annual       "}, {1, " Semi-Annual  "}, {1, " Quarterly    "}, {1, " Monthly      "},
    {2, " Semi-Monthly "}, {1, " Bi-Weekly    "}, {1, " Weekly       "}, {0, "*"}};
const tui::MenuDef kCompounding{"[COMPOUNDING]", kCompoundingEntries};

// The installment-loan form, payment mode: the payment (5) is the result.
const FormField kPaymentFields[] = {
    {3, 12, 2, 0, tui::FT_UNSIGNED}, {3, 25, 2, 0, tui::FT_UNSIGNED},
    {3, 32, 2, 3, tui::FT_PERCENT},  {3, 48, 9, 2, tui::FT_AMOUNT},
    {3, 65, 13, 0, tui::FT_PICK},    {5, 13, 10, 2, tui::FT_RESULT},
    {5, 65, 10, 0, tui::FT_DATE}};
// Loan-amount mode: the amount (3) is the result, the payment (5) is entered.
const FormField kAmountFields[] = {{3, 12, 2, 0, tui::FT_UNSIGNED}, {3, 25, 2, 0, tui::FT_UNSIGNED},
                                   {3, 32, 2, 3, tui::FT_PERCENT},  {3, 48, 10, 2, tui::FT_RESULT},
                                   {3, 65, 13, 0, tui::FT_PICK},    {5, 13, 8, 2, tui::FT_AMOUNT},
                                   {5, 65, 10, 0, tui::FT_DATE}};

constexpr uint8_t kInput = 0x1E;
constexpr uint8_t kSelectAttr = 0x70;
constexpr uint8_t kValues = 0x0B;
constexpr uint8_t kText = 0x0A;

tui::FormColors TestColors() {
    tui::FormColors c;
    c.valueInput = kInput;
    c.itemSelect = kSelectAttr;
    c.outputValues = kValues;
    c.outputText = kText;
    c.outputBackground = 0x01;
    c.submenuFrame = 0x02;
    c.submenuText = 0x03;
    c.submenuBar = 0x40;
    return c;
}

// Every FieldChanged call of the running form, and an optional rule for rejecting values.
std::vector<int> g_changed;
std::function<int(int)> g_reject;
int RecordChange(int field) {
    g_changed.push_back(field);
    return g_reject ? g_reject(field) : 0;
}

// Runs a check before every key the console delivers.
std::function<void(platform::MemoryConsole&)> g_probe;
void Probe(platform::MemoryConsole& mc, void*) {
    if (g_probe) g_probe(mc);
}

class FormTest : public TuiTest {
  protected:
    void SetUp() override {
        TuiTest::SetUp();
        platform::setCountrySettings(platform::kUnitedStatesSettings);
        tui::ClearScreen(0x07);
        tui::HideCursor();
        g_changed.clear();
        g_reject = nullptr;
        g_probe = nullptr;
        mc.setBeforeKey(Probe, nullptr);
    }
    void TearDown() override {
        g_probe = nullptr;
        g_reject = nullptr;
        tui::SetFunctionKeyHandler(tui::DefaultFunctionKeyHandler, 0);
        platform::resetCountrySettings();
        TuiTest::TearDown();
    }

    // The loan form over this fixture's values: 6 or 7 fields, stride count + 1.
    tui::Form LoanForm(const FormField* fields, int count) {
        extras[4].list = &kSelect;
        extras[6].date = &date;
        tui::Form form;
        form.fields = fields;
        form.count = count;
        form.stride = count + 1;
        form.mode = tui::FM_REAL;
        form.values.reals = values;
        form.extras = extras;
        form.changed = RecordChange;
        form.colors = TestColors();
        return form;
    }

    // Runs EditForm over the script and checks that every key was used.
    int Edit(const tui::Form& form, std::string_view keys, uint8_t display = kValues) {
        Script(mc, keys);
        const int r = tui::EditForm(form, display);
        EXPECT_EQ(mc.keysLeft(), 0u) << "keys left over";
        return r;
    }

    // No cell of any field carries the highlight.
    static void ExpectNoHighlight(const tui::Form& form) {
        for (int i = 0; i < form.count; ++i) {
            const FormField& f = form.fields[i];
            for (int c = 0; c < tui::FieldDisplayWidth(f); ++c)
                EXPECT_NE(Attr(f.row, f.col + c), kSelectAttr) << "field " << i;
        }
    }

    double values[7] = {1, 0, 12, 1000, 3, 100, 0};
    tui::DateParts date{1, 1, 1990};
    tui::FieldExtra extras[7];
};

// ---- EditForm on the loan form --------------------------------------------------------

TEST_F(FormTest, TypingADigitStartsTheEditorWithThatDigit) {
    tui::Form form = LoanForm(kPaymentFields, 7);
    tui::PutText(3, 12, kValues, " 4");
    g_probe = [](platform::MemoryConsole& m) {
        if (m.keysLeft() == 3) {  // before the first key: field 0 is highlighted
            EXPECT_EQ(Attr(3, 12), kSelectAttr);
            EXPECT_EQ(Attr(3, 13), kSelectAttr);
        }
        if (m.keysLeft() == 1) {  // after "1", Enter: the months field is highlighted
            EXPECT_EQ(Row(3, 12, 2), "1 ");
            EXPECT_EQ(Attr(3, 12), kValues);
            EXPECT_EQ(Attr(3, 25), kSelectAttr);
        }
    };
    EXPECT_EQ(Edit(form, "1\r\x1b"), 0);
    EXPECT_DOUBLE_EQ(values[0], 1);
    EXPECT_EQ(g_changed, (std::vector<int>{1, 1}));
    ExpectNoHighlight(form);
}

TEST_F(FormTest, EscInTheNumberEditorKeepsTheOldValueAndGoesOn) {
    tui::Form form = LoanForm(kPaymentFields, 6);
    EXPECT_EQ(Edit(form, "12\x1b\x1b"), 0);
    EXPECT_DOUBLE_EQ(values[0], 1);
    EXPECT_EQ(Row(3, 12, 2), "1 ");  // the value that stands is shown again
    EXPECT_EQ(g_changed, (std::vector<int>{1, 1}));
}

TEST_F(FormTest, NumberEditorEndedByLeftGoesBack) {
    tui::Form form = LoanForm(kPaymentFields, 6);
    EXPECT_EQ(Edit(form, "<R><R>9.25<L>\x1b"), 0);
    EXPECT_DOUBLE_EQ(values[2], 9.25);
    EXPECT_EQ(Row(3, 32, 7), " 9.250%");
    EXPECT_EQ(g_changed, (std::vector<int>{1, 2, 1, 1}));
}

struct NavCase {
    const char* name;
    bool amountMode;
    int count;
    const char* keys;
    std::vector<int> changed;  // the field after every key
};
// Test names in listings show the case name, not the bytes of the case.
void PrintTo(const NavCase& c, std::ostream* os) {
    *os << c.name;
}

class LoanNavigation : public FormTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(LoanNavigation, VisitsTheFields) {
    const NavCase& c = GetParam();
    tui::Form form = LoanForm(c.amountMode ? kAmountFields : kPaymentFields, c.count);
    EXPECT_EQ(Edit(form, c.keys), 0);
    EXPECT_EQ(g_changed, c.changed);
    ExpectNoHighlight(form);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LoanNavigation,
    ::testing::Values(
        // The last field of the loan-amount form is the payment: Enter on it leaves.
        NavCase{"EnterOnLastFieldLeaves", true, 6, "<L>\r", {5, 5}},
        NavCase{"RightOnLastFieldGoesToFirst", true, 6, "<L><R>\x1b", {5, 0, 0}},
        // An edit ended with Enter on the last field goes on to field 0.
        NavCase{"EditOnLastFieldGoesToFirst", true, 6, "<L>275\r\x1b", {5, 0, 0}},
        // Choosing an entry passes over the result field 5 to field 0.
        NavCase{"ChoiceInListPassesOverResult", false, 6, "<L>A\x1b", {5, 4, 5, 0, 0}},
        NavCase{"LeftOnFirstFieldGoesToLast", false, 7, "<L>\x1b", {6, 6}},
        // Right from 2 passes over the result 3 into the list of 4; Left in the list passes
        // back over 3 to 2.
        NavCase{"ResultSkippedBothWays", true, 6, "<R><R><R><L>\x1b", {1, 2, 3, 4, 3, 2, 2}},
        NavCase{"LeftFromFirstOpensListPastResult", false, 6, "<L>\x1b", {5, 4, 4}},
        NavCase{"TabAndShiftTab", false, 7, "\t\t<STAB>\x1b", {1, 2, 1, 1}},
        NavCase{"PageKeysMoveLikeArrows", false, 7, "<PGDN><PGDN><PGUP>\x1b", {1, 2, 1, 1}},
        NavCase{"EnterMovesOn", false, 7, "\r\r\x1b", {1, 2, 2}},
        NavCase{"OtherKeysChangeNothing", false, 7, "x+<ALT>\x1b", {0, 0, 0}},
        // Down from (3, 32): row 5 starts at column 13, far left, so the walk goes right to
        // the date at 65.
        NavCase{"DownWalksRightAlongTheRow", false, 7, "<R><R><D>\x1b", {1, 2, 6, 6}},
        NavCase{"DownToOnlyFieldOfRow", true, 6, "<R><R><D><U><D>\x1b", {1, 2, 5, 0, 5, 5}},
        NavCase{"UpFromFirstGoesToLast", false, 7, "<U>\x1b", {6, 6}},
        NavCase{"UpWalksLeftAlongTheRow", false, 7, "<U><U>\x1b", {6, 4, 4}},
        NavCase{"DownOnLastGoesToFirst", false, 7, "<L><D>\x1b", {6, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, PickListOpensInPlaceAndStoresTheEntry) {
    tui::Form form = LoanForm(kPaymentFields, 6);
    values[4] = 3;
    tui::PutText(3, 65, kValues, "Monthly      ");
    g_probe = [](platform::MemoryConsole& m) {
        if (m.keysLeft() == 2) {
            // The list hangs below the field: first entry on row 4, centred on column 69,
            // the bar on the stored entry.
            EXPECT_EQ(Row(4, 63, 13), "Annual       ");
            EXPECT_EQ(Row(7, 63, 13), "Monthly      ");
            EXPECT_EQ(Attr(7, 64), 0x40);
        }
    };
    EXPECT_EQ(Edit(form, "<L>W\x1b"), 0);
    EXPECT_DOUBLE_EQ(values[4], 6);
    EXPECT_EQ(Row(3, 65, 13), "Weekly       ");
    EXPECT_EQ(Row(4, 63, 13), std::string(13, ' '));  // the list is gone
    EXPECT_EQ(g_changed, (std::vector<int>{5, 4, 5, 0, 0}));
}

TEST_F(FormTest, ChoosingEntryZeroStoresZero) {
    tui::Form form = LoanForm(kPaymentFields, 6);
    EXPECT_EQ(Edit(form, "<L><U><U><U>\r\x1b"), 0);
    EXPECT_DOUBLE_EQ(values[4], 0);
    EXPECT_EQ(Row(3, 65, 13), "Annual       ");
    EXPECT_EQ(g_changed, (std::vector<int>{5, 4, 5, 0, 0}));
}

TEST_F(FormTest, FunctionKeyWithoutHandlerEndsTheForm) {
    // F10 is the last key of the function-key range; F11 above it is no function key and
    // changes nothing.
    struct Case {
        const char* keys;
        int result;
        std::vector<int> changed;
    } cases[] = {{"<R><F5>", tui::NAV_F1 + 4, {1}},
                 {"<R><F10>", tui::NAV_F10, {1}},
                 {"<R><F11>\x1b", 0, {1, 1, 1}}};
    for (const Case& c : cases) {
        mc.clearScript();
        g_changed.clear();
        tui::Form form = LoanForm(kPaymentFields, 6);
        EXPECT_EQ(Edit(form, c.keys), c.result) << c.keys;
        EXPECT_EQ(g_changed, c.changed) << c.keys;
        ExpectNoHighlight(form);
    }
}

int g_helpCalls = 0;
void HelpHandler() {
    ++g_helpCalls;
    tui::PutText(0, 0, 0x07, "HELP");
}

TEST_F(FormTest, FunctionKeyHandlersRunInsideTheFormAndItsEditors) {
    tui::SetFunctionKeyHandler(HelpHandler, 0);
    g_helpCalls = 0;
    tui::Form form = LoanForm(kPaymentFields, 6);
    EXPECT_EQ(Edit(form, "<F1>2<F1>5\r\x1b"), 0);
    EXPECT_EQ(g_helpCalls, 2);
    EXPECT_DOUBLE_EQ(values[0], 25);
    EXPECT_EQ(mc.bells(), 0);
}

// ---- Displayed values and hooks ---------------------------------------------------------

std::string FakeMoney(double x) {
    std::string text = "$";
    text += std::to_string(static_cast<long>(x));
    text += ".00";
    return text;
}
std::string FakeNumber(double x, int decimals) {
    std::string text = "<";
    text += std::to_string(static_cast<long>(x));
    text += '/';
    text += std::to_string(decimals);
    text += '>';
    return text;
}

struct FakeDate {
    short day, month, year, dayOfYear;
};
void ReadFakeDate(const void* d, tui::DateParts& out) {
    const auto* f = static_cast<const FakeDate*>(d);
    out = {f->month, f->day, f->year};
}
void StoreFakeDate(void* d, const tui::DateParts& in) {
    auto* f = static_cast<FakeDate*>(d);
    f->month = static_cast<short>(in.month);
    f->day = static_cast<short>(in.day);
    f->year = static_cast<short>(in.year);
    f->dayOfYear = 999;  // the caller completes its record
}

TEST_F(FormTest, FillFormVisitsEveryFieldThenShowsThem) {
    tui::FormHooks hooks;
    hooks.amountText = FakeMoney;
    hooks.numberText = FakeNumber;
    hooks.readDate = ReadFakeDate;
    hooks.storeDate = StoreFakeDate;
    FakeDate fake{1, 1, 1990, 1};
    tui::Form form = LoanForm(kPaymentFields, 7);
    extras[6].date = &fake;
    form.hooks = &hooks;
    values[5] = 77;
    g_probe = [](platform::MemoryConsole& m) {
        if (m.keysLeft() == 9) {
            // The pick list is centred on column col + width / 2 - 3 = 68.
            EXPECT_EQ(Row(4, 62, 13), "Annual       ");
        }
    };
    Script(mc, "4\r0\r10.5\r12500\rQ4-15-89\r");
    EXPECT_EQ(tui::FillForm(form, kInput), 0);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_DOUBLE_EQ(values[0], 4);
    EXPECT_DOUBLE_EQ(values[1], 0);
    EXPECT_DOUBLE_EQ(values[2], 10.5);
    EXPECT_DOUBLE_EQ(values[3], 12500);
    EXPECT_DOUBLE_EQ(values[4], 2);
    EXPECT_DOUBLE_EQ(values[5], 77);  // the result is not entered
    EXPECT_EQ(fake.month, 4);
    EXPECT_EQ(fake.day, 15);
    EXPECT_EQ(fake.year, 1989);
    EXPECT_EQ(fake.dayOfYear, 999);

    EXPECT_EQ(Row(3, 12, 2), "4 ");
    EXPECT_EQ(Row(3, 25, 2), "0 ");
    EXPECT_EQ(Row(3, 31, 8), " <10/3>%");  // right-aligned to end in column 37, then "%"
    EXPECT_EQ(Row(3, 48, 12), "   $12500.00");
    EXPECT_EQ(Row(3, 48, 12).back(), '0');
    EXPECT_EQ(Row(3, 65, 13), "Quarterly    ");
    EXPECT_EQ(Row(5, 13, 13), std::string(13, ' '));
    EXPECT_EQ(Row(5, 65, 10), " 4-15-1989");
    for (int c = 12; c < 14; ++c) EXPECT_EQ(Attr(3, c), kValues);
    for (int c = 65; c < 75; ++c) EXPECT_EQ(Attr(5, c), kValues);
    EXPECT_EQ(mc.bells(), 0);
}

// The first entry's closing display shows nothing for code, blank, custom and result fields:
// each is cleared in the output values colour, while the numbers typed are still stored.
TEST_F(FormTest, FillFormShowsNothingForCodeBlankCustomAndResultFields) {
    const FormField fields[] = {{2, 10, 2, 0, tui::FT_HEXBYTE},
                                {2, 20, 2, 0, tui::FT_BLANK},
                                {2, 30, 3, 0, tui::FT_CUSTOM},
                                {2, 40, 4, 0, tui::FT_RESULT},
                                {2, 50, 2, 0, tui::FT_UNSIGNED}};
    double v[5] = {0, 0, 0, 7, 0};
    tui::Form form;
    form.fields = fields;
    form.count = 5;
    form.values.reals = v;
    form.colors = TestColors();
    for (const FormField& f : fields) tui::PutText(f.row, f.col, 0x07, "####");
    Script(mc, "12\r34\r5\r");
    EXPECT_EQ(tui::FillForm(form, kInput), 0);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_DOUBLE_EQ(v[0], 12);
    EXPECT_DOUBLE_EQ(v[1], 34);
    EXPECT_DOUBLE_EQ(v[4], 5);
    EXPECT_EQ(Row(2, 10, 3), "  #");
    EXPECT_EQ(Row(2, 20, 3), "  #");
    EXPECT_EQ(Row(2, 30, 4), "   #");
    EXPECT_EQ(Row(2, 40, 4), "    ");
    EXPECT_EQ(Row(2, 50, 2), "5 ");
    for (int c : {10, 11, 20, 21, 30, 32, 40, 43, 50, 51}) EXPECT_EQ(Attr(2, c), kValues) << c;
}

TEST_F(FormTest, FillFormStopsAtEscInANumberField) {
    tui::Form form = LoanForm(kPaymentFields, 6);
    Script(mc, "4\r\x1b");
    EXPECT_EQ(tui::FillForm(form, kInput), -1);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_DOUBLE_EQ(values[0], 4);
    EXPECT_DOUBLE_EQ(values[1], 0);       // Esc gives 0
    EXPECT_DOUBLE_EQ(values[2], 12);      // not visited
    EXPECT_EQ(Row(3, 32, 7), "12.000%");  // every field is still shown
}

TEST_F(FormTest, PlainTextsWithoutHooks) {
    tui::Form form = LoanForm(kPaymentFields, 7);
    values[2] = 10.5;
    values[3] = 320.04;
    date = {12, 25, 1990};
    for (int i = 0; i < 7; ++i) tui::ShowFieldValue(form, i, kValues);
    EXPECT_EQ(Row(3, 32, 7), "10.500%");
    EXPECT_EQ(Row(3, 48, 12), "      320.04");
    EXPECT_EQ(Row(5, 65, 10), "12-25-1990");
}

TEST_F(FormTest, AmountLongerThanTheFieldEndsInItsLastColumn) {
    tui::FormHooks hooks;
    hooks.amountText = [](double) { return std::string("$999,999,999.99"); };
    tui::Form form = LoanForm(kPaymentFields, 6);
    form.hooks = &hooks;
    tui::ShowFieldValue(form, 3, kValues);
    EXPECT_EQ(Row(3, 45, 15), "$999,999,999.99");
}

TEST_F(FormTest, FrequencyFieldsUseTheHooks) {
    static int payFreq = 3, compFreq = 3;
    tui::FormHooks hooks;
    hooks.payFrequency = {&kSelect, [] { return payFreq; }, [](int f) { payFreq = f; }};
    hooks.compounding = {&kCompounding, [] { return compFreq; }, [](int f) { compFreq = f; }};
    const FormField fields[] = {{2, 12, 2, 0, tui::FT_UNSIGNED},
                                {2, 50, 13, 0, tui::FT_COMPFREQ},
                                {3, 50, 13, 0, tui::FT_PAYFREQ}};
    double v[3] = {0, 0, 0};
    tui::Form form;
    form.fields = fields;
    form.count = 3;
    form.values.reals = v;
    form.colors = TestColors();
    form.hooks = &hooks;
    g_probe = [](platform::MemoryConsole& m) {
        if (m.keysLeft() == 2) {
            // The compounding list is centred on column 50 + 6 - 1, its bar on the current
            // entry.
            EXPECT_EQ(Row(3, 48, 14), " Annual       ");
            EXPECT_EQ(Row(6, 48, 14), " Monthly      ");
            EXPECT_EQ(Attr(6, 50), 0x40);
        }
    };
    Script(mc, "7\rwB");
    EXPECT_EQ(tui::FillForm(form, kInput), 0);
    EXPECT_EQ(compFreq, 6);
    EXPECT_EQ(payFreq, 5);
    EXPECT_EQ(Row(2, 50, 14), " Weekly       ");
    EXPECT_EQ(Row(3, 50, 13), "Bi-Weekly    ");
    EXPECT_DOUBLE_EQ(v[1], 0);  // list fields keep their value outside the form
    EXPECT_DOUBLE_EQ(v[2], 0);

    g_probe = [](platform::MemoryConsole& m) {
        // In the editing loop the list is centred on column 50 + 6 - 2.
        if (m.keysLeft() == 2) {
            EXPECT_EQ(Row(3, 47, 14), " Annual       ");
        }
    };
    Script(mc, "<R>S\x1b");
    EXPECT_EQ(tui::EditForm(form, kValues), 0);
    EXPECT_EQ(compFreq, 1);
    EXPECT_EQ(Row(2, 50, 14), " Semi-Annual  ");
}

// ---- Geometric walks on other layouts ---------------------------------------------------

struct WalkCase {
    const char* name;
    std::vector<FormField> fields;
    const char* keys;
    std::vector<int> changed;
};
void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.name;
}

class GeometricWalk : public FormTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(GeometricWalk, LandsOnTheNearestField) {
    const WalkCase& c = GetParam();
    std::vector<double> v(c.fields.size(), 0.0);
    tui::Form form;
    form.fields = c.fields.data();
    form.count = static_cast<int>(c.fields.size());
    form.values.reals = v.data();
    form.changed = RecordChange;
    form.colors = TestColors();
    EXPECT_EQ(Edit(form, c.keys), 0);
    EXPECT_EQ(g_changed, c.changed);
}

const FormField U(int row, int col) {
    return {static_cast<int16_t>(row), static_cast<int16_t>(col), 2, 0, tui::FT_UNSIGNED};
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GeometricWalk,
    ::testing::Values(
        // From column 30 the walk along row 1 stops at 27, within 4 columns.
        WalkCase{"DownStopsWithinFourColumns",
                 {U(0, 10), U(0, 30), U(1, 27), U(1, 29), U(1, 40)},
                 "<R><D>\x1b",
                 {1, 2, 2}},
        // From column 30 the walk passes 20 and stops on 35, the first at or right of 30.
        WalkCase{"DownStopsAtOrRightOfTheColumn",
                 {U(0, 10), U(0, 30), U(1, 20), U(1, 35), U(1, 40)},
                 "<R><D>\x1b",
                 {1, 3, 3}},
        // No field of row 1 reaches column 60: the walk stops on the row's last field.
        WalkCase{"DownStopsOnLastOfTheRow",
                 {U(0, 10), U(0, 60), U(1, 5), U(1, 20), U(2, 70)},
                 "<R><D>\x1b",
                 {1, 3, 3}},
        // Up from column 40: 50 is too far right, 43 is within 4 columns.
        WalkCase{"UpStopsWithinFourColumns",
                 {U(0, 10), U(0, 43), U(0, 50), U(1, 40)},
                 "<U><U>\x1b",
                 {3, 1, 1}},
        WalkCase{"UpStopsAtOrLeftOfTheColumn",
                 {U(0, 10), U(0, 30), U(0, 50), U(1, 40)},
                 "<U><U>\x1b",
                 {3, 1, 1}},
        // Up from the first field of a row whose row above is the first row of the table.
        WalkCase{"UpFromSecondRowToFirstRow",
                 {U(0, 10), U(0, 30), U(1, 10), U(1, 30)},
                 "<D><R><U>\x1b",
                 {2, 3, 1, 1}},
        // Up from field 1 on the first row: the walk reaches field 0 still on that row and
        // goes to the last field instead.
        WalkCase{
            "UpOnFirstRowGoesToLastField", {U(0, 10), U(0, 30), U(2, 10)}, "<R><U>\x1b", {1, 2, 2}},
        // A form on one row: the walks end (on the row they started from) and stay inside the
        // table.
        WalkCase{"OneRow", {U(0, 10), U(0, 30), U(0, 50)}, "<D><U><U>\x1b", {1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Integer forms: the colour dialog ---------------------------------------------------

class ColorDialog : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        for (int i = 0; i < 19; ++i) {
            fields[i] =
                i < 12 ? FormField{static_cast<int16_t>(10 + i), 34, 3, 0, tui::FT_UNSIGNED}
                       : FormField{static_cast<int16_t>(10 + i - 12), 66, 3, 0, tui::FT_UNSIGNED};
            slots[i] = static_cast<uint16_t>(16 + i);
        }
        form.fields = fields;
        form.count = 19;
        form.stride = 12;
        form.mode = tui::FM_INTEGER | tui::FM_BLINK;
        form.values.ints = slots;
        form.changed = RecordChange;
        form.colors = TestColors();
    }
    FormField fields[19];
    uint16_t slots[19];
    tui::Form form;
};

struct GridCase {
    const char* name;
    const char* keys;
    std::vector<int> changed;
};
void PrintTo(const GridCase& c, std::ostream* os) {
    *os << c.name;
}

class ColorGridNavigation : public ColorDialog, public ::testing::WithParamInterface<GridCase> {};

TEST_P(ColorGridNavigation, VisitsTheFields) {
    const GridCase& c = GetParam();
    EXPECT_EQ(Edit(form, c.keys, kText), 0);
    EXPECT_EQ(g_changed, c.changed);
    ExpectNoHighlight(form);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ColorGridNavigation,
    ::testing::Values(
        GridCase{"RightAcrossTheColumns", "<D><D><D><R><R>\x1b", {1, 2, 3, 15, 16, 16}},
        GridCase{"LeftAcrossTheColumns", "<D><D><D><R><L><L>\x1b", {1, 2, 3, 15, 3, 2, 2}},
        GridCase{"DownFromBottomOfLeftColumn",
                 "<D><D><D><D><D><D><D><D><D><D><D><D>\x1b",
                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12}},
        GridCase{"DownFromLastGoesToFirst", "<L><D>\x1b", {18, 0, 0}},
        GridCase{"RightFromRightColumnGoesOnInTable", "<L><R>\x1b", {18, 0, 0}},
        GridCase{"UpFromTopOfRightColumn", "<D><R><U><U>\x1b", {1, 13, 12, 11, 11}},
        GridCase{"EnterOnLastFieldLeaves", "<L>\r", {18, 18}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColorDialog, TypedNumberIsStoredAndShown) {
    EXPECT_EQ(Edit(form, "<D>31\r\x1b", kText), 0);
    EXPECT_EQ(slots[1], 31);
    EXPECT_EQ(Row(11, 34, 3), "31 ");
    EXPECT_EQ(Attr(11, 34), kText);
    EXPECT_EQ(g_changed, (std::vector<int>{1, 1, 2, 2}));  // the edit, then every key
}

TEST_F(ColorDialog, RejectedValueIsPutBack) {
    g_reject = [this](int field) { return slots[field] > 127 ? 1 : 0; };
    EXPECT_EQ(Edit(form, "200\r\x1b", kText), 0);
    EXPECT_EQ(slots[0], 16);
    EXPECT_EQ(Row(10, 34, 3), "16 ");
    EXPECT_EQ(g_changed, (std::vector<int>{0, 1, 1}));
}

TEST_F(ColorDialog, EscInTheEditorKeepsTheValue) {
    EXPECT_EQ(Edit(form, "99\x1b\x1b", kText), 0);
    EXPECT_EQ(slots[0], 16);
    EXPECT_EQ(g_changed, (std::vector<int>{1, 1}));  // no FieldChanged for the edit itself
}

TEST_F(ColorDialog, BlinkKeysSetAndClearBitSeven) {
    EXPECT_EQ(Edit(form, "<+>+<D><+><->\x1b", kText), 0);
    EXPECT_EQ(slots[0], 16 | 0x80);
    EXPECT_EQ(slots[1], 17);
    form.mode = tui::FM_INTEGER;
    EXPECT_EQ(Edit(form, "<+>\x1b", kText), 0);
    EXPECT_EQ(slots[0], 16 | 0x80);  // unchanged without FM_BLINK
}

// ---- Hex-code forms ---------------------------------------------------------------------

class HexForm : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        for (int i = 0; i < 3; ++i)
            fields[i] = {13, static_cast<int16_t>(15 + 3 * i), 2, 0, tui::FT_HEXBYTE};
        form.fields = fields;
        form.count = 3;
        form.stride = 17;
        form.mode = tui::FM_HEX;
        form.values.ints = codes;
        form.changed = RecordChange;
        form.colors = TestColors();
    }
    FormField fields[3];
    uint16_t codes[3] = {0x00, 0x20, 0x33};
    tui::Form form;
};

TEST_F(HexForm, EntersCodesInHex) {
    EXPECT_EQ(Edit(form, "1b\rA\r5\b\r\x1b", kText), 0);
    EXPECT_EQ(codes[0], 0x1B);
    EXPECT_EQ(codes[1], 0x0A);
    EXPECT_EQ(codes[2], 0x33);  // a digit typed and removed keeps the old code
    EXPECT_EQ(Row(13, 15, 8), "1B  A 33");
    EXPECT_EQ(g_changed, (std::vector<int>{1, 2, 0, 0}));
}

TEST_F(HexForm, LowerCaseHexLetterStartsAnEdit) {
    EXPECT_EQ(Edit(form, "f<L>\x1b", kText), 0);
    EXPECT_EQ(codes[0], 0x0F);
    EXPECT_EQ(g_changed, (std::vector<int>{2, 2}));  // ended with Left: back from field 0
}

TEST_F(HexForm, OtherLettersDoNothing) {
    EXPECT_EQ(Edit(form, "g\x1b", kText), 0);
    EXPECT_EQ(codes[0], 0x00);
    EXPECT_EQ(g_changed, (std::vector<int>{0, 0}));
}

// ---- Custom and text fields -------------------------------------------------------------

std::vector<int> g_directions;
std::vector<int> g_customKeys;
int CustomEditor(int direction) {
    g_directions.push_back(direction);
    const int key = g_customKeys.front();
    g_customKeys.erase(g_customKeys.begin());
    return key;
}

class CustomForm : public FormTest {
  protected:
    void SetUp() override {
        FormTest::SetUp();
        g_directions.clear();
        g_customKeys.clear();
        extras3[1].editor = CustomEditor;
        form.fields = fields;
        form.count = 3;
        form.stride = 3;
        form.values.reals = v;
        form.extras = extras3;
        form.changed = RecordChange;
        form.colors = TestColors();
    }
    const FormField fields[3] = {{2, 17, 2, 0, tui::FT_UNSIGNED},
                                 {8, 7, 12, 0, tui::FT_CUSTOM},
                                 {2, 61, 2, 0, tui::FT_UNSIGNED}};
    double v[3] = {0, 0, 0};
    tui::FieldExtra extras3[3];
    tui::Form form;
};

TEST_F(CustomForm, EditorGetsTheDirectionAndItsKeyNavigates) {
    g_customKeys = {tui::KC_RIGHT, tui::NAV_LEFT, tui::NAV_ESC};
    EXPECT_EQ(Edit(form, "<R><L><R>"), 0);
    EXPECT_EQ(g_directions, (std::vector<int>{0, 1, 0}));
    // 0 -> custom -> 2 -> custom (backward) -> 0, then forward into the custom field that
    // ends the form.
    EXPECT_EQ(g_changed, (std::vector<int>{1, 2, 1, 0, 1, 1}));
}

TEST_F(CustomForm, EscFromTheEditorLeavesAndFunctionCodesAreIgnored) {
    g_customKeys = {tui::NAV_F1 + 8, tui::KC_ESC};
    EXPECT_EQ(Edit(form, "<R>"), 0);
    EXPECT_EQ(g_changed, (std::vector<int>{1, 1, 1}));
}

TEST_F(CustomForm, CustomFieldIsNeverHighlightedByTheForm) {
    tui::PutText(8, 7, 0x05, "list        ");
    g_customKeys = {tui::KC_ESC};
    EXPECT_EQ(Edit(form, "<R>"), 0);
    for (int c = 7; c < 19; ++c) EXPECT_EQ(Attr(8, c), 0x05);
}

TEST_F(FormTest, TextFieldEditsItsBuffer) {
    char name[9] = "PLAN";
    const FormField fields[] = {{4, 10, 8, 0, tui::FT_TEXT}, {4, 30, 2, 0, tui::FT_UNSIGNED}};
    tui::FieldExtra ex[2];
    ex[0].text = name;
    double v[2] = {0, 0};
    tui::Form form;
    form.fields = fields;
    form.count = 2;
    form.values.reals = v;
    form.extras = ex;
    form.changed = RecordChange;
    form.colors = TestColors();
    // Typing then Down ends the text with a NavCode and moves on; Left comes back; Enter
    // in the text moves on; Esc in the text cancels that edit and leaves the form.
    EXPECT_EQ(Edit(form, "NEW<D><L>\r<L>XY\x1b"), 0);
    EXPECT_STREQ(name, "NEW");
    EXPECT_EQ(Row(4, 10, 8), "NEW     ");
    EXPECT_EQ(g_changed, (std::vector<int>{1, 0, 1, 0, 0}));
}

// ---- EditDate ---------------------------------------------------------------------------

struct DateCase {
    const char* name;
    const char* keys;
    int result;
    tui::DateParts date;
    int bells;
};
void PrintTo(const DateCase& c, std::ostream* os) {
    *os << c.name;
}

class EditDateCases : public FormTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(EditDateCases, AcceptsOnlyValidDates) {
    const DateCase& c = GetParam();
    tui::DateParts d{1, 2, 1991};
    tui::SetCursor(5, 65);
    Script(mc, c.keys);
    EXPECT_EQ(tui::EditDate(d, kInput, finance::daysInMonth), c.result);
    EXPECT_EQ(d.month, c.date.month);
    EXPECT_EQ(d.day, c.date.day);
    EXPECT_EQ(d.year, c.date.year);
    EXPECT_EQ(mc.bells(), c.bells);
    EXPECT_EQ(mc.keysLeft(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditDateCases,
    ::testing::Values(DateCase{"TwoDigitYear", "4-15-89\r", 7, {4, 15, 1989}, 0},
                      DateCase{"NotALeapYear", "2-29-90\r\x1b", -1, {1, 2, 1991}, 1},
                      DateCase{"RefusedThenAccepted", "2-29-90\r2-28-90\r", 7, {2, 28, 1990}, 1},
                      DateCase{"LeapCentury", "2-29-2000\r", 9, {2, 29, 2000}, 0},
                      DateCase{"NotLeapCentury", "2-29-1900\r\r", 0, {1, 2, 1991}, 1},
                      DateCase{"LeapYear", "2-29-88\r", 7, {2, 29, 1988}, 0},
                      DateCase{"MonthThirteen", "13-1-91\r\x1b", -1, {1, 2, 1991}, 1},
                      DateCase{"DayThirtyOneInApril", "4-31-91\r\x1b", -1, {1, 2, 1991}, 1},
                      DateCase{"DayZero", "4-0-91\r\x1b", -1, {1, 2, 1991}, 1},
                      DateCase{"WrongSeparator", "12/25/90\r\x1b", -1, {1, 2, 1991}, 1},
                      DateCase{"OneSeparator", "12-25\r\x1b", -1, {1, 2, 1991}, 1},
                      DateCase{"NoYearDigits", "4-15-\r", 5, {4, 15, 2000}, 0},
                      DateCase{"Year49", "1-1-49\r", 6, {1, 1, 2049}, 0},
                      DateCase{"Year50", "1-1-50\r", 6, {1, 1, 1950}, 0},
                      DateCase{"ThreeDigitYear", "1-1-989\r", 7, {1, 1, 989}, 0},
                      DateCase{"LettersRefused", "4a-1-90\r\x1b", -1, {1, 2, 1991}, 1},
                      DateCase{"FiveDigitYearRefused", "1-1-19890\r\x1b", -1, {1, 2, 1991}, 1},
                      DateCase{"NothingEntered", "\r", 0, {1, 2, 1991}, 0},
                      DateCase{"Esc", "4-1\x1b", -1, {1, 2, 1991}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, EditDateUsesTheCountrySeparator) {
    platform::setCountrySettings({platform::DATE_ORDER_DMY, '.'});
    tui::DateParts d{1, 2, 1991};
    tui::SetCursor(5, 65);
    Script(mc, "4-15-89\r12.25.90\r");
    EXPECT_EQ(tui::EditDate(d, kInput, finance::daysInMonth), 8);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 25);
    EXPECT_EQ(d.year, 1990);
    EXPECT_EQ(mc.bells(), 1);
    EXPECT_EQ(tui::DateFieldText(d), "12.25.1990");
}

TEST_F(FormTest, EditDateStartsEachTryOnABlankField) {
    tui::SetCursor(5, 65);
    tui::PutText(5, 65, kValues, " 4-15-1989");
    tui::DateParts d{4, 15, 1989};
    g_probe = [](platform::MemoryConsole& m) {
        // Before the first try and after the refused text: the field is blank.
        if (m.keysLeft() == 8 || m.keysLeft() == 0) {
            EXPECT_EQ(Row(5, 65, 8), std::string(8, ' '));
        }
        if (m.keysLeft() == 0) m.key(tui::KC_ESC);
    };
    Script(mc, "13-1-91\r");
    EXPECT_EQ(tui::EditDate(d, kInput, finance::daysInMonth), -1);
    EXPECT_EQ(d.month, 4);
}

// A form's date field checks days against the calendar of its hooks.
TEST_F(FormTest, DateFieldChecksDaysWithTheHooksCalendar) {
    struct Case {
        const char* name;
        tui::MonthLength monthLength;
        const char* keys;
        int day;
        int bells;
    } cases[] = {
        {"the calendar refuses February 29 of 1990", finance::daysInMonth,
         "<L>2-29-90\r2-28-90\r\x1b", 28, 1},
        {"the calendar takes February 29 of 1988", finance::daysInMonth, "<L>2-29-88\r\x1b", 29, 0},
        {"without a calendar every month has 31 days", nullptr, "<L>2-30-90\r\x1b", 30, 0},
    };
    for (const Case& c : cases) {
        mc.clearScript();
        mc.resetCounters();
        tui::FormHooks hooks;
        hooks.monthLength = c.monthLength;
        tui::Form form = LoanForm(kPaymentFields, 7);
        form.hooks = &hooks;
        EXPECT_EQ(Edit(form, c.keys), 0) << c.name;
        EXPECT_EQ(date.month, 2) << c.name;
        EXPECT_EQ(date.day, c.day) << c.name;
        EXPECT_EQ(mc.bells(), c.bells) << c.name;
    }
}

TEST_F(FormTest, DateFieldInEditFormStartsWithTheTypedDigit) {
    tui::Form form = LoanForm(kPaymentFields, 7);
    EXPECT_EQ(Edit(form, "<L>6-1-90\r\x1b"), 0);
    EXPECT_EQ(date.month, 6);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.year, 1990);
    EXPECT_EQ(Row(5, 65, 10), " 6- 1-1990");
    EXPECT_EQ(g_changed, (std::vector<int>{6, 0, 0}));
}

}  // namespace

// ---- The mouse -------------------------------------------------------------------------

TEST_F(FormTest, AClickOnAFieldMovesThereAndTheFormsChecksRun) {
    tui::Form form = LoanForm(kPaymentFields, 7);
    // The result field (5, 13) is no place; the loan amount (3, 48) is, and an entry begun
    // there and ended by a click on the months (3, 25) is kept, the form moving back.
    mc.click(5, 15).click(3, 50).text("5").click(3, 25).text("7\r").key(tui::KC_ESC);
    EXPECT_EQ(tui::EditForm(form, kValues), 0);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_DOUBLE_EQ(values[3], 5);
    EXPECT_DOUBLE_EQ(values[1], 7);
    EXPECT_EQ(g_changed, (std::vector<int>{3, 3, 1, 2, 2}));
    ExpectNoHighlight(form);
}

TEST_F(FormTest, AClickEndsANumberEntryWhichIsKeptAndMovesToTheClickedField) {
    tui::Form form = LoanForm(kPaymentFields, 6);
    mc.text("9").click(3, 33).text("8\r").key(tui::KC_ESC);
    EXPECT_EQ(tui::EditForm(form, kValues), 0);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_DOUBLE_EQ(values[0], 9) << "the entry the click ended is stored";
    EXPECT_DOUBLE_EQ(values[2], 8) << "and the rate field clicked took the next entry";
    EXPECT_EQ(Row(3, 12, 2), "9 ");
}
