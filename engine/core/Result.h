// Result<T>: the return of every parser and loader; holds a value or an Error that says what and where.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace zen {

struct Error {
    std::string what;  // what was wrong, and what was expected
    std::string where; // file:line, a key, a flag; empty when there is no place to name

    [[nodiscard]] std::string text() const { return where.empty() ? what : where + ": " + what; }
};

template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : v_(std::move(value)) {}
    Result(Error error) : v_(std::move(error)) {}

    [[nodiscard]] bool ok() const { return v_.index() == 0; }
    explicit operator bool() const { return ok(); }
    [[nodiscard]] T& value() { return std::get<0>(v_); }
    [[nodiscard]] const T& value() const { return std::get<0>(v_); }
    [[nodiscard]] const Error& error() const { return std::get<1>(v_); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }

private:
    std::variant<T, Error> v_;
};

// For operations that produce no value.
struct Ok {};
using Status = Result<Ok>;
inline Status okStatus() {
    return Ok{};
}

} // namespace zen
