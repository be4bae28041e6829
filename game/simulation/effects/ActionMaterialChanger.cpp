/*
 * Recolours a list of materials for the side given to Change. Awake prepares the list, taking the
 * renderer's own material when cloning is asked for and turning property names into ids. Change
 * then uses only those ids, so it paints nothing before Awake has run.
 */
#include "game/simulation/effects/ActionMaterialChanger.h"

#include <string>

#include "framework/framehost/MaterialField.h"
#include "framework/logging/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"

namespace Game {

void MaterialChangerData::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<MaterialChangerData>& fields) {
    // A material is a resource, not a part of the template: it is named by its path.
    Halvoran::Engine::AddMaterialField(fields, "mat", &MaterialChangerData::mat);
    HALVORAN_FIELD(matNo);
    HALVORAN_FIELD(playerColorData);
    HALVORAN_FIELD(enemyColorData);
    HALVORAN_FIELD(colorProps);
    HALVORAN_FIELD(colorPropsHDR);
}

void ActionMaterialChanger::Awake() {
    if (cloneMaterials) {
        auto renderer = GetGameObject().GetComponent<::Engine::Renderer>();
        for (auto& data : materialData) {
            // The engine's renderers carry one material: index 0 is the only one there is.
            if (!renderer || data.matNo != 0) {
                Halvoran::Log::Error("ActionMaterialChanger on '" + GetGameObject().Name() + "': no material " +
                                     std::to_string(data.matNo) + " on its renderer.");
                // The entry keeps whatever material its template named; if that is none, Change
                // passes over it.
                continue;
            }
            data.mat = renderer->GetMaterial();
        }
    }
    for (auto& data : materialData) {
        // Ids are rebuilt from empty lists, so a repeated run does not add them twice. The names
        // stay the source.
        data.colorIDs.clear();
        data.colorIDsHDR.clear();
        for (const auto& name : data.colorProps) data.colorIDs.push_back(::Engine::Shader::PropertyToID(name));
        for (const auto& name : data.colorPropsHDR) data.colorIDsHDR.push_back(::Engine::Shader::PropertyToID(name));
    }
}

void ActionMaterialChanger::Change(int playerType) {
    for (const auto& data : materialData) {
        if (!data.mat) continue;
        const MaterialChangerPlayerData& colors = playerType == 0 ? data.playerColorData : data.enemyColorData;
        for (int id : data.colorIDs) data.mat->SetColor(id, colors.color);
        // Written after the plain colours, so a property named in both lists ends up with the HDR
        // one.
        for (int id : data.colorIDsHDR) data.mat->SetColor(id, colors.colorHDR);
    }
}

}  // namespace Game
