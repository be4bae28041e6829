// Applies arbitrary remote patches to a configuration with live nodes, stores them, takes them
// back and loads the stored one again, as a device would across runs. Nothing may crash, and
// after every step the stored patch file must be the one its id names.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/config/Config.h"
#include "framework/config/ConfigNode.h"
#include "framework/config/ConfigTools.h"
#include "framework/config/ConfigTypes.h"
#include "base/OrderedMap.h"
#include "framework/reflection/FieldList.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/utility/Application.h"
#include "framework/utility/CryptographyUtility.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"

namespace {

using Halvoran::Config::ConfigTools;

struct Entry {
    int value = 1;
    std::string name;
    std::vector<double> weights;
    HALVORAN_FIELDS(Entry) {
        HALVORAN_FIELD(value);
        HALVORAN_FIELD(name);
        HALVORAN_FIELD(weights);
    }
};

// One field of each shape an in-place update reaches.
class FuzzNode : public Halvoran::Config::ConfigNode {
public:
    FuzzNode() : ConfigNode("Fuzz Config Node") {}
    std::string Key() const override { return "node"; }
    int number = 5;
    bool flag = true;
    std::string text = "t";
    std::vector<int> numbers{1, 2, 3};
    std::vector<Entry> entries{Entry{}};
    Halvoran::OrderedMap<std::string, Entry> byName{{"a", Entry{}}};
    Halvoran::OrderedMap<int, int> byNumber{{1, 1}};
    Entry entry;
    std::shared_ptr<Entry> reference;
    std::optional<Entry> maybe;
    HALVORAN_FIELDS(FuzzNode) {
        HALVORAN_FIELD(number);
        HALVORAN_FIELD(flag);
        HALVORAN_FIELD(text);
        HALVORAN_FIELD(numbers);
        HALVORAN_FIELD(entries);
        HALVORAN_FIELD(byName);
        HALVORAN_FIELD(byNumber);
        HALVORAN_FIELD(entry);
        HALVORAN_FIELD(reference);
        HALVORAN_FIELD(maybe);
    }
};

constexpr const char* Shipped =
    R"({"node":{"number":7,"numbers":[4,5],"entries":[{"value":2,"weights":[0.5]}],"byName":{"a":{"value":3}},)"
    R"("entry":{"name":"e"},"reference":{"value":9}},"other":{"k":[1,{"x":null}],"s":"v"},"leaf":1})";

std::filesystem::path Persistent() { return Engine::Runtime::PersistentDataPath(); }

void CheckStoredSetAgrees() {
    std::ifstream stream(Persistent() / std::string(ConfigTools::LastPatchFilename), std::ios::binary);
    if (!stream) return;
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (Halvoran::Utility::CryptographyUtility::MD5(text) != Engine::PlayerPrefs::GetString(ConfigTools::LastPatchIdKey))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Debug::SetEcho(false);
    // A private application folder, in memory when the machine has one.
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string pattern = (base / "halvoran-config-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    static const std::filesystem::path root = pattern;
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(root, error);
    });
    Engine::Runtime::SetRootFolder((root / "app").string());
    Halvoran::Application::CacheRuntimeValues();
    std::filesystem::create_directories(root / "resources" / "Core");
    std::ofstream(root / "resources" / "Core" / "config.json", std::ios::binary) << Shipped;
    Engine::Resources::SetRootFolder((root / "resources").string());

    auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::RegisterFoundationTypes(registry);
    Halvoran::Config::RegisterConfigTypes(registry);
    registry.Class<Entry>("Fuzz.Entry", "Fuzz");
    registry.Class<FuzzNode>("Fuzz.FuzzNode", "Fuzz").Base<Halvoran::Config::ConfigNode>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    // Every input starts on a fresh installation, so that a crash replays from its input alone.
    std::filesystem::remove_all(Persistent());
    std::filesystem::create_directories(Persistent());
    Engine::PlayerPrefs::DeleteAll();
    ConfigTools::ResetConfigCache();

    std::vector<std::pair<std::string, bool>> patches;
    while (input.remaining_bytes() > 0 && patches.size() < 3) {
        const bool permanent = input.ConsumeBool();
        patches.emplace_back(input.ConsumeRandomLengthString(4096), permanent);
    }

    try {
        auto config = ConfigTools::LoadConfig();
        auto node = config->GetConfigNode<FuzzNode>("node");
        auto other = config->GetConfigNode<FuzzNode>("other");
        for (const auto& [patch, permanent] : patches) {
            ConfigTools::ApplyPatch(patch, permanent);
            CheckStoredSetAgrees();
        }
        // The next start: the stored patch read back and applied to the shipped text.
        ConfigTools::ResetConfigCache();
        auto restarted = ConfigTools::LoadConfig();
        CheckStoredSetAgrees();
        auto again = restarted->GetConfigNode<FuzzNode>("node");
        (void)again;
    } catch (const Halvoran::ArgumentException&) {
        // Key clashes reported by a throwing error policy.
    }
    return 0;
}
