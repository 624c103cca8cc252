// The override file beside this program: a binary of its own, so that no other test sees the file.
#include <gtest/gtest.h>

#include <cstdio>

#include "BusModuleState.h"
#include "TestTree.h"

namespace {

class OverrideFile {
  public:
    explicit OverrideFile(const std::string& text) { Write(text); }
    ~OverrideFile() { std::remove(GetDriverIniPath().c_str()); }
    void Write(const std::string& text) const {
        FILE* f = std::fopen(GetDriverIniPath().c_str(), "wb");
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }
};

TEST(SharedProperty, EachCallSeesTheOverrideFileAsItIsAndKeptNodesStayValid) {
    OverrideFile file("[LVL0]\r\nName=[hide]X\r\nNote=first\r\n");
    std::unique_ptr<SharedVar> kept;
    {
        BusOverrideScope call;
        kept = std::make_unique<SharedVar>();
        SharedVar other;
        for (const SharedVar* node : {kept.get(), &other}) {
            EXPECT_EQ(node->GetPropertyFields(0)->m_strDefault, "X");
            EXPECT_EQ(node->GetPropertyFields(0)->m_bVisible, 1); // set by the class after adding it
            EXPECT_EQ(node->GetPropertyFields(1)->m_strDefault, "first");
        }
    }
    file.Write("[LVL0]\r\nNote=second and longer\r\n");
    {
        BusOverrideScope call;
        SharedVar next;
        EXPECT_EQ(next.GetPropertyFields(0)->m_strDefault, "???");
        EXPECT_EQ(next.GetPropertyFields(1)->m_strDefault, "second and longer");
    }
    // A node that outlived its call keeps what the file said then.
    EXPECT_EQ(kept->GetPropertyFields(0)->m_strDefault, "X");
    EXPECT_EQ(kept->GetPropertyFields(1)->m_strDefault, "first");
    kept->ResetPropertiesToDefaults();
    EXPECT_EQ(kept->m_strName, "X");
}

} // namespace
