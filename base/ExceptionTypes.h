#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace Halvoran {

// Root of the framework's error hierarchy. Every error carries the type name that log texts
// quote, and can be rethrown as its own dynamic type (the error policy hands errors around by
// reference to the base).
class Exception : public std::exception {
public:
    Exception() : Exception(std::string{}) {}
    explicit Exception(std::string message, std::exception_ptr inner = nullptr)
        : message_(std::move(message)), inner_(std::move(inner)) {}

    virtual std::string_view TypeName() const { return "System.Exception"; }
    const std::string& Message() const { return message_; }
    std::exception_ptr InnerException() const { return inner_; }
    const char* what() const noexcept override { return message_.c_str(); }

    // "TypeName: message", the text the error shows in logs.
    std::string ToString() const {
        std::string text(TypeName());
        if (!message_.empty()) text += ": " + message_;
        return text;
    }

    [[noreturn]] virtual void Rethrow() const { throw *this; }

private:
    std::string message_;
    std::exception_ptr inner_;
};

#define HALVORAN_DECLARE_EXCEPTION(Name, Base, FullName)                          \
    class Name : public Base {                                                    \
    public:                                                                       \
        using Base::Base;                                                         \
        std::string_view TypeName() const override { return FullName; }          \
        [[noreturn]] void Rethrow() const override { throw *this; }              \
    };

HALVORAN_DECLARE_EXCEPTION(SystemException, Exception, "System.SystemException")
HALVORAN_DECLARE_EXCEPTION(InvalidOperationException, SystemException, "System.InvalidOperationException")
HALVORAN_DECLARE_EXCEPTION(NotSupportedException, SystemException, "System.NotSupportedException")
HALVORAN_DECLARE_EXCEPTION(NotImplementedException, SystemException, "System.NotImplementedException")
HALVORAN_DECLARE_EXCEPTION(InvalidCastException, SystemException, "System.InvalidCastException")
HALVORAN_DECLARE_EXCEPTION(NullReferenceException, SystemException, "System.NullReferenceException")
HALVORAN_DECLARE_EXCEPTION(FormatException, SystemException, "System.FormatException")
HALVORAN_DECLARE_EXCEPTION(OverflowException, SystemException, "System.OverflowException")
HALVORAN_DECLARE_EXCEPTION(KeyNotFoundException, SystemException, "System.Collections.Generic.KeyNotFoundException")
HALVORAN_DECLARE_EXCEPTION(OperationCanceledException, SystemException, "System.OperationCanceledException")

// I/O errors carry the platform's HResult (0x80070000 | the platform error code), which the
// file utilities' error rule inspects.
class IOException : public SystemException {
public:
    IOException() = default;
    explicit IOException(std::string message, int hResult = 0, std::exception_ptr inner = nullptr)
        : SystemException(std::move(message), std::move(inner)), hResult_(hResult) {}
    std::string_view TypeName() const override { return "System.IO.IOException"; }
    [[noreturn]] void Rethrow() const override { throw *this; }
    int HResult() const { return hResult_; }

private:
    int hResult_ = 0;
};

// Argument errors name the offending parameter.
class ArgumentException : public SystemException {
public:
    ArgumentException() = default;
    explicit ArgumentException(std::string message, std::string paramName = {}, std::exception_ptr inner = nullptr)
        : SystemException(WithParam(std::move(message), paramName), std::move(inner)), paramName_(std::move(paramName)) {}

    std::string_view TypeName() const override { return "System.ArgumentException"; }
    [[noreturn]] void Rethrow() const override { throw *this; }
    const std::string& ParamName() const { return paramName_; }

protected:
    static std::string WithParam(std::string message, const std::string& paramName) {
        if (!paramName.empty()) message += " (Parameter '" + paramName + "')";
        return message;
    }

private:
    std::string paramName_;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName, std::string message = "Value cannot be null.")
        : ArgumentException(std::move(message), std::move(paramName)) {}
    std::string_view TypeName() const override { return "System.ArgumentNullException"; }
    [[noreturn]] void Rethrow() const override { throw *this; }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    explicit ArgumentOutOfRangeException(std::string paramName,
                                         std::string message = "Specified argument was out of the range of valid values.")
        : ArgumentException(std::move(message), std::move(paramName)) {}
    std::string_view TypeName() const override { return "System.ArgumentOutOfRangeException"; }
    [[noreturn]] void Rethrow() const override { throw *this; }
};

HALVORAN_DECLARE_EXCEPTION(FileNotFoundException, IOException, "System.IO.FileNotFoundException")
HALVORAN_DECLARE_EXCEPTION(DirectoryNotFoundException, IOException, "System.IO.DirectoryNotFoundException")
HALVORAN_DECLARE_EXCEPTION(UnauthorizedAccessException, SystemException, "System.UnauthorizedAccessException")

}  // namespace Halvoran
