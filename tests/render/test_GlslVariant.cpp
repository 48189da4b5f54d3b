#include "render/GlslVariant.h"
#include "render/Shaders.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(GlslVariant, TheVersionLineBecomesEs300WithPrecisionsAndTheBodyStays) {
    struct Case {
        const char* source;
        const char* body;
    };
    for (Case c :
         {Case{"#version 330 core\nout vec4 o;\nvoid main() {}\n", "out vec4 o;\nvoid main() {}\n"},
          Case{"\n  #version 330 core\nvoid main() {}\n", "void main() {}\n"},
          Case{"void main() {}\n", "void main() {}\n"}}) {
        SCOPED_TRACE(c.source);
        const std::string es = eng::toGlslEs300(c.source);
        EXPECT_EQ(es.rfind("#version 300 es\nprecision highp float;\n", 0), 0u);
        EXPECT_EQ(es.find("330"), std::string::npos);
        EXPECT_EQ(es.substr(es.size() - std::string(c.body).size()), c.body);
    }
}

TEST(GlslVariant, EveryProgramOfTheRendererHasOneVersionLineInItsEsVariant) {
    for (const char* source :
         {eng::shaders::kMeshVertex, eng::shaders::kMeshFragment, eng::shaders::kSkyVertex,
          eng::shaders::kSkyFragment, eng::shaders::kSpriteVertex, eng::shaders::kSpriteFragment}) {
        const std::string es = eng::toGlslEs300(source);
        SCOPED_TRACE(es.substr(0, 120));
        EXPECT_EQ(es.find("#version"), 0u);
        EXPECT_EQ(es.find("#version", 1), std::string::npos);
        EXPECT_EQ(es.find(" core"), std::string::npos);
    }
}

} // namespace
