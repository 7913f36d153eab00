/*
 * Checks what the four-corner gradient does to a mesh's vertex colours, using a grey quad. The
 * parameterised test runs ModifyMesh once per CornerCase and compares each vertex with the colour
 * the case lists for that corner, so the case table and the quad must keep the same vertex order.
 * A separate test covers zero strength and a vertex inside the quad.
 */
#include "situations/widgets/Gradient4Way.h"

#include "framework/gfx/Mesh.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace kestal {
namespace {

using fw::Colour;

// The alpha of 0.8 differs from the 1 of the opaque colours, so a result shows whether the
// vertex's own alpha was kept, replaced, added to or multiplied.
const Colour Grey{0.5f, 0.5f, 0.5f, 0.8f};

// A quad of 100 x 50 in the picture's space, y up, in the picture's grey.
fw::Mesh Quad() {
    return {{{{-50, -25}, {0, 1}, Grey},
             {{-50, 25}, {0, 0}, Grey},
             {{50, 25}, {1, 0}, Grey},
             {{50, -25}, {1, 1}, Grey}},
            {0, 1, 2, 0, 2, 3}};
}

struct CornerCase {
    const char* name;
    Gradient4Way::ColorMode mode;
    bool applyAlpha;
    // Bottom left, top left, top right, bottom right: the quad's order.
    Colour corners[4];
};

class Gradient4WayTest : public ::testing::TestWithParam<CornerCase> {};

TEST_P(Gradient4WayTest, GivesEachCornerItsColourCombinedByTheMode) {
    Gradient4Way gradient;
    gradient.colorMode = GetParam().mode;
    gradient.applyAlpha = GetParam().applyAlpha;
    fw::Mesh mesh = Quad();
    gradient.ModifyMesh(mesh);
    for (int corner = 0; corner < 4; ++corner) {
        const Colour& got = mesh.vertices[corner].colour;
        const Colour& want = GetParam().corners[corner];
        EXPECT_NEAR(got.r, want.r, 1e-5) << GetParam().name << " corner " << corner;
        EXPECT_NEAR(got.g, want.g, 1e-5) << GetParam().name << " corner " << corner;
        EXPECT_NEAR(got.a, want.a, 1e-5) << GetParam().name << " corner " << corner;
    }
}

const Colour White = Colour::White();
const Colour Black = Colour::Black();
const Colour GreyOpaque{0.5f, 0.5f, 0.5f, 1.0f};
// White added to Grey: 0.5 + 1 in each colour channel and 0.8 + 1 in alpha, with no clamping to 1.
const Colour OneAndAHalf{1.5f, 1.5f, 1.5f, 1.8f};

INSTANTIATE_TEST_SUITE_P(
    Modes, Gradient4WayTest,
    ::testing::Values(
        // The default corners: white at the top left and bottom right.
        CornerCase{"overwrite", Gradient4Way::ColorMode::Overwrite, true, {Black, White, Black, White}},
        CornerCase{
            "own alpha",
            Gradient4Way::ColorMode::Overwrite,
            false,
            {Black.WithAlpha(0.8f), White.WithAlpha(0.8f), Black.WithAlpha(0.8f), White.WithAlpha(0.8f)}},
        CornerCase{"additive",
                   Gradient4Way::ColorMode::Additive,
                   true,
                   {{0.5f, 0.5f, 0.5f, 1.8f}, OneAndAHalf, {0.5f, 0.5f, 0.5f, 1.8f}, OneAndAHalf}},
        CornerCase{"multiply",
                   Gradient4Way::ColorMode::Multiply,
                   true,
                   {Black.WithAlpha(0.8f), Grey, Black.WithAlpha(0.8f), Grey}},
        CornerCase{"ignore", Gradient4Way::ColorMode::Ignore, true, {Grey, Grey, Grey, Grey}}),
    [](const ::testing::TestParamInfo<CornerCase>& testInfo) {
        // GoogleTest accepts no spaces in the name of a parameterised test, so "own alpha" becomes
        // own_alpha.
        std::string name = testInfo.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(Gradient4WayStrengthTest, NoStrengthLeavesTheColoursAndAMiddleVertexTakesTheBlend) {
    Gradient4Way gradient;
    gradient.gradientStrength = 0;
    fw::Mesh mesh = Quad();
    gradient.ModifyMesh(mesh);
    EXPECT_EQ(mesh.vertices[0].colour, Grey);

    gradient.gradientStrength = 1;
    // The added vertex sits at the centre, where two black and two white corners average to (0 + 1
    // + 0 + 1) / 4 = 0.5. No triangle uses it, which does not matter because vertices are
    // coloured, not faces.
    mesh.vertices.push_back({{0, 0}, {0.5f, 0.5f}, Grey});
    gradient.ModifyMesh(mesh);
    EXPECT_NEAR(mesh.vertices[4].colour.r, 0.5f, 1e-5);
}

} // namespace
} // namespace kestal
