/*
 * Checks how a mesh filter ties a resource name to a mesh. Setting a name loads the shared mesh
 * through the same cache as MeshAssets, an empty name clears it, and a name that cannot be loaded
 * throws and leaves the filter as it was. Setting a mesh directly leaves the name empty, and
 * instantiating the object passes on both mesh and name.
 */
#include "platform/engine/MeshFilter.h"

#include <gtest/gtest.h>

#include "base/ExceptionTypes.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/MeshAssets.h"

namespace {

using Engine::MeshFilter;

class MeshFilterTest : public EngineTests::EngineTest {};

TEST_F(MeshFilterTest, ANameLoadsTheSharedMeshAndAnEmptyOneClearsIt) {
    auto filter = Engine::GameObject::Create("Box")->AddComponent<MeshFilter>();
    filter->SetMeshName("Primitives/Box");
    std::string error;
    EXPECT_EQ(filter->SharedMesh(), Engine::MeshAssets::Load("Primitives/Box", error));
    EXPECT_EQ(filter->MeshName(), "Primitives/Box");

    filter->SetMeshName("");
    EXPECT_FALSE(filter->SharedMesh());
    EXPECT_EQ(filter->MeshName(), "");
}

TEST_F(MeshFilterTest, ANameThatGivesNoMeshIsRefusedAndChangesNothing) {
    auto filter = Engine::GameObject::Create("Pin")->AddComponent<MeshFilter>();
    filter->SetMeshName("Primitives/Sphere");
    const auto sphere = filter->SharedMesh();
    // The catch is written out, not left to EXPECT_THROW, because the message is examined: it must
    // quote the refused name and carry the loader's own reason.
    try {
        filter->SetMeshName("Meshes/NoSuchMesh");
        ADD_FAILURE() << "the name was taken";
    } catch (const Halvoran::ArgumentException& error) {
        EXPECT_NE(error.Message().find("'Meshes/NoSuchMesh'"), std::string::npos) << error.Message();
        EXPECT_NE(error.Message().find("there is no Meshes/NoSuchMesh.obj"), std::string::npos) << error.Message();
    }
    // Mesh and name are both checked, so a refusal that changed just one of them would show.
    EXPECT_EQ(filter->SharedMesh(), sphere);
    EXPECT_EQ(filter->MeshName(), "Primitives/Sphere");
}

TEST_F(MeshFilterTest, ACopyOfItsObjectSharesItsMeshEvenOneMadeInCode) {
    auto original = Engine::GameObject::Create("Shape");
    auto filter = original->AddComponent<MeshFilter>();
    auto made = Engine::Mesh::Create("Made");
    made->vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    made->triangles = {0, 1, 2};
    filter->SetSharedMesh(made);
    EXPECT_EQ(filter->MeshName(), "") << "a mesh made in code has no resource name";

    auto copy = Engine::Instantiate(*original);
    auto copied = copy->GetComponent<MeshFilter>();
    ASSERT_TRUE(copied);
    // With no name to load from, the copy can get this mesh only by sharing the reference.
    EXPECT_EQ(copied->SharedMesh(), made);

    filter->SetMeshName("Primitives/Quad");
    auto named = Engine::Instantiate(*original)->GetComponent<MeshFilter>();
    EXPECT_EQ(named->SharedMesh(), filter->SharedMesh());
    EXPECT_EQ(named->MeshName(), "Primitives/Quad");
}

}  // namespace
