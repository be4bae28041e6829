#include "data/containers/DataContainer.h"

#include <filesystem>
#include <system_error>
#include <typeinfo>

#include "base/time/DateTime.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "framework/reflection/ReflectionExceptions.h"
#include "framework/utility/ReflectionUtility.h"
#include "base/text/Format.h"
#include "framework/utility/Application.h"
#include "framework/logging/ExceptionText.h"
#include "framework/utility/FileUtility.h"
#include "data/providers/IUnreadableStorageProvider.h"

namespace Halvoran::Data {

using Utility::FileUtility;
using Utility::ReflectionUtility;
using Utility::TargetDirectory;

DataContainer::~DataContainer() = default;

void DataContainer::SetupProvider(const std::string& uniqueDataIdentifier, const std::string& profileIdentifier,
                                  const Configuration::DataContainerDefinition* dataContainerDefinition) {
    if (!dataContainerDefinition) {
        Exceptions::Throw(ArgumentNullException("dataContainerDefinition"));
        return;
    }
    const auto& providerTypeName = dataContainerDefinition->providerTypeName;
    // Only a registered provider class can be created from the name; anything else is refused.
    std::shared_ptr<IDataProvider> provider;
    try {
        if (ReflectionUtility::GetTypeIncludingFormerNames(providerTypeName)) {
            provider = ReflectionUtility::CreateInstance<IDataProvider>(providerTypeName);
        }
    } catch (const Exception&) {
        // Reported below, as the configuration error it is.
    }
    if (!provider) {
        Exceptions::Throw(TypeLoadException(Text::FormatWith(
            "Could not load provider type '{0}'. Check configuration of Data Containers in Data Config to fix the "
            "issue.",
            providerTypeName)));
        return;
    }
    provider->SetDataIdentifier(uniqueDataIdentifier);
    provider->SetProfileIdentifier(dataContainerDefinition->enableProfileSupport ? profileIdentifier : std::string());
    SetupProvider(provider, dataContainerDefinition->formatterTypeName, dataContainerDefinition->serializationFormat);
}

void DataContainer::SetupProvider(const std::shared_ptr<IDataProvider>& providerInstance,
                                  const std::string& formatterTypeName, SerializationFormat serializationFormat) {
    if (formatterTypeName.empty()) {
        Exceptions::Throw(ArgumentNullException("formatterTypeName"));
        return;
    }
    if (!providerInstance) {
        Exceptions::Throw(ArgumentNullException("providerInstance"));
        return;
    }
    providerConflict_.Reset();
    provider_ = providerInstance;
    provider_->SetSerializationFormat(serializationFormat);
    std::shared_ptr<IFormatter> formatter;
    try {
        if (ReflectionUtility::GetTypeIncludingFormerNames(formatterTypeName)) {
            formatter = ReflectionUtility::CreateInstance<IFormatter>(formatterTypeName);
        }
    } catch (const Exception&) {
        // The provider refuses the missing formatter, and the container its missing view.
    }
    provider_->SetFormatterObject(std::move(formatter));
    providerConflict_ = provider_->DataUpdateConflict().Subscribe(
        [this](const ConflictingDataProvidersMap& conflicts, const Action& useCurrent, const Action& useAlternative,
               const Action& failed) { OnProviderDataUpdateConflict(conflicts, useCurrent, useAlternative, failed); });
    OnFormatterCreated(formatterTypeName);
}

void DataContainer::Initialize(bool readOnly, Callback callback) {
    if (!CanServe("Initialize", false)) {
        if (callback) callback(false);
        return;
    }
    provider_->Initialize(readOnly, std::move(callback));
}

void DataContainer::Deinitialize() {
    if (provider_) provider_->Deinitialize();
}

void DataContainer::IsProfileEmpty(const std::string& profileIdentifier, ProfileEmptyCallback callback) {
    if (!CanServe("IsProfileEmpty", false)) {
        if (callback) callback(false, true);
        return;
    }
    provider_->IsProfileEmpty(profileIdentifier, std::move(callback));
}

void DataContainer::ClearProfileData(const std::string& profileIdentifier, Callback callback) {
    if (!CanServe("ClearProfileData", false)) {
        if (callback) callback(false);
        return;
    }
    provider_->DeleteProfileData(profileIdentifier, std::move(callback));
}

void DataContainer::CanSave(Callback callback) {
    if (!CanServe("CanSave", false)) {
        if (callback) callback(false);
        return;
    }
    provider_->CanSave(std::move(callback));
}

void DataContainer::DeleteAll(Callback callback) {
    if (!CanServe("DeleteAll", false)) {
        if (callback) callback(false);
        return;
    }
    provider_->DeleteAll([this, keepAlive = weak_from_this().lock(), callback](bool success) {
        if (success) ForgetDeletedEntries();
        if (callback) callback(success);
    });
}

void DataContainer::ForgetDeletedEntries() {
    // Storage is empty now; the entries the formatter still holds would be stored again by the
    // next save that writes them all. Nothing is left marked for removal either: a mark would
    // delete an entry of the same key written later.
    auto formatter = provider_ ? std::dynamic_pointer_cast<IDictionaryProviderFormatter>(provider_->FormatterObject())
                               : nullptr;
    if (!formatter) return;
    formatter->SetAllData({});
    formatter->ClearKeysToRemove();
}

bool DataContainer::CanServe(std::string_view operation, bool needsFormatter, std::string* error) const {
    const char* missing = !provider_ ? "provider" : (needsFormatter && !HasFormatterView() ? "formatter" : nullptr);
    if (!missing) return true;
    const std::string text = Text::FormatWith("{0} cannot {1}: the container has no {2}.", ClassName(), operation, missing);
    Log::Warning(text);
    if (error) *error = text;
    return false;
}

std::string DataContainer::ClassName() const {
    const auto* type = Reflection::TypeInfo::FromCppType(typeid(*this));
    std::string name = type && type->IsDeclared() ? type->FullName() : std::string(typeid(*this).name());
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

void DataContainer::ReportDeserializationError(const std::exception_ptr& error, const std::string& serializedData,
                                               const DeserializationExceptionHandler& handler) const {
    // The signal carries what it needs, so it may be called after this container is gone.
    const SerializationErrorSignal signal(ClassName(), error, serializedData);
    if (handler) {
        handler(error, signal);
    } else {
        signal(true);
    }
}

bool DataContainer::ReportUnreadableStorage(const DeserializationExceptionHandler& handler) const {
    const auto damaged = std::dynamic_pointer_cast<IUnreadableStorageProvider>(provider_);
    if (!damaged || !damaged->IsDataUnreadable()) return false;
    ReportDeserializationError(damaged->UnreadableDataError(), damaged->UnreadableStoredText(), handler);
    return true;
}

void DataContainer::SerializationErrorSignal::operator()(bool signal) const {
    if (signal && set_) SignalSerializationError(className_, error_, serializedData_);
}

std::string DataContainer::SerializationErrorSignal::Dump() const {
    return set_ ? DumpUnreadableText(className_, serializedData_) : std::string();
}

void DataContainer::SignalSerializationError(const std::string& className, const std::exception_ptr& error,
                                             const std::string& serializedData) {
    Log::Error(Utility::ExceptionText(error));
    const std::string path = DumpUnreadableText(className, serializedData);
    if (!path.empty()) Log::ErrorFormat("Saved invalid data dump at '{0}'", path);
}

std::string DataContainer::DumpUnreadableText(const std::string& className, const std::string& serializedData) {
    try {
        const std::string directory(DumpDirectory);
        const auto fullPath = [&directory](const std::string& fileName) {
            return Application::PersistentDataPath() + "/" + directory + fileName;
        };
        FileUtility::CreateDirectory(directory, TargetDirectory::PersistentDataPath);
        std::error_code error;
        const std::filesystem::path folder = FileUtility::GetGlobalPathToFile(directory, TargetDirectory::PersistentDataPath);
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string fileName = entry.path().filename().string();
            if (!fileName.starts_with(className + "_") || !entry.is_regular_file(error) ||
                entry.file_size(error) != serializedData.size())
                continue;
            if (FileUtility::ReadTextFile(directory + fileName, TargetDirectory::PersistentDataPath) == serializedData)
                return fullPath(fileName);
        }
        const std::string stamp = DateTime::UtcNow().ToLocalTime().ToString("s");
        // Two dumps within one second would share a name; the later one gets a number rather
        // than replacing the first.
        std::string fileName = className + "_" + stamp + ".txt";
        for (int attempt = 1; FileUtility::FileExists(directory + fileName, TargetDirectory::PersistentDataPath);
             ++attempt) {
            fileName = className + "_" + stamp + "_" + std::to_string(attempt) + ".txt";
        }
        if (!FileUtility::WriteTextFile(directory + fileName, serializedData, TargetDirectory::PersistentDataPath)) {
            throw IOException("Could not write '" + directory + fileName + "'.");
        }
        return fullPath(fileName);
    } catch (...) {
        Log::Error("Unable to save data dump. Exception:\n" + Utility::ExceptionText(std::current_exception()));
        return {};
    }
}

void DataContainer::WarnJsonOnThread() { Log::Warning("Serialization on thread is not supported by JSON serializer."); }

std::string DataContainer::ErrorText(const std::exception_ptr& error) { return Utility::ExceptionText(error); }

void DataContainer::OnProviderDataUpdateConflict(const ConflictingDataProvidersMap& conflicts,
                                                 const Action& useCurrentProvider, const Action& useAlternativeProvider,
                                                 const Action& conflictResolutionFailed) {
    if (!dataConflict_.HasHandlers()) return;
    ConflictingDataContainersMap containers;
    for (const auto& [profileIdentifier, pair] : conflicts) {
        ConflictingDataContainers entry;
        if (pair) {
            const auto current = pair->CurrentDataProvider();
            entry.CurrentDataContainer = current && current == provider_ ? weak_from_this().lock() : CreateContainerFor(current);
            entry.AlternativeDataContainer = CreateContainerFor(pair->AlternativeDataProvider());
        }
        containers.Set(profileIdentifier, entry);
    }
    dataConflict_.Invoke(containers, useCurrentProvider, useAlternativeProvider, conflictResolutionFailed);
}

std::shared_ptr<DataContainer> DataContainer::CreateContainerFor(const std::shared_ptr<IDataProvider>& provider) const {
    const auto* ownType = Reflection::TypeInfo::FromCppType(typeid(*this));
    std::shared_ptr<DataContainer> container;
    if (ownType && ownType->CanCreateInstance()) container = ReflectionUtility::CreateInstance<DataContainer>(ownType);
    if (!container) {
        Log::ErrorFormat("Unable to create instance of '{0}'.", ClassName());
        return nullptr;
    }
    if (!provider) return container;
    const auto formatter = provider_ ? provider_->FormatterObject() : nullptr;
    const Reflection::TypeInfo* formatterType = nullptr;
    if (formatter) {
        const IFormatter& formatterObject = *formatter;
        formatterType = Reflection::TypeInfo::FromCppType(typeid(formatterObject));
    }
    container->SetupProvider(provider, formatterType ? formatterType->FullName() : std::string(),
                             provider_ ? provider_->SerializationFormat() : SerializationFormat::Binary);
    return container;
}

}  // namespace Halvoran::Data
