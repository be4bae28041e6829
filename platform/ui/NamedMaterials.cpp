#include "platform/ui/NamedMaterials.h"

#include <map>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TemplateJson.h"

namespace Engine::UI {

namespace {

// What makes a material file unreadable, as the error line says it.
struct Unreadable {
    std::string what;
};

std::map<std::string, Ref<Material>, std::less<>>& Shared() {
    static std::map<std::string, Ref<Material>, std::less<>> shared;
    // A reset of the loop is a fresh process for the next test, whose resources may differ.
    static const bool resets = [] {
        PlayerLoop::AddResetHook([] { shared.clear(); });
        return true;
    }();
    (void)resets;
    return shared;
}

float NumberOf(const TemplateJson& value, const std::string& where) {
    if (!value.IsNumber()) throw Unreadable{where + " is not a number"};
    return static_cast<float>(value.Number());
}

Color ColorOf(const TemplateJson& value) {
    if (!value.IsObject()) throw Unreadable{"\"color\" is not an object of \"r\", \"g\", \"b\" and \"a\""};
    Color color = Color::White();
    for (const auto& [channel, number] : value.Members()) {
        const std::string where = "\"color\" channel \"" + channel + "\"";
        if (channel == "r")
            color.r = NumberOf(number, where);
        else if (channel == "g")
            color.g = NumberOf(number, where);
        else if (channel == "b")
            color.b = NumberOf(number, where);
        else if (channel == "a")
            color.a = NumberOf(number, where);
        else
            throw Unreadable{"\"color\" has no channel \"" + channel + "\""};
    }
    return color;
}

const TemplateJson& ObjectMember(const TemplateJson& value, const char* key) {
    if (!value.IsObject()) throw Unreadable{std::string("\"") + key + "\" is not an object of property names"};
    return value;
}

Ref<Material> Read(std::string_view path) {
    const auto text = Resources::LoadText(path);
    if (!text) throw Unreadable{"not found"};
    TemplateJson document;
    try {
        document = TemplateJson::Parse(*text);
    } catch (const TemplateJson::ParseError& error) {
        throw Unreadable{error.message};
    }
    if (!document.IsObject()) throw Unreadable{"the file holds no JSON object"};
    const TemplateJson* shader = document.Find("shader");
    if (!shader || !shader->IsString() || shader->String().empty())
        throw Unreadable{"\"shader\" must name the shader as a non-empty string"};
    for (const auto& [key, value] : document.Members())
        if (key != "shader" && key != "color" && key != "floats" && key != "vectors")
            throw Unreadable{"unknown key \"" + key + "\""};

    // Everything is checked before the asset is made, so a broken file leaves nothing behind.
    Color color = Color::White();
    if (const TemplateJson* value = document.Find("color")) color = ColorOf(*value);
    std::map<std::string, float> floats;
    if (const TemplateJson* value = document.Find("floats"))
        for (const auto& [name, number] : ObjectMember(*value, "floats").Members())
            floats[name] = NumberOf(number, "\"floats\" property \"" + name + "\"");
    std::map<std::string, glm::vec4> vectors;
    if (const TemplateJson* value = document.Find("vectors")) {
        for (const auto& [name, items] : ObjectMember(*value, "vectors").Members()) {
            const std::string where = "\"vectors\" property \"" + name + "\"";
            if (!items.IsArray() || items.Items().size() != 4) throw Unreadable{where + " is not an array of four numbers"};
            glm::vec4 vector(0.0f);
            for (int i = 0; i < 4; ++i) vector[i] = NumberOf(items.Items()[static_cast<std::size_t>(i)], where);
            vectors[name] = vector;
        }
    }

    Ref<Material> material = Material::Create(shader->String());
    const auto slash = path.rfind('/');
    material->SetName(std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    material->SetColor(color);
    for (const auto& [name, number] : floats) material->SetFloat(name, number);
    for (const auto& [name, vector] : vectors) material->SetVector(name, vector);
    return material;
}

}  // namespace

Ref<Material> NamedMaterials::Get(std::string_view path) {
    auto& shared = Shared();
    if (auto found = shared.find(path); found != shared.end()) {
        if (found->second) return found->second;
        shared.erase(found);
    }
    try {
        Ref<Material> material = Read(path);
        shared.emplace(std::string(path), material);
        return material;
    } catch (const Unreadable& error) {
        Debug::LogError("Material '" + std::string(path) + "': " + error.what + ".");
        return {};
    }
}

std::string NamedMaterials::PathOf(const Material& material) {
    for (const auto& [path, shared] : Shared())
        if (shared.Get() == &material) return path;
    return {};
}

}  // namespace Engine::UI
