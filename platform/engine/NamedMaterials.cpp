/*
 * Turns a JSON resource into a shared Material. Get asks AssetCache first and on a miss calls
 * Read, which gathers checked values in locals and only then creates and fills the material. The
 * helpers report bad content by throwing Unreadable, which Get catches and turns into a log line
 * and an empty Ref. Require builds on Get and turns that empty Ref into an exception.
 */
#include "platform/engine/NamedMaterials.h"

#include <map>
#include <string>

#include <glm/glm.hpp>

#include "base/ExceptionTypes.h"
#include "platform/engine/AssetCache.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TemplateJson.h"
#include "platform/engine/Texture.h"

namespace Engine {

namespace {

// What makes a material file unreadable, as the error line says it.
struct Unreadable {
    // Get puts the material's path in front of this text and a full stop after it, so write it
    // without either.
    std::string what;
};

float NumberOf(const TemplateJson& value, const std::string& where) {
    if (!value.IsNumber()) throw Unreadable{where + " is not a number"};
    return static_cast<float>(value.Number());
}

Color ColorOf(const TemplateJson& value) {
    if (!value.IsObject()) throw Unreadable{"\"color\" is not an object of \"r\", \"g\", \"b\" and \"a\""};
    // Starting from white gives left-out channels their 1: {"r": 0.5} reads as 0.5, 1, 1, 1.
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

// Returns the reference it was given once the kind is checked, so the loops in Read can call
// Members() on it in their headers; `document` owns the value and outlives them.
const TemplateJson& ObjectMember(const TemplateJson& value, const char* key) {
    if (!value.IsObject()) throw Unreadable{std::string("\"") + key + "\" is not an object of property names"};
    return value;
}

// Images are read whole before anything is kept, so a damaged one leaves no texture behind.
Ref<Texture2D> TextureAt(const std::string& path, const std::string& where) {
    if (Ref<Texture2D> kept = AssetCache<Texture2D>::Find(path)) return kept;
    const auto image = Resources::LoadTextAsset(path, ".png");
    if (!image) throw Unreadable{where + " names no image: there is no " + path + ".png"};
    Ref<Texture2D> texture = Texture2D::FromEncodedImage(image->Bytes(), AssetNameOf(path));
    if (!texture) throw Unreadable{where + ": " + path + ".png is not a readable PNG image"};
    // Kept as soon as it is decoded, independently of the material: if a later entry makes the
    // file unreadable, this texture stays cached and the next read finds it.
    AssetCache<Texture2D>::Keep(path, texture);
    return texture;
}

Ref<Material> Read(std::string_view path) {
    const auto text = Resources::LoadText(path);
    if (!text) throw Unreadable{"not found"};
    TemplateJson document;
    try {
        document = TemplateJson::Parse(*text);
    } catch (const TemplateJson::ParseError& error) {
        // Rethrown as Unreadable because that is the one type Get handles; syntax errors then end
        // in the same log line as wrong values.
        throw Unreadable{error.message};
    }
    if (!document.IsObject()) throw Unreadable{"the file holds no JSON object"};
    const TemplateJson* shader = document.Find("shader");
    if (!shader || !shader->IsString() || shader->String().empty())
        throw Unreadable{"\"shader\" must name the shader as a non-empty string"};
    // A key read further down must also be listed here, or every file that uses it is refused.
    for (const auto& [key, value] : document.Members())
        if (key != "shader" && key != "color" && key != "floats" && key != "vectors" && key != "textures")
            throw Unreadable{"unknown key \"" + key + "\""};

    // Everything is checked before the material is made, so a broken file leaves no material
    // behind.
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
            // The size check has to come before the loop below, which indexes items 0 to 3 without
            // looking at the length.
            if (!items.IsArray() || items.Items().size() != 4) throw Unreadable{where + " is not an array of four numbers"};
            glm::vec4 vector(0.0f);
            for (int i = 0; i < 4; ++i) vector[i] = NumberOf(items.Items()[static_cast<std::size_t>(i)], where);
            vectors[name] = vector;
        }
    }
    std::map<std::string, Ref<Texture2D>> textures;
    if (const TemplateJson* value = document.Find("textures")) {
        for (const auto& [name, image] : ObjectMember(*value, "textures").Members()) {
            const std::string where = "\"textures\" property \"" + name + "\"";
            if (!image.IsString() || image.String().empty())
                throw Unreadable{where + " is not an image resource path"};
            textures[name] = TextureAt(image.String(), where);
        }
    }

    Ref<Material> material = Material::Create(shader->String());
    material->SetName(AssetNameOf(path));
    // Runs even when the file has no "color", so white is then set explicitly. Floats, vectors and
    // textures are set only where the file names them.
    material->SetColor(color);
    for (const auto& [name, number] : floats) material->SetFloat(name, number);
    for (const auto& [name, vector] : vectors) material->SetVector(name, vector);
    for (const auto& [name, texture] : textures) material->SetTexture(name, texture);
    return material;
}

}  // namespace

Ref<Material> NamedMaterials::Get(std::string_view path) {
    if (Ref<Material> kept = AssetCache<Material>::Find(path)) return kept;
    try {
        Ref<Material> material = Read(path);
        // Reached only when Read returned a complete material, since it throws otherwise; a failed
        // path therefore gets no cache entry.
        AssetCache<Material>::Keep(std::string(path), material);
        return material;
    } catch (const Unreadable& error) {
        Debug::LogError("Material '" + std::string(path) + "': " + error.what + ".");
        return {};
    }
}

Ref<Material> NamedMaterials::Require(std::string_view path) {
    Ref<Material> material = Get(path);
    // Get reports a failure only as an empty Ref, so the exact reason is in the line it has
    // already logged and not in this exception.
    if (!material)
        throw Halvoran::ArgumentException(
            "The material '" + std::string(path) + "' cannot be used: there is no readable material under that name.",
            "path");
    return material;
}

std::string NamedMaterials::PathOf(const Material& material) { return AssetCache<Material>::PathOf(material); }

}  // namespace Engine
