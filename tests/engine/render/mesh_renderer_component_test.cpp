/*
 * Checks how renderers, materials and meshes behave once loaded from asset data. Setup loads one
 * JSON block through the fixture, and the tests fetch its assets by id. The material tests follow
 * a renderer from the shared asset to its own instance, made when a property is first set on that
 * renderer. The mesh tests cover defaults, merged parts and uploads, which are tied to the current
 * render device.
 */
#include <gtest/gtest.h>

#include "engine/asset/instantiate.h"
#include "engine/render/mesh_gen.h"
#include "engine/render/mesh_renderer.h"
#include "tests/engine/render/render_component_fixture.h"

namespace tt::testing {
namespace {

// Entries leave out properties on purpose so that defaults can be tested. The tree sends its parts
// to two submeshes, and loopA and loopB name each other to form a cycle.
constexpr const char* kLook = R"({"assets": [
  {"id": "bark", "type": "Material", "color": "#c98b4f", "_AmbientPower": 0.25, "floats": [{"name": "_Wobble", "value": 2}]},
  {"id": "leaf", "type": "Material", "shader": "Unlit", "_Fade": 0.5, "doubleSided": true},
  {"id": "trunk", "type": "Mesh", "kind": "Cylinder", "radius": 2, "segments": 6},
  {"id": "plainTrunk", "type": "Mesh", "kind": "Cylinder"},
  {"id": "cube", "type": "Mesh", "kind": "Box", "size": [2, 2, 2]},
  {"id": "tree", "type": "Mesh", "kind": "Merge", "parts": [
     {"mesh": "trunk"},
     {"mesh": "cube", "offset": [0, 3, 0], "scale": [0.5, 0.5, 0.5], "subMesh": 1, "tint": "#00ff00"}]},
  {"id": "loopA", "type": "Mesh", "kind": "Merge", "parts": [{"mesh": "loopB"}]},
  {"id": "loopB", "type": "Mesh", "kind": "Merge", "parts": [{"mesh": "loopA"}]}
]})";

class MeshRendererTest : public RenderComponentTest {
 protected:
  void SetUp() override {
    // The fixture has to be set up before any asset data is loaded into it.
    RenderComponentTest::SetUp();
    LoadData(kLook);
    bark = Asset<Material>("bark");
  }
  MeshRenderer* MakeRenderer(const std::string& name, std::vector<Material*> materials) {
    auto* r = Make(name)->AddComponent<MeshRenderer>();
    r->mesh = Asset<Mesh>("trunk");
    r->materials = std::move(materials);
    return r;
  }
  Material* bark = nullptr;
};

TEST_F(MeshRendererTest, MaterialsReadTheirPropertiesByName) {
  EXPECT_FLOAT_EQ(bark->GetFloat("_AmbientPower"), 0.25f);
  // A named property the asset leaves out gives its default, here 1, while a name nobody has set
  // gives 0.
  EXPECT_FLOAT_EQ(bark->GetFloat("_Fade"), 1.0f);
  EXPECT_FLOAT_EQ(bark->GetFloat("_Wobble"), 2.0f);
  EXPECT_FLOAT_EQ(bark->GetFloat("_Missing"), 0.0f);
  bark->SetFloat("_Glow", 3);
  bark->SetFloat("_Glow", 4);
  // The two entries are _Wobble and _Glow: setting _Glow again updates its entry, and
  // _AmbientPower is not kept in this list.
  EXPECT_EQ(bark->floats.size(), 2u);
  EXPECT_FLOAT_EQ(bark->GetFloat("_Glow"), 4.0f);
  const MaterialParams leaf = Asset<Material>("leaf")->Params();
  EXPECT_EQ(leaf.shader, ShaderKind::Unlit);
  EXPECT_TRUE(leaf.doubleSided);
  EXPECT_TRUE(leaf.IsTransparent());
  EXPECT_EQ(bark->Params().baseColor, *Color::FromHex("#c98b4f"));
}

TEST_F(MeshRendererTest, AnInstanceChangesOnlyItsOwnRenderer) {
  MeshRenderer* a = MakeRenderer("A", {bark});
  MeshRenderer* b = MakeRenderer("B", {bark});
  // Setting a property through the renderer gives it an instance, so neither the asset nor the
  // other renderer sees 0.3.
  a->SetFloat("_Fade", 0.3f);
  EXPECT_FLOAT_EQ(a->GetFloat("_Fade"), 0.3f);
  EXPECT_FLOAT_EQ(b->GetFloat("_Fade"), 1.0f);
  EXPECT_FLOAT_EQ(bark->fade, 1.0f);
  EXPECT_TRUE(a->material()->isInstance());
  EXPECT_EQ(a->material(), a->material());  // made once
  EXPECT_EQ(a->sharedMaterial(), bark);

  // The shared asset reaches every renderer that has no instance of its own.
  bark->SetFloat("_AmbientPower", 2.0f);
  // The instance on a took its values when it was made, so it keeps 0.25 while b reads the shared
  // asset.
  EXPECT_FLOAT_EQ(b->GetFloat("_AmbientPower"), 2.0f);
  EXPECT_FLOAT_EQ(a->GetFloat("_AmbientPower"), 0.25f);

  // A new asset in the slot drops the old instance.
  a->SetMaterial(Asset<Material>("leaf"));
  EXPECT_FLOAT_EQ(a->GetFloat("_Fade"), 0.5f);
  // The slot is written directly here, without a setter, so the renderer has to notice the change
  // itself. The result is bark's own 1.0, not the 0.3 of the dropped instance.
  a->materials = {bark};
  EXPECT_FLOAT_EQ(a->GetFloat("_Fade"), 1.0f);
}

TEST_F(MeshRendererTest, ACopyTakesItsOwnInstance) {
  MeshRenderer* original = MakeRenderer("Original", {bark});
  original->SetColor(Color::Red());
  MeshRenderer* copy = Instantiate(original);
  ASSERT_NE(copy, nullptr);
  // The copy starts with the original's changed colour, but recolouring it must not reach back to
  // the original.
  EXPECT_EQ(copy->DrawnMaterial(0)->color, Color::Red());
  copy->SetColor(Color::Blue());
  EXPECT_EQ(original->DrawnMaterial(0)->color, Color::Red());
  EXPECT_NE(copy->material(), original->material());
}

TEST_F(MeshRendererTest, MeshesTakeTheirKindsDefaultsForWhatTheyLeaveOut) {
  // A radius of 2 gives a width of 4; six sides have corners at both ends of the x axis.
  EXPECT_NEAR(Asset<Mesh>("trunk")->Bounds().Size().x, 4.0f, 1e-3f);
  EXPECT_NEAR(Asset<Mesh>("plainTrunk")->Bounds().Size().x, 1.0f, 1e-3f);  // Cylinder radius 0.5
  EXPECT_NEAR(Asset<Mesh>("plainTrunk")->Bounds().Size().y, 1.0f, 1e-3f);
  EXPECT_NEAR(Asset<Mesh>("cube")->Bounds().Size().z, 2.0f, 1e-3f);
}

TEST_F(MeshRendererTest, MergedPartsGoToTheirSubMeshes) {
  Mesh* tree = Asset<Mesh>("tree");
  ASSERT_EQ(tree->SubMeshCount(), 2u);
  EXPECT_EQ(tree->Data(0).vertices.size(), Asset<Mesh>("trunk")->Data().vertices.size());
  const MeshData& crown = tree->Data(1);
  // The cube spans -1..1, so half scale and an offset of 3 put it at 2.5..3.5.
  EXPECT_NEAR(crown.bounds.min.y, 2.5f, 1e-4f);
  EXPECT_NEAR(crown.bounds.max.y, 3.5f, 1e-4f);
  EXPECT_EQ(crown.vertices[0].color, Color::Green());

  // A cycle ends in an empty mesh and a log line instead of endless recursion.
  EXPECT_EQ(Asset<Mesh>("loopA")->Data().vertices.size(), 0u);
  EXPECT_TRUE(LogHas("is one of its own parts"));
}

TEST_F(MeshRendererTest, GeometryUploadsOncePerDevice) {
  Mesh* trunk = Asset<Mesh>("trunk");
  const MeshId id = trunk->GpuMesh();
  EXPECT_NE(id, kNoMesh);
  // Asking again returns the same id, and the device still holds one mesh.
  EXPECT_EQ(trunk->GpuMesh(), id);
  EXPECT_EQ(device.MeshCount(), 1u);
  EXPECT_EQ(device.TriangleCount(id), trunk->Data().TriangleCount());

  NullRenderDevice other;
  // An id belongs to one device, so a new device needs its own upload, and without a device there
  // is no id.
  RenderContext::SetDevice(&other);
  EXPECT_NE(trunk->GpuMesh(), kNoMesh);
  EXPECT_EQ(other.MeshCount(), 1u);
  RenderContext::SetDevice(nullptr);
  EXPECT_EQ(trunk->GpuMesh(), kNoMesh);
  // The fixture's device is put back because the checks below look for the mesh there.
  RenderContext::SetDevice(&device);

  // Geometry replaced in code leaves nothing behind on the device.
  Mesh* cube = Asset<Mesh>("cube");
  // Uploads the cube first, so there is an old mesh for SetData to release.
  const MeshId old = cube->GpuMesh();
  cube->SetData(MeshGen::Box({}));
  EXPECT_FALSE(device.HasMesh(old));
  EXPECT_NE(cube->GpuMesh(), old);
}

}  // namespace
}  // namespace tt::testing
