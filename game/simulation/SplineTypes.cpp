/*
 * Describes the engine's spline components to the type registry: the control point record, the
 * curve that holds a list of points, and the tube and the follower that each refer to a curve.
 * Once all are registered, the three components are also opened to references, so that a field in
 * a template can point at one of them.
 */
#include "game/simulation/SplineTypes.h"

#include "framework/framehost/TemplateTypeHook.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplinePoint.h"
#include "platform/spline/SplineTubeRenderer.h"

namespace Game {

namespace {

// The spline records live below the type registry and cannot list their own fields.
constexpr const char* SplineAssemblyName = "Engine";

}  // namespace

void RegisterSplineTypes(Halvoran::Reflection::TypeRegistry& registry) {
    using namespace ::Engine;
    // A plain record with no base, bound straight to its data members. It comes before Spline,
    // whose points field is a list of these.
    registry.Class<SplinePoint>("Engine.SplinePoint", SplineAssemblyName).Fields([](auto& fields) {
        fields.Add("position", &SplinePoint::position);
        fields.Add("normal", &SplinePoint::normal);
        fields.Add("tangent", &SplinePoint::tangent);
        fields.Add("tangent2", &SplinePoint::tangent2);
        fields.Add("color", &SplinePoint::color);
        fields.Add("size", &SplinePoint::size);
    });
    registry.Class<Spline>("Engine.Spline", SplineAssemblyName).Base<Component>().Fields([](auto& fields) {
        // The list is one field, read and written as a whole through the accessors; single points
        // have no field of their own on the curve.
        fields.Add("points", &Spline::Points, &Spline::SetPoints);
    });
    registry.Class<SplineTubeRenderer>("Engine.SplineTubeRenderer", SplineAssemblyName)
        .Base<Behaviour>()
        .Fields([](auto& fields) {
            // A reference to a separate Spline component, not a curve held by the tube. It relies
            // on the Allow call for Spline at the end of this function, as does the same field of
            // the follower.
            fields.Add("spline", &SplineTubeRenderer::GetSpline, &SplineTubeRenderer::SetSpline);
            fields.Add("clipFrom", &SplineTubeRenderer::ClipFrom, &SplineTubeRenderer::SetClipFrom);
            fields.Add("clipTo", &SplineTubeRenderer::ClipTo, &SplineTubeRenderer::SetClipTo);
            fields.Add("size", &SplineTubeRenderer::Size, &SplineTubeRenderer::SetSize);
            fields.Add("color", &SplineTubeRenderer::GetColor, &SplineTubeRenderer::SetColor);
        });
    registry.Class<SplineFollower>("Engine.SplineFollower", SplineAssemblyName)
        .Base<Behaviour>()
        .Fields([](auto& fields) {
            fields.Add("spline", &SplineFollower::GetSpline, &SplineFollower::SetSpline);
            fields.Add("followSpeed", &SplineFollower::FollowSpeed, &SplineFollower::SetFollowSpeed);
            // Whether the follower is moving is a field of its own, apart from followSpeed, so a
            // template can set a speed and leave following off.
            fields.Add("following", &SplineFollower::IsFollowing, &SplineFollower::SetFollowing);
        });
    // The aiming lines name their splines and tubes, the path follower its follower.
    using Halvoran::Engine::TemplateReferenceTypes;
    // SplinePoint gets no such call: it is a record inside a curve's list, not a component to
    // point at.
    TemplateReferenceTypes::Allow<Spline>();
    TemplateReferenceTypes::Allow<SplineTubeRenderer>();
    TemplateReferenceTypes::Allow<SplineFollower>();
}

}  // namespace Game
