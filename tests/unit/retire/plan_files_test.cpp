// Plan files: the byte layout of a saved plan, reading it back, the files that are refused
// with the plan left as it was, writing that fails without harming an earlier file, and
// F8 / F7 in the running planner.
#include "retire/plan_files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "calc/calc_fixture.h"
#include "retire/plan.h"
#include "retire/plan_codec.h"
#include "retire/planner.h"
#include "support/plan_dates.h"
#include "tui/record_list.h"

namespace {

using retire::FundEntry;
using retire::LumpSumEntry;
using retire::RetirementPlan;

constexpr int F7 = tui::KC_F1 + 6;
constexpr int F8 = tui::KC_F1 + 7;
constexpr int F9 = tui::KC_F1 + 8;

finance::PlanDate date(int year, int month, int day) {
    return testdates::planDate(year, month, day);
}

void addFund(tui::ListLink*& list, double amount, double rate, int frequency, const char* source) {
    FundEntry* e = retire::appendFund(list);
    ASSERT_NE(e, nullptr);
    e->amount = amount;
    e->rate = rate;
    e->frequency = static_cast<int16_t>(frequency);
    std::strncpy(e->source, source, retire::kSourceLength);
}

void addLumpSum(RetirementPlan& p, double amount, const char* source) {
    LumpSumEntry* e = retire::appendLumpSum(p.lumpSums);
    ASSERT_NE(e, nullptr);
    e->amount = amount;
    std::strncpy(e->source, source, retire::kSourceLength);
}

double realAt(const std::vector<uint8_t>& b, size_t offset) {
    uint64_t bits = 0;
    for (size_t i = 0; i < 8; ++i) bits |= uint64_t{b.at(offset + i)} << (8 * i);
    return std::bit_cast<double>(bits);
}
int16_t int16At(const std::vector<uint8_t>& b, size_t offset) {
    return static_cast<int16_t>(b.at(offset) | (b.at(offset + 1) << 8));
}
void putInt16(std::vector<uint8_t>& b, size_t offset, int v) {
    b.at(offset) = static_cast<uint8_t>(v & 0xFF);
    b.at(offset + 1) = static_cast<uint8_t>((v >> 8) & 0xFF);
}
void putReal(std::vector<uint8_t>& b, size_t offset, double x) {
    const auto bits = std::bit_cast<uint64_t>(x);
    for (size_t i = 0; i < 8; ++i) b.at(offset + i) = static_cast<uint8_t>(bits >> (8 * i));
}

// A worked plan with every field set: options chosen, page-2 results, all three lists.
void fillPlan(RetirementPlan& p) {
    for (int i = 0; i < retire::kPlanRealCount; ++i) p.reals[static_cast<size_t>(i)] = i * 1.25;
    p.currentAge() = 40;
    p.retirementAge() = 65;
    p.method = retire::DepleteCapital;
    p.duration = 3;
    p.rememberedTodayYear = 1992;
    p.rememberedRetirementYear = 2017;
    p.rememberedCurrentAge = 40;
    p.rememberedRetirementAge = 65;
    p.optionsChosen = 1;
    p.today = date(1992, 3, 1);
    p.retirementDate = date(2017, 3, 1);
    addFund(p.currentFunds, 10000, 8, 3, "IRA");
    addFund(p.currentFunds, 2500.5, 5.5, 0, "Savings");
    addLumpSum(p, 5000, "Life");
    addFund(p.regularDeposits, 100, 6, 3, "401k");
}

// ---- The byte layout ----------------------------------------------------------------------

class PlanCodec : public ::testing::Test {
  protected:
    RetirementPlan p;
    RetirementPlan back;
    void TearDown() override {
        retire::releaseLists(p);
        retire::releaseLists(back);
    }
    retire::PlanDecodeResult decode(const std::vector<uint8_t>& bytes) {
        retire::releaseLists(back);
        back = RetirementPlan{};
        return retire::decodePlan(bytes.data(), bytes.size(), back);
    }
};

TEST_F(PlanCodec, EmptyListsGiveTheHeadAndThreeEndMarks) {
    fillPlan(p);
    retire::releaseLists(p);
    const std::vector<uint8_t> b = retire::encodePlan(p);
    ASSERT_EQ(b.size(), 236u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), 48),
              std::string(retire::kPlanFileId, 48));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 48), 6),
              std::string(" 3.12\0", 6));
    for (int i = 0; i < retire::kPlanRealCount; ++i)
        EXPECT_EQ(realAt(b, 54 + 8 * static_cast<size_t>(i)), p.reals[static_cast<size_t>(i)])
            << "slot " << i;
    EXPECT_EQ(int16At(b, 174), retire::DepleteCapital);
    EXPECT_EQ(int16At(b, 176), 3);
    EXPECT_EQ(int16At(b, 178), 1992);
    EXPECT_EQ(int16At(b, 180), 2017);
    EXPECT_EQ(int16At(b, 182), 40);
    EXPECT_EQ(int16At(b, 184), 65);
    EXPECT_EQ(int16At(b, 186), 1);
    // today: day, month, year, day of the year, "MAR" and its NUL.
    EXPECT_EQ(int16At(b, 188), 1);
    EXPECT_EQ(int16At(b, 190), 3);
    EXPECT_EQ(int16At(b, 192), 1992);
    EXPECT_EQ(int16At(b, 194), 61);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 196), 4),
              std::string("MAR\0", 4));
    EXPECT_EQ(int16At(b, 204), 2017);
    for (size_t mark : {212u, 220u, 228u}) EXPECT_EQ(realAt(b, mark), -1.0) << mark;
}

TEST_F(PlanCodec, DepositsComeFirstThenFundsThenLumpSums) {
    addFund(p.currentFunds, 10000, 8, 3, "IRA");
    addFund(p.regularDeposits, 100, 6, 3, "First");
    addFund(p.regularDeposits, 250, 7, 1, "Second");
    p.today = p.retirementDate = date(1992, 3, 1);
    const std::vector<uint8_t> b = retire::encodePlan(p);
    ASSERT_EQ(b.size(), 329u);  // 212 + 62 + 8 + 31 + 8 + 8
    // The two deposits: rate, amount, frequency index, source.
    EXPECT_EQ(realAt(b, 212), 6);
    EXPECT_EQ(realAt(b, 220), 100);
    EXPECT_EQ(int16At(b, 228), 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 230)), "First");
    EXPECT_EQ(realAt(b, 243), 7);
    EXPECT_EQ(realAt(b, 251), 250);
    EXPECT_EQ(int16At(b, 259), 1);
    EXPECT_EQ(realAt(b, 274), -1.0);
    // The fund, its end mark, and the lump sums' lone end mark.
    EXPECT_EQ(realAt(b, 282), 8);
    EXPECT_EQ(realAt(b, 290), 10000);
    EXPECT_EQ(realAt(b, 313), -1.0);
    EXPECT_EQ(realAt(b, 321), -1.0);
}

TEST_F(PlanCodec, EveryFieldReadsBack) {
    fillPlan(p);
    const std::vector<uint8_t> b = retire::encodePlan(p);
    ASSERT_EQ(decode(b), retire::PLAN_OK);
    EXPECT_EQ(back.reals, p.reals);
    EXPECT_EQ(back.method, p.method);
    EXPECT_EQ(back.duration, p.duration);
    EXPECT_EQ(back.rememberedRetirementYear, 2017);
    EXPECT_EQ(back.optionsChosen, 1);
    EXPECT_EQ(back.retirementDate.year, 2017);
    EXPECT_STREQ(back.retirementDate.monthAbbrev, "MAR");
    ASSERT_EQ(tui::ListLength(back.currentFunds), 2);
    const FundEntry* second = retire::nextEntry(back.firstFund());
    EXPECT_EQ(second->amount, 2500.5);
    EXPECT_EQ(second->rate, 5.5);
    EXPECT_EQ(second->frequency, 0);
    EXPECT_STREQ(second->source, "Savings");
    EXPECT_EQ(retire::asFund(second->link.prev), back.firstFund()) << "the chain runs both ways";
    EXPECT_STREQ(back.firstLumpSum()->source, "Life");
    EXPECT_STREQ(back.firstDeposit()->source, "401k");
    EXPECT_EQ(retire::encodePlan(back), b);
}

TEST_F(PlanCodec, ASourceOfTwelveCharactersKeepsItsNul) {
    p.today = p.retirementDate = date(1992, 3, 1);
    addLumpSum(p, 1, "123456789012");
    const std::vector<uint8_t> b = retire::encodePlan(p);
    // The lump sum follows the two empty lists: amount, then the 13-byte source.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data() + 236), 13),
              std::string("123456789012\0", 13));
    ASSERT_EQ(decode(b), retire::PLAN_OK);
    EXPECT_STREQ(back.firstLumpSum()->source, "123456789012");
}

TEST_F(PlanCodec, AZeroAmountCutsTheSavedList) {
    p.today = p.retirementDate = date(1992, 3, 1);
    addFund(p.currentFunds, 1000, 5, 3, "A");
    addFund(p.currentFunds, 0, 5, 3, "Empty");
    addFund(p.currentFunds, 3000, 5, 3, "C");
    addLumpSum(p, 0, "");
    addLumpSum(p, 700, "Lost");
    const std::vector<uint8_t> b = retire::encodePlan(p);
    EXPECT_EQ(b.size(), 236u + 31u);
    ASSERT_EQ(decode(b), retire::PLAN_OK);
    EXPECT_EQ(tui::ListLength(back.currentFunds), 1);
    EXPECT_STREQ(back.firstFund()->source, "A");
    EXPECT_EQ(back.lumpSums, nullptr) << "an empty list is left to the reader's caller";
}

// Files that are no complete, valid plan file. Offsets: the head is 212 bytes, then one
// deposit record (212..242), its end mark (243), the funds' end mark (251), one lump sum
// (259..279) and its end mark (280..287).
struct Damage {
    const char* name;
    void (*apply)(std::vector<uint8_t>&);
};
// Test names in listings show the case's name, not the bytes of the case.
void PrintTo(const Damage& c, std::ostream* os) {
    *os << c.name;
}

const Damage kDamages[] = {
    {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
    {"head only", [](std::vector<uint8_t>& b) { b.resize(212); }},
    {"cut in a record", [](std::vector<uint8_t>& b) { b.resize(230); }},
    {"no third end mark", [](std::vector<uint8_t>& b) { b.resize(280); }},
    {"third end mark cut", [](std::vector<uint8_t>& b) { b.resize(286); }},
    {"bytes after the end", [](std::vector<uint8_t>& b) { b.push_back(0); }},
    {"identification text", [](std::vector<uint8_t>& b) { b[3] ^= 0x20; }},
    {"version", [](std::vector<uint8_t>& b) { b[52] = '3'; }},
    {"method 3", [](std::vector<uint8_t>& b) { putInt16(b, 174, 3); }},
    {"method -1", [](std::vector<uint8_t>& b) { putInt16(b, 174, -1); }},
    {"duration 7", [](std::vector<uint8_t>& b) { putInt16(b, 176, 7); }},
    {"options chosen 2", [](std::vector<uint8_t>& b) { putInt16(b, 186, 2); }},
    {"month 13", [](std::vector<uint8_t>& b) { putInt16(b, 190, 13); }},
    {"month abbreviation without NUL", [](std::vector<uint8_t>& b) { b[199] = 'X'; }},
    {"retirement day 0", [](std::vector<uint8_t>& b) { putInt16(b, 200, 0); }},
    {"NaN income",
     [](std::vector<uint8_t>& b) {
         putReal(b, 54 + 8 * 4, std::numeric_limits<double>::quiet_NaN());
     }},
    {"infinite rate", [](std::vector<uint8_t>& b) { putReal(b, 54 + 8 * 14, INFINITY); }},
    {"age beyond 16 bits", [](std::vector<uint8_t>& b) { putReal(b, 54, 1e9); }},
    {"frequency 4", [](std::vector<uint8_t>& b) { putInt16(b, 228, 4); }},
    {"frequency -1", [](std::vector<uint8_t>& b) { putInt16(b, 228, -1); }},
    {"infinite amount", [](std::vector<uint8_t>& b) { putReal(b, 220, -INFINITY); }},
    {"source without NUL", [](std::vector<uint8_t>& b) { std::memset(&b[230], 'S', 13); }},
    {"NaN lump sum", [](std::vector<uint8_t>& b) { putReal(b, 259, NAN); }},
};

class PlanCodecDamage : public PlanCodec, public ::testing::WithParamInterface<Damage> {};

TEST_P(PlanCodecDamage, IsRefusedAndLeavesNoEntries) {
    p.today = p.retirementDate = date(1992, 3, 1);
    addFund(p.regularDeposits, 100, 6, 3, "Deposit");
    addLumpSum(p, 5000, "Life");
    std::vector<uint8_t> b = retire::encodePlan(p);
    ASSERT_EQ(b.size(), 288u);
    ASSERT_EQ(decode(b), retire::PLAN_OK) << "the undamaged file";
    GetParam().apply(b);
    EXPECT_EQ(decode(b), retire::PLAN_INVALID);
    EXPECT_EQ(back.regularDeposits, nullptr);
    EXPECT_EQ(back.currentFunds, nullptr);
    EXPECT_EQ(back.lumpSums, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, PlanCodecDamage, ::testing::ValuesIn(kDamages),
                         [](const auto& info) {
                             std::string s = info.param.name;
                             for (char& c : s)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return s;
                         });

// ---- Files on disk, messages, the plan in use -----------------------------------------------

class PlanFiles : public calctest::CalcTest {
  protected:
    std::string programDir;

    void SetUp() override {
        CalcTest::SetUp();
        retire::resetPlannerState();
        programDir = dir("prog");
        config::setProgramDirectory(programDir);
    }
    void TearDown() override {
        retire::resetPlannerState();
        tui::SetListAllocationFails(false);
        tui::SetFunctionKeyHandler(nullptr, 6);
        tui::SetFunctionKeyHandler(nullptr, 7);
        config::resetConfigurationPath();
        CalcTest::TearDown();
    }

    // The plan in use: the worked plan with its derived values.
    static void useWorkedPlan() {
        RetirementPlan& p = retire::retirementPlan();
        fillPlan(p);
        retire::timelinePass(retire::plannerState());
    }
    std::vector<uint8_t> planBytes() const { return retire::encodePlan(retire::retirementPlan()); }
    static std::string text(const std::vector<uint8_t>& b) {
        return std::string(b.begin(), b.end());
    }
};

TEST_F(PlanFiles, WriteThenReadRestoresThePlanAndItsTotals) {
    useWorkedPlan();
    const std::vector<uint8_t> saved = planBytes();
    const double provided = retire::planTotals().provided();
    const std::string path = programDir + "PLAN1.RPF";
    ASSERT_EQ(retire::writePlanTo(path), 0);
    EXPECT_EQ(testfiles::readFile(path), text(saved));

    retire::resetPlannerState();
    retire::ensureListEntries(retire::retirementPlan());
    ASSERT_EQ(retire::readPlanFrom(path), 0);
    EXPECT_EQ(planBytes(), saved);
    EXPECT_EQ(retire::planTotals().provided(), provided) << "the totals of the plan read";
    EXPECT_FALSE(shown.showed("Invalid"));
}

TEST_F(PlanFiles, AnEmptyListReadBackGetsItsFirstEntry) {
    useWorkedPlan();
    retire::releaseLists(retire::retirementPlan());
    ASSERT_EQ(retire::writePlanTo(programDir + "EMPTY.RPF"), 0);
    ASSERT_EQ(retire::readPlanFrom(programDir + "EMPTY.RPF"), 0);
    const RetirementPlan& p = retire::retirementPlan();
    for (const tui::ListLink* list : {p.currentFunds, p.lumpSums, p.regularDeposits}) {
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(tui::ListLength(list), 1);
    }
    EXPECT_EQ(p.firstFund()->amount, 0);
}

TEST_F(PlanFiles, ARefusedFileLeavesThePlanUntouched) {
    useWorkedPlan();
    const std::vector<uint8_t> before = planBytes();
    std::vector<uint8_t> other = before;
    other.resize(other.size() - 8);  // the lump sums' end mark missing
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"NOTPLAN.RPF", "This is no plan file at all, just some text.\n"},
        {"SHORT.RPF", text(other)},
        {"HUGE.RPF", std::string(retire::kPlanFileLimit + 1, 'x')},
    };
    for (const auto& c : cases) {
        testfiles::writeFile(programDir + c.name, c.bytes);
        shown.screens.clear();
        mc.key(' ');
        EXPECT_EQ(retire::readPlanFrom(programDir + c.name), -1) << c.name;
        EXPECT_TRUE(shown.showed(" Invalid save file  ")) << c.name;
        EXPECT_EQ(planBytes(), before) << c.name;
    }
}

TEST_F(PlanFiles, NoMemoryForAnEntryLeavesThePlanUntouched) {
    useWorkedPlan();
    const std::vector<uint8_t> before = planBytes();
    ASSERT_EQ(retire::writePlanTo(programDir + "PLAN1.RPF"), 0);
    tui::SetListAllocationFails(true);
    mc.key(' ');
    EXPECT_EQ(retire::readPlanFrom(programDir + "PLAN1.RPF"), -1);
    tui::SetListAllocationFails(false);
    EXPECT_TRUE(shown.showed("Out of System Memory"));
    EXPECT_EQ(planBytes(), before);
}

TEST_F(PlanFiles, AFileThatCannotBeReadIsSaidSo) {
    useWorkedPlan();
    const std::vector<uint8_t> before = planBytes();
    // A link is never followed, even to a good plan file.
    ASSERT_EQ(retire::writePlanTo(root + "GOOD.RPF"), 0);
    ASSERT_EQ(symlink((root + "GOOD.RPF").c_str(), (programDir + "LINK.RPF").c_str()), 0);
    retire::retirementPlan().currentAge() = 41;
    mc.key(' ');
    EXPECT_EQ(retire::readPlanFrom(programDir + "LINK.RPF"), -1);
    EXPECT_TRUE(shown.showed(" Can't open data file!  "));
    EXPECT_EQ(retire::retirementPlan().currentAge(), 41);
    retire::retirementPlan().currentAge() = 40;
    EXPECT_EQ(planBytes(), before);
}

TEST_F(PlanFiles, AFailedWriteKeepsTheEarlierFileAndNoLinkIsFollowed) {
    useWorkedPlan();
    const std::string path = programDir + "PLAN1.RPF";
    testfiles::writeFile(path, "the earlier file");
    // A disk that holds no more than 100 bytes of a new file.
    struct sigaction ignore {
    }, old{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &old);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    mc.key(' ');
    const int result = retire::writePlanTo(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &old, nullptr);

    EXPECT_EQ(result, -1);
    EXPECT_TRUE(shown.showed(" Can't open data file!  "));
    EXPECT_EQ(testfiles::readFile(path), "the earlier file");
    EXPECT_EQ(entries(programDir).size(), 1u) << "no temporary file is left";

    // A link of that name is replaced itself; its target is never written.
    testfiles::writeFile(root + "target", "not a plan");
    ASSERT_EQ(symlink((root + "target").c_str(), (programDir + "LINKED.RPF").c_str()), 0);
    EXPECT_EQ(retire::writePlanTo(programDir + "LINKED.RPF"), 0);
    EXPECT_EQ(testfiles::readFile(root + "target"), "not a plan");
    EXPECT_FALSE(std::filesystem::is_symlink(programDir + "LINKED.RPF"));
    EXPECT_EQ(testfiles::readFile(programDir + "LINKED.RPF"), text(planBytes()));

    // Nor is a directory of that name replaced.
    mkdir((programDir + "DIR.RPF").c_str(), 0755);
    mc.key(' ');
    EXPECT_EQ(retire::writePlanTo(programDir + "DIR.RPF"), -1);
    EXPECT_TRUE(std::filesystem::is_directory(programDir + "DIR.RPF"));
}

// A plan whose file would pass the reader's size limit is not written: the user is told,
// and the earlier file of the name stays as it was. One lump sum fewer fits and is saved.
TEST_F(PlanFiles, APlanTooLargeToReadBackIsNotWritten) {
    RetirementPlan& p = retire::retirementPlan();
    fillPlan(p);
    const size_t base = retire::encodePlan(p).size();
    const size_t room = (retire::kPlanFileLimit - base) / retire::kLumpSumRecordSize;
    // Linked at the tail as they come: appending walks the whole chain every time.
    tui::ListLink* tail = tui::LastListEntry(p.lumpSums);
    ASSERT_NE(tail, nullptr);
    for (size_t i = 0; i < room + 1; ++i) {
        tui::ListLink* e = tui::NewListEntry(sizeof(LumpSumEntry));
        ASSERT_NE(e, nullptr);
        e->prev = tail;
        tail = tail->next = e;
        retire::asLumpSum(e)->amount = 1.0;
    }
    ASSERT_GT(planBytes().size(), retire::kPlanFileLimit);
    const std::string path = programDir + "BIG.RPF";
    testfiles::writeFile(path, "the earlier file");
    mc.key(' ');
    EXPECT_EQ(retire::writePlanTo(path), -1);
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_TRUE(shown.showed(" Plan too large to save!"));
    EXPECT_TRUE(shown.showed(" Its file would be refused when read."));
    EXPECT_EQ(testfiles::readFile(path), "the earlier file");
    EXPECT_EQ(entries(programDir).size(), 1u);

    // At the limit (the last entry's amount 0 ends the saved list before it) the file is
    // written and reads back whole.
    retire::asLumpSum(tail)->amount = 0.0;
    const int saved = tui::ListLength(p.lumpSums) - 1;
    ASSERT_LE(planBytes().size(), retire::kPlanFileLimit);
    EXPECT_EQ(retire::writePlanTo(path), 0);
    EXPECT_EQ(retire::readPlanFrom(path), 0);
    EXPECT_EQ(tui::ListLength(retire::retirementPlan().lumpSums), saved);
}

// ---- F8 and F7 in the planner -----------------------------------------------------------

class PlanFileKeys : public PlanFiles {
  protected:
    void SetUp() override {
        PlanFiles::SetUp();
        // As on a first entry on 1 March 1992.
        RetirementPlan& p = retire::retirementPlan();
        p.today = p.retirementDate = date(1992, 3, 1);
        p.retirementAge() = 65;
        p.depositRate() = 8;
        p.retirementRate() = 8;
    }
    std::string lastScreenWith(const std::string& text) const {
        for (auto it = shown.screens.rbegin(); it != shown.screens.rend(); ++it)
            if (it->find(text) != std::string::npos) return *it;
        ADD_FAILURE() << "never shown: " << text;
        return std::string(25 * 81, ' ');
    }
};

TEST_F(PlanFileKeys, SavedOnPage2ChangedAndReadBackOnPage1) {
    mc.text("40\r\r\r\r2000\r4\r");
    mc.text("10000\r8\rIRA\rM").ext(tui::KC_PGDN).ext(tui::KC_PGDN).ext(tui::KC_PGDN);
    mc.ext(F9).key('\r').key('\r').key('\r').key('\r');  // the options as they stand
    mc.ext(F8).text("plan1\r");                          // no file yet: the name at once
    mc.key(tui::KC_ESC);                                 // back to page 1
    mc.text("45\r");                                     // the age changed
    mc.ext(F7).key('\r');                                // the only file
    mc.ext(F9).key(tui::KC_ESC).key(tui::KC_ESC);
    retire::runRetirementPlanner();
    EXPECT_EQ(mc.keysLeft(), 0u);

    EXPECT_TRUE(shown.showed("Select Save File Name"));
    EXPECT_TRUE(shown.showed("Enter file name: "));
    EXPECT_EQ(entries(programDir), std::vector<std::string>{"PLAN1.RPF"});
    EXPECT_EQ(testfiles::readFile(programDir + "PLAN1.RPF").size(), 236u + 31u);
    const std::string picker = lastScreenWith("Select File Name to Read");
    EXPECT_EQ(screenRow(picker, 5).substr(34, 9), "    PLAN1");
    EXPECT_NE(screenRow(picker, 17).find("Select from 1 file(s) found"), std::string::npos);

    EXPECT_EQ(retire::retirementPlan().currentAge(), 40);
    EXPECT_EQ(retire::retirementPlan().optionsChosen, 1);
    // The plan read had its options chosen: F9 opened page 2 straight on its results.
    EXPECT_FALSE(
        lastScreenWith("F10 - Change Report Page options").find("[ Computation Method ]") !=
        std::string::npos);
    const std::string page1 = lastScreenWith("F9-Retirement Report (Page 2)");
    EXPECT_NE(screenRow(page1, 2).find("Current Age: 40"), std::string::npos);
}

// A program directory the user cannot write to (here: one that is not there): F8 saves into
// the user's data directory, made private to the user, and F7 lists and reads from there.
TEST_F(PlanFileKeys, WithoutAWritableProgramDirectoryPlansGoToTheUsersDataDirectory) {
    config::setProgramDirectory(root + "installed/bin/");
    const std::string data = root + "data/valmor/";
    EXPECT_EQ(retire::planDirectory(), data);
    mc.text("40\r");
    mc.ext(F7).key(' ');  // nothing saved yet: no file found, no directory made
    mc.ext(F8).text("plan1\r");
    mc.ext(F7).key('\r');
    mc.key(tui::KC_ESC);
    retire::runRetirementPlanner();
    EXPECT_EQ(mc.keysLeft(), 0u);

    EXPECT_TRUE(shown.showed(" No files found!  "));
    ASSERT_EQ(entries(data), std::vector<std::string>{"PLAN1.RPF"});
    struct stat st {};
    ASSERT_EQ(stat(data.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(testfiles::readFile(data + "PLAN1.RPF").size(), 236u);
    const std::string picker = lastScreenWith("Select from 1 file(s) found");
    EXPECT_EQ(screenRow(picker, 5).substr(34, 9), "    PLAN1");
    EXPECT_EQ(retire::retirementPlan().currentAge(), 40);
    EXPECT_FALSE(std::filesystem::exists(root + "installed"));
}

// F8 and F7 inside a list: the edit under way ends first (the amount typed is kept), the
// plan is saved or read, and the list is edited again. The plan read replaces the very
// list being edited.
TEST_F(PlanFileKeys, ThePlanFileKeysWorkInsideTheLists) {
    mc.text("\r\r\r\r\r\r");                   // to the current funds
    mc.text("10000").ext(F8).text("plan1\r");  // saved in the middle of the amount
    mc.ext(tui::KC_PGDN).text("5000\r");       // a lump sum, not saved
    mc.ext(F7).key('\r');                      // read back inside the lump sums
    mc.text("7\r").key(tui::KC_ESC);           // the list is edited again
    retire::runRetirementPlanner();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(entries(programDir), std::vector<std::string>{"PLAN1.RPF"});
    EXPECT_EQ(testfiles::readFile(programDir + "PLAN1.RPF").size(), 236u + 31u);
    const RetirementPlan& p = retire::retirementPlan();
    EXPECT_EQ(p.firstFund()->amount, 10000);
    EXPECT_EQ(p.firstLumpSum()->amount, 7) << "the lump sum list of the plan read, edited";
    EXPECT_EQ(tui::ListLength(p.lumpSums), 1);
    // After the read the page shows the lump sums' help, where the cursor is.
    const std::string page = lastScreenWith("F9-Retirement Report (Page 2)");
    EXPECT_NE(screenRow(page, 20).find("Input fixed cash amounts"), std::string::npos);
}

// After a save on page 2 the page is drawn again whole: nothing of the file box stays.
TEST_F(PlanFileKeys, Page2AfterASaveKeepsNothingOfTheFileBox) {
    mc.ext(F9).key('\r').key('\r').key('\r').key('\r');  // the options as they stand
    mc.ext(F8).text("plan1\r");
    mc.key(tui::KC_ESC).key(tui::KC_ESC);
    retire::runRetirementPlanner();
    EXPECT_EQ(mc.keysLeft(), 0u);
    const std::string page2 = lastScreenWith("F10 - Change Report Page options");
    EXPECT_EQ(screenRow(page2, 5).substr(1, 78), std::string(78, ' '));
}

TEST_F(PlanFileKeys, AnOptionsChosenPlanOpensPage2OnItsResults) {
    {
        RetirementPlan saved;
        fillPlan(saved);
        saved.method = retire::InflationFormula;
        saved.monthlyIncome() = 2000;
        saved.inflationRate() = 4;
        saved.retirementRate() = 8;
        saved.depositRate() = 8;
        testfiles::writeFile(programDir + "READY.RPF", text(retire::encodePlan(saved)));
        retire::releaseLists(saved);
    }
    mc.ext(F7).key('\r').ext(F9).key(tui::KC_ESC).key(tui::KC_ESC);
    retire::runRetirementPlanner();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_FALSE(shown.showed("[ Computation Method ]"));
    const std::string page2 = lastScreenWith("F10 - Change Report Page options");
    EXPECT_NE(screenRow(page2, 2).find("20 Years  "), std::string::npos);
}

TEST_F(PlanFileKeys, APlanRetiringBeforeTodayIsShownWhenRead) {
    {
        RetirementPlan saved;
        fillPlan(saved);
        saved.retirementDate = date(1990, 3, 1);
        saved.rememberedRetirementYear = 1990;
        testfiles::writeFile(programDir + "PAST.RPF", text(retire::encodePlan(saved)));
        retire::releaseLists(saved);
    }
    mc.ext(F7).key('\r').key(tui::KC_ESC);
    retire::runRetirementPlanner();
    const std::string page1 = shown.screens.back();
    EXPECT_NE(screenRow(page1, 2).find("Current Age: 40"), std::string::npos);
    EXPECT_NE(screenRow(page1, 6).find("IRA"), std::string::npos);
}

TEST_F(PlanFileKeys, TheOtherPlanFileKeyIsRefusedInsideAPicker) {
    mc.ext(F8).ext(F7).text("plan1\r").key(tui::KC_ESC);
    retire::runRetirementPlanner();
    EXPECT_EQ(mc.keysLeft(), 0u);
    EXPECT_EQ(mc.bells(), 1);
    EXPECT_FALSE(shown.showed("Select File Name to Read"));
    EXPECT_EQ(entries(programDir), std::vector<std::string>{"PLAN1.RPF"});
}

TEST_F(PlanFileKeys, ReadingWithNoFileSaysSoAndKeepsThePlan) {
    mc.text("40\r").ext(F7).key(' ').key(tui::KC_ESC);
    retire::runRetirementPlanner();
    EXPECT_TRUE(shown.showed(" No files found!  "));
    EXPECT_EQ(retire::retirementPlan().currentAge(), 40);
}

}  // namespace
