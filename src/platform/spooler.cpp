#include "platform/spooler.h"

#include <signal.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/spooler_library.h"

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

// ---- Talking to the spooler --------------------------------------------------------------
//
// Every wait on the spooler follows the rule of a port that stalls (printer.h): the keys are
// read meanwhile, Esc gives the job up at once, Ctrl-C ends the program at once, and a call
// that gets no answer within the stall time-out gives up. A job counts as printed only when
// the spooler answered its end with success; otherwise it is withdrawn.

namespace {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

// How often a wait on the spooler reads the keys, as a waiting port write does.
constexpr int kKeyPollMs = 10;
// After a wait was given up (Esc, no answer) the job is still withdrawn, but the spooler
// then only gets this long to take the cancellation.
constexpr int kWithdrawAfterGivingUpMs = 1000;

// True while a call into the library runs. Ctrl-C read in one of its waits ends the program
// from inside it, and the end of the program must then leave the spooler alone.
bool g_inLibrary = false;

class LibraryCall {
  public:
    LibraryCall() { g_inLibrary = true; }
    ~LibraryCall() { g_inLibrary = false; }
    LibraryCall(const LibraryCall&) = delete;
    LibraryCall& operator=(const LibraryCall&) = delete;
};

// A connection attempt runs on a thread of its own, so that the keys are read while it
// waits (a name lookup, a host that does not answer). Given up, the thread still ends within
// the time it was given and closes what it got.
struct ConnectAttempt {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool abandoned = false;
    http_t* http = nullptr;
};

// Starts the attempt with every signal blocked on its thread: signals stay the main
// thread's business.
void startAttempt(const std::shared_ptr<ConnectAttempt>& attempt, const SpoolerLibrary& lib,
                  int budgetMs) {
    std::string host = lib.server();
    const int port = lib.port();
    const http_encryption_t encryption = lib.encryption();
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    std::thread([attempt, &lib, host = std::move(host), port, encryption, budgetMs] {
        http_t* http = lib.connect(host.c_str(), port, nullptr, AF_UNSPEC, encryption, 1,
                                   std::max(budgetMs, 1), nullptr);
        const std::lock_guard lock(attempt->mutex);
        if (attempt->abandoned) {
            if (http) lib.close(http);
            return;
        }
        attempt->http = http;
        attempt->finished = true;
        attempt->done.notify_one();
    }).detach();
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

// A connection of its own to the spooler, whose waits follow the rule above.
class Connection {
  public:
    explicit Connection(const SpoolerLibrary& lib) : lib_(lib) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        if (http_) lib_.close(http_);
    }

    // Connects within budgetMs; false when the spooler cannot be reached in that time.
    bool open(int budgetMs);
    // The connection for one call into the library, which may wait budgetMs for an answer.
    http_t* call(int budgetMs = reportStallTimeout()) {
        deadline_ = Clock::now() + Millis(budgetMs);
        return http_;
    }
    // Why a wait was given up: ECANCELED (Esc), ETIMEDOUT, or 0.
    int gaveUp() const { return gaveUp_; }
    const SpoolerLibrary& lib() const { return lib_; }

  private:
    static int keepWaiting(http_t*, void* data);

    const SpoolerLibrary& lib_;
    http_t* http_ = nullptr;
    Clock::time_point deadline_{};
    int gaveUp_ = 0;
};

bool Connection::open(int budgetMs) {
    auto attempt = std::make_shared<ConnectAttempt>();
    startAttempt(attempt, lib_, budgetMs);
    const Clock::time_point deadline = Clock::now() + Millis(budgetMs);
    std::unique_lock lock(attempt->mutex);
    while (!attempt->done.wait_for(lock, Millis(kKeyPollMs), [&] { return attempt->finished; })) {
        lock.unlock();
        const bool escaped = escapeTypedWhileWaiting();
        lock.lock();
        if (escaped || (!attempt->finished && Clock::now() >= deadline)) {
            gaveUp_ = escaped ? ECANCELED : ETIMEDOUT;
            attempt->abandoned = true;
            if (attempt->http) lib_.close(attempt->http);
            return false;
        }
    }
    http_ = attempt->http;
    if (!http_) return false;
    lib_.setTimeout(http_, kKeyPollMs / 1000.0, keepWaiting, this);
    return true;
}

// The library calls this each time a wait on the connection has seen nothing for a moment:
// 1 to wait on, 0 to give up.
int Connection::keepWaiting(http_t*, void* data) {
    auto& self = *static_cast<Connection*>(data);
    if (self.gaveUp_ == 0 && escapeTypedWhileWaiting()) self.gaveUp_ = ECANCELED;
    if (self.gaveUp_ == 0 && Clock::now() >= self.deadline_) self.gaveUp_ = ETIMEDOUT;
    return self.gaveUp_ == 0 ? 1 : 0;
}

// The destination's state, and its own name (the default destination resolved).
struct Answer {
    DestinationState state;
    std::string name;
};

constexpr const char* kAskedAttributes[] = {"printer-name", "printer-state",
                                            "printer-is-accepting-jobs", "printer-state-reasons"};

Answer readAnswer(const SpoolerLibrary& lib, ipp_t* response, const std::string& asked) {
    Answer answer{DestinationState{}, asked};
    answer.state.found = true;
    if (ipp_attribute_t* a = lib.findAttribute(response, "printer-name", IPP_TAG_NAME))
        answer.name = lib.string(a, 0, nullptr);
    if (ipp_attribute_t* a = lib.findAttribute(response, "printer-state", IPP_TAG_ENUM))
        answer.state.printerState = lib.integer(a, 0);
    if (ipp_attribute_t* a =
            lib.findAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        answer.state.accepting = lib.boolean(a, 0) != 0;
    if (ipp_attribute_t* a = lib.findAttribute(response, "printer-state-reasons", IPP_TAG_ZERO)) {
        for (int i = 0; i < lib.count(a); ++i) {
            if (const char* reason = lib.string(a, i, nullptr)) {
                if (i) answer.state.reasons += ',';
                answer.state.reasons += reason;
            }
        }
    }
    return answer;
}

// Asks the spooler about the destination (its default one for an empty name).
Answer ask(Connection& c, const SpoolerDestination& destination) {
    const SpoolerLibrary& lib = c.lib();
    std::string name = destination.name;
    if (name.empty()) {
        const char* chosen = lib.getDefault(c.call());
        if (!chosen) return {};
        name = chosen;
    }
    char uri[1024];
    if (lib.assembleUri(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                        ("/printers/" + name).c_str()) < HTTP_URI_STATUS_OK)
        return {};
    ipp_t* request = lib.newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    lib.addString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    lib.addStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                   static_cast<int>(std::size(kAskedAttributes)), nullptr, kAskedAttributes);
    ipp_t* response = lib.doRequest(c.call(), request, "/");
    Answer answer;
    if (response && lib.statusCode(response) <= IPP_STATUS_OK_CONFLICTING)
        answer = readAnswer(lib, response, name);
    if (response) lib.deleteMessage(response);
    return answer;
}

Answer lookUp(const SpoolerDestination& destination) {
    if (!destination.usable || g_inLibrary) return {};
    const SpoolerLibrary* lib = spoolerLibrary();
    if (!lib) return {};
    const LibraryCall call;
    Connection c(*lib);
    if (!c.open(reportStallTimeout())) return {};
    return ask(c, destination);
}

}  // namespace

struct SpoolerJob {
    const SpoolerLibrary& lib;
    SpoolerDestination destination;
    std::string name;  // the destination's own name (the default destination resolved)
    std::unique_ptr<Connection> connection;  // the connection that carries the open job
    int jobId = 0;                           // the job being written, 0 when none is open

    explicit SpoolerJob(const SpoolerLibrary& library) : lib(library) {}
    SpoolerJob(const SpoolerJob&) = delete;
    SpoolerJob& operator=(const SpoolerJob&) = delete;
    ~SpoolerJob() { spoolerCancelJob(*this); }
};

namespace {

// Dropping the job's connection ends its document unfinished; the job, where the spooler
// still has it, is then cancelled on a connection of its own so that nothing of it prints.
void withdraw(SpoolerJob& job) {
    const int stall = reportStallTimeout();
    const int budget = job.connection && job.connection->gaveUp()
                           ? std::min(stall, kWithdrawAfterGivingUpMs)
                           : stall;
    job.connection.reset();
    if (job.jobId != 0) {
        Connection c(job.lib);
        if (c.open(budget)) job.lib.cancelJob(c.call(budget), job.name.c_str(), job.jobId, 0);
    }
    job.jobId = 0;
}

// Withdraws the job after a failed call: the error is why the call's wait gave up, else EIO.
int failJob(SpoolerJob& job) {
    const int error = job.connection && job.connection->gaveUp() ? job.connection->gaveUp() : EIO;
    withdraw(job);
    return error;
}

// Creates a job on the destination and opens its one document: plain text, which a raw
// queue passes on unchanged and a rendering queue prints with its pages at the form feeds.
int startJob(SpoolerJob& job) {
    auto c = std::make_unique<Connection>(job.lib);
    if (!c->open(reportStallTimeout())) return c->gaveUp() ? c->gaveUp() : EIO;
    job.jobId = job.lib.createJob(c->call(), job.name.c_str(), kJobTitle, 0, nullptr);
    job.connection = std::move(c);
    if (job.jobId != 0 &&
        job.lib.startDocument(job.connection->call(), job.name.c_str(), job.jobId, kJobTitle,
                              CUPS_FORMAT_TEXT, 1) == HTTP_STATUS_CONTINUE)
        return 0;
    return failJob(job);
}

}  // namespace

DestinationState queryDestination(const SpoolerDestination& destination) {
    return lookUp(destination).state;
}

std::shared_ptr<SpoolerJob> openSpooler(const SpoolerDestination& destination) {
    const Answer answer = lookUp(destination);
    const SpoolerLibrary* lib = spoolerLibrary();
    if (!lib || !destinationTakesJobs(answer.state)) return nullptr;
    auto job = std::make_shared<SpoolerJob>(*lib);
    job->destination = destination;
    job->name = answer.name;
    return job;
}

bool spoolerTakesJobs(SpoolerJob& job) {
    return destinationTakesJobs(queryDestination(job.destination));
}

int spoolerWrite(SpoolerJob& job, const unsigned char* bytes, size_t n) {
    if (g_inLibrary) return EIO;
    const LibraryCall call;
    if (job.jobId == 0) {
        const int error = startJob(job);
        if (error != 0) return error;
    }
    // The document's bytes go out without blocking, so that a spooler that stops reading
    // them is waited for by the rule above; requests and answers wait blocking, as the
    // library expects.
    const auto* data = reinterpret_cast<const char*>(bytes);
    http_t* http = job.connection->call();
    job.lib.blocking(http, 0);
    const bool written = job.lib.writeRequestData(http, data, n) == HTTP_STATUS_CONTINUE;
    job.lib.blocking(http, 1);
    return written ? 0 : failJob(job);
}

// The job counts as printed only when the spooler's answer to its end says success: no
// answer, a connection that dropped or any other status withdraws it.
int spoolerFinishJob(SpoolerJob& job) {
    if (job.jobId == 0) return 0;
    if (g_inLibrary) return EIO;
    const LibraryCall call;
    const std::string resource = "/printers/" + job.name;
    ipp_t* response = job.lib.getResponse(job.connection->call(), resource.c_str());
    const bool printed = response && job.lib.statusCode(response) == IPP_STATUS_OK;
    if (response) job.lib.deleteMessage(response);
    if (!printed) return failJob(job);
    job.jobId = 0;
    job.connection.reset();
    return 0;
}

void spoolerCancelJob(SpoolerJob& job) {
    if (g_inLibrary) return;
    const LibraryCall call;
    withdraw(job);
}

}  // namespace platform
