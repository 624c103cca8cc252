/*
 * Checks variable nodes: their default properties, the address scheme, the JSON settings, loading
 * from INI text and the validity check. The address drives much of this: the number of whole 256s
 * in it selects the kind of channel and the remainder is the channel number. CPIOM_MIO_Variable
 * derives its pin name from the address, and its setting text and data type from the address
 * together with the settings.
 */
#include <gtest/gtest.h>

#include "ModuleFactory.h"
#include "PIOM_MIO_Variable.h"
#include "PIOM_Module.h"
#include "RTLIni.h"

namespace {

TEST(Variable, NewVariable) {
    CPIOM_Variable v;
    // The arrays run in parallel: index i in each describes property i. A change in the number or
    // order of properties has to be made in all of them and in the count of 7.
    const char* keys[] = {"NAME", "PinName", "Type", "Address", "Note", "Description", "Setting"};
    const char* labels[] = {"Symbol", "Name", "Type", "Address", "Note", "Description", "Settings"};
    const int editTypes[] = {3, 2, 0, 0, 0, 0, 4};
    const int valueTypes[] = {1, 3, 3, 1, 3, 3, 3};
    const int valueSizes[] = {0, 16, 16, 4, 0, 0, 0x10000};
    const int visible[] = {1, 1, 0, 0, 1, 1, 0};
    ASSERT_EQ(v.GetPropertyCount(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(keys[i]);
        const CQ7BusProperty* p = v.GetProperty(i);
        EXPECT_EQ(p->m_strKey, keys[i]);
        EXPECT_EQ(p->m_strLabel, labels[i]);
        EXPECT_EQ(p->m_nEditType, editTypes[i]);
        EXPECT_EQ(p->m_nValueType, valueTypes[i]);
        EXPECT_EQ(p->m_nValueSize, valueSizes[i]);
        EXPECT_EQ(p->m_bVisible, visible[i]);
        // Only the symbol, at index 0, can be edited.
        EXPECT_EQ(v.IsPropertyReadOnly(i), i == 0 ? 0 : 1);
    }
    v.ResetPropertiesToDefaults();
    EXPECT_EQ(v.GetSymbol(), "???");
    EXPECT_EQ(v.m_strAddress, "0");
    EXPECT_EQ(v.m_strSetting, "");
    // The settings start as JSON null, not as an empty object, until a getter or setter fills
    // them.
    EXPECT_TRUE(v.m_jsonSettings.is_null());
    EXPECT_EQ(v.GetChannel(), 0);
    EXPECT_TRUE(v.IsDigitalInput());
    v.AddCapabilityFlags();
    EXPECT_EQ(v.m_strFlags, "-13");
    EXPECT_EQ(v.EditSettings(0), -1);
}

TEST(Variable, AddressClasses) {
    struct Case {
        int address;
        int channel;
        int kind; // 0 DI, 1 DO, 2 AI, 3 AO, 4 status
    };
    // 770 is 3 * 256 + 2, so it is channel 2 of kind 3, an analog output. 515 is 2 * 256 + 3,
    // analog input 3.
    const Case cases[] = {{7, 7, 0}, {256, 0, 1}, {770, 2, 3}, {515, 3, 2}, {1025, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        CPIOM_Variable v;
        v.SetAddress(c.address);
        EXPECT_EQ(v.GetChannel(), c.channel);
        // All five predicates are asked for every address, so a second one answering true would
        // fail as well.
        const bool kinds[] = {v.IsDigitalInput(), v.IsDigitalOutput(), v.IsAnalogInput(), v.IsAnalogOutput(),
                              v.IsStatusVariable()};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(kinds[k], k == c.kind) << k;
    }
}

TEST(Variable, MultiChannelPins) {
    // 260 is 256 + 4 and gives DO4. The status address 1026 leaves the pin name alone, and 0x500
    // gives "Unknown". 0x800 is named like address 0, although GetAddress still answers the full
    // number.
    const std::pair<int, const char*> cases[] = {{3, "DI3"},     {260, "DO4"},   {515, "Vin3"},
                                                 {770, "Vout2"}, {1026, "keep"}, {0x500, "Unknown"},
                                                 {0x800, "DI0"}};
    for (const auto& [address, pin] : cases) {
        SCOPED_TRACE(address);
        CPIOM_MIO_Variable v;
        v.SetPinName("keep");
        v.SetAddress(address);
        EXPECT_EQ(v.GetPinName(), pin);
        EXPECT_EQ(v.GetAddress(), address);
    }
}

TEST(Variable, GettersCompleteTheSettings) {
    CPIOM_Variable v;
    // This getter also writes: a missing "vf" is stored with its default and the Setting text is
    // renewed. The keys come out in alphabetical order, so "rt" stands first although it is added
    // later.
    EXPECT_EQ(v.GetValueFormat(), "V/mA");
    EXPECT_EQ(v.m_strSetting, "{\"vf\":\"V/mA\"}");
    EXPECT_EQ(v.GetRange(), "");
    EXPECT_EQ(v.m_strSetting, "{\"rt\":\"\",\"vf\":\"V/mA\"}");
    v.SetRange("+/-5V");
    v.SetValueFormat("ADC");
    EXPECT_EQ(v.m_strSetting, "{\"rt\":\"+/-5V\",\"vf\":\"ADC\"}");
}

TEST(Variable, SettingTextOfAnalogChannels) {
    struct Case {
        int address;
        const char* setting;
        const char* text;
        const char* type;
    };
    // A missing "vf" counts as "V/mA" and gives "Engineering" with REAL, while "ADC" gives "2's
    // Complement" with SINT. An unknown format shows the range alone and still gives REAL. Address
    // 3 is digital, so its text is empty and its type stays as set.
    const Case cases[] = {
        {512, "{\"rt\":\"R\"}", "R , Engineering", "REAL"},
        {768, "{\"rt\":\"R\",\"vf\":\"ADC\"}", "R , 2's Complement", "SINT"},
        {513, "{\"rt\":\"R\",\"vf\":\"raw\"}", "R", "REAL"},
        {3, "{\"rt\":\"R\"}", "", "BOOL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        CPIOM_MIO_Variable v;
        v.SetAddress(c.address);
        v.SetDataType("BOOL");
        v.m_strSetting = c.setting;
        v.LoadSettingsJson();
        EXPECT_EQ(v.GetSettingText(), c.text);
        v.UpdateDataType();
        EXPECT_EQ(v.GetDataType(), c.type);
    }
    CPIOM_MIO_Variable fresh;
    fresh.SetAddress(512);
    fresh.SetRange("R");
    EXPECT_EQ(fresh.GetSettingText(), "R , Engineering");
    // SetRange stored only "rt"; "vf" was added when GetSettingText read the format.
    EXPECT_EQ(fresh.m_strSetting, "{\"rt\":\"R\",\"vf\":\"V/mA\"}");
}

TEST(Variable, LoadFromIniReadsATypedNoteAndNamesEveryChannel) {
    CQ7RTLIni ini;
    ini.LoadText("[V:1]\nID=33\nNAME=Motor_On\nPinName=DO0\nType=BOOL\nAddress=256\nNote=from file\n"
                 "Description=two\\nlines\n[V:2]\nNAME=\n[V:3]\nNAME=\\n\n[V:4]\nAddress=1\n");
    CPIOM_Variable v;
    v.SetNote("module note");
    v.LoadFromIni(ini, "V:1");
    EXPECT_EQ(v.m_nId, 33);
    EXPECT_EQ(v.GetSymbol(), "Motor_On");
    EXPECT_EQ(v.GetAddress(), 256);
    EXPECT_EQ(v.GetNote(), "from file"); // a note typed by the user survives SAVE and LOAD
    EXPECT_EQ(v.GetDescription(), "two\r\nlines");
    CPIOM_Variable kept;
    kept.SetNote("module note");
    kept.LoadFromIni(ini, "V:4"); // a section without a note keeps the channel's own
    EXPECT_EQ(kept.GetNote(), "module note");
    for (const char* section : {"V:2", "V:3", "V:4"}) {
        SCOPED_TRACE(section);
        CPIOM_Variable blank;
        blank.LoadFromIni(ini, section);
        EXPECT_EQ(blank.GetSymbol(), "???");
    }
}

TEST(Variable, CompareSymbolRegardsCase) {
    CPIOM_Variable a;
    CPIOM_Variable b;
    a.SetSymbol("abc");
    b.SetSymbol("ABC");
    // Only "not equal" is checked, so the test does not fix which of the two spellings sorts
    // first.
    EXPECT_NE(a.CompareSymbol(&b), 0);
    b.SetSymbol("abc");
    EXPECT_EQ(a.CompareSymbol(&b), 0);
}

TEST(Variable, CheckNeedsAModuleThatMakesVariables) {
    CPIOM_Variable lone;
    std::string messages;
    EXPECT_EQ(lone.Check(messages), 0);
    // The module comes from the factory with its channels in place, so its last child serves as a
    // variable with a proper parent.
    std::unique_ptr<CPIOM_Module> module = CreateModuleByName("T-DI16A2");
    CQ7BusNode* channel = module->Children().back().get();
    EXPECT_EQ(channel->Check(messages), 1);
    std::unique_ptr<CPIOM_Module> controller = CreateModuleByName("VX1010");
    // Having a parent is not enough: under this controller the same check answers 0. It adds no
    // message, so a caller has only the result to go by.
    auto* under = static_cast<CPIOM_Variable*>(controller->AddChild(std::make_unique<CPIOM_Variable>()));
    EXPECT_EQ(under->Check(messages), 0);
    EXPECT_EQ(messages, "");
}

} // namespace
