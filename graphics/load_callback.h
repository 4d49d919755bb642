// Progress and problems of a resource load, reported to whoever shows them.
#pragma once

#include "foundation/cstring.h"

class ILoadCallback {
public:
    virtual ~ILoadCallback() {}
    // percent 0..100 and a message.
    virtual void SetLoadProgress(int percent, const char* message) = 0;
    virtual void LoadError(const char* message) = 0;
    virtual void LoadWarning(const char* message) = 0;
};

// Keeps the messages: every one followed by "\n", in order, with counts.
class DefaultCallback : public ILoadCallback {
public:
    DefaultCallback() : errorCount(0), warningCount(0) {}

    void SetLoadProgress(int, const char*) override {}
    void LoadError(const char* message) override;
    void LoadWarning(const char* message) override;

    int GetErrorCount() const { return errorCount; }
    const CString<char>& GetErrorMsg() const { return errors; }
    int GetWarningCount() const { return warningCount; }
    const CString<char>& GetWarningMsg() const { return warnings; }

private:
    int errorCount;
    CString<char> errors;
    int warningCount;
    CString<char> warnings;
};
