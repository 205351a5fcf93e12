#include "tui/forms.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/locale.h"
#include "tui/editors.h"
#include "tui/hit_map.h"
#include "tui/message.h"
#include "tui/screen.h"
#include "tui/value_text.h"

namespace tui {

namespace {

constexpr uint8_t kBlinkBit = 0x80;
constexpr int kPickFlags = MF_HOTKEYS | MF_SHADOW | MF_ATCURSOR | MF_SAVE;

char DateSeparator() {
    return platform::countrySettings().dateSeparator;
}

const FieldExtra* ExtraOf(const Form& form, int i) {
    static const FieldExtra kNone{};
    return form.extras ? &form.extras[i] : &kNone;
}

int ModeOf(const Form& form) {
    return form.mode & FM_MODE_MASK;
}

// The value of field i as a real, whatever the form's storage.
double RealValue(const Form& form, int i) {
    if (ModeOf(form) == FM_REAL) return form.values.reals ? form.values.reals[i] : 0.0;
    return form.values.ints ? form.values.ints[i] : 0;
}

void SetReal(const Form& form, int i, double v) {
    if (form.values.reals) form.values.reals[i] = v;
}

DateParts ReadDate(const Form& form, const void* date) {
    DateParts parts;
    if (form.hooks && form.hooks->readDate)
        form.hooks->readDate(date, parts);
    else
        parts = *static_cast<const DateParts*>(date);
    return parts;
}

void StoreDate(const Form& form, void* date, const DateParts& parts) {
    if (form.hooks && form.hooks->storeDate)
        form.hooks->storeDate(date, parts);
    else
        *static_cast<DateParts*>(date) = parts;
}

// The pick list behind a list field, or nothing when the caller gave none.
const FormChoice* ChoiceOf(const Form& form, int type) {
    if (!form.hooks) return nullptr;
    const FormChoice* c = type == FT_PAYFREQ ? &form.hooks->payFrequency : &form.hooks->compounding;
    return c->list ? c : nullptr;
}

const MenuDef* ListOf(const Form& form, int i) {
    const int type = form.fields[i].type;
    if (type == FT_PICK) return ExtraOf(form, i)->list;
    const FormChoice* c = ChoiceOf(form, type);
    return c ? c->list : nullptr;
}

int CurrentEntry(const Form& form, int i) {
    const int type = form.fields[i].type;
    int entry = 0;
    if (type == FT_PICK) {
        entry = static_cast<int>(RealValue(form, i));
    } else {
        const FormChoice* c = ChoiceOf(form, type);
        entry = c && c->get ? c->get() : 0;
    }
    return entry < 0 ? 0 : entry;
}

void StoreEntry(const Form& form, int i, int entry) {
    const int type = form.fields[i].type;
    if (type == FT_PICK) {
        SetReal(form, i, entry);
    } else if (const FormChoice* c = ChoiceOf(form, type); c && c->set) {
        c->set(entry);
    }
}

void ShowEntryText(const Form& form, int i, uint8_t attr) {
    const MenuDef* list = ListOf(form, i);
    if (!list) return;
    const int entry = CurrentEntry(form, i);
    if (entry >= MenuEntryCount(*list)) return;
    const FormField& f = form.fields[i];
    PutText(f.row, f.col, attr, list->entries[entry].text);
}

// Runs a field's pick list with its first entry at the cursor.
int RunPickList(const Form& form, int i) {
    const FormColors& c = form.colors;
    const MenuStyle style{.frame = c.submenuFrame,
                          .text = c.submenuText,
                          .bar = c.submenuBar,
                          .frameStyle = FRAME_SINGLE,
                          .clear = c.outputBackground};
    return RunMenu(*ListOf(form, i), kPickFlags, 1, style, CurrentEntry(form, i));
}

bool IsListType(int type) {
    return type == FT_PICK || type == FT_PAYFREQ || type == FT_COMPFREQ;
}

// Date entry for an FT_DATE field at the cursor; the date changes only when it is valid.
int EditDateField(const Form& form, int i, uint8_t attr) {
    void* date = ExtraOf(form, i)->date;
    if (!date) return 0;
    DateParts parts = ReadDate(form, date);
    const int result = EditDate(parts, attr, form.hooks ? form.hooks->monthLength : nullptr);
    if (result > 0) StoreDate(form, date, parts);
    return result;
}

// True when the field's cells on the screen hold anything but blanks.
bool ShowsValue(const FormField& f) {
    const int end = std::min(f.col + FieldDisplayWidth(f), kCols);
    for (int c = std::max<int>(f.col, 0); c < end; ++c)
        if ((GetCell(f.row, c) & 0xFF) != ' ') return true;
    return false;
}

void RecolorField(const Form& form, int i, uint8_t attr) {
    const FormField& f = form.fields[i];
    SetCursor(f.row, f.col);
    RecolorAtCursor(FieldDisplayWidth(f), attr);
}

// Custom fields draw themselves and result fields belong to the caller's drawing: the
// highlight is never put on them.
bool TakesHighlight(const FormField& f) {
    return f.type != FT_CUSTOM && f.type != FT_RESULT;
}

// One part of a date: digits only (an empty part reads as 0). False for anything else.
bool ParseDatePart(const char* begin, const char* end, int& out) {
    if (end - begin > 4) return false;
    out = 0;
    for (const char* p = begin; p < end; ++p) {
        if (*p < '0' || *p > '9') return false;
        out = out * 10 + (*p - '0');
    }
    return true;
}

// month SEP day SEP year, with the two-digit year rule; false when it is no valid date.
bool ParseDate(const char* text, char sep, MonthLength monthLength, DateParts& out) {
    const char* first = std::strchr(text, sep);
    if (!first) return false;
    const char* second = std::strchr(first + 1, sep);
    if (!second) return false;
    const char* end = text + std::strlen(text);
    int month, day, year;
    if (first == text || second == first + 1) return false;  // no month or no day
    if (!ParseDatePart(text, first, month) || !ParseDatePart(first + 1, second, day) ||
        !ParseDatePart(second + 1, end, year))
        return false;
    if (end - (second + 1) < 3) year += year < 50 ? 2000 : 1900;
    if (month < 1 || month > 12) return false;
    const int length = monthLength ? monthLength(month, year) : 31;
    if (day < 1 || day > length) return false;
    out.month = month;
    out.day = day;
    out.year = year;
    return true;
}

// The editing loop's key. A key that a list, text, custom or result field produced counts
// as a navigation key like an extended key, but keeps the ordinary meaning of Enter, Tab
// and Esc.
struct FormKey {
    int code = 0;
    bool extended = false;  // an extended key read from the keyboard
    bool produced = false;  // made by the field's list or editor
    bool nav() const { return extended || produced; }
};

struct EditState {
    int current = 0;
    bool backward = false;
    bool leave = false;
};

void Advance(const Form& form, EditState& s, bool enter) {
    s.backward = false;
    if (s.current == form.count - 1) {
        if (enter)
            s.leave = true;
        else
            s.current = 0;
    } else {
        ++s.current;
    }
}

void StepForward(const Form& form, int stride, EditState& s) {
    s.backward = false;
    if (s.current + stride <= form.count - 1)
        s.current += stride;
    else
        Advance(form, s, false);
}

void StepBackward(const Form& form, int stride, EditState& s) {
    s.backward = true;
    if (s.current >= stride)
        s.current -= stride;
    else
        s.current = s.current == 0 ? form.count - 1 : s.current - 1;
}

// Down by screen position: the first field of the next row down the table, then right
// along that row to the field nearest the column we came from.
void GeometricDown(const Form& form, EditState& s) {
    s.backward = false;
    const int n = form.count;
    if (s.current == n - 1) {
        s.current = 0;
        return;
    }
    const FormField* f = form.fields;
    const int r0 = f[s.current].row, c0 = f[s.current].col;
    int t = s.current + 1;
    for (int steps = 0; f[t].row == r0 && steps < n; ++steps) t = t + 1 == n ? 0 : t + 1;
    const int row = f[t].row;
    while (f[t].col < c0 && c0 - f[t].col > 4 && t + 1 < n && f[t + 1].row == row) ++t;
    s.current = t;
}

// Up by screen position: the last field of the previous row up the table, then left
// along that row to the field nearest the column we came from.
void GeometricUp(const Form& form, EditState& s) {
    s.backward = true;
    if (s.current == 0) {
        s.current = form.count - 1;
        return;
    }
    const FormField* f = form.fields;
    const int r0 = f[s.current].row, c0 = f[s.current].col;
    int t = s.current - 1;
    while (t > 0 && f[t].row == r0) --t;
    if (t == 0 && f[0].row == r0) t = form.count - 1;
    const int row = f[t].row;
    while (f[t].col > c0 && f[t].col - c0 > 4 && t > 0 && f[t - 1].row == row) --t;
    s.current = t;
}

// The editing loop's next key, as the current field's type makes it: a pick list, text
// or custom editor runs and its ending becomes the key; a value field reads the keyboard.
FormKey ObtainKey(const Form& form, int i, bool backward, uint8_t displayAttr) {
    const FormField& f = form.fields[i];
    const FormKey pass{backward ? NAV_LEFT : NAV_RIGHT, false, true};
    if (IsListType(f.type)) {
        if (!ListOf(form, i)) return pass;
        SetCursor(f.row + 1, f.col + f.width / 2 - 2);
        const int r = RunPickList(form, i);
        FormKey key{NAV_ESC, false, true};  // a list that could not run ends the form
        if (r >= 0 && r < NAV_PGUP) {
            StoreEntry(form, i, r);
            key = {KC_RIGHT, false, true};
        } else if (r == NAV_ESC || r == NAV_LEFT || r == NAV_RIGHT || r == NAV_PGUP ||
                   r == NAV_PGDN) {
            key = {r, false, true};
        }
        ShowEntryText(form, i, f.type == FT_PICK ? form.colors.outputValues : displayAttr);
        return key;
    }
    switch (f.type) {
        case FT_TEXT: {
            char* text = ExtraOf(form, i)->text;
            if (!text) return pass;
            // Esc cancels the edit: the text that stood before comes back.
            const std::string old = text;
            SetCursor(f.row, f.col);
            int exitCode = 0;
            const int r = EditText(text, f.width, form.colors.valueInput, ET_ARROWS, exitCode);
            if (r < 0) std::memcpy(text, old.c_str(), old.size() + 1);
            PutRun(f.row, f.col, ' ', form.colors.outputText, FieldDisplayWidth(f));
            ShowFieldValue(form, i, form.colors.outputText);
            if (exitCode == NAV_LEFT) return {KC_LEFT, false, true};
            if (exitCode != 0) return {KC_RIGHT, false, true};
            // Enter goes on to the next field, Esc leaves the form as it does elsewhere.
            return r < 0 ? FormKey{NAV_ESC, false, true} : FormKey{KC_ENTER, false, true};
        }
        case FT_CUSTOM: {
            FieldEditor editor = ExtraOf(form, i)->editor;
            if (!editor) return pass;
            return {editor(backward ? 1 : 0), false, true};
        }
        case FT_RESULT:
            return pass;
        default: {
            // Alt is reported for as long as it is held; it is no key for the form.
            bool extended = false;
            int code = ReadKey(KF_ANY | KF_CURSOR, &extended);
            while (!extended && code == KEY_ALT) code = ReadKey(KF_ANY | KF_CURSOR, &extended);
            return {code, extended, false};
        }
    }
}

// The places of the fields: a click on one makes it the current field. Result fields are
// passed over by the highlight and are no place.
void AddFieldPlaces(HitScope& places, const Form& form) {
    for (int i = 0; i < form.count; ++i) {
        const FormField& f = form.fields[i];
        if (f.type == FT_RESULT) continue;
        int width = IsListType(f.type) ? f.width : FieldDisplayWidth(f);
        if (f.type == FT_PERCENT) ++width;  // the "%" after the number
        places.addPlace(f.row, f.col, width > 0 ? width : 1, i);
    }
}

// A click on field t moves there as the arrow keys would, in the direction it lies.
void MoveToClicked(const Form& form, int t, EditState& s) {
    if (t < 0 || t >= form.count || t == s.current || form.fields[t].type == FT_RESULT) return;
    s.backward = t < s.current;
    s.current = t;
}

bool StartsEdit(const FormKey& key, int mode) {
    if (key.nav()) return false;
    if (key.code >= '0' && key.code <= '9') return true;
    return mode == FM_HEX && key.code >= 'A' && key.code <= 'F';
}

// Runs the field's editor with the typed key as its first key, the value stored and
// shown again. Returns true when the editor ended with Left.
bool EditField(const Form& form, int i, int firstKey, uint8_t displayAttr) {
    const FormField& f = form.fields[i];
    const int mode = ModeOf(form);
    const uint8_t input = form.colors.valueInput;
    bool left = false;
    PushBackKey(firstKey);
    SetCursor(f.row, f.col);
    if (f.type == FT_DATE) {
        EditDateField(form, i, input);
    } else if (mode == FM_REAL) {
        int exit = 0;
        const double v = EditNumber(f.width, input | kBlinkBit, true, exit, f.decimals);
        if (!(exit & EX_ESC)) SetReal(form, i, v);
        left = exit & EX_LEFT;
    } else if (mode == FM_HEX) {
        int direction = 0;
        const int v = EditCharCode(input, 2, EC_SHOW_CURSOR, direction);
        if (v != -1 && form.values.ints) form.values.ints[i] = static_cast<uint16_t>(v);
        left = direction == DIR_LEFT;
    } else {
        int exit = 0;
        const long v = EditUnsigned(f.width, input | kBlinkBit, true, exit);
        if (!(exit & EX_ESC) && form.values.ints) {
            const uint16_t old = form.values.ints[i];
            form.values.ints[i] = static_cast<uint16_t>(v);
            if (form.changed && form.changed(i) != 0) form.values.ints[i] = old;
        }
        left = exit & EX_LEFT;
    }
    ClearValueCells(f.row, f.col, FieldDisplayWidth(f), form.colors.outputText);
    ShowFieldValue(form, i, displayAttr);
    return left;
}

}  // namespace

std::string HookNumberText(const FormHooks* hooks, double x, int decimals) {
    if (hooks && hooks->numberText) return hooks->numberText(x, decimals);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals < 0 ? 0 : decimals, x);
    return buf;
}

std::string HookAmountText(const FormHooks* hooks, double x) {
    if (hooks && hooks->amountText) return hooks->amountText(x);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", x);
    return buf;
}

int FieldDisplayWidth(const FormField& field) {
    return field.width + field.decimals + (field.decimals > 0 ? 1 : 0);
}

std::string DateFieldText(const DateParts& date) {
    char buf[32];
    const char sep = DateSeparator();
    std::snprintf(buf, sizeof buf, "%2u%c%2u%c%4u", static_cast<unsigned>(date.month), sep,
                  static_cast<unsigned>(date.day), sep, static_cast<unsigned>(date.year));
    return buf;
}

void ShowFieldValue(const Form& form, int i, uint8_t attr) {
    const FormField& f = form.fields[i];
    const int width = FieldDisplayWidth(f);
    const int end = f.col + width - 1;
    char buf[32];
    switch (f.type) {
        case FT_UNSIGNED:
            if (ModeOf(form) == FM_REAL)
                std::snprintf(buf, sizeof buf, "%ld", static_cast<long>(RealValue(form, i)));
            else
                std::snprintf(buf, sizeof buf, "%u", form.values.ints ? form.values.ints[i] : 0u);
            PutText(f.row, f.col, attr, buf);
            break;
        case FT_NUMBER:
        case FT_PERCENT:
            PutValueEndingAt(f.row, end, attr,
                             HookNumberText(form.hooks, RealValue(form, i), f.decimals));
            if (f.type == FT_PERCENT) PutText(f.row, f.col + width, attr, "%");
            break;
        case FT_AMOUNT:
            PutValueEndingAt(f.row, end, attr, HookAmountText(form.hooks, RealValue(form, i)));
            break;
        case FT_PAYFREQ:
        case FT_COMPFREQ:
        case FT_PICK:
            ShowEntryText(form, i, attr);
            break;
        case FT_DATE:
            if (const void* date = ExtraOf(form, i)->date)
                PutText(f.row, f.col, attr, DateFieldText(ReadDate(form, date)).c_str());
            break;
        case FT_HEXBYTE: {
            const unsigned v = ModeOf(form) == FM_REAL
                                   ? static_cast<unsigned>(RealValue(form, i))
                                   : (form.values.ints ? form.values.ints[i] : 0u);
            std::snprintf(buf, sizeof buf, "%2X", v);
            PutText(f.row, f.col, attr, buf);
            break;
        }
        case FT_TEXT:
            if (const char* text = ExtraOf(form, i)->text)
                PutText(f.row, f.col, form.colors.outputText, text);
            break;
        default:  // FT_BLANK, FT_CUSTOM, FT_RESULT show nothing
            break;
    }
}

int FillForm(const Form& form, uint8_t inputAttr) {
    bool escaped = false;
    for (int i = 0; i < form.count && !escaped; ++i) {
        const FormField& f = form.fields[i];
        SetCursor(f.row, f.col);
        if (IsListType(f.type)) {
            if (ListOf(form, i)) {
                const int offset = f.type == FT_COMPFREQ ? 1 : 3;
                SetCursor(f.row + 1, f.col + f.width / 2 - offset);
                const int r = RunPickList(form, i);
                if (r >= 0 && r < NAV_PGUP) StoreEntry(form, i, r);
                ShowEntryText(form, i, form.colors.outputValues);
            }
        } else if (f.type == FT_TEXT) {
            if (char* text = ExtraOf(form, i)->text) {
                int exitCode = 0;
                EditText(text, f.width, inputAttr, ET_ARROWS, exitCode);
            }
        } else if (f.type == FT_DATE) {
            EditDateField(form, i, inputAttr);
        } else if (f.type != FT_RESULT && f.type != FT_CUSTOM) {
            // A field that shows its value (the form filled again after a rejection) keeps
            // it when nothing is typed, so what is shown is what is computed with; a blank
            // field of a first fill gets 0.
            const bool shown = ShowsValue(f);
            int exit = 0;
            const double v = EditNumber(f.width, inputAttr, true, exit, f.decimals);
            if (!(shown && (exit & EX_NUMBER_EMPTY))) SetReal(form, i, v);
            escaped = exit & EX_ESC;
        }
        RecolorField(form, i, form.colors.outputValues);
    }
    // The closing display: every field cleared, then its value shown; code fields (like
    // blank, custom and result fields) are left clear here, they are shown by EditForm.
    for (int i = 0; i < form.count; ++i) {
        const FormField& f = form.fields[i];
        ClearValueCells(f.row, f.col, FieldDisplayWidth(f), form.colors.outputValues);
        SetCursor(f.row, f.col);
        if (f.type != FT_HEXBYTE) ShowFieldValue(form, i, form.colors.outputValues);
    }
    return escaped ? -1 : 0;
}

int EditForm(const Form& form, uint8_t displayAttr) {
    if (form.count <= 0 || !form.fields) return 0;
    const int stride = form.stride > 0 ? form.stride : form.count + 1;
    const int mode = ModeOf(form);
    EditState s;
    if (TakesHighlight(form.fields[0])) RecolorField(form, 0, form.colors.itemSelect);
    HitScope places(HitScope::Inline);
    AddFieldPlaces(places, form);

    for (;;) {
        const int i = s.current;
        const FormField& f = form.fields[i];
        FormKey key = ObtainKey(form, i, s.backward, displayAttr);
        if (TakesHighlight(f)) RecolorField(form, i, displayAttr);
        if (mode == FM_HEX && !key.nav() && key.code > 0 && key.code < 256)
            key.code = std::toupper(key.code);

        const int code = key.code;
        const bool nav = key.nav();
        const bool plain = !key.extended;  // Enter, Tab and Esc are never extended keys
        if (StartsEdit(key, mode)) {
            const bool left = EditField(form, i, code, displayAttr);
            if (ClickPushedBack()) {
                // The click that ended the edit says where to go: it is the next key.
            } else if (left) {
                StepBackward(form, stride, s);
            } else {
                Advance(form, s, false);
            }
        } else if (nav && code == KC_CLICK) {
            MoveToClicked(form, places.clicked(), s);
        } else if ((plain && code == KC_TAB) || (nav && (code == KC_RIGHT || code == KC_PGDN)) ||
                   code == NAV_RIGHT || code == NAV_PGDN) {
            StepForward(form, stride, s);
        } else if (plain && code == KC_ENTER) {
            Advance(form, s, true);
        } else if ((nav && (code == KC_SHIFT_TAB || code == KC_LEFT || code == KC_PGUP)) ||
                   code == NAV_LEFT || code == NAV_PGUP) {
            StepBackward(form, stride, s);
        } else if ((nav && code == KC_DOWN) || code == NAV_DOWN) {
            GeometricDown(form, s);
        } else if ((nav && code == KC_UP) || code == NAV_UP) {
            GeometricUp(form, s);
        } else if (code == NAV_ESC || (plain && code == KC_ESC)) {
            s.leave = true;
        } else if (nav && isFunctionKey(code)) {
            return NAV_F1 + code - KC_F1;
        } else if ((form.mode & FM_BLINK) && nav && (code == '+' || code == '-') &&
                   form.values.ints) {
            if (code == '+')
                form.values.ints[i] |= kBlinkBit;
            else
                form.values.ints[i] &= static_cast<uint16_t>(~kBlinkBit);
        }
        // Any other key changes nothing.

        if (form.changed) form.changed(s.current);
        const FormField& now = form.fields[s.current];
        SetCursor(now.row, now.col);
        if (TakesHighlight(now)) RecolorField(form, s.current, form.colors.itemSelect);
        if (s.leave) {
            if (TakesHighlight(now)) RecolorField(form, s.current, displayAttr);
            return 0;
        }
    }
}

int EditDate(DateParts& date, uint8_t attr, MonthLength monthLength) {
    const int row = CursorRow();
    const int col = CursorCol();
    const char sep = DateSeparator();
    for (bool first = true;; first = false) {
        if (!first) Beep();
        SetCursor(row, col);
        PutCharsAtCursor(' ', attr, 8);
        char buffer[11] = {};
        int exitCode = 0;
        const int length = EditText(buffer, 10, attr, 0, exitCode);
        if (length <= 0) return length;
        DateParts parts;
        if (ParseDate(buffer, sep, monthLength, parts)) {
            date = parts;
            return length;
        }
        if (ClickPushedBack()) return 0;  // a click elsewhere leaves the date as it was
    }
}

}  // namespace tui
