/*
 * Feeds physics ray casts into the pointer events. While enabled the component is registered as a
 * raycaster; a call to Raycast then turns the pointer position into a ray of the camera on the
 * same object. At most one result is appended, and the list is left alone on a miss.
 */
#include "platform/physics/PhysicsRaycaster.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Rect.h"
#include "platform/physics/Physics.h"

namespace Engine {

Camera* PhysicsRaycaster::EventCamera() const { return GetGameObject().GetComponent<Camera>().Get(); }

void PhysicsRaycaster::OnEnable() { UI::PointerEvents::AddRaycaster(*this); }

void PhysicsRaycaster::OnDisable() { UI::PointerEvents::RemoveRaycaster(*this); }

void PhysicsRaycaster::Raycast(const UI::PointerEventData& eventData, std::vector<UI::RaycastResult>& results) {
    Camera* camera = EventCamera();
    if (!IsActiveAndEnabled() || !camera || !camera->IsActiveAndEnabled()) return;
    const Rect view = camera->PixelRect();
    if (!(view.width > 0.0f && view.height > 0.0f) || !view.Contains(eventData.position)) return;
    const Ray ray = camera->ScreenPointToRay(glm::vec3(eventData.position, 0.0f));
    // The length is the depth between the clip planes, taken along the ray: 0.3 and 100 give 99.7.
    const float reach = camera->FarClipPlane() - camera->NearClipPlane();
    if (!(reach > 0.0f)) return;
    RaycastHit hit;
    // A layer has to be in both masks: 0110 and 0011 leave 0010, which is layer 1.
    const std::int32_t mask = eventMask_.value & camera->CullingMask().value;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, reach, mask) || !hit.collider) return;
    UI::RaycastResult result;
    result.gameObject = Ref<GameObject>::From(&hit.collider->GetGameObject());
    result.module = Ref<Behaviour>::From(this);
    result.screenPosition = eventData.position;
    result.distance = hit.distance;
    result.worldPosition = hit.point;
    result.worldNormal = hit.normal;
    results.push_back(std::move(result));
}

}  // namespace Engine
