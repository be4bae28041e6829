/*
 * Dresses a bowler: spawns the model of each equipped item, then hangs the items on the
 * character's attachment points. CharacterSpawner is a thin handle, and the state lives in a
 * shared Dressing that is also passed to the bowler, so items can be swapped later. Spawning and
 * attaching are separate passes, because the character may come anywhere in the item list. A swap
 * detaches everything, replaces one object and attaches everything again.
 */
#include "game/simulation/factories/CharacterSpawner.h"

#include <algorithm>
#include <string>

#include "game/data/equipment/ComponentData.h"
#include "game/services/equipment/InventoryHelperService.h"
#include "game/simulation/characters/CharacterAttachmentsHolder.h"
#include "game/simulation/characters/CharacterGloveHandler.h"
#include "game/simulation/characters/CharacterHatHandler.h"
#include "game/simulation/characters/CharacterShoesHandler.h"
#include "game/simulation/characters/ICharacterDresser.h"
#include "platform/engine/Object.h"

namespace Game {

namespace {

constexpr const char* HatType = "hat";
constexpr const char* GloveType = "glove";
constexpr const char* ShoesType = "shoes";
// IsMaleCharacter looks for this entry in a character's additional data.
constexpr const char* GenderEntry = "C_Gender";
constexpr const char* MaleGender = "Male";

}  // namespace

// The state of one bowler's dressing, shared by the spawner handles and the bowler.
class CharacterSpawner::Dressing final : public ICharacterDresser, public std::enable_shared_from_this<Dressing> {
public:

    ::Engine::Ref<GameCharacterController> SpawnCharacter(const std::vector<ComponentPtr>& equippedItems,
                                                          ::Engine::Transform* parent, const CharacterLoader& loader) {
        characterParent = ::Engine::Ref<::Engine::Transform>::From(parent);
        // The bowler keeps a loader of its own: the factory's goes with the factory.
        characterLoader = std::make_shared<CharacterLoader>(loader);
        // Dressing again starts from nothing: the previous bowler and its items are destroyed
        // first.
        ClearSpawned();
        listOfIgnoredComponents.assign(CharacterLoader::TypesWithoutModel.begin(), CharacterLoader::TypesWithoutModel.end());
        // Items without a model are passed over, so one missing template does not stop the rest of
        // the outfit.
        for (const auto& item : equippedItems) {
            if (!item || IsIgnored(item->Type())) continue;
            if (const auto model = characterLoader->LoadSync(*item)) SpawnComponent(item, model);
        }
        if (!characterController) {
            // Nothing to hang the other items on: they would stand about the scene alone.
            ClearSpawned();
            return {};
        }
        // Waits until the loop is done, as a hat listed before the character has nothing to hang
        // on yet.
        ConnectToAttachments();
        return characterController;
    }

    // Swaps the worn item of the component's type. A missing model returns before anything is
    // removed, so the old item stays on. When the character itself is swapped, the hat, gloves and
    // shoes stay in createdObjects and are fitted to the new bowler, with its gender.
    void Replace(const ComponentPtr& component, const std::shared_ptr<const ::Engine::ObjectTemplate>& model) override {
        if (!component || !model || IsIgnored(component->Type())) return;
        // Detaching comes before the removal, so the other items do not hang on a character that
        // is about to be destroyed.
        DisconnectFromAttachments();
        RemoveComponent(component->Type());
        SpawnComponent(component, model);
        ConnectToAttachments();
    }

    // Every instance made for this bowler, the character included, beside the item it came from.
    // ClearSpawned and RemoveComponent destroy objects through this list.
    std::vector<std::pair<ComponentPtr, ::Engine::Ref<::Engine::GameObject>>> createdObjects;
    ::Engine::Ref<GameCharacterController> characterController;
    ::Engine::Ref<CharacterShoesHandler> shoesHandler;
    ::Engine::Ref<CharacterHatHandler> hatHandler;
    ::Engine::Ref<CharacterGloveHandler> gloveHandler;
    // Filled by SpawnCharacter from the loader's types without a model, and used again by Replace.
    std::vector<std::string> listOfIgnoredComponents;
    ::Engine::Ref<::Engine::Transform> characterParent;
    std::shared_ptr<CharacterLoader> characterLoader;
    // Passed to the bowler in SpawnComponent, so it has to be set before the character is spawned.
    std::shared_ptr<InventoryHelperService> equipment;

private:
    bool IsIgnored(const std::string& type) const {
        return std::find(listOfIgnoredComponents.begin(), listOfIgnoredComponents.end(), type) !=
               listOfIgnoredComponents.end();
    }

    // The handlers are components of the destroyed objects, so their references are dropped
    // together with the list.
    void ClearSpawned() {
        for (const auto& [component, object] : createdObjects) ::Engine::Object::Destroy(object);
        createdObjects.clear();
        characterController = {};
        shoesHandler = {};
        hatHandler = {};
        gloveHandler = {};
    }

    // Makes one instance, records it and remembers its handler by type. Only the character gets
    // its parent here; the other items wait for ConnectToAttachments.
    void SpawnComponent(const ComponentPtr& component, const std::shared_ptr<const ::Engine::ObjectTemplate>& model) {
        const auto instance = spawner_.Spawn(*model);
        if (!instance) return;
        ::Engine::Transform& transform = instance->GetTransform();
        ResetLocal(transform);
        // Recorded before the component checks, so that an instance lacking the expected component
        // is still destroyed by ClearSpawned.
        createdObjects.emplace_back(component, instance);
        const std::string& type = component->Type();
        if (type == CharacterLoader::CharacterType) {
            characterController = instance->GetComponent<GameCharacterController>();
            // Leaves characterController empty, which SpawnCharacter treats as having no character
            // at all.
            if (!characterController) return;
            // ConnectToAttachments reads the gender back to fit the hat and the shoes.
            characterController->SetGender(IsMaleCharacter(*component));
            transform.SetParent(characterParent.Get(), false);
            // Repeated because the local pose now counts from the new parent.
            ResetLocal(transform);
            // Hands the bowler this dressing and its loader, which is what lets it call Replace
            // later.
            characterController->Init2(characterLoader, shared_from_this(), equipment);
        } else if (type == ShoesType) {
            shoesHandler = instance->GetComponent<CharacterShoesHandler>();
        } else if (type == HatType) {
            hatHandler = instance->GetComponent<CharacterHatHandler>();
        } else if (type == GloveType) {
            gloveHandler = instance->GetComponent<CharacterGloveHandler>();
        }
    }

    // Runs over all items after each change, so it has to give the same result for those that were
    // already fitted.
    void ConnectToAttachments() {
        if (!characterController) return;
        const CharacterAttachmentsHolder& holder = characterController->attachmentsHolder;
        const bool male = characterController->IsMaleCharacter;
        ::Engine::Transform& bowler = characterController->GetTransform();
        for (const auto& [component, object] : createdObjects) {
            if (!object || component->Type() == CharacterLoader::CharacterType) continue;
            ::Engine::Transform& transform = object->GetTransform();
            const std::string& type = component->Type();
            if (type == HatType) {
                // A character without a hat point wears the hat at its own root.
                transform.SetParent(holder.hatAttachmentPoint ? holder.hatAttachmentPoint.Get() : &bowler, false);
                if (hatHandler) hatHandler->Connect(holder, male);
            } else if (type == GloveType) {
                transform.SetParent(&bowler, false);
                if (gloveHandler) gloveHandler->Connect(holder.rightArmBones);
            } else if (type == ShoesType) {
                transform.SetParent(&bowler, false);
                if (shoesHandler) shoesHandler->Connect(holder.legsBones, male);
            }
            // Comes after the parent is chosen, so the item lies exactly on its attachment point.
            ResetLocal(transform);
        }
    }

    void DisconnectFromAttachments() {
        if (shoesHandler) shoesHandler->Disconnect();
        if (gloveHandler) gloveHandler->Disconnect();
        for (const auto& [component, object] : createdObjects)
            if (object && component->Type() != CharacterLoader::CharacterType) object->GetTransform().SetParent(nullptr, false);
    }

    // Removes the first entry of the type only.
    void RemoveComponent(const std::string& type) {
        const auto found = std::find_if(createdObjects.begin(), createdObjects.end(),
                                        [&](const auto& entry) { return entry.first->Type() == type; });
        // Nothing of this type was worn, as when a first hat is put on; Replace then simply adds
        // the new item.
        if (found == createdObjects.end()) return;
        ::Engine::Object::Destroy(found->second);
        // Erased after the destruction, since erasing invalidates the iterator that leads to the
        // object.
        createdObjects.erase(found);
    }

    // The dressing makes its instances itself, as it re-dresses long after the spawner that
    // started it is gone.
    BaseSpawner spawner_;
};

// The dressing must be owned by a shared_ptr from the start, because it calls shared_from_this
// when it spawns a character.
CharacterSpawner::CharacterSpawner() : dressing_(std::make_shared<Dressing>()) {}

// Takes effect for characters spawned afterwards; a bowler already standing keeps what it was
// given.
void CharacterSpawner::SetEquipmentService(std::shared_ptr<InventoryHelperService> equipment) {
    dressing_->equipment = std::move(equipment);
}

::Engine::Ref<GameCharacterController> CharacterSpawner::SpawnCharacter(const std::vector<ComponentPtr>& equippedItems,
                                                                        ::Engine::Transform* characterParent,
                                                                        const CharacterLoader& characterLoader) {
    return dressing_->SpawnCharacter(equippedItems, characterParent, characterLoader);
}

void CharacterSpawner::Replace(const ComponentPtr& component, const std::shared_ptr<const ::Engine::ObjectTemplate>& model) {
    dressing_->Replace(component, model);
}

::Engine::Ref<GameCharacterController> CharacterSpawner::GetCharacterController() const {
    return dressing_->characterController;
}

const std::vector<std::pair<CharacterSpawner::ComponentPtr, ::Engine::Ref<::Engine::GameObject>>>&
CharacterSpawner::CreatedObjects() const {
    // A reference to the live list, whose entries change with every SpawnCharacter and successful
    // Replace.
    return dressing_->createdObjects;
}

// The first "C_Gender" entry decides: "Male" gives true, any other value false. Without additional
// data or such an entry the character counts as not male.
bool CharacterSpawner::IsMaleCharacter(const ComponentData& component) {
    if (!component.AdditionalDataList) return false;
    for (const auto& entry : *component.AdditionalDataList)
        if (entry.name == GenderEntry) return entry.addValue == MaleGender;
    return false;
}

}  // namespace Game
