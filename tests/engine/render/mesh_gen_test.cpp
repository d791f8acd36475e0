/*
 * Checks generated meshes by measuring their geometry rather than comparing them with stored
 * vertices. WellFormed tests indices, normals, winding and stored bounds, and has to pass before
 * anything else walks the triangles, since the other helpers index the arrays unchecked. Closed
 * then pairs up edges, and SignedVolume turns the winding into a number whose sign tells outward
 * faces from inward ones. A parameterized suite runs the three over simple solids with known
 * bounds and volumes. The remaining tests cover what those cannot see: colours, fades, tapers,
 * clamped counts, the chest's fit, the log's bark and rings, and merging.
 */
#include "engine/render/mesh_gen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace tt {
namespace {

using Key = std::tuple<long, long, long>;
// Rounds to a grid of 0.0001 so that corners computed along different paths compare equal despite
// float error: 0.70710678 and 0.70710700 both become 7071. Details finer than the grid merge into
// one point.
Key KeyOf(Vec3 p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

// The corner is a position in the index list, not a vertex number: corners t, t + 1 and t + 2 form
// one triangle when t is a multiple of 3.
Vec3 At(const MeshData& m, size_t corner) { return m.vertices[m.indices[corner]].position; }

// Indices in range, unit normals, and every triangle facing the way its
// normals do; a flat mesh's triangles also have three equal normals.
testing::AssertionResult WellFormed(const MeshData& m, bool flat = true) {
  if (m.vertices.empty() || m.indices.empty()) return testing::AssertionFailure() << "empty";
  // Comes before the loops that step by three, because a trailing partial triangle would make them
  // read past the end of the indices.
  if (m.indices.size() % 3 != 0) return testing::AssertionFailure() << "index count " << m.indices.size();
  // Each index is proved in range here, before At uses it to look up a vertex further down.
  for (uint16_t i : m.indices) {
    if (i >= m.vertices.size()) return testing::AssertionFailure() << "index " << i << " out of range";
  }
  for (const Vertex& v : m.vertices) {
    if (std::fabs(v.normal.Magnitude() - 1.0f) > 1e-4f)
      return testing::AssertionFailure() << "normal length " << v.normal.Magnitude();
  }
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const Vec3 a = At(m, t), b = At(m, t + 1), c = At(m, t + 2);
    const Vec3 cross = Vec3::Cross(b - a, c - a);
    // The cross product's length is twice the triangle's area. A triangle collapsed to a line or
    // point has no facing to compare, and normalizing its cross product would give nothing
    // meaningful.
    if (cross.Magnitude() < 1e-9f) continue;
    const Vec3 n = m.vertices[m.indices[t]].normal;
    // On a smooth mesh the three normals differ, so the triangle is compared with their sum. Only
    // the sign of the dot product matters, so neither vector needs normalizing.
    if (!flat) {
      const Vec3 mean = n + m.vertices[m.indices[t + 1]].normal + m.vertices[m.indices[t + 2]].normal;
      if (Vec3::Dot(cross, mean) <= 0.0f)
        return testing::AssertionFailure() << "triangle " << t / 3 << " winds against its normals";
      continue;
    }
    // Both vectors have unit length, so the dot product is the cosine of the angle between them;
    // 0.999 allows about 2.6 degrees.
    if (Vec3::Dot(cross.Normalized(), n) < 0.999f)
      return testing::AssertionFailure() << "triangle " << t / 3 << " winds against its normal";
    if (m.vertices[m.indices[t + 1]].normal != n || m.vertices[m.indices[t + 2]].normal != n)
      return testing::AssertionFailure() << "triangle " << t / 3 << " is not flat";
  }
  // Bounds are stored with the mesh and can go stale when vertices change. They are recomputed on
  // a copy because the mesh under test is const.
  MeshData copy = m;
  copy.RecomputeBounds();
  if (copy.bounds.min != m.bounds.min || copy.bounds.max != m.bounds.max)
    return testing::AssertionFailure() << "stored bounds do not match the vertices";
  return testing::AssertionSuccess();
}

// Closed: every edge is walked once each way, so no face is missing.
testing::AssertionResult Closed(const MeshData& m) {
  // Edges are keyed by position, not by vertex index: flat faces keep their own copies of a shared
  // corner, each with its own normal, so by index neighbouring faces would never meet.
  std::map<std::pair<Key, Key>, int> edges;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    for (int e = 0; e < 3; ++e) {
      const Key a = KeyOf(At(m, t + e)), b = KeyOf(At(m, t + (e + 1) % 3));
      // When two corners of a triangle fall on the same key, its other two edges run opposite ways
      // between the same points and cancel, so leaving out the collapsed edge keeps the balance.
      if (a != b) ++edges[{a, b}];
    }
  }
  for (const auto& [edge, count] : edges) {
    // The counts must match but need not be 1: where two closed pieces touch along an edge, it may
    // be walked twice each way and still be closed.
    const auto back = edges.find({edge.second, edge.first});
    if (back == edges.end() || back->second != count) return testing::AssertionFailure() << "open edge";
  }
  return testing::AssertionSuccess();
}

// Positive for a closed mesh whose faces point outward.
float SignedVolume(const MeshData& m) {
  // Each term is six times the signed volume of the tetrahedron between the origin and one
  // triangle. On a closed mesh the parts outside the solid cancel, so the mesh may lie anywhere.
  // The sum is kept in double to limit rounding over many triangles.
  double v = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    v += Vec3::Dot(At(m, t), Vec3::Cross(At(m, t + 1), At(m, t + 2)));
  }
  return static_cast<float>(v / 6.0);
}

// One row of the Solids suite. The mesh comes from a function, so it is built inside the test body
// and a failure there is reported under that row's name.
struct SolidCase {
  std::string name;
  std::function<MeshData()> make;
  Vec3 min, max;  // expected bounds
  float volume;   // expected, or 0 to only require it positive
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in its messages, in
// place of the raw bytes of the struct.
void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.name; }

class Solids : public testing::TestWithParam<SolidCase> {};

TEST_P(Solids, AreClosedFlatAndOutwardWithinTheirSize) {
  const SolidCase& c = GetParam();
  const MeshData m = c.make();
  // An ASSERT, so a bad index ends the test here before Closed and SignedVolume follow it.
  ASSERT_TRUE(WellFormed(m));
  EXPECT_TRUE(Closed(m));
  EXPECT_LT((m.bounds.min - c.min).Magnitude(), 1e-4f)
      << m.bounds.min.x << " " << m.bounds.min.y << " " << m.bounds.min.z;
  EXPECT_LT((m.bounds.max - c.max).Magnitude(), 1e-4f)
      << m.bounds.max.x << " " << m.bounds.max.y << " " << m.bounds.max.z;
  const float volume = SignedVolume(m);
  // The tolerance is relative, a thousandth of the expected volume, so large and small solids are
  // held to the same precision.
  if (c.volume > 0)
    EXPECT_NEAR(volume, c.volume, c.volume * 1e-3f);
  else
    EXPECT_GT(volume, 0.0f);
}

// Area of a regular polygon of n sides inscribed in radius r.
float Polygon(float r, int n) { return 0.5f * n * r * r * std::sin(2.0f * Mathf::PI / n); }

// Expected volumes use the area of the inscribed polygon, not of the circle, since the meshes are
// faceted: with 4 sides and radius 1 that is 2, not 3.14. The last argument turns each row's name
// into its test name, so names must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    MeshGen, Solids,
    testing::Values(SolidCase{"Box",
                              [] {
                                return MeshGen::Box({{2, 1, 0.5f}});
                              },
                              {-1, -0.5f, -0.25f},
                              {1, 0.5f, 0.25f},
                              1.0f},
                    SolidCase{"MirroredSizeBox",
                              [] {
                                // A negative size must give the same solid as a positive one. Were
                                // the corners merely mirrored, the faces would turn inward and the
                                // volume would come out as -2.
                                return MeshGen::Box({{-2, 1, 1}});
                              },
                              {-1, -0.5f, -0.5f},
                              {1, 0.5f, 0.5f},
                              2.0f},
                    // Segment 0 starts on +x, so a 4-sided prism spans +-r on both axes.
                    SolidCase{"Cylinder",
                              [] {
                                return MeshGen::Cylinder({1, 2, 4});
                              },
                              {-1, -1, -1},
                              {1, 1, 1},
                              Polygon(1, 4) * 2},
                    SolidCase{"TrunkWithBands",
                              [] {
                                // In numbers: 2 * 1.5 for the full-width half of the height plus
                                // 1.62 * 1.5 for the grooved half, 5.43 in all.
                                return MeshGen::Cylinder({1, 3, 4, Color::White(), {3, 0.1f, Color::Black(), 0.5f}});
                              },
                              {-1, -1.5f, -1},
                              {1, 1.5f, 1},
                              // Three grooves half a pitch (0.5) tall cut 0.1 into the radius.
                              Polygon(1, 4) * 1.5f + Polygon(0.9f, 4) * 1.5f},
                    SolidCase{"RaisedBands",
                              [] {
                                // A negative depth raises the bands instead of cutting them, so
                                // the bounds grow from 1 to 1.1.
                                return MeshGen::Cylinder({1, 1, 8, Color::White(), {2, -0.1f}});
                              },
                              {-1.1f, -0.5f, -1.1f},
                              {1.1f, 0.5f, 1.1f},
                              0},
                    SolidCase{"ThickDisc",
                              [] {
                                // Thickness grows downward from y = 0, so the top face stays at
                                // ground level. The volume is 8 * 0.5 = 4.
                                return MeshGen::Disc({2, 4, Color::White(), 0.5f});
                              },
                              {-2, -0.5f, -2},
                              {2, 0, 2},
                              Polygon(2, 4) * 0.5f},
                    SolidCase{"ThickRing",
                              [] {
                                return MeshGen::Ring({1, 2, 4, Color::White(), 0.5f});
                              },
                              {-2, -0.5f, -2},
                              {2, 0, 2},
                              (Polygon(2, 4) - Polygon(1, 4)) * 0.5f},
                    SolidCase{"Coin",
                              [] {
                                // The coin stands upright: its faces look along z, and its
                                // thickness of 0.2 is split evenly about z = 0.
                                return MeshGen::Coin({1, 0.2f, 4});
                              },
                              {-1, -1, -0.1f},
                              {1, 1, 0.1f},
                              0},
                    SolidCase{"Sphere",
                              [] {
                                // With these counts the sphere is an octahedron: two pyramids of
                                // height 1 on a square of area 2, 4/3 in all.
                                return MeshGen::Sphere({1, 2, 4});
                              },
                              {-1, -1, -1},
                              {1, 1, 1},
                              // Two square pyramids.
                              2.0f * (2.0f * 1.0f / 3.0f)},
                    SolidCase{"Cone",
                              [] {
                                // Unlike the cylinder, which is centred on the origin, the cone
                                // stands on y = 0 with its tip at its full height.
                                return MeshGen::Cone({1, 3, 4});
                              },
                              {-1, 0, -1},
                              {1, 3, 1},
                              Polygon(1, 4) * 3 / 3.0f},
                    SolidCase{"Blade",
                              [] {
                                // The bounds pass half of the given 0.4 and 0.1: 0.3 against 0.2
                                // in x, and 0.125 against 0.05 in z.
                                return MeshGen::Blade({2, 0.4f, 0.1f});
                              },
                              {-0.3f, -1, -0.125f},
                              {0.3f, 1, 0.125f},
                              0}),
    [](const testing::TestParamInfo<SolidCase>& info) { return info.param.name; });

TEST(MeshGenTest, FlatShapesFaceUpAtGroundLevel) {
  // With no thickness given there is no underside or rim, so these meshes are not closed and every
  // normal can be expected to point up.
  for (const MeshData& m : {MeshGen::Disc({1.5f, 12}), MeshGen::Ring({1, 1.5f, 12})}) {
    ASSERT_TRUE(WellFormed(m));
    for (const Vertex& v : m.vertices) {
      EXPECT_EQ(v.normal, Vec3::Up());
      EXPECT_FLOAT_EQ(v.position.y, 0.0f);
    }
    EXPECT_NEAR(m.bounds.max.x, 1.5f, 1e-5f);
  }
  // The ring has a hole: nothing closer to the axis than its inner radius.
  for (const Vertex& v : MeshGen::Ring({1, 1.5f, 12}).vertices) {
    // Holds for the vertices, not for the edges between them: with 12 sides the middle of an inner
    // edge lies at cos(15 degrees), about 0.966.
    EXPECT_GE(std::hypot(v.position.x, v.position.z), 1.0f - 1e-5f);
  }
}

TEST(MeshGenTest, BarkBandsAreGroovesOfTheirDepthAndColour) {
  const Color bark{0.6f, 0.4f, 0.2f, 1}, band{0.3f, 0.2f, 0.1f, 1};
  const MeshData m = MeshGen::Cylinder({0.5f, 2, 8, bark, {4, 0.05f, band, 0.25f}});
  ASSERT_TRUE(WellFormed(m));
  // Keyed by height in thousandths, so the eight vertices or more round each groove edge count
  // once. A pitch of 2 / 4 = 0.5 with a quarter of it grooved puts a groove's edges 0.125 apart,
  // far more than the rounding.
  std::map<long, int> bandHeights;
  for (const Vertex& v : m.vertices) {
    if (v.color != band) continue;
    EXPECT_NEAR(std::hypot(v.position.x, v.position.z), 0.45f, 1e-5f);
    ++bandHeights[std::lround(v.position.y * 1000)];
  }
  // Four grooves, each with a bottom and a top edge.
  EXPECT_EQ(bandHeights.size(), 8u);
}

TEST(MeshGenTest, CapColourAppliesOnlyToTheEnds) {
  const Color side = Color::Red(), cap = Color::Yellow();
  const MeshData m = MeshGen::Cylinder({1, 1, 6, side, {}, cap});
  for (const Vertex& v : m.vertices) {
    // Position cannot tell cap from side at the rim, where both have vertices at the same place;
    // the normal can.
    const bool isCap = std::fabs(v.normal.y) > 0.99f;
    EXPECT_EQ(v.color, isCap ? cap : side);
  }
}

TEST(MeshGenTest, ASoftDiscIsSolidInTheMiddleAndFadesToClearAtItsRim) {
  MeshGen::DiscParams p{2.0f, 16, Color{0.1f, 0.1f, 0.2f, 0.8f}};
  // Half of the radius fades: the disc of radius 2 is solid out to 1 and loses its opacity between
  // 1 and 2.
  p.fade = 0.5f;
  const MeshData m = MeshGen::Disc(p);
  ASSERT_TRUE(WellFormed(m));
  for (const Vertex& v : m.vertices) {
    EXPECT_EQ(v.normal, Vec3::Up());
    const float r = std::hypot(v.position.x, v.position.z);
    if (r <= 1.0f + 1e-4f) EXPECT_FLOAT_EQ(v.color.a, 0.8f) << "solid inside the fade";
    if (r >= 2.0f - 1e-4f) EXPECT_FLOAT_EQ(v.color.a, 0.0f) << "clear at the rim";
    EXPECT_FLOAT_EQ(v.color.r, 0.1f);
  }
  // Opacity only falls going out.
  float previous = 1.0f;
  // The map is ordered by radius, so the loop below walks from the centre to the rim whatever
  // order the vertices were generated in.
  std::map<long, float> byRadius;
  for (const Vertex& v : m.vertices) byRadius[std::lround(std::hypot(v.position.x, v.position.z) * 1000)] = v.color.a;
  for (const auto& [r, a] : byRadius) {
    EXPECT_LE(a, previous + 1e-6f) << r;
    previous = a;
  }
}

// Each trunk of a stack is turned at random: a top that narrows enough stays
// inside the bottom of the piece above it however the two are turned, so no
// sliver of the lower top shows between them.
TEST(MeshGenTest, ATaperedTopFitsInsideTheBottomOfATurnedCopy) {
  for (int segments : {7, 9, 10}) {
    MeshGen::CylinderParams p{1.0f, 0.75f, segments, Color::White()};
    // For 7 sides cos(pi / 7) is about 0.901, so the taper is 0.099 + 0.002 = 0.101 and the top's
    // corners reach 0.899. That is inside the bottom's inscribed circle by 0.002, well within the
    // 0.01 allowed below.
    p.taper = 1.0f - std::cos(3.14159265f / static_cast<float>(segments)) + 0.002f;
    const MeshData m = MeshGen::Cylinder(p);
    ASSERT_TRUE(WellFormed(m));
    float topReach = 0.0f;
    for (const Vertex& v : m.vertices)
      if (v.position.y > 0.375f - 1e-4f) topReach = std::max(topReach, std::hypot(v.position.x, v.position.z));
    // The bottom's inscribed circle: the nearest any of its edges comes to the axis.
    const float bottomInside = std::cos(3.14159265f / static_cast<float>(segments));
    EXPECT_LE(topReach, bottomInside) << segments << " sides";
    EXPECT_GT(topReach, bottomInside - 0.01f) << segments << " sides: narrowed no more than it needs";
  }
}

TEST(MeshGenTest, SegmentCountsAreClampedToFitSixteenBitIndices) {
  // One side is fewer than a solid can have, and the next call asks for far more vertices than
  // 16-bit indices can address. Both must come back as usable meshes, not fail.
  const MeshData few = MeshGen::Cylinder({1, 1, 1});
  const MeshData many = MeshGen::Cylinder({1, 1, 100000, Color::White(), {1000, 0.1f}});
  EXPECT_TRUE(WellFormed(few));
  EXPECT_TRUE(Closed(few));
  // A triangle is the fewest sides a cylinder can have: 3 side quads + 2 caps.
  EXPECT_EQ(few.TriangleCount(), 3u * 2 + 2);
  ASSERT_TRUE(WellFormed(many));
  EXPECT_LE(many.vertices.size(), kMaxMeshVertices);
}

TEST(MeshGenTest, ChestLidHingesOnItsBackEdgeAndClosesOnTheBase) {
  const MeshGen::ChestParams p{{1.0f, 0.8f, 0.6f}};
  const MeshData base = MeshGen::ChestBase(p), lid = MeshGen::ChestLid(p);
  ASSERT_TRUE(WellFormed(base));
  // The lid has smooth normals, so its faces are checked against the sum of their corners'
  // normals.
  ASSERT_TRUE(WellFormed(lid, false));
  EXPECT_TRUE(Closed(base));
  EXPECT_TRUE(Closed(lid));
  const float baseHeight = MeshGen::ChestBaseHeight(p);
  // The base takes 0.6 of the full height of 0.8, which leaves 0.32 for the lid.
  EXPECT_NEAR(baseHeight, 0.48f, 1e-5f);
  EXPECT_NEAR(base.bounds.min.y, 0.0f, 1e-5f);
  EXPECT_NEAR(base.bounds.max.y, baseHeight, 1e-5f);
  // The lid runs forward (-z) from its hinge; only trim passes the hinge.
  const float trim = 0.04f * 0.6f;
  EXPECT_GT(lid.bounds.max.z, 0.0f);
  EXPECT_LE(lid.bounds.max.z, trim + 1e-5f);
  // The lid's hinge is its own origin while the base is centred. Placed on the base's back edge at
  // z = 0.3, the lid's front at -0.648 lands on -0.348, the same as the front of the base checked
  // below.
  EXPECT_NEAR(lid.bounds.min.z, -0.6f - 2 * trim, 1e-4f);
  const float lidHeight = 0.8f - baseHeight;
  EXPECT_LE(lid.bounds.max.y, lidHeight + trim + 1e-5f);
  EXPECT_GT(lid.bounds.max.y, lidHeight * 0.9f);
  // The lock plate sits on the front of the base, and no trim reaches
  // further out at the sides than the bands round it.
  EXPECT_NEAR(base.bounds.min.z, -0.3f - 2 * trim, 1e-4f);
  EXPECT_NEAR(base.bounds.max.x, 0.5f + trim, 1e-4f);
}

// The chest's metal is a mesh of its own (its own, shinier material), both
// pieces stay in one frame, and the base is darker where it stands.
TEST(MeshGenTest, ChestMetalComesApartFromTheWoodAndTheFootIsInShade) {
  const MeshGen::ChestParams p{{1.4f, 1.0f, 1.0f}, Color::White(), Color{1, 0.8f, 0.2f, 1}};
  for (const MeshGen::ChestPiece& piece : {MeshGen::ChestBaseParts(p), MeshGen::ChestLidParts(p)}) {
    ASSERT_TRUE(WellFormed(piece.wood, false));
    ASSERT_TRUE(WellFormed(piece.metal, false));
    // White wood has equal red and blue, and darkening it evenly keeps them equal, so the strict
    // comparison catches wood that strayed into the metal even where it is shaded.
    for (const Vertex& v : piece.metal.vertices) EXPECT_GT(v.color.r, v.color.b) << "wood-coloured metal";
  }
  const MeshGen::ChestPiece base = MeshGen::ChestBaseParts(p);
  // The darkest foot is compared with the lightest top. The starting values are the wrong way
  // round on purpose: if no vertex lay at either height, 1 < 0 would fail.
  float foot = 1, top = 0;
  for (const Vertex& v : base.wood.vertices) {
    if (v.position.y < 1e-4f) foot = std::min(foot, v.color.g);
    if (v.position.y > MeshGen::ChestBaseHeight(p) - 1e-4f) top = std::max(top, v.color.g);
  }
  EXPECT_LT(foot, top * 0.7f);
}

// A log stacks as a trunk: exactly its height, never wider than its
// radius, its ends facing out along the axis, its side away from it.
TEST(MeshGenTest, ALogIsClosedWithinItsSizeAndFacesOut) {
  for (const MeshGen::LogParams& p : {MeshGen::LogParams{1.0f, 0.75f, 18}, MeshGen::LogParams{0.5f, 2.0f, 7, 0.1f},
                                      MeshGen::LogParams{1.0f, 0.75f, 18, 0.08f, 0.1f, 9, 0.3f}}) {
    const MeshData m = MeshGen::Log(p);
    ASSERT_TRUE(WellFormed(m, false));
    EXPECT_TRUE(Closed(m));
    EXPECT_GT(SignedVolume(m), 0.0f);
    EXPECT_NEAR(m.bounds.min.y, -p.height * 0.5f, 1e-5f);
    EXPECT_NEAR(m.bounds.max.y, p.height * 0.5f, 1e-5f);
    float widest = 0;
    for (const Vertex& v : m.vertices) {
      const float r = std::hypot(v.position.x, v.position.z);
      widest = std::max(widest, r);
      // Height alone is not enough, since the side's own vertices also reach the ends; those have
      // normals pointing outward and belong to the other branch.
      const bool end = std::fabs(std::fabs(v.position.y) - p.height * 0.5f) < 1e-5f && std::fabs(v.normal.y) > 0.999f;
      if (end) {
        EXPECT_EQ(v.normal.y > 0, v.position.y > 0) << "an end faces into the log";
      } else {
        EXPECT_GT(v.normal.x * v.position.x + v.normal.z * v.position.z, 0.0f) << "the side faces the axis";
      }
    }
    EXPECT_LE(widest, p.radius + 1e-5f);
    // The lower bound keeps a log that shrank all round from passing: grooves may cut inward, but
    // some vertex must still reach the tapered radius.
    EXPECT_GE(widest, p.radius * (1.0f - p.taper) - 1e-5f);
  }
}

// Bark ridges, darker where logs meet, and year rings on the top.
TEST(MeshGenTest, ALogShowsRidgesShadeAtItsEndsAndRingsOnTop) {
  MeshGen::LogParams p;
  p.height = 0.75f;
  p.ridges = 6;
  p.variation = 0;
  p.bark = Color::White();
  p.groove = Color{0.5f, 0.5f, 0.5f, 1};
  p.grain = Color{1, 0.9f, 0.6f, 1};
  p.grainRing = Color{0.6f, 0.4f, 0.2f, 1};
  p.grainRings = 3;
  const MeshData m = MeshGen::Log(p);
  float nearest = 1, farthest = 0, endLight = 1, middleLight = 0;
  for (const Vertex& v : m.vertices) {
    // The end faces have vertices right in to the axis, which would make the nearest radius
    // meaningless as a measure of groove depth.
    if (std::fabs(v.normal.y) > 0.999f) continue;
    const float r = std::hypot(v.position.x, v.position.z);
    nearest = std::min(nearest, r);
    farthest = std::max(farthest, r);
    if (std::fabs(v.position.y) < 1e-4f) middleLight = std::max(middleLight, v.color.r);
    if (std::fabs(v.position.y) > 0.3f) endLight = std::min(endLight, v.color.r);
  }
  EXPECT_LT(nearest, farthest * (1.0f - p.ridgeDepth * 0.8f)) << "no grooves";
  EXPECT_LT(endLight, middleLight * 0.8f) << "no shade where logs meet";
  // Walking out from the pith along the top: the colour turns to and from
  // the ring colour at every ring's two edges and at the pith's.
  const auto ringAt = [&](float x, float z) {
    // Finds the top triangle that covers the point by testing on which side of its three edges the
    // point lies. Either all-positive or all-negative signs count, so winding does not matter, and
    // a point on a shared edge goes to the first triangle found. One corner's colour stands for
    // the whole triangle. A point that no triangle covers reads as not ring-coloured.
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      const Vertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]], &c = m.vertices[m.indices[t + 2]];
      if (a.normal.y < 0.999f) continue;
      const auto side = [&](Vec3 p0, Vec3 p1) { return (p1.x - p0.x) * (z - p0.z) - (p1.z - p0.z) * (x - p0.x); };
      const float s0 = side(a.position, b.position), s1 = side(b.position, c.position), s2 = side(c.position, a.position);
      if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return a.color == p.grainRing;
    }
    return false;
  };
  int turns = 0;
  bool was = ringAt(0.001f, 0.002f);
  for (int i = 1; i < 400; ++i) {
    const float r = farthest * 0.8f * static_cast<float>(i) / 400.0f;
    // (0.8, 0.6) has length 1, so the point really lies at distance r from the axis, and the walk
    // follows one straight line outward.
    const bool ring = ringAt(r * 0.8f, r * 0.6f);
    turns += ring != was;
    was = ring;
  }
  // The pith has the ring colour, so leaving it is one turn, and each of the three rings adds one
  // going in and one coming out: 7.
  EXPECT_EQ(turns, 2 * p.grainRings + 1);
}

TEST(MeshGenTest, BladePointsUpWithTheSteelAtTheTip) {
  const MeshGen::BladeParams p{1.0f, 0.2f, 0.04f, Color::White(), Color::Red()};
  const MeshData m = MeshGen::Blade(p);
  // Both start beyond the far end of their range. If no vertex had the blade colour, tipY would
  // stay at -1 and the check on the tip would fail.
  float tipY = -1, lowestSteel = 1;
  for (const Vertex& v : m.vertices) {
    if (v.color != p.bladeColor) continue;
    tipY = std::max(tipY, v.position.y);
    lowestSteel = std::min(lowestSteel, v.position.y);
  }
  EXPECT_NEAR(tipY, 0.5f, 1e-5f);
  EXPECT_GT(lowestSteel, -0.2f);  // the steel starts above the handle
}

TEST(MeshGenTest, MergeTransformsPartsAndKeepsMirroredPartsOutward) {
  const MeshData box = MeshGen::Box({{1, 1, 1}, Color::White()});
  // The parts hold pointers, so the box has to outlive the merge. The null part must be skipped,
  // adding no vertices.
  const MeshGen::MeshPart parts[] = {
      {&box, {10, 0, 0}, Quat::Euler(0, 90, 0), {2, 1, 1}},
      {&box, {-10, 0, 0}, Quat::Identity(), {-1, 1, 1}, Color::Red()},
      {nullptr},
  };
  const MeshData m = MeshGen::Merge(parts);
  ASSERT_TRUE(WellFormed(m));
  EXPECT_TRUE(Closed(m));
  EXPECT_EQ(m.vertices.size(), 2 * box.vertices.size());
  // The stretched box adds 2 and the mirrored one adds 1. If mirroring left its faces inside out,
  // its share would be -1 and the total 1.
  EXPECT_NEAR(SignedVolume(m), 3.0f, 1e-4f);
  // Turned a quarter about y, the part's long side lies along z.
  EXPECT_EQ(m.bounds.max, (Vec3{10.5f, 0.5f, 1.0f}));
  // These bounds also fix the order of steps: scale, then turn, then move. Turning first would
  // stretch the box along x instead and reach 11 there.
  EXPECT_EQ(m.bounds.min, (Vec3{-10.5f, -0.5f, -1.0f}));
  int red = 0;
  for (const Vertex& v : m.vertices) red += v.color == Color::Red();
  EXPECT_EQ(red, static_cast<int>(box.vertices.size()));
}

TEST(MeshGenTest, MergeLeavesOutPartsThatWouldOverflowTheIndexRange) {
  const MeshData big = MeshGen::Sphere({1, 32, 64});  // about 8000 vertices
  // Twelve copies come to about 96000 vertices, more than 16-bit indices can reach.
  std::vector<MeshGen::MeshPart> parts(12, MeshGen::MeshPart{&big});
  const MeshData m = MeshGen::Merge(parts);
  EXPECT_LE(m.vertices.size(), kMaxMeshVertices);
  // A remainder of zero means no copy was cut off part way; the next check asks for as many whole
  // copies as the limit holds, so leaving out too many fails as well.
  EXPECT_EQ(m.vertices.size() % big.vertices.size(), 0u);
  EXPECT_EQ(m.vertices.size() / big.vertices.size(), kMaxMeshVertices / big.vertices.size());
  EXPECT_TRUE(WellFormed(m));
}

}  // namespace
}  // namespace tt
