/*
 * Carries one answer about the advertising identifier as three values behind a read-only
 * interface. Receivers hold it as a shared const object, while the code that builds it may use the
 * constructor or the setters.
 */
#pragma once

#include <string>

namespace Halvoran::Advertisements {

// What the advertisements plug-in reported about the advertising identifier.
class IAdvertisingIdentifierStatus {
public:
    virtual ~IAdvertisingIdentifierStatus() = default;
    virtual bool IsSupported() const = 0;
    // Returned by value, so the text stays valid after the status itself is gone.
    virtual std::string AdvertisingIdentifier() const = 0;
    virtual std::string ErrorMessage() const = 0;
};

// The three values are not checked against each other: an identifier and an error message can both
// be set, whatever the support flag says.
class AdvertisingIdentifierStatus : public IAdvertisingIdentifierStatus {
public:
    AdvertisingIdentifierStatus() = default;
    AdvertisingIdentifierStatus(std::string advertisingIdentifier, std::string errorMessage, bool isSupported)
        : advertisingIdentifier_(std::move(advertisingIdentifier)),
          errorMessage_(std::move(errorMessage)),
          isSupported_(isSupported) {}

    bool IsSupported() const override { return isSupported_; }
    void SetIsSupported(bool value) { isSupported_ = value; }
    std::string AdvertisingIdentifier() const override { return advertisingIdentifier_; }
    void SetAdvertisingIdentifier(std::string value) { advertisingIdentifier_ = std::move(value); }
    std::string ErrorMessage() const override { return errorMessage_; }
    void SetErrorMessage(std::string value) { errorMessage_ = std::move(value); }

private:
    std::string advertisingIdentifier_;
    std::string errorMessage_;
    // Needs its initializer: without it a default-constructed status would hold an indeterminate
    // flag, whereas the strings start empty by themselves.
    bool isSupported_ = false;
};

}  // namespace Halvoran::Advertisements
