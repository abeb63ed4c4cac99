#pragma once
// The program's own error types. An error is named by the string-table id of its message. They are thrown
// by value and caught by const reference:
//     try { ... } catch (const TException& e) { ReportException(e); return FALSE; }
// Invalid bar-code data is a type of its own, so a handler for TException does not catch it.

#include <cstdint>

class TException {
public:
    TException(uint32_t code, bool fatal, bool shown) : code(code), fatal(fatal), shown(shown) {}
    virtual ~TException();

    uint32_t code; // string-table id of the message
    bool fatal;    // reporting ends the program after the message
    bool shown;    // the message was shown already: reporting shows nothing
};

// Raised for code 13 ("invalid bar code data"); carries nothing.
class TBarCodeDataException {
public:
    virtual ~TBarCodeDataException();
};
