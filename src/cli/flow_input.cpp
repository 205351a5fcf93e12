/*
 * Reads the cash-flow inputs of a calculator before it is evaluated. Dated amounts come from a
 * file, or from the in stream when the path is "-". Amount lists are parsed from the option's own
 * text. Each input's flows are stored in storage at that input's index and then handed to its
 * value. The first input that fails stops the reading, and its message names the file and line, or
 * the option and the amount.
 */
#include "cli/flow_input.h"

#include <cerrno>
#include <cstring>

namespace cli {

namespace {

// All of a stream's bytes up to the limit; false when it could not be read or is longer.
bool readAll(std::FILE* f, std::string& bytes, std::string& why) {
    // Reads in 64 KiB pieces and checks the size after each append. A stream over the limit is
    // refused once it holds at most one piece more than the limit.
    char buffer[65536];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        bytes.append(buffer, got);
        if (bytes.size() > kMaxFlowFileBytes) {
            // kMaxFlowFileBytes shifted right by 20 gives the limit in MiB: 64 << 20 gives "longer
            // than 64 MiB".
            why = "longer than " + std::to_string(kMaxFlowFileBytes >> 20) + " MiB";
            return false;
        }
    }
    // fread returns 0 both at end of file and on an error; ferror tells the two apart.
    if (std::ferror(f)) {
        why = "could not be read";
        return false;
    }
    return true;
}

// The dated flows of the file (or of in for "-"), or the fault.
model::FlowsRead readFile(std::string_view path, std::FILE* in) {
    model::FlowsRead out;
    const std::string name(path);
    const std::string shown = path == "-" ? "standard input" : name;
    // For "-" the caller's stream is used, and only a stream opened here is closed.
    std::FILE* f = path == "-" ? in : std::fopen(name.c_str(), "rb");
    if (!f) {
        // errno is the one left by the failed fopen.
        out.error = shown + ": " + std::strerror(errno);
        return out;
    }
    std::string bytes, why;
    const bool read = readAll(f, bytes, why);
    if (f != in) std::fclose(f);
    if (!read) {
        out.error = shown + ": " + why;
        return out;
    }
    out = model::readDatedFlows(bytes);
    if (!out.ok())
        out.error =
            shown + (out.line > 0 ? " line " + std::to_string(out.line) : "") + ": " + out.error;
    return out;
}

}  // namespace

std::optional<std::string> readFlowInputs(const Calculator& def, std::vector<OptionValue>& values,
                                          std::vector<std::vector<model::CashFlow>>& storage,
                                          std::FILE* in) {
    // Sets storage to one empty list per input, so no flows from an earlier call stay behind.
    storage.assign(def.inputs.size(), {});
    // The loop is bounded by both sizes, so a values vector shorter than the inputs stops it
    // early.
    for (size_t i = 0; i < def.inputs.size() && i < values.size(); ++i) {
        const catalog::InputKind kind = def.inputs[i].kind;
        if (!values[i].given) continue;
        model::FlowsRead read;
        if (kind == catalog::IN_DATED_AMOUNTS) {
            read = readFile(values[i].text, in);
        } else if (kind == catalog::IN_AMOUNTS) {
            read = model::readAmountList(values[i].text);
            if (!read.ok())
                read.error = "--" + std::string(def.inputs[i].id) + " amount " +
                             std::to_string(read.item) + ": " + read.error;
        } else {
            continue;
        }
        if (!read.ok()) return read.error;
        storage[i] = std::move(read.flows);
        // Handed to the value only after storage[i] holds the flows.
        values[i].flows = storage[i];
    }
    return std::nullopt;
}

}  // namespace cli
