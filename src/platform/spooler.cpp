#include "platform/spooler.h"

#include <cups/cups.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

constexpr int kStateProcessing = 4;  // printer-state values
constexpr int kStateStopped = 5;
constexpr size_t kMaxNameLength = 127;
constexpr const char* kJobTitle = "VALMOR";

std::string_view trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// "LPT1".."LPT3" in any letter case: 0..2; else -1.
int portOf(std::string_view key) {
    if (key.size() != 4) return -1;
    for (size_t i = 0; i < 3; ++i)
        if ((key[i] | 0x20) != "lpt"[i]) return -1;
    const int port = key[3] - '1';
    return port >= 0 && port < kPrinterPorts ? port : -1;
}

// A spooler destination name: printable, no blank, none of / \ ? ' " #.
bool destinationName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (const char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= ' ' || c == 127 || std::strchr("/\\?'\"#", c) != nullptr) return false;
    }
    return true;
}

// True when the comma-separated reasons hold the keyword, with or without its severity.
bool hasReason(std::string_view reasons, std::string_view keyword) {
    while (!reasons.empty()) {
        const size_t comma = reasons.find(',');
        std::string_view reason = trimmed(reasons.substr(0, comma));
        for (std::string_view suffix : {"-error", "-warning", "-report"}) {
            if (reason.ends_with(suffix)) reason.remove_suffix(suffix.size());
        }
        if (reason == keyword) return true;
        if (comma == std::string_view::npos) break;
        reasons.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

PrinterMap parsePrinterMap(std::string_view text) {
    PrinterMap map;
    while (!text.empty()) {
        const size_t end = text.find(';');
        const std::string_view entry = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const size_t equals = entry.find('=');
        if (equals == std::string_view::npos) continue;
        const int port = portOf(trimmed(entry.substr(0, equals)));
        if (port < 0) continue;
        const std::string_view name = trimmed(entry.substr(equals + 1));
        map[static_cast<size_t>(port)] =
            SpoolerDestination{std::string(name), destinationName(name)};
    }
    return map;
}

std::optional<SpoolerDestination> portDestination(const PrinterMap& map, int port) {
    if (port < 0 || port >= kPrinterPorts) return std::nullopt;
    if (map[static_cast<size_t>(port)]) return map[static_cast<size_t>(port)];
    if (port == 0) return SpoolerDestination{};
    return std::nullopt;
}

int destinationStatus(const DestinationState& state) {
    if (!state.found || state.printerState == kStateStopped) return PRN_TIMEOUT;
    if (!state.accepting) return PRN_SELECTED | PRN_IO_ERROR;
    int status = PRN_SELECTED;
    if (state.printerState != kStateProcessing) status |= PRN_NOT_BUSY;
    if (hasReason(state.reasons, "media-empty") || hasReason(state.reasons, "media-needed"))
        status |= PRN_OUT_OF_PAPER;
    return status;
}

bool destinationTakesJobs(const DestinationState& state) {
    return (destinationStatus(state) & (PRN_TIMEOUT | PRN_IO_ERROR)) == 0;
}

// ---- The spooler's library ---------------------------------------------------------------

struct SpoolerJob {
    SpoolerDestination destination;
    std::string name;        // the destination's own name (the default destination resolved)
    http_t* http = nullptr;  // the connection that carries the open job, if any
    int jobId = 0;           // the job being written, 0 when none is open

    SpoolerJob() = default;
    SpoolerJob(const SpoolerJob&) = delete;
    SpoolerJob& operator=(const SpoolerJob&) = delete;
    ~SpoolerJob() { spoolerCancelJob(*this); }
};

namespace {

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using DestPointer = std::unique_ptr<cups_dest_t, DestDeleter>;

DestPointer lookUp(const SpoolerDestination& destination) {
    if (!destination.usable) return nullptr;
    const char* name = destination.name.empty() ? nullptr : destination.name.c_str();
    return DestPointer(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name, nullptr));
}

DestinationState stateOf(const cups_dest_t* dest) {
    DestinationState state;
    if (!dest) return state;
    state.found = true;
    const char* value = cupsGetOption("printer-state", dest->num_options, dest->options);
    if (value) state.printerState = std::atoi(value);
    value = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    state.accepting = !value || std::strcmp(value, "false") != 0;
    value = cupsGetOption("printer-state-reasons", dest->num_options, dest->options);
    if (value) state.reasons = value;
    return state;
}

// A connection of the job's own, so that a job given up half-way can be dropped with it
// while the spooler is still asked for other things.
http_t* connectToSpooler() {
    return httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000,
                        nullptr);
}

// Creates a job on the destination and opens its one document: plain text, which a raw
// queue passes on unchanged and a rendering queue prints with its pages at the form feeds.
int startJob(SpoolerJob& job) {
    job.http = connectToSpooler();
    if (!job.http) return EIO;
    job.jobId = cupsCreateJob(job.http, job.name.c_str(), kJobTitle, 0, nullptr);
    if (job.jobId != 0 && cupsStartDocument(job.http, job.name.c_str(), job.jobId, kJobTitle,
                                            CUPS_FORMAT_TEXT, 1) == HTTP_STATUS_CONTINUE)
        return 0;
    spoolerCancelJob(job);
    return EIO;
}

void disconnect(SpoolerJob& job) {
    if (job.http) httpClose(job.http);
    job.http = nullptr;
}

}  // namespace

DestinationState queryDestination(const SpoolerDestination& destination) {
    return stateOf(lookUp(destination).get());
}

std::shared_ptr<SpoolerJob> openSpooler(const SpoolerDestination& destination) {
    const DestPointer dest = lookUp(destination);
    if (!destinationTakesJobs(stateOf(dest.get()))) return nullptr;
    auto job = std::make_shared<SpoolerJob>();
    job->destination = destination;
    job->name = dest->name;
    return job;
}

bool spoolerTakesJobs(SpoolerJob& job) {
    return destinationTakesJobs(queryDestination(job.destination));
}

int spoolerWrite(SpoolerJob& job, const unsigned char* bytes, size_t n) {
    if (job.jobId == 0) {
        const int error = startJob(job);
        if (error != 0) return error;
    }
    const auto* data = reinterpret_cast<const char*>(bytes);
    if (cupsWriteRequestData(job.http, data, n) == HTTP_STATUS_CONTINUE) return 0;
    spoolerCancelJob(job);
    return EIO;
}

int spoolerFinishJob(SpoolerJob& job) {
    if (job.jobId == 0) return 0;
    const ipp_status_t status = cupsFinishDocument(job.http, job.name.c_str());
    job.jobId = 0;
    disconnect(job);
    return status <= IPP_STATUS_OK_EVENTS_COMPLETE ? 0 : EIO;
}

// Dropping the job's connection ends its document unfinished; the job itself is then
// cancelled so that nothing of it prints.
void spoolerCancelJob(SpoolerJob& job) {
    disconnect(job);
    if (job.jobId != 0) cupsCancelJob2(CUPS_HTTP_DEFAULT, job.name.c_str(), job.jobId, 0);
    job.jobId = 0;
}

}  // namespace platform
