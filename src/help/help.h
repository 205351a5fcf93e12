// Help: the F1 key's help menu bar, the help pages and their topics, and printing the
// user's guide VALMOR.DOC.
//
// The help sits below the shell, so the shell hands it what it needs to know about the
// moment F1 was pressed (HelpContext); the help reads nothing of the shell's own state.
#pragma once

#include <array>
#include <string>

namespace help {

// One help page: its title and exactly kPageLines text lines, ended by "*". A page that
// another page follows ends with the line kMoreLine.
inline constexpr int kPageLines = 19;
inline constexpr int kPageWidth = 64;  // the widest line the page's window holds
inline constexpr const char* kMoreLine = " more ...";
struct HelpPage {
    const char* title;
    std::array<const char*, kPageLines + 1> lines;
};

// An ordered sequence of one or more pages.
struct HelpTopic {
    const HelpPage* pages;
    int count;
};

// The function helps, in the order of the help bar's function list. The shell's registry
// of main-menu functions names each function's help by one of these.
enum FunctionHelp : int {
    kNoFunctionHelp = -1,
    kLoanPaymentHelp,
    kLoanAmountHelp,
    kLoanComparisonHelp,
    kSavingsPlannerHelp,
    kRegularDepositsHelp,
    kPresentValueHelp,
    kFutureValueHelp,
    kWithdrawalsHelp,
    kWithdrawalPlannerHelp,
    kGradedSavingsHelp,
    kGradedWithdrawalsHelp,
    kRetirementHelp,
    kFunctionHelps
};

// Where F1 was pressed, as the shell tells it.
struct HelpContext {
    int runningHelp = kNoFunctionHelp;  // the running function's help, none at the main menu
    int menuHelp = 0;                   // the help of the entry the main menu's bar started on
    bool inSetup = false;               // the setup menu is running
};

// The F1 handler's work: saves the screen, the cursor and the selection state, shows the
// help for the context (the help menu bar at the main menu, the setup help inside setup,
// the running calculator's help inside a calculator) and puts everything back.
void RunHelp(const HelpContext& context);

// The key that ended a page; arrow keys and other extended keys have extended set.
struct PageKey {
    int code = 0;
    bool extended = false;
};
// Draws one page (shadow, frame, title, text, the continue line) and waits for a key.
PageKey ShowPage(const HelpPage& page);
// Shows a topic from its first page: Esc ends it, Up goes back a page, any other key goes
// on; on the last page Down keeps the page and any other key ends the topic. A one-page
// topic ends with any key.
void ShowTopic(const HelpTopic& topic);

// The help menu bar on row 24: group 0 general help, 1 function helps, 2 print manual. It
// opens with the function helps down, on the given item (the first item when it is out of
// range). Returns the chosen item and sets group, or returns a NavCode (Esc).
int RunHelpMenuBar(int initialItem, int& group);

// ---- Topics -------------------------------------------------------------------------------

const HelpTopic& navigationHelp();
const HelpTopic& setupHelp();
// One of the function helps; kNoFunctionHelp or a value out of range gives the navigation
// help.
const HelpTopic& functionHelp(int index);

// ---- The user's guide -----------------------------------------------------------------------

inline constexpr const char* kGuideFileName = "VALMOR.DOC";
// The guide's path: the program directory, a separator added when missing, VALMOR.DOC.
std::string guidePath();
// Prints the guide from the help menu: the port check, the confirmation screen, then the
// file character by character to the printer with a page counter; Esc stops.
void PrintUserGuide();

}  // namespace help
