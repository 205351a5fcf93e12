/*
 * Loads the spooler's client library the first time spoolerLibrary() is called and looks up every
 * function it needs into one record. The name comes from the seam, else the environment variable,
 * else the default name. One process-wide state keeps the outcome, so a failed load is not tried
 * again until setSpoolerLibraryName resets it. A library that lacks any function is closed and
 * treated as absent.
 */
#include "platform/spooler_library.h"

#include <dlfcn.h>

#include <cstdlib>
#include <type_traits>

namespace platform {

namespace {

// tried is set before the attempt, so a failing load is not repeated; library is read only while
// usable is true.
struct LoaderState {
    bool tried = false;
    std::string name;  // the seam's choice; "" for the usual one
    SpoolerLibrary library{};
    bool usable = false;
};
LoaderState g_loader;

std::string libraryName() {
    if (!g_loader.name.empty()) return g_loader.name;
    // secure_getenv gives null in a secure-execution process, so the variable is ignored there and
    // the default name is used.
    const char* chosen = secure_getenv(kSpoolerLibraryVariable);
    return chosen && *chosen ? chosen : kSpoolerLibraryName;
}

// Looks every function up; false when one is missing.
bool lookUpAll(void* handle, SpoolerLibrary& lib) {
    bool all = true;
    // Each lookup runs even after an earlier one fails; all stays false once any symbol is
    // missing.
    const auto find = [&](auto& function, const char* symbol) {
        function =
            reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, symbol));
        all = all && function != nullptr;
    };
    find(lib.server, "cupsServer");
    find(lib.setServer, "cupsSetServer");
    find(lib.port, "ippPort");
    find(lib.encryption, "cupsEncryption");
    find(lib.connect, "httpConnect2");
    find(lib.setTimeout, "httpSetTimeout");
    find(lib.blocking, "httpBlocking");
    find(lib.close, "httpClose");
    find(lib.assembleUri, "httpAssembleURI");
    find(lib.getDefault, "cupsGetDefault2");
    find(lib.newRequest, "ippNewRequest");
    find(lib.addString, "ippAddString");
    find(lib.addStrings, "ippAddStrings");
    find(lib.doRequest, "cupsDoRequest");
    find(lib.findAttribute, "ippFindAttribute");
    find(lib.count, "ippGetCount");
    find(lib.integer, "ippGetInteger");
    find(lib.boolean, "ippGetBoolean");
    find(lib.string, "ippGetString");
    find(lib.statusCode, "ippGetStatusCode");
    find(lib.deleteMessage, "ippDelete");
    find(lib.createJob, "cupsCreateJob");
    find(lib.startDocument, "cupsStartDocument");
    find(lib.writeRequestData, "cupsWriteRequestData");
    find(lib.getResponse, "cupsGetResponse");
    find(lib.cancelJob, "cupsCancelJob2");
    return all;
}

}  // namespace

const SpoolerLibrary* spoolerLibrary() {
    if (!g_loader.tried) {
        g_loader.tried = true;
        void* handle = dlopen(libraryName().c_str(), RTLD_NOW | RTLD_LOCAL);
        SpoolerLibrary found{};
        // found is filled locally and copied only when every lookup succeeded, so the shared
        // record never holds a partial set.
        g_loader.usable = handle && lookUpAll(handle, found);
        if (g_loader.usable) g_loader.library = found;
        // Only an incomplete library is closed; a usable handle stays open for the process.
        if (handle && !g_loader.usable) dlclose(handle);
    }
    return g_loader.usable ? &g_loader.library : nullptr;
}

void forgetSpoolerServer() {
    if (g_loader.usable) g_loader.library.setServer(nullptr);
}

void setSpoolerLibraryName(const std::string& name) {
    // The next call loads again; any earlier handle stays open.
    g_loader.tried = false;
    g_loader.usable = false;
    g_loader.name = name;
}

}  // namespace platform
