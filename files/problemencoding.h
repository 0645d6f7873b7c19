// The encoding of a problem file. The program's text is CP932, but a file a
// user wrote on a Linux desktop is UTF-8; it is converted once, on loading.
#pragma once

#include <string>

enum class inputencoding { automatic, cp932, utf8 };

struct decodedproblem {
    std::string cp932;              // the file's bytes as CP932 text
    const char* error = nullptr;    // the message when the bytes cannot be taken
};

// Recognises and converts the bytes of a problem file. Automatic takes UTF-8
// when the file starts with its byte-order mark, or when every byte is
// well-formed UTF-8 with multi-byte characters that CP932 text would not
// give; everything else is CP932 and is kept byte for byte.
decodedproblem DecodeProblemBytes(const std::string& bytes, inputencoding encoding);
