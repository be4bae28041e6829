/*
 * Reads asset bundles from JSON files, tracks the loaded ones and writes such files. Loading
 * validates the whole document before the bundle is handed to the engine and listed, so a failed
 * load leaves nothing behind but an error line. The request classes defer the same synchronous
 * calls to a later frame and do their work when somebody queries them. Unloading takes a bundle
 * off the list before destroying it.
 */
#include "platform/engine/AssetBundle.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "base/codec/Base64.h"
#include "base/text/Utf8.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

namespace Engine {
namespace {

// The engine keeps the bundles themselves (Object::KeepAsset); this is the loaded list. A
// bundle destroyed without being unloaded leaves it too.
std::vector<Ref<AssetBundle>>& LoadedBundles() {
    static std::vector<Ref<AssetBundle>> bundles;
    // Pruning on every access means callers can dereference each handle they get from the list.
    std::erase_if(bundles, [](const Ref<AssetBundle>& bundle) { return !bundle; });
    return bundles;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because this form of std::equal reads as many characters from b as
    // a has. The casts matter as well: tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// An asset's content as the file holds it: its text, or its bytes as {"base64": ...}.
std::optional<std::string> ReadContent(const nlohmann::json& content) {
    // Plain text is taken as it is. An object must hold "base64" as its sole member, so any extra
    // member makes the content unreadable, as does text that fails to decode.
    if (content.is_string()) return content.get<std::string>();
    if (!content.is_object() || content.size() != 1 || !content.contains("base64") || !content["base64"].is_string())
        return std::nullopt;
    const auto bytes = Halvoran::Codec::Base64::TryDecode(content["base64"].get_ref<const std::string&>());
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool IsLoadedName(std::string_view name) {
    const auto& bundles = LoadedBundles();
    // Bundle names are compared exactly, unlike asset names: "Pins" and "pins" can be loaded
    // together.
    return std::any_of(bundles.begin(), bundles.end(), [&](const auto& bundle) { return bundle->Name() == name; });
}

}  // namespace

AssetBundle::AssetBundle(CreationKey, std::string name, std::vector<std::pair<std::string, std::string>> assets)
    : Object(std::move(name)), assets_(std::move(assets)) {}

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Debug::LogError("Unable to open archive file: " + path);
        return {};
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // With exceptions turned off, malformed JSON yields a discarded value, which the next check
    // turns into a failed load.
    const auto document = nlohmann::json::parse(text, nullptr, false);
    // The object test must precede the member lookups. A missing "assets" is accepted and gives an
    // empty bundle.
    if (document.is_discarded() || !document.is_object() || !document.contains("name") ||
        !document["name"].is_string() || (document.contains("assets") && !document["assets"].is_object())) {
        Debug::LogError("Failed to read data for the AssetBundle '" + path + "'.");
        return {};
    }
    std::string name = document["name"].get<std::string>();
    if (IsLoadedName(name)) {
        Debug::LogError("The AssetBundle '" + path +
                        "' can't be loaded because another AssetBundle with the same files is already loaded.");
        return {};
    }
    std::vector<std::pair<std::string, std::string>> assets;
    if (document.contains("assets")) {
        // The JSON library's default object iterates in key order, not file order. That decides
        // lookups ignoring case: of "A.txt" and "a.txt", the first is found for either spelling.
        for (const auto& [assetName, content] : document["assets"].items()) {
            std::optional<std::string> bytes = ReadContent(content);
            // One unreadable asset rejects the whole bundle rather than loading it partly.
            if (!bytes) {
                Debug::LogError("Failed to read data for the AssetBundle '" + path + "'.");
                return {};
            }
            assets.emplace_back(assetName, std::move(*bytes));
        }
    }
    Ref<AssetBundle> bundle =
        KeepAsset(std::make_shared<AssetBundle>(CreationKey{}, std::move(name), std::move(assets)));
    // The list holds just a handle; KeepAsset is what keeps the bundle alive.
    LoadedBundles().push_back(bundle);
    return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(std::string path) {
    return std::make_shared<AssetBundleCreateRequest>(std::move(path));
}

std::vector<Ref<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return LoadedBundles(); }

void AssetBundle::UnloadAllAssetBundles() {
    // Iterates over a copy, since each Unload erases from the list itself.
    const auto bundles = LoadedBundles();
    for (const auto& bundle : bundles) bundle->Unload();
}

bool AssetBundle::WriteFile(const std::string& path, std::string_view bundleName,
                            const std::vector<std::pair<std::string, std::string>>& assets) {
    nlohmann::json document;
    document["name"] = std::string(bundleName);
    document["assets"] = nlohmann::json::object();
    for (const auto& [assetName, content] : assets) {
        // Content that repairing would alter is not valid UTF-8, and dump() throws on such
        // strings, so it is stored as base64. When a name occurs twice in assets, the later
        // content replaces the earlier.
        if (Halvoran::Text::Utf8::ToWellFormed(content) == content)
            document["assets"][assetName] = content;
        else
            document["assets"][assetName] = nlohmann::json{{"base64", Halvoran::Codec::Base64::Encode(content)}};
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file << document.dump();
    // Flushing here brings buffered write errors, such as a full disk, into the result.
    return static_cast<bool>(file.flush());
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (!loaded_) return names;
    for (const auto& asset : assets_) names.push_back(asset.first);
    return names;
}

// This builds and discards a full copy of the asset; a caller that needs the content should call
// LoadAsset once and test for null.
bool AssetBundle::Contains(std::string_view assetName) const { return LoadAsset(assetName) != nullptr; }

std::shared_ptr<const TextAsset> AssetBundle::LoadAsset(std::string_view assetName) const {
    if (!loaded_) return nullptr;
    for (const auto& [name, content] : assets_)
        if (EqualsIgnoreCase(name, assetName)) return std::make_shared<const TextAsset>(name, content);
    return nullptr;
}

void AssetBundle::Unload() {
    if (!loaded_) return;
    // Clearing the flag first makes a repeated call return early.
    loaded_ = false;
    assets_.clear();
    auto& bundles = LoadedBundles();
    std::erase_if(bundles, [this](const auto& bundle) { return bundle.Get() == this; });
    // This must stay last: the bundle may be gone afterwards, so no member can be touched.
    Object::DestroyImmediate(this);
}

AssetBundleCreateRequest::AssetBundleCreateRequest(std::string path)
    : path_(std::move(path)), startFrame_(Time::FrameCount()) {}

void AssetBundleCreateRequest::Advance() {
    // A request made in frame 10 stays pending through frame 10; the first query in a later frame
    // reads the file, blocking that caller. If nobody asks, the file is never read.
    if (done_ || Time::FrameCount() == startFrame_) return;
    // Marked done before loading, so a failed load is not tried again.
    done_ = true;
    bundle_ = AssetBundle::LoadFromFile(path_);
}

bool AssetBundleCreateRequest::IsDone() {
    Advance();
    return done_;
}

float AssetBundleCreateRequest::Progress() {
    Advance();
    return done_ ? 1.0f : 0.0f;
}

Ref<AssetBundle> AssetBundleCreateRequest::GetAssetBundle() {
    Advance();
    return bundle_;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string assetName) const {
    // The handle needs a non-const pointer, but the request calls nothing on it except the const
    // LoadAsset.
    return std::make_shared<AssetBundleRequest>(Ref<AssetBundle>::From(const_cast<AssetBundle*>(this)),
                                                std::move(assetName));
}

AssetBundleRequest::AssetBundleRequest(Ref<AssetBundle> bundle, std::string assetName)
    : bundle_(std::move(bundle)), assetName_(std::move(assetName)), startFrame_(Time::FrameCount()) {}

void AssetBundleRequest::Advance() {
    if (done_ || Time::FrameCount() == startFrame_) return;
    done_ = true;
    // A bundle unloaded while the request was pending leaves the handle false, so the request
    // still finishes, with a null asset.
    if (bundle_) asset_ = bundle_->LoadAsset(assetName_);
}

bool AssetBundleRequest::IsDone() {
    Advance();
    return done_;
}

float AssetBundleRequest::Progress() {
    Advance();
    return done_ ? 1.0f : 0.0f;
}

std::shared_ptr<const TextAsset> AssetBundleRequest::Asset() {
    Advance();
    return asset_;
}

}  // namespace Engine
