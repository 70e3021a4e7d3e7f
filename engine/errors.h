#pragma once
// The failures that the framework raises to callers on misuse, by kind.
// Each carries the message the system composes; argument errors also name the parameter.

#include <stdexcept>
#include <string>

namespace Engine {

class ArgumentError : public std::invalid_argument {
public:
    explicit ArgumentError(const std::string& message, std::string param = "")
        : std::invalid_argument(message), paramName(std::move(param)) {}
    std::string paramName;
};

// A required argument was null.
class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string param) : ArgumentError("Value cannot be null: " + param, param) {}
};

// An argument outside its allowed range; `message` is the system's own text.
class ArgumentOutOfRangeError : public ArgumentError {
public:
    ArgumentOutOfRangeError(std::string param, const std::string& message) : ArgumentError(message, std::move(param)) {}
};

class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A string that doesn't read as the number, date or member it should be.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A number outside the range of the type it should become.
class OverflowError : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

// A division or remainder with a zero divisor.
class DivideByZeroError : public std::domain_error {
public:
    using std::domain_error::domain_error;
};

}  // namespace Engine
