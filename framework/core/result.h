#pragma once
// The framework's success and failure records: Result<> carries data, Result<T> only tells
// whether an operation that produces a T was executed.

#include <memory>
#include <optional>
#include <string>

#include "engine/value.h"

namespace Vorn {

template <class T = void>
class Result {
public:
    std::string Error;
    std::optional<bool> Executed;
    bool IsSuccess() const { return Executed.value_or(false); }
};

template <>
class Result<void> {
public:
    static constexpr const char* RAW_ERROR_KEY = "raw_error";

    bool IsSuccess = false;
    std::shared_ptr<Engine::ValueMap> Data;
    std::string Error;

    static Result Success(std::shared_ptr<Engine::ValueMap> data = nullptr) { return Result().SetSuccess(std::move(data)); }
    // Data is never left null: a missing map becomes an empty one.
    Result& SetSuccess(std::shared_ptr<Engine::ValueMap> data = nullptr) {
        Data = data ? std::move(data) : std::make_shared<Engine::ValueMap>();
        IsSuccess = true;
        return *this;
    }

private:
    std::string _errorLocalized;
};

}  // namespace Vorn
