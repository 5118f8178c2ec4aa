// How a file write went, for the messages that report it.
#pragma once

#include <string>

// Error says why the write failed (the system's reason included) and is empty when the file
// was written; Warning, after a write, says what could not be made sure of.
struct FileWriteResult {
    std::string Error;
    std::string Warning;
    bool Written() const { return Error.empty(); }
    explicit operator bool() const { return Written(); }
};
