#include "shell/record_key.h"

namespace {

// A byte table rather than a text: no terminator, nothing for a format to print.
const unsigned char kRecordKey[NOX_RECORD_KEY_LENGTH] = {
#include "record_key.inc"
};

}  // namespace

int GetRecordKeyLength() { return NOX_RECORD_KEY_LENGTH; }
const unsigned char* GetRecordKey() { return kRecordKey; }
bool RecordKeyIsDefault() { return NOX_RECORD_KEY_IS_DEFAULT != 0; }
