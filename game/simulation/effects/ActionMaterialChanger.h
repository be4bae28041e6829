#pragma once

#include <string>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"

namespace Game {

// The colours one side paints a material with.
struct MaterialChangerPlayerData {
    ::Engine::Color color = ::Engine::Color::White();
    ::Engine::Color colorHDR = ::Engine::Color::White();

    HALVORAN_FIELDS(MaterialChangerPlayerData) {
        HALVORAN_FIELD(color);
        HALVORAN_FIELD(colorHDR);
    }
};

// One material of the renderer and the colour properties that follow the side now throwing.
struct MaterialChangerData {
    ::Engine::Ref<::Engine::Material> mat;
    // Index among the renderer's materials.
    int matNo = 0;
    MaterialChangerPlayerData playerColorData;
    MaterialChangerPlayerData enemyColorData;
    std::vector<std::string> colorProps;
    std::vector<std::string> colorPropsHDR;
    // The property ids of the names above, computed when the changer is created.
    std::vector<int> colorIDs;
    std::vector<int> colorIDsHDR;

    // Templates name `mat` by its material resource (ActionMaterialChanger.cpp).
    HALVORAN_FIELDS(MaterialChangerData);
};

// Paints materials of the arena in the colours of the side whose possession it is.
class ActionMaterialChanger : public ::Engine::Behaviour {
public:
    // Take the renderer's own copies, so the shared materials keep their colours.
    bool cloneMaterials = false;
    std::vector<MaterialChangerData> materialData;

    HALVORAN_FIELDS(ActionMaterialChanger) {
        HALVORAN_FIELD(cloneMaterials);
        HALVORAN_FIELD(materialData);
    }

    // playerType 0 is the player's side; any other, the opponent's.
    void Change(int playerType);

protected:
    void Awake() override;
};

}  // namespace Game
