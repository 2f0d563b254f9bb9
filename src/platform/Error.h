#pragma once

#include <stdexcept>
#include <string>

namespace zelpa {

// Every error the program reports to the user carries its message as code page 932
// text, the way the program shows it. what() gives the same text as UTF-8 for logs and
// test output.
class Error : public std::runtime_error {
public:
    explicit Error(std::string messageCp932);
    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

// A text that is not a number where a number is expected.
class ConversionError : public Error {
    using Error::Error;
};

// A number outside the range of the field it is read into.
class RangeError : public Error {
    using Error::Error;
};

// A file that cannot be opened, read, written, renamed or deleted.
class InOutError : public Error {
public:
    InOutError(std::string messageCp932, int errorNumber)
        : Error(std::move(messageCp932)), errorNumber_(errorNumber) {}
    int errorNumber() const noexcept { return errorNumber_; }

private:
    int errorNumber_;
};

// Bytes that are not code page 932 text, or text code page 932 cannot hold.
class EncodingError : public Error {
    using Error::Error;
};

}  // namespace zelpa
