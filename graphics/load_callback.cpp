/*
 * Appends each error or warning, newline-terminated, to its own text and counts it.
 */
#include "graphics/load_callback.h"

void DefaultCallback::LoadError(const char* message) {
    errors += message;
    errors += '\n';
    ++errorCount;
}

void DefaultCallback::LoadWarning(const char* message) {
    warnings += message;
    warnings += '\n';
    ++warningCount;
}
