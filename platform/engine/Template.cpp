/*
 * Loads object templates from JSON and builds live object trees from them. Parse reads the text
 * into TemplateObjects, has the installed type hook prepare a recipe for each component, then
 * checks the references between objects; a fault in the template ends as an error text in the
 * result. Instantiation creates the objects inactive, links their references once all exist and
 * only then sets their active states. LoadAsync queues a path, and a late-update handler runs the
 * same Load in a later frame.
 */
#include "platform/engine/Template.h"

#include <cmath>
#include <cstdint>
#include <deque>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "base/ExceptionTypes.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Engine {

namespace {

std::mutex& HookMutex() {
    static std::mutex mutex;
    return mutex;
}

// Callers must hold HookMutex for as long as they use the returned reference.
std::shared_ptr<const ITemplateTypeHook>& InstalledHook() {
    static std::shared_ptr<const ITemplateTypeHook> hook;
    return hook;
}

// A template that does not fit the format; the message already says where.
struct TemplateFault {
    std::string message;
};

std::string At(const TemplateJson& value) {
    return "line " + std::to_string(value.Line()) + ", column " + std::to_string(value.Column());
}

// Reads one template's objects and checks them, naming the place of every fault.
class TemplateReader {
public:
    // The reader shares ownership of the hook, so all components of one template are prepared by
    // the same hook even if another is installed meanwhile.
    explicit TemplateReader(std::shared_ptr<const ITemplateTypeHook> hook) : hook_(std::move(hook)) {}

    std::vector<TemplateObject> ReadDocument(const TemplateJson& document) {
        if (!document.IsObject()) Fault("the top level (" + At(document) + ") must be an object");
        // Points into the document, which therefore has to outlive the reading.
        const TemplateJson* objects = nullptr;
        for (const auto& [key, value] : document.Members()) {
            if (key == "objects")
                objects = &value;
            else
                Fault("unknown key \"" + key + "\" at the top level (" + At(value) + ")");
        }
        if (!objects) Fault("the top level has no \"objects\" array");
        if (!objects->IsArray()) Fault("\"objects\" (" + At(*objects) + ") must be an array");
        std::vector<TemplateObject> read;
        for (const TemplateJson& item : objects->Items()) read.push_back(ReadObject(item, ""));
        return read;
    }

private:
    // Leaves the reader by exception, and Parse turns it into the result's error. As it never
    // returns, code after a check may rely on it, such as using a pointer just tested for null.
    [[noreturn]] static void Fault(std::string message) { throw TemplateFault{std::move(message)}; }

    static std::string ObjectPlace(const std::string& path) { return "object '" + path + "'"; }

    static void Expect(const TemplateJson& value, TemplateJson::Kind kind, const std::string& what) {
        if (value.GetKind() != kind)
            Fault(what + " (" + At(value) + ") must be " + (kind == TemplateJson::Kind::Array ? "an " : "a ") +
                  TemplateJson::KindName(kind) + ", not " + TemplateJson::KindName(value.GetKind()));
    }

    static glm::vec3 ReadVector(const TemplateJson& value, const std::string& what) {
        Expect(value, TemplateJson::Kind::Array, what);
        if (value.Items().size() != 3) Fault(what + " (" + At(value) + ") must hold 3 numbers");
        glm::vec3 vector{0.0f};
        for (int i = 0; i < 3; ++i) {
            const TemplateJson& component = value.Items()[static_cast<std::size_t>(i)];
            Expect(component, TemplateJson::Kind::Number, what + " [" + std::to_string(i) + "]");
            vector[i] = static_cast<float>(component.Number());
        }
        return vector;
    }

    // Three numbers are Euler angles in degrees (applied Z, then X, then Y), four a quaternion
    // as x, y, z, w.
    static glm::quat ReadRotation(const TemplateJson& value, const std::string& what) {
        // An array of the wrong length or with an element that is not a number is refused before
        // any rotation is computed, and the message gives the element's index.
        Expect(value, TemplateJson::Kind::Array, what);
        const auto& items = value.Items();
        if (items.size() != 3 && items.size() != 4) Fault(what + " (" + At(value) + ") must hold 3 or 4 numbers");
        float n[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (std::size_t i = 0; i < items.size(); ++i) {
            Expect(items[i], TemplateJson::Kind::Number, what + " [" + std::to_string(i) + "]");
            n[i] = static_cast<float>(items[i].Number());
        }
        if (items.size() == 4) {
            // The constructor takes w first while the template lists it last, so [0, 0, 0, 2]
            // becomes w = 2.
            const glm::quat q{n[3], n[0], n[1], n[2]};
            // Normalising divides by the length, so a length near 0 has to be refused first. Any
            // other length is accepted and scaled: w = 2 alone becomes w = 1, the identity.
            if (glm::length(q) < 1e-6f) Fault(what + " (" + At(value) + ") is not a rotation (all zero)");
            return glm::normalize(q);
        }
        return EulerRotation(glm::vec3(n[0], n[1], n[2]));
    }

    void ReadTransform(const TemplateJson& value, TemplateObject& object) const {
        const std::string place = ObjectPlace(object.path);
        Expect(value, TemplateJson::Kind::Object, place + ": \"transform\"");
        // Keys that are left out keep the values a new TemplateObject starts with; an unknown key
        // is a fault, so a misspelt one is not silently ignored.
        for (const auto& [key, member] : value.Members()) {
            const std::string what = place + ": \"transform\" \"" + key + "\"";
            if (key == "position")
                object.localPosition = ReadVector(member, what);
            else if (key == "rotation")
                object.localRotation = ReadRotation(member, what);
            else if (key == "scale")
                object.localScale = ReadVector(member, what);
            else
                Fault(place + ": unknown key \"" + key + "\" in \"transform\" (" + At(member) + ")");
        }
    }

    // Reads one object and, through "children", everything below it. The name is fetched before
    // the other members, wherever it stands in the text, because the path made from it goes into
    // their messages and into the children's paths.
    TemplateObject ReadObject(const TemplateJson& value, const std::string& parentPath) {
        const std::string owner = parentPath.empty() ? "a top-level object" : "a child of " + ObjectPlace(parentPath);
        Expect(value, TemplateJson::Kind::Object, owner);
        TemplateObject object;
        const TemplateJson* name = value.Find("name");
        if (!name) Fault(owner + " (" + At(value) + ") has no \"name\"");
        Expect(*name, TemplateJson::Kind::String, owner + ": \"name\"");
        // A '/' separates the names in a path, so a name holding one could not be found again by
        // FindIn.
        if (name->String().empty() || name->String().find('/') != std::string::npos)
            Fault(owner + ": \"name\" (" + At(*name) + ") must be a name without '/'");
        object.name = name->String();
        object.path = parentPath.empty() ? object.name : parentPath + "/" + object.name;
        const std::string place = ObjectPlace(object.path);

        for (const auto& [key, member] : value.Members()) {
            const std::string what = place + ": \"" + key + "\"";
            if (key == "name") {
                continue;
            } else if (key == "tag") {
                Expect(member, TemplateJson::Kind::String, what);
                if (member.String().empty()) Fault(what + " (" + At(member) + ") must not be empty");
                object.tag = member.String();
            } else if (key == "layer") {
                Expect(member, TemplateJson::Kind::Number, what);
                const double layer = member.Number();
                // Tested as a double before the cast, so 2.5, -1 and numbers too large for an int
                // are all refused here; 2.0 passes as 2.
                if (layer != std::floor(layer) || layer < 0 || layer >= GameObject::LayerCount)
                    Fault(what + " (" + At(member) + ") must be a whole number from 0 to 31");
                object.layer = static_cast<int>(layer);
            } else if (key == "active") {
                Expect(member, TemplateJson::Kind::Boolean, what);
                object.active = member.Boolean();
            } else if (key == "transform") {
                ReadTransform(member, object);
            } else if (key == "components") {
                Expect(member, TemplateJson::Kind::Array, what);
                bool hasSpecialisedTransform = false;
                for (std::size_t i = 0; i < member.Items().size(); ++i) {
                    object.components.push_back(ReadComponent(member.Items()[i], place, i));
                    // Plain components may repeat; only a second specialised transform is refused,
                    // as an object has room for one.
                    if (!object.components.back().recipe->IsSpecialisedTransform()) continue;
                    if (hasSpecialisedTransform)
                        Fault(place + ", component " + std::to_string(i) + " (" + At(member.Items()[i]) +
                              "): an object has one transform; a second specialised transform is refused");
                    hasSpecialisedTransform = true;
                }
            } else if (key == "children") {
                Expect(member, TemplateJson::Kind::Array, what);
                // Each child is given this object's full path: a child "b" of "a" gets "a/b", and
                // its own child "c" gets "a/b/c".
                for (const TemplateJson& child : member.Items()) object.children.push_back(ReadObject(child, object.path));
            } else {
                Fault(place + ": unknown key \"" + key + "\" (" + At(member) + ")");
            }
        }
        return object;
    }

    TemplateComponent ReadComponent(const TemplateJson& value, const std::string& objectPlace, std::size_t index) {
        const std::string numbered = objectPlace + ", component " + std::to_string(index);
        Expect(value, TemplateJson::Kind::Object, numbered);
        TemplateComponent component;
        const TemplateJson* type = value.Find("type");
        if (!type) Fault(numbered + " (" + At(value) + ") has no \"type\"");
        Expect(*type, TemplateJson::Kind::String, numbered + ": \"type\"");
        component.type = type->String();
        const std::string place = objectPlace + ", component '" + component.type + "'";
        // Stays null when the component has no "fields", and the hook's Prepare is then given
        // null.
        const TemplateJson* fields = nullptr;
        const TemplateJson* enabled = nullptr;
        for (const auto& [key, member] : value.Members()) {
            if (key == "type") continue;
            if (key == "fields") {
                Expect(member, TemplateJson::Kind::Object, place + ": \"fields\"");
                fields = &member;
            } else if (key == "enabled") {
                Expect(member, TemplateJson::Kind::Boolean, place + ": \"enabled\"");
                // Kept for later, because only the finished recipe tells whether the component is
                // a behaviour and may have this key at all. The test is for the key's presence, so
                // "enabled": true is refused on other components too.
                enabled = &member;
                component.enabled = member.Boolean();
            } else {
                Fault(place + ": unknown key \"" + key + "\" (" + At(member) + ")");
            }
        }
        if (!hook_) Fault(place + " (" + At(*type) + "): no component types are known (no type hook is installed)");
        // Prepare runs code from outside the reader. Its engine exceptions become template faults
        // that name the object and component; exceptions of other types pass through to the caller
        // of Parse.
        try {
            component.recipe = hook_->Prepare(component.type, fields);
        } catch (const Halvoran::Exception& error) {
            Fault(place + ": " + error.Message());
        }
        if (!component.recipe) Fault(place + " (" + At(*type) + "): the type hook made nothing of it");
        if (enabled && !component.recipe->IsBehaviour())
            Fault(place + ": \"enabled\" (" + At(*enabled) + ") belongs to behaviours only");
        return component;
    }

    std::shared_ptr<const ITemplateTypeHook> hook_;
};

// A second pass over the finished tree, since a reference may name an object that stands later in
// the text. Paths are looked up from the top of the template, not from the object holding the
// reference, which is why the whole template is passed down the recursion beside the current list.
void CheckReferences(const ObjectTemplate& objectTemplate, const std::vector<TemplateObject>& objects) {
    for (const TemplateObject& object : objects) {
        for (const TemplateComponent& component : object.components) {
            const auto& references = component.recipe->References();
            for (std::size_t i = 0; i < references.size(); ++i) {
                const auto& reference = references[i];
                const std::string place = "object '" + object.path + "', component '" + component.type + "', field '" +
                                          reference.field + "' (line " + std::to_string(reference.line) +
                                          ", column " + std::to_string(reference.column) + ")";
                const TemplateObject* target = objectTemplate.Find(reference.path);
                if (!target)
                    throw TemplateFault{place + ": the reference '" + reference.path +
                                        "' names no object of the template"};
                // An empty text means that the target fits; otherwise the text says why not and
                // becomes the fault.
                if (std::string why = component.recipe->CheckReference(i, *target); !why.empty())
                    throw TemplateFault{place + ": " + why};
            }
        }
        CheckReferences(objectTemplate, object.children);
    }
}

std::string Prefixed(std::string_view name, const std::string& message) {
    return "Template '" + std::string(name) + "': " + message;
}

// One instance being put together: its objects by template path, and what still needs doing
// once every object exists.
struct Assembly {
    // Two siblings may share a name. The first one created keeps the entry, as emplace does not
    // overwrite, and FindIn also settles on the first match, so the object linked is the one that
    // was checked.
    std::unordered_map<std::string, GameObject*> byPath;
    std::vector<std::pair<const TemplateObject*, GameObject*>> objects;  // in creation order
    struct Pending {
        // Points into the template, so the template must stay alive and unchanged until BuildAll
        // is done.
        const TemplateComponent* component;
        Component* created;
    };
    std::vector<Pending> components;
};

// Creates one object with its components and then its children, and records them in the assembly.
// References and active states are left to BuildAll, because a reference may lead to an object
// that is not built yet.
Ref<GameObject> Build(const TemplateObject& source, Transform* parent, Assembly& assembly) {
    Ref<GameObject> object = GameObject::Create(source.name);
    // Nothing wakes until the whole instance exists.
    object->SetActive(false);
    object->SetTag(source.tag);
    object->SetLayer(source.layer);
    auto add = [&](const TemplateComponent& component) {
        // The enabled state is set before the component is attached, so the object never holds a
        // behaviour with the wrong one. The raw pointer is taken before the move empties the
        // shared one.
        std::shared_ptr<Component> created = component.recipe->Create();
        if (auto* behaviour = dynamic_cast<Behaviour*>(created.get())) behaviour->SetEnabled(component.enabled);
        Component* raw = created.get();
        object->AddComponent(std::move(created));
        assembly.components.push_back({&component, raw});
    };
    // A specialised transform takes the place of the plain one first, so that the parent and
    // the local values below land on it.
    for (const TemplateComponent& component : source.components)
        if (component.recipe->IsSpecialisedTransform()) add(component);
    Transform& transform = object->GetTransform();
    // The local values are written after the parent is set, so they stand as the template gives
    // them whatever parenting did to them.
    if (parent) transform.SetParent(parent, false);
    transform.SetLocalPosition(source.localPosition);
    transform.SetLocalRotation(source.localRotation);
    transform.SetLocalScale(source.localScale);
    // Recorded before the children are built, which puts parents ahead of their descendants in the
    // creation order; BuildAll walks that order backwards to activate.
    assembly.byPath.emplace(source.path, object.Get());
    assembly.objects.emplace_back(&source, object.Get());
    for (const TemplateComponent& component : source.components)
        if (!component.recipe->IsSpecialisedTransform()) add(component);
    for (const TemplateObject& child : source.children) Build(child, &transform, assembly);
    return object;
}

// Works in three steps whose order matters: build every root, set the references, then activate.
// Activating before the second step would wake components whose references are still unset. The
// result holds one object per root, in the order of the roots.
std::vector<Ref<GameObject>> BuildAll(const std::vector<const TemplateObject*>& roots, Transform* parent) {
    Assembly assembly;
    std::vector<Ref<GameObject>> built;
    for (const TemplateObject* root : roots) built.push_back(Build(*root, parent, assembly));
    for (const auto& pending : assembly.components) {
        const auto& references = pending.component->recipe->References();
        // The index is what ties a reference to its recipe: the same i was passed to
        // CheckReference when the template was loaded.
        for (std::size_t i = 0; i < references.size(); ++i) {
            auto target = assembly.byPath.find(references[i].path);
            // Checked when loaded; a path outside the instantiated roots (another top-level
            // object of the template) is left unset.
            if (target != assembly.byPath.end())
                pending.component->recipe->SetReference(*pending.created, i, *target->second);
        }
    }
    // Descendants first, so that the activation of a top-level object wakes its whole tree,
    // parents before children.
    for (auto it = assembly.objects.rbegin(); it != assembly.objects.rend(); ++it) it->second->SetActive(it->first->active);
    return built;
}

const TemplateObject* FindIn(const std::vector<TemplateObject>& objects, std::string_view path) {
    // "ship/gun" is split into "ship" and the rest "gun", which is searched among the children.
    // Without a slash the whole path is the name. If the rest is missing below one match, the loop
    // goes on to the next sibling of the same name.
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const TemplateObject& object : objects) {
        if (object.name != first) continue;
        if (slash == std::string_view::npos) return &object;
        if (const TemplateObject* found = FindIn(object.children, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace

const TemplateObject* ObjectTemplate::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    return FindIn(objects_, path);
}

// Requests not yet done. It lives in the loop's late-update handler, so PlayerLoop::Reset,
// which clears the handlers, drops it.
struct Templates::Requests {
    struct Entry {
        std::shared_ptr<TemplateRequest> request;
        std::function<void(const TemplateLoadResult&)> done;
        // The frame in which the request was made; Step waits until the frame count has passed it.
        std::int64_t requestedFrame;
    };
    std::deque<Entry> queue;

    void Step() {
        // A request made in frame 10 is loaded in frame 11 at the earliest, so a caller always
        // gets its request object back before the callback runs. Looking at the front is enough,
        // as entries are appended in the order of their requests.
        while (!queue.empty() && Time::FrameCount() > queue.front().requestedFrame) {
            // Taken off the queue before the callback runs, because the callback may call
            // LoadAsync and add to the queue. Such a new request carries the current frame, so
            // this loop leaves it for a later one.
            Entry entry = std::move(queue.front());
            queue.pop_front();
            TemplateLoadResult result = Templates::Load(entry.request->Path());
            // The callback gets the result before Complete moves it away, so it runs while the
            // request itself is not finished yet.
            if (entry.done) Debug::CatchAndLog(nullptr, [&] { entry.done(result); });
            Complete(*entry.request, std::move(result));
        }
    }

    static Requests& Current() {
        // Only the handler's lambda owns the requests. Once the handlers are cleared the lock
        // fails, and the next call makes a new queue with a new handler; an owning pointer here
        // would go on handing out a queue that nothing steps.
        static std::weak_ptr<Requests> current;
        if (auto session = current.lock()) return *session;
        auto created = std::make_shared<Requests>();
        PlayerLoop::LateUpdateEvent().Add([created] { created->Step(); });
        current = created;
        return *created;
    }
};

void TemplateRequest::Complete(TemplateLoadResult result) {
    // Stored before Finish, so that whatever reacts to the finish finds the result in place.
    result_ = std::move(result);
    Finish();
}

TemplateLoadResult Templates::Parse(std::string name, std::string_view text) {
    TemplateLoadResult result;
    TemplateJson document;
    try {
        document = TemplateJson::Parse(text);
    } catch (const TemplateJson::ParseError& error) {
        result.error = Prefixed(name, "malformed JSON at " + error.message);
        return result;
    }
    try {
        TemplateReader reader(TypeHook());
        // The name is copied, not moved, as the handler below still needs it for the message.
        auto objectTemplate = std::make_shared<ObjectTemplate>(name, reader.ReadDocument(document));
        // Needs the complete template, because references are resolved through its Find. The value
        // is set only after this check, so a result with an error holds no half-checked template.
        CheckReferences(*objectTemplate, objectTemplate->Objects());
        result.value = std::move(objectTemplate);
    } catch (const TemplateFault& fault) {
        result.error = Prefixed(name, fault.message);
    }
    return result;
}

TemplateLoadResult Templates::Load(std::string_view path) {
    auto asset = Resources::LoadTextAsset(path);
    if (!asset) return {nullptr, Prefixed(path, "there is no such resource")};
    return Parse(std::string(path), asset->Text());
}

std::shared_ptr<TemplateRequest> Templates::LoadAsync(std::string_view path,
                                                      std::function<void(const TemplateLoadResult&)> done) {
    auto request = std::make_shared<TemplateRequest>(std::string(path));
    // The queue shares the request with the caller, so the load and the callback still happen when
    // the caller drops its pointer. An empty callback is allowed; Step skips it.
    Requests::Current().queue.push_back({request, std::move(done), Time::FrameCount()});
    return request;
}

Ref<GameObject> Templates::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    if (objectTemplate.Objects().size() != 1)
        throw Halvoran::InvalidOperationException(
            Prefixed(objectTemplate.Name(), "Instantiate needs exactly one top-level object, the template has " +
                                                std::to_string(objectTemplate.Objects().size()) + "."));
    // The count was checked above, so exactly one object comes back and front is valid.
    return BuildAll({&objectTemplate.Objects().front()}, parent).front();
}

std::vector<Ref<GameObject>> Templates::InstantiateAll(const ObjectTemplate& objectTemplate) {
    std::vector<const TemplateObject*> roots;
    // The pointers lead into the template's own list, so nothing is copied; they are needed only
    // until BuildAll returns.
    for (const TemplateObject& object : objectTemplate.Objects()) roots.push_back(&object);
    return BuildAll(roots, nullptr);
}

void Templates::SetTypeHook(std::shared_ptr<const ITemplateTypeHook> hook) {
    std::lock_guard lock(HookMutex());
    // Takes effect with the next Parse. After a null hook, any template with a component is
    // refused, while templates without components still load.
    InstalledHook() = std::move(hook);
}

std::shared_ptr<const ITemplateTypeHook> Templates::TypeHook() {
    std::lock_guard lock(HookMutex());
    // The pointer is copied under the lock, so the caller's hook stays alive even if SetTypeHook
    // replaces it right afterwards.
    return InstalledHook();
}

}  // namespace Engine
