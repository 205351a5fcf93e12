#include "retire/plan_codec.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace retire {

namespace {

constexpr size_t kSourceField = 13;  // up to 12 characters and a NUL
constexpr int kFrequencyCount = 4;   // Annual, Semi-Annual, Quarterly, Monthly
constexpr int kMethodCount = 3;

// ---- Writing ------------------------------------------------------------------------------

struct Writer {
    std::vector<uint8_t>& out;

    void bytes(const void* data, size_t n) {
        if (n == 0) return;
        const size_t at = out.size();
        out.resize(at + n);
        std::memcpy(out.data() + at, data, n);
    }
    void u16(uint16_t v) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    void i16(int16_t v) { u16(static_cast<uint16_t>(v)); }
    void real(double x) {
        const auto bits = std::bit_cast<uint64_t>(x);
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    }
    // The text of a source and NULs after it: always 13 bytes, the last one a NUL.
    void source(const char* text) {
        uint8_t field[kSourceField] = {};
        std::memcpy(field, text, strnlen(text, kSourceField - 1));
        bytes(field, sizeof field);
    }
    void date(const finance::PlanDate& d) {
        i16(d.day);
        i16(d.month);
        i16(d.year);
        i16(d.dayOfYear);
        bytes(d.monthAbbrev, sizeof d.monthAbbrev);
    }
    void funds(const FundEntry* e) {
        for (; e && e->amount != 0.0; e = nextEntry(e)) {
            real(e->rate);
            real(e->amount);
            i16(e->frequency);
            source(e->source);
        }
        real(kEndMark);
    }
    void lumpSums(const LumpSumEntry* e) {
        for (; e && e->amount != 0.0; e = nextEntry(e)) {
            real(e->amount);
            source(e->source);
        }
        real(kEndMark);
    }
};

// ---- Reading ------------------------------------------------------------------------------

// Takes fields from the image in order; every take fails once the image is used up.
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;

    bool has(size_t n) const { return size - pos >= n; }
    bool u16(uint16_t& v) {
        if (!has(2)) return false;
        v = static_cast<uint16_t>(data[pos] | (data[pos + 1] << 8));
        pos += 2;
        return true;
    }
    bool i16(int16_t& v) {
        uint16_t u = 0;
        if (!u16(u)) return false;
        v = static_cast<int16_t>(u);
        return true;
    }
    bool real(double& x) {
        if (!has(8)) return false;
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= uint64_t{data[pos + static_cast<size_t>(i)]} << (8 * i);
        pos += 8;
        x = std::bit_cast<double>(bits);
        return true;
    }
    bool finiteReal(double& x) { return real(x) && std::isfinite(x); }
    // A NUL-terminated text in a field of n bytes, into a buffer of at least n bytes.
    bool text(char* buffer, size_t n) {
        if (!has(n) || !std::memchr(data + pos, 0, n)) return false;
        std::memset(buffer, 0, n);
        std::memcpy(buffer, data + pos, strnlen(reinterpret_cast<const char*>(data + pos), n));
        pos += n;
        return true;
    }
    bool inRange(int16_t& v, int low, int high) { return i16(v) && v >= low && v <= high; }
    bool date(finance::PlanDate& d) {
        // A day past its month's end stands (date stepping keeps one); a month or a day of
        // the year outside its range could not have come from a date.
        return inRange(d.day, 1, 31) && inRange(d.month, 1, 12) && inRange(d.year, 0, 9999) &&
               inRange(d.dayOfYear, 1, 366) && text(d.monthAbbrev, sizeof d.monthAbbrev);
    }
};

// Builds a list from its records up to its end mark, keeping the last entry at hand so
// that each append is immediate.
template <typename Entry, typename ReadRest>
PlanDecodeResult readList(Reader& in, tui::ListLink*& first, ReadRest readRest) {
    tui::ListLink* last = nullptr;
    for (;;) {
        double lead = 0.0;
        if (!in.real(lead)) return PLAN_INVALID;
        if (lead == kEndMark) return PLAN_OK;
        if (!std::isfinite(lead)) return PLAN_INVALID;
        tui::ListLink* link = tui::NewListEntry(sizeof(Entry));
        if (!link) return PLAN_NO_MEMORY;
        if (last) {
            last->next = link;
            link->prev = last;
        } else {
            first = link;
        }
        last = link;
        if (!readRest(lead, *reinterpret_cast<Entry*>(link))) return PLAN_INVALID;
    }
}

PlanDecodeResult decodeInto(Reader& in, RetirementPlan& plan) {
    char id[kPlanIdLength + 1];
    char version[sizeof kPlanFileVersion];
    if (!in.has(sizeof id + sizeof version)) return PLAN_INVALID;
    std::memcpy(id, in.data, sizeof id);
    std::memcpy(version, in.data + sizeof id, sizeof version);
    if (std::memcmp(id, kPlanFileId, kPlanIdLength) != 0 ||
        std::memcmp(version, kPlanFileVersion, sizeof kPlanFileVersion - 1) != 0)
        return PLAN_INVALID;
    in.pos = sizeof id + sizeof version;

    for (double& x : plan.reals)
        if (!in.finiteReal(x)) return PLAN_INVALID;
    // The ages are counted in whole years on 16 bits (their remembered copies, the years to
    // retirement).
    for (double age : {plan.currentAge(), plan.retirementAge()})
        if (!(age > -32768.0 && age < 32768.0)) return PLAN_INVALID;
    int16_t method = 0;
    if (!in.inRange(method, 0, kMethodCount - 1)) return PLAN_INVALID;
    plan.method = static_cast<RetirementMethod>(method);
    if (!in.inRange(plan.duration, 0, kDurationCount - 1) || !in.i16(plan.rememberedTodayYear) ||
        !in.i16(plan.rememberedRetirementYear) || !in.i16(plan.rememberedCurrentAge) ||
        !in.i16(plan.rememberedRetirementAge) || !in.inRange(plan.optionsChosen, 0, 1) ||
        !in.date(plan.today) || !in.date(plan.retirementDate))
        return PLAN_INVALID;

    auto fund = [&in](double rate, FundEntry& e) {
        e.rate = rate;
        return in.finiteReal(e.amount) && in.inRange(e.frequency, 0, kFrequencyCount - 1) &&
               in.text(e.source, kSourceField);
    };
    auto lumpSum = [&in](double amount, LumpSumEntry& e) {
        e.amount = amount;
        return in.text(e.source, kSourceField);
    };
    PlanDecodeResult r = readList<FundEntry>(in, plan.regularDeposits, fund);
    if (r == PLAN_OK) r = readList<FundEntry>(in, plan.currentFunds, fund);
    if (r == PLAN_OK) r = readList<LumpSumEntry>(in, plan.lumpSums, lumpSum);
    // The third end mark ends the file.
    if (r == PLAN_OK && in.pos != in.size) r = PLAN_INVALID;
    return r;
}

}  // namespace

std::vector<uint8_t> encodePlan(const RetirementPlan& plan) {
    std::vector<uint8_t> out;
    Writer w{out};
    w.bytes(kPlanFileId, sizeof kPlanFileId);
    w.bytes(kPlanFileVersion, sizeof kPlanFileVersion);
    for (double x : plan.reals) w.real(x);
    w.i16(plan.method);
    w.i16(plan.duration);
    w.i16(plan.rememberedTodayYear);
    w.i16(plan.rememberedRetirementYear);
    w.i16(plan.rememberedCurrentAge);
    w.i16(plan.rememberedRetirementAge);
    w.i16(plan.optionsChosen);
    w.date(plan.today);
    w.date(plan.retirementDate);
    w.funds(plan.firstDeposit());
    w.funds(plan.firstFund());
    w.lumpSums(plan.firstLumpSum());
    return out;
}

PlanDecodeResult decodePlan(const uint8_t* data, size_t size, RetirementPlan& plan) {
    Reader in{data, data ? size : 0};
    const PlanDecodeResult r = decodeInto(in, plan);
    if (r != PLAN_OK) releaseLists(plan);
    return r;
}

}  // namespace retire
