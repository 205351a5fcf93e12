// The print spooler's client library, opened at run time the first time the program talks
// to the spooler, so that a start that never prints never loads it (nor the many libraries
// it brings along). Only the spooler code includes this header; the functions it uses are
// looked up once into one record.
#pragma once

#include <cups/cups.h>

#include <string>

namespace platform {

// The library's name as the dynamic loader knows it (its major version).
inline constexpr const char* kSpoolerLibraryName = "libcups.so.2";
// Test seam: an environment variable that names another library to load instead (a name
// that cannot be loaded makes every spooler port a printer error). Read by the loader only.
inline constexpr const char* kSpoolerLibraryVariable = "VALMOR_SPOOLER_LIBRARY";

struct SpoolerLibrary {
    decltype(&::cupsServer) server;
    decltype(&::cupsSetServer) setServer;
    decltype(&::ippPort) port;
    decltype(&::cupsEncryption) encryption;
    decltype(&::httpConnect2) connect;
    decltype(&::httpSetTimeout) setTimeout;
    decltype(&::httpBlocking) blocking;
    decltype(&::httpClose) close;
    decltype(&::httpAssembleURI) assembleUri;
    decltype(&::cupsGetDefault2) getDefault;
    decltype(&::ippNewRequest) newRequest;
    decltype(&::ippAddString) addString;
    decltype(&::ippAddStrings) addStrings;
    decltype(&::cupsDoRequest) doRequest;
    decltype(&::ippFindAttribute) findAttribute;
    decltype(&::ippGetCount) count;
    decltype(&::ippGetInteger) integer;
    decltype(&::ippGetBoolean) boolean;
    decltype(&::ippGetString) string;
    decltype(&::ippGetStatusCode) statusCode;
    decltype(&::ippDelete) deleteMessage;
    decltype(&::cupsCreateJob) createJob;
    decltype(&::cupsStartDocument) startDocument;
    decltype(&::cupsWriteRequestData) writeRequestData;
    decltype(&::cupsGetResponse) getResponse;
    decltype(&::cupsCancelJob2) cancelJob;
};

// The library, loaded and its functions looked up at the first call. Null when it cannot be
// loaded or lacks one of the functions; the load is not tried again (until the seam below).
const SpoolerLibrary* spoolerLibrary();

// Test seam: the next call of spoolerLibrary() loads this name ("" for the usual choice:
// the environment variable above, else kSpoolerLibraryName). A library loaded before stays
// in memory.
void setSpoolerLibraryName(const std::string& name);

}  // namespace platform
