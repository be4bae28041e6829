#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"

namespace Engine {

// Material assets by name: the name is a resource path without extension ("Materials/Lane" is
// that .json file under the resources). A material is read on the first ask and then shared by
// everyone who asks for the name, so what one screen or renderer changes on it shows wherever it
// is used; whoever wants a copy of their own takes Material::CreateCopy. Main thread only.
//
// The file is one JSON object (strict JSON, every key optional but "shader"):
//   "shader":   the shader's name, a non-empty string
//   "color":    {"r", "g", "b", "a"}, each a number, left-out channels 1
//   "floats":   property name to number
//   "vectors":  property name to an array of four numbers
//   "textures": property name to an image resource path without extension ("_MainTex":
//               "Textures/LaneWood" is Textures/LaneWood.png), read once and shared by every
//               material that names it
// An unknown key, a value of the wrong kind, a texture that cannot be read or malformed JSON
// makes the file unreadable.
class NamedMaterials {
public:
    // The shared material; none, with an error line in the engine's log that names the path
    // and what is wrong, when there is no readable material under it. Nothing is remembered of
    // a failure: the next ask reads again. A shared material that was destroyed is read anew.
    static Ref<Material> Get(std::string_view path);
    // The same for data that must name a material (templates): no readable material under the
    // path is an ArgumentException that names it, beside the error line that says why.
    static Ref<Material> Require(std::string_view path);

    // The name a shared material was asked for by; empty for any other material.
    static std::string PathOf(const Material& material);
};

}  // namespace Engine
