/*
 * Turns a request for a picture, colour or text into a catalogue path and a key, reads the
 * catalogue on first demand and asks it for the entry. The named getters choose path and key and
 * pass them to GetSprite, GetColor or GetString, which reach the catalogue through Holder,
 * CacheHolderIfNeeded and ReadHolder. Loaded catalogues stay in cachedHolders_ until
 * CleanCachedHolders or the provider's destruction. One static handle decides which provider is in
 * use; Awake and Instance() both set it through Initialize.
 */
#include "ui/widgets/SpritesProvider.h"

#include <exception>
#include <utility>
#include <vector>

#include "framework/logging/ExceptionText.h"
#include "framework/logging/Log.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonDeserializer.h"
#include "framework/utility/TextUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/World.h"

namespace Halvoran::UI::Widgets {

namespace {

using ::Engine::UI::SpriteReference;

::Engine::Ref<SpritesProvider>& CurrentInstance() {
    // A handle, so a provider that is destroyed (or dropped with the world between tests)
    // stops being the instance by itself.
    static ::Engine::Ref<SpritesProvider> instance;
    // Returned by reference because Instance, Initialize and OnDestroy assign through it.
    return instance;
}

std::string Lower(std::string_view text) {
    return Utility::TextUtility::ToCase(text, Utility::TextCaseFormat::LowerCase);
}

// The catalogue at the path; null when there is none, or when it cannot be read (that is said
// on its own line, so the missing-holder line that follows keeps its one form).
std::shared_ptr<SpritesHolderSO> ReadHolder(std::string_view path) {
    const auto text = ::Engine::Resources::LoadText(path);
    // An absent resource gets no line of its own here; CacheHolderIfNeeded reports it.
    if (!text) return nullptr;
    std::string problem;
    try {
        const auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(*text);
        // A catalogue is an object with named fields, so a tree laid out as a sequence is refused
        // before the mapping is tried.
        if (tree && !tree->HasSequentialLayout()) {
            if (auto holder = Serialization::Json::JsonDeserializer::DeserializeFromPropertyTree<SpritesHolderSO>(tree))
                return holder;
            problem = "it does not hold a catalogue";
        } else {
            problem = "it does not hold a JSON object";
        }
    } catch (...) {
        // Whatever parsing or mapping throws becomes text for the log, so a damaged catalogue
        // costs a missing entry and not an exception in the screen that asked.
        problem = Utility::ExceptionText(std::current_exception());
    }
    Log::Error("[SpritesProvider] Unreadable holder: " + std::string(path) + ": " + problem);
    return nullptr;
}

// The views returned point at literals and so outlast the call. The keys need this table:
// "accurate_ball" becomes "accuracy_icon", which swapping the suffix would not give.
std::string_view BallIconKey(std::string_view componentDataType) {
    if (componentDataType == "heavy_ball") return "heavy_icon";
    if (componentDataType == "fast_ball") return "fast_icon";
    if (componentDataType == "accurate_ball") return "accuracy_icon";
    return {};
}

std::string_view RarityLabelKey(std::string_view componentRarity) {
    if (componentRarity == "rare") return "rare_label_bg";
    if (componentRarity == "epic") return "epic_label_bg";
    if (componentRarity == "legendary") return "legendary_label_bg";
    return "common_label_bg";
}

// The static lookups need the instance; without one there is nothing to ask, which is said
// the way a missing catalogue is.
SpriteReference CommonSpriteThroughInstance(std::string_view key) {
    auto provider = SpritesProvider::Instance();
    if (!provider) {
        Log::Error("[SpritesProvider] Missing provider for sprite: " + std::string(key) +
                                  " in holder: " + SpritesProvider::CommonSpritesHolderPath);
        return {};
    }
    return provider->GetCommonSpritesSprite(key);
}

}  // namespace

::Engine::Ref<SpritesProvider> SpritesProvider::Instance() {
    // A failed search is not remembered: while no scene holds a provider, each call walks the root
    // objects again.
    auto& instance = CurrentInstance();
    if (instance) return instance;
    // Drops a handle whose provider is gone, so that an unsuccessful search returns an empty one.
    instance = nullptr;
    // Every scene of the world: the first one holds live objects even before the loop marks it
    // loaded.
    for (::Engine::Scene* scene : ::Engine::World::Instance().Scenes()) {
        for (const auto& root : scene->GetRootGameObjects()) {
            if (auto found = root->GetComponentInChildren<SpritesProvider>()) {
                // Initialize assigns the same static that the local reference names, so the return
                // below gives the provider just found.
                found->Initialize();
                return instance;
            }
        }
    }
    return instance;
}

// Takes over without looking at the current instance; Awake and Instance() make that check before
// they call it.
void SpritesProvider::Initialize() {
    CurrentInstance() = ::Engine::Ref<SpritesProvider>::From(this);
    ::Engine::Object::DontDestroyOnLoad(&GetGameObject());
}

void SpritesProvider::Awake() {
    const auto& instance = CurrentInstance();
    // Instance() may have found this provider before its Awake ran. It is then already the
    // instance, and the comparison with this keeps it from destroying itself; Initialize simply
    // runs a second time.
    if (instance && instance.Get() != this) {
        ::Engine::Object::DestroyImmediate(&GetGameObject());
        // The object has just been destroyed, so no member may be touched from here on.
        return;
    }
    Initialize();
}

void SpritesProvider::OnDestroy() {
    CleanCachedHolders(true);
    auto& instance = CurrentInstance();
    // A duplicate destroyed by Awake is not the instance, and the comparison keeps its end from
    // clearing the handle of the provider that stays.
    if (instance.Get() == this) instance = nullptr;
}

bool SpritesProvider::CacheHolderIfNeeded(std::string_view resourcePath) {
    if (cachedHolders_.ContainsKey(resourcePath)) return true;
    auto holder = ReadHolder(resourcePath);
    if (!holder) {
        // Since a failure leaves nothing in the cache, this line appears again for each request to
        // the same path.
        Log::Error("[SpritesProvider] Missing holder: " + std::string(resourcePath));
        return false;
    }
    // The index is built before the catalogue enters the cache, so no lookup meets a catalogue
    // that wants an index and lacks it.
    holder->OnLoaded(resourcePath);
    cachedHolders_.Set(std::string(resourcePath), std::move(holder));
    Log::Info("[SpritesProvider] holder loaded: " + std::string(resourcePath));
    return true;
}

void SpritesProvider::CleanCachedHolders(bool clearAll) {
    // Paths are gathered first and removed afterwards, because removing entries inside the loop
    // would change the map being walked. They are copies, as a key held in the map goes away with
    // its entry.
    std::vector<std::string> released;
    for (const auto& [path, holder] : cachedHolders_) {
        // With one marked and one unmarked catalogue loaded, false releases the marked one and
        // true releases both.
        if (!clearAll && !holder->cleanWhileSwitchingState) continue;
        Log::Info("[SpritesProvider] holder released: " + path);
        released.push_back(path);
    }
    for (const std::string& path : released) cachedHolders_.Remove(path);
}

// The pointer is borrowed from the cache and good until the catalogue is released, so callers use
// it at once and do not store it. Null means the load failed and has already been logged.
const SpritesHolderSO* SpritesProvider::Holder(std::string_view resourcePath) {
    if (!CacheHolderIfNeeded(resourcePath)) return nullptr;
    return cachedHolders_.Find(resourcePath)->get();
}

SpriteReference SpritesProvider::GetSprite(std::string_view resourcePath, std::string_view spriteId) {
    const SpritesHolderSO* holder = Holder(resourcePath);
    if (!holder) return {};
    SpriteReference sprite = holder->GetSprite(spriteId);
    // The result is tested, not the presence of the entry: an entry that holds no picture is
    // reported as missing too.
    if (!sprite.IsSet())
        Log::Error("[SpritesProvider] Missing sprite: " + std::string(spriteId) +
                                  " in holder: " + std::string(resourcePath));
    return sprite;
}

// The index is the position in the catalogue's list, so reordering the list changes what callers
// get. A negative or too large index ends in the same log line as an unset picture.
SpriteReference SpritesProvider::GetSprite(std::string_view resourcePath, int spriteIndex) {
    const SpritesHolderSO* holder = Holder(resourcePath);
    if (!holder) return {};
    SpriteReference sprite = holder->GetSprite(spriteIndex);
    if (!sprite.IsSet())
        Log::Error("[SpritesProvider] Missing sprite with index: " + std::to_string(spriteIndex) +
                                  " in holder: " + std::string(resourcePath));
    return sprite;
}

::Engine::Color SpritesProvider::GetColor(std::string_view resourcePath, std::string_view colorId) {
    // A colour that a loaded catalogue lacks is not logged, unlike a picture or text; magenta on
    // the screen is the sign of it.
    const SpritesHolderSO* holder = Holder(resourcePath);
    return holder ? holder->GetColor(colorId) : SpritesHolderSO::Magenta;
}

::Engine::Color SpritesProvider::GetColor(std::string_view resourcePath, int colorIndex) {
    const SpritesHolderSO* holder = Holder(resourcePath);
    return holder ? holder->GetColor(colorIndex) : SpritesHolderSO::Magenta;
}

std::string SpritesProvider::GetString(std::string_view resourcePath, std::string_view key) {
    const SpritesHolderSO* holder = Holder(resourcePath);
    if (!holder) return {};
    std::string value = holder->GetString(key);
    // An entry whose value is empty cannot be told from an absent one, so both are logged as
    // missing.
    if (value.empty())
        Log::Error("[SpritesProvider] Missing string: " + std::string(key) +
                                  " in holder: " + std::string(resourcePath));
    return value;
}

SpriteReference SpritesProvider::GetCommonSpritesSprite(std::string_view spriteName) {
    return GetSprite(CommonSpritesHolderPath, spriteName);
}

std::string SpritesProvider::GetInlineIconString(std::string_view iconKey) {
    return GetString(CommonSpritesHolderPath, iconKey);
}

SpriteReference SpritesProvider::GetBallIcon(std::string_view componentDataType) {
    const std::string_view key = BallIconKey(componentDataType);
    // Leaves before the instance is asked for, so an unknown type causes neither a scene search
    // nor a log line.
    if (key.empty()) return {};
    return CommonSpriteThroughInstance(key);
}

SpriteReference SpritesProvider::GerRarityLabelBg(std::string_view componentRarity) {
    // RarityLabelKey falls back to the common key, so there is no empty key to guard against here.
    return CommonSpriteThroughInstance(RarityLabelKey(componentRarity));
}

SpriteReference SpritesProvider::GetPremiumSprite(std::string_view spriteName) {
    return GetSprite(PremiumSpritesHolderPath, spriteName);
}

::Engine::Color SpritesProvider::GetPremiumColor(std::string_view colorName) {
    return GetColor(PremiumSpritesHolderPath, colorName);
}

SpriteReference SpritesProvider::GetRarityPartSprite(std::string_view spriteName) {
    return GetSprite(RarityPartSpritesHolderPath, spriteName);
}

::Engine::Color SpritesProvider::GetRarityPartColor(std::string_view colorName) {
    return GetColor(RarityPartSpritesHolderPath, colorName);
}

::Engine::Color SpritesProvider::GetRarityColor(std::string_view rarity) {
    // Starts from the key for common and unknown rarities; "epic", for example, replaces it with
    // "rarity_2", which is then looked up in the rarity part catalogue.
    std::string_view key = "rarity_0";
    if (rarity == "rare")
        key = "rarity_1";
    else if (rarity == "epic")
        key = "rarity_2";
    else if (rarity == "legendary")
        key = "rarity_3";
    return GetRarityPartColor(key);
}

SpriteReference SpritesProvider::GetComponentIconSprite(std::string_view iconName, bool preregisteredOrPremiumUser) {
    // Lower-casing comes first because the test below looks for "vortex" in small letters:
    // "Vortex_A" becomes "vortex_a", and "vortex_a_premium" when the flag is set. There is no way
    // back to the plain picture if the premium one is absent.
    std::string key = Lower(iconName);
    if (preregisteredOrPremiumUser && key.find("vortex") != std::string::npos) key += "_premium";
    return GetSprite(ComponentsIconsHolderPath, key);
}

SpriteReference SpritesProvider::GetSetIconSprite(std::string_view spriteName) {
    // Set icons share the component icon catalogue, so their ids must not clash with component
    // names.
    return GetSprite(ComponentsIconsHolderPath, Lower(spriteName));
}

SpriteReference SpritesProvider::GetConsumableIconSprite(std::string_view consumableName) {
    return GetSprite(ConsumableIconsHolderPath, consumableName);
}

SpriteReference SpritesProvider::GetPerkIconSprite(std::string_view perkName) {
    // Perks share the consumables' catalogue, and the name is used as given, so its case must
    // match.
    return GetSprite(ConsumableIconsHolderPath, perkName);
}

SpriteReference SpritesProvider::GetChestIconSprite(std::string_view chestName) {
    return GetSprite(ChestIconsHolderPath, chestName);
}

SpriteReference SpritesProvider::GetCustomOfferSprite(std::string_view assetName) {
    return GetSprite(CustomOfferHolderPath, assetName);
}

SpriteReference SpritesProvider::GetCurrencyPacksSprite(std::string_view packName) {
    return GetSprite(CurrencyPacksSpritesHolderPath, packName);
}

SpriteReference SpritesProvider::GetUpsellingSprite(std::string_view upsellingName) {
    return GetSprite(UpsellingSpritesHolderPath, upsellingName);
}

SpriteReference SpritesProvider::GetSpecialOfferIconSprite(std::string_view iconOfferId) {
    return GetSprite(SpecialOfferIconsPath, iconOfferId);
}

SpriteReference SpritesProvider::GetSpecialEventIconSprite(std::string_view componentName) {
    return GetSprite(SpecialEventIconsHolderPath, componentName);
}

// The league index goes in unchanged as a list position, so the catalogue's order must follow the
// league numbering from 0.
SpriteReference SpritesProvider::GetTierImages(int leagueIndex) { return GetSprite(TierImagesHolderPath, leagueIndex); }

SpriteReference SpritesProvider::GetTierAdditionalImages(std::string_view spriteName) {
    return GetSprite(TierAdditionalImagesHolderPath, spriteName);
}

SpriteReference SpritesProvider::GetCharactersSprite(std::string_view spriteName) {
    return GetSprite(CharactersImagesHolderPath, Lower(spriteName));
}

::Engine::Color SpritesProvider::GetCharactersColor(std::string_view colorName) {
    // The colour name is matched exactly, while picture names for the same catalogue are
    // lower-cased first.
    return GetColor(CharactersImagesHolderPath, colorName);
}

SpriteReference SpritesProvider::GetSkillshotSprite(std::string_view iconName) {
    return GetSprite(SkillshotSpritesHolderPath, Lower(iconName));
}

::Engine::Color SpritesProvider::GetSkillshotColor(std::string_view colorName) {
    // Lower-cased like the skillshot pictures, so colour ids in this catalogue have to be in small
    // letters to be found.
    return GetColor(SkillshotSpritesHolderPath, Lower(colorName));
}

}  // namespace Halvoran::UI::Widgets
