// Shader programs: stage detection, binding, constants across device re-creation, compile
// failures, and the blend kernels of draw modes 2, 3 and 4 against their formulas.
#include "data/PakInterface.h"
#include "data/PakWriter.h"
#include "platform/MessageBox.h"
#include "render/Graphics.h"
#include "render/PixelKernels.h"
#include "render/PixelShader.h"
#include "render/ShaderProgram.h"
#include "render/VertexShader.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/TempDir.h"
#include "tools/common/BuildPaths.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Entry points VS and PS make both stages. The other names test which globals count as settable
// constants: a plain global, a static, a matrix, a register-bound value and a function local.
const char* kBothStages =
    "float Strength;\n"
    "static float Hidden;\n"
    "float4x4 ProjMatrix;\n"
    "float4 Tint : register(c4); // a colour\n"
    "float4 VS(float4 p : POSITION) : POSITION { return mul(p, ProjMatrix); }\n"
    "float4 PS(float2 uv : TEXCOORD0) : COLOR0 { float Local = 1; return Tint * Strength; }\n";

// Reads the blend texts from the source tree, so the tests use the same files the game ships.
std::string ReadShipped(const std::string& name) {
    return TempDir::ReadTestFile(std::string(kSourceDir) + "/demo/properties/" + name);
}

class ShaderTest : public RenderTest {
protected:
    // Message boxes go to a recorder so tests can count reports; each test opens its own device.
    void SetUp() override { platform::SetMessageBoxSink(&boxes); }
    void TearDown() override {
        // Programs go before the device. The blend-mode slots point into programs, so they are
        // emptied, and the archive is withdrawn only if this fixture published it.
        programs.clear();
        SetBlendModeShader(2, nullptr);
        SetBlendModeShader(3, nullptr);
        SetBlendModeShader(4, nullptr);
        Graphics::ReleaseScratchImages();
        if (mounted) WithdrawPakInterface(&pak);
        platform::SetMessageBoxSink(nullptr);
        RenderTest::TearDown();
    }
    ShaderProgram* Make(const std::string& name, const std::string& text) {
        // The same text is given as both stage sources; which stages exist depends on the entry
        // points found.
        programs.push_back(std::make_unique<ShaderProgram>(d3d.get(), name, text, text));
        return programs.back().get();
    }
    // The shipped blend texts, served from an archive as the game reads them.
    void MountShippedTexts() {
        PakWriter writer;
        std::string error;
        // Each text is stored under properties/ so LoadShaderProgram finds it by bare name.
        for (const char* name : {"multiply", "overlay", "softlight"}) {
            std::string text = ReadShipped(std::string(name) + ".hlsl");
            ASSERT_FALSE(text.empty()) << name;
            ASSERT_TRUE(writer.AddFile(std::string("properties/") + name + ".hlsl",
                                       std::vector<uint8_t>(text.begin(), text.end()), 0, error));
        }
        ASSERT_TRUE(writer.Write(dir / "main.pak", error)) << error;
        ASSERT_TRUE(pak.MountPak(dir / "main.pak"));
        PublishPakInterface(&pak);
        // Records whether the global interface is this archive, so TearDown withdraws only what
        // was published here.
        mounted = GetPakInterface() == &pak;
        ASSERT_TRUE(mounted);
    }
    void Recreate() {
        // Marking the device lost and releasing everything before creating again drops every
        // device object, as a real loss would.
        Device().MakeLost();
        d3d->ReleaseAll();
        ASSERT_EQ(d3d->CreateDevice(nullptr, true, false), RESULT_OK);
    }

    platform::RecordingMessageBoxSink boxes;
    std::vector<std::unique_ptr<ShaderProgram>> programs;
    TempDir dir;
    PakInterface pak;
    bool mounted = false;
};

// The separable blend formulas in floating point, premultiplied ARGB in and out.
uint32_t Reference(int mode, uint32_t src, uint32_t dst) {
    // Result alpha is the union sa + da − sa·da. For example, 255 and 128 give 1 + 0.502 − 0.502 =
    // 1, so 255.
    double sa = (src >> 24) / 255.0, da = (dst >> 24) / 255.0;
    uint32_t out = uint32_t(std::lround((sa + da - sa * da) * 255)) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        double s = ((src >> shift) & 255) / 255.0, d = ((dst >> shift) & 255) / 255.0;
        // Channels are un-premultiplied to plain colour; a zero alpha gives 0 instead of dividing
        // by zero.
        double cs = sa > 0 ? s / sa : 0, cb = da > 0 ? d / da : 0, b;
        if (mode == 2) {
            b = cs * cb;
        } else if (mode == 3) {
            // Overlay switches on the backdrop: at or below 0.5 it multiplies twice, above it
            // screens.
            b = cb <= 0.5 ? 2 * cs * cb : 1 - 2 * (1 - cs) * (1 - cb);
        } else {
            // Soft light's curve for dark backdrops (up to 0.25) is a cubic, and a square root
            // above that.
            double dcb = cb <= 0.25 ? ((16 * cb - 12) * cb + 4) * cb : std::sqrt(cb);
            b = cs <= 0.5 ? cb - (1 - 2 * cs) * cb * (1 - cb) : cb + (2 * cs - 1) * (dcb - cb);
        }
        // Premultiplied compositing: source where there is no backdrop, backdrop where there is no
        // source, and the blend where both overlap.
        double v = s * (1 - da) + d * (1 - sa) + sa * da * b;
        out |= uint32_t(std::clamp(std::lround(v * 255), 0L, 255L)) << shift;
    }
    return out;
}

// Integer division truncates, e.g. alpha 90 with 255 gives 90 and with 100 gives 35.
uint32_t Premul(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return Pack(a, r * a / 255, g * a / 255, b * a / 255); }

// The largest difference over the four bytes, so a tolerance of 1 checks every channel at once.
int MaxChannelDiff(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int i = 0; i < 4; ++i) worst = std::max(worst, std::abs(int(Channel(a, i)) - int(Channel(b, i))));
    return worst;
}

}  // namespace

TEST_F(ShaderTest, StagesFollowTheEntryPointsInTheText) {
    Open();
    struct Case {
        const char* text;
        bool pixel, vertex;
    } cases[] = {
        {"float4 PS(float2 uv : TEXCOORD0) : COLOR0 { return 0; }", true, false},
        {"float4 VS(float4 p : POSITION) : POSITION { return p; }", false, true},
        {kBothStages, true, true},
        {"float4 main(float2 uv : TEXCOORD0) : COLOR0 { return 0; }", false, false},
        {"float4 PSMain(float2 uv) : COLOR0 { return 0; }", false, false},
    };
    for (const Case& c : cases) {
        ShaderProgram* p = Make("multiply", c.text);
        EXPECT_EQ(p->GetPixelStage() != nullptr, c.pixel) << c.text;
        EXPECT_EQ(p->GetVertexStage() != nullptr, c.vertex) << c.text;
    }
}

TEST_F(ShaderTest, BindingSetsBothStagesAndDisablesMissingOnes) {
    Open();
    ShaderProgram* both = Make("overlay", kBothStages);
    ShaderProgram* pixelOnly = Make("multiply", "float4 PS(float2 uv : TEXCOORD0) : COLOR0 { return 0; }");
    ShaderProgram* none = Make("softlight", "// nothing here");
    // Binding a program with both stages sets both device shaders and records it as the bound one.
    both->Bind();
    EXPECT_NE(Device().GetPixelShader(), nullptr);
    EXPECT_NE(Device().GetVertexShader(), nullptr);
    EXPECT_EQ(ShaderProgram::GetBound(), both);
    pixelOnly->Bind();
    EXPECT_NE(Device().GetPixelShader(), nullptr);
    // A missing vertex stage clears the device's vertex shader instead of leaving the previous
    // one.
    EXPECT_EQ(Device().GetVertexShader(), nullptr);
    none->Bind();
    EXPECT_EQ(Device().GetPixelShader(), nullptr);
    // A program with no stages still becomes the bound program.
    EXPECT_EQ(ShaderProgram::GetBound(), none);
    UnbindShaderProgram(d3d.get());
    EXPECT_EQ(ShaderProgram::GetBound(), nullptr);
}

TEST_F(ShaderTest, ConstantsSurviveDeviceRecreationUnderNewHandles) {
    Open();
    ShaderProgram* p = Make("multiply", kBothStages);
    p->SetFloatConstant("Strength", 0.75f);
    p->SetFloatConstant("Hidden", 2.0f);    // static: not a constant
    p->SetFloatConstant("Undeclared", 3.0f);
    p->SetFloatConstant("Local", 4.0f);     // inside a function
    PixelShader* ps = p->GetPixelStage();
    // Only Strength is kept. Static, undeclared and function-local names are not constants of the
    // stage.
    ASSERT_EQ(ps->GetRemembered().size(), 1u);
    auto oldHandle = ps->GetRemembered().begin()->first;
    p->Bind();
    EXPECT_EQ(ps->GetConstantTable()->GetFloat("Strength"), 0.75f);

    Recreate();
    EXPECT_FALSE(ps->IsCreated());
    // Recreating the device leaves the stage uncreated and clears the bound program; Bind has to
    // recreate it.
    EXPECT_EQ(ShaderProgram::GetBound(), nullptr);
    p->Bind();
    ASSERT_TRUE(ps->IsCreated());
    ASSERT_EQ(ps->GetRemembered().size(), 1u);
    // After recreation the value is stored under a new constant handle and applied again.
    EXPECT_NE(ps->GetRemembered().begin()->first, oldHandle);
    EXPECT_EQ(ps->GetConstantTable()->GetFloat("Strength"), 0.75f);
    EXPECT_EQ(ps->GetConstantTable()->GetConstantByName("Undeclared"), nullptr);
    // The vertex stage got the projection of the current target.
    EXPECT_NE(p->GetVertexStage()->GetConstantTable()->GetFloat("ProjMatrix"), 0.0f);
}

TEST_F(ShaderTest, ASmallerSetNeverReadsPastTheCallersData) {
    Open();
    ShaderProgram* p = Make("multiply", kBothStages);
    float tint[4] = {1, 2, 3, 4};
    // The first set records the full 16 bytes of Tint.
    p->SetConstant("Tint", tint, sizeof tint);
    auto* small = new float(9);  // a lone heap float: reading past it would be caught
    p->SetConstant("Tint", small, 4);
    delete small;
    const auto& record = p->GetPixelStage()->GetRemembered().begin()->second;
    // A 4-byte set copies only 4 bytes: the record keeps its 16-byte size and the later floats 2,
    // 3 and 4.
    ASSERT_EQ(record.size, 16u);
    float now[4];
    std::memcpy(now, record.data.data(), 16);
    EXPECT_EQ(now[0], 9);
    EXPECT_EQ(now[3], 4);
}

TEST_F(ShaderTest, UnknownProgramIsReportedOnceAndDrawsWithout) {
    Open();
    // 'sparkle' is not one of the blend names, so the program is refused when it is first used.
    ShaderProgram* p = Make("sparkle", kBothStages);
    Image* white = MakeImage(1, 1, {0x80808080u});
    Image* target = MakeTarget(1, 1, 0xFF000000u);
    // Three rounds of drawing with a device recreation between them check that the report is not
    // repeated.
    for (int i = 0; i < 3; ++i) {
        Graphics g(target);
        g.SetShaderProgram(p);
        g.DrawImage(white, 0, 0);
        UnbindShaderProgram(d3d.get());
        Recreate();
    }
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("sparkle"), std::string::npos);
    EXPECT_FALSE(p->GetPixelStage()->IsCreated());
    EXPECT_EQ(Device().GetPixelShader(), nullptr);
}

TEST_F(ShaderTest, ProgramsStillRegisteredDieWithTheDeviceInterface) {
    Open();
    struct Probe : DeviceResource {
        explicit Probe(bool* deleted) : deleted(deleted) {}
        ~Probe() override { *deleted = true; }
        void ReleaseDeviceObjects() override {}
        bool* deleted;
    };
    bool probeDeleted = false;
    // The probe records its own deletion to show that registered objects are deleted with the
    // interface.
    d3d->AddShaderProgram(new Probe(&probeDeleted));
    // A bound program left to the interface: deleting it later would reach a freed interface.
    auto* program = new ShaderProgram(d3d.get(), "multiply", kBothStages, kBothStages);
    program->Bind();
    ASSERT_EQ(ShaderProgram::GetBound(), program);
    d3d.reset();
    EXPECT_TRUE(probeDeleted);
    // Resetting the interface also clears the bound program.
    EXPECT_EQ(ShaderProgram::GetBound(), nullptr);
}

TEST_F(ShaderTest, LoadShaderProgramReadsTheShippedTexts) {
    Open();
    MountShippedTexts();
    for (const char* name : {"multiply", "overlay", "softlight"}) {
        std::unique_ptr<ShaderProgram> p(LoadShaderProgram(d3d.get(), name));
        ASSERT_NE(p, nullptr) << name;
        EXPECT_NE(p->GetPixelStage(), nullptr);
        EXPECT_TRUE(p->GetPixelStage()->IsCreated()) << name;
    }
    EXPECT_EQ(LoadShaderProgram(d3d.get(), "missing"), nullptr);
    // A missing text returns null without a message box.
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ShaderTest, NoShaderModelTwoMeansNoPrograms) {
    platform::AdapterConfig config;
    // A pixel shader version of 1.4 is below 2.0, so no program is loaded.
    config.caps.pixelShaderVersion = platform::ShaderVersion(1, 4);
    Open(config);
    MountShippedTexts();
    EXPECT_EQ(LoadShaderProgram(d3d.get(), "multiply"), nullptr);
}

TEST_F(ShaderTest, BlendModesMatchTheirFormulasPixelByPixel) {
    Open();
    MountShippedTexts();
    // Sources across x, targets across y: opaque, translucent, dark, light, transparent.
    std::vector<uint32_t> srcs, dsts;
    // 4 source alphas × 6 levels give 24 sources across x; 3 × 6 give 18 targets across y. Each
    // pixel pairs one of each.
    const uint32_t levels[] = {0, 40, 100, 128, 180, 255};
    for (uint32_t a : {255u, 200u, 90u, 0u})
        for (uint32_t v : levels) srcs.push_back(Premul(a, v, 255 - v, (v * 7) & 255));
    for (uint32_t a : {255u, 160u, 30u})
        for (uint32_t v : levels) dsts.push_back(Premul(a, 255 - v, v, (v * 3) & 255));
    const int w = int(srcs.size()), h = int(dsts.size());
    std::vector<uint32_t> srcPixels(size_t(w) * h), dstPixels(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            srcPixels[size_t(y) * w + x] = srcs[size_t(x)];
            dstPixels[size_t(y) * w + x] = dsts[size_t(y)];
        }
    Image* source = MakeImage(w, h, srcPixels);
    const char* names[] = {"multiply", "overlay", "softlight"};
    for (int mode = 2; mode <= 4; ++mode) {
        // Each program is kept in programs so TearDown frees it after its slot is cleared.
        programs.emplace_back(LoadShaderProgram(d3d.get(), names[mode - 2]));
        SetBlendModeShader(mode, programs.back().get());
        // A fresh copy of the targets for each mode, so modes do not compound.
        Image* target = MakeImage(w, h, dstPixels);
        {
            Graphics g(target);
            g.DrawImageBlended(source, 0, 0, FRect{0, 0, float(w), float(h)}, mode);
        }
        std::vector<uint32_t> got = Pixels(target);
        int worst = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint32_t want = Reference(mode, srcs[size_t(x)], dsts[size_t(y)]);
                int diff = MaxChannelDiff(got[size_t(y) * w + x], want);
                worst = std::max(worst, diff);
                // Up to 1 per channel is allowed against the floating-point formula.
                EXPECT_LE(diff, 1) << names[mode - 2] << " src " << std::hex << srcs[size_t(x)] << " dst "
                                   << dsts[size_t(y)] << " got " << got[size_t(y) * w + x] << " want " << want;
            }
        EXPECT_LE(worst, 1);
        // The kernel's own single-pixel form agrees with the drawn result.
        uint32_t (*formula)(uint32_t, uint32_t) = mode == 2 ? BlendMultiply : mode == 3 ? BlendOverlay : BlendSoftLight;
        // Pixel 0 pairs source 0 with target 0 and must equal the kernel exactly.
        EXPECT_EQ(got[0], formula(srcs[0], dsts[0]));
    }
    // Multiply and overlay are exact: the integer forms round the exact value.
    EXPECT_EQ(BlendMultiply(0xFF808080u, 0xFF808080u), Reference(2, 0xFF808080u, 0xFF808080u));
    EXPECT_EQ(BlendOverlay(0xFF404040u, 0xFFC0C0C0u), Reference(3, 0xFF404040u, 0xFFC0C0C0u));
}

TEST_F(ShaderTest, WithoutAProgramTheBlendModesDrawLikeModeZero) {
    Open();
    // No blend-mode shader is registered here, since TearDown cleared the slots.
    Image* source = MakeImage(1, 1, {0x80400000u});
    Image* target = MakeImage(1, 1, {0xFF0000FFu});
    {
        Graphics g(target);
        g.DrawImageBlended(source, 0, 0, FRect{0, 0, 1, 1}, 2);
    }
    // Premultiplied over: src + dst * (1 - 128/255).
    EXPECT_EQ(Pixels(target)[0], Pack(255, 0x40, 0, platform::Div255(255 * 127)));
}
