/*
 * Exercises the modules of a bus configuration: how the factory picks a class for a model name,
 * how profile data and ini sections fill the properties, and how a multi-channel module builds and
 * numbers its variables. Modules come mostly from CreateModuleByName, which takes its data from
 * the fixture catalogue, so the expected names, ids and channel counts depend on those profiles.
 * Each variable is a child node of its module, and the status values come before the channels. A
 * rebuild replaces these children, so pointers to them have to be fetched again afterwards.
 */
#include <gtest/gtest.h>

#include "DBVars.h"
#include "ModuleFactory.h"
#include "PIOM_Controller.h"
#include "PIOM_Empty.h"
#include "PIOM_MIO.h"
#include "PIOM_MIO_Variable.h"
#include "PIOM_Tz3.h"
#include "RTLIni.h"

namespace {

// Expected state of one property; its place in the list is the property's index in the node.
struct PropertyShape {
    const char* key;
    const char* label;
    const char* value;
    int editType;
    int valueType;
    int valueSize;
    int visible;
};

// Compares the first properties of node with shapes in order. Further properties are allowed and
// stay unchecked, so a test that cares about them has to list them. A failed ASSERT leaves only
// this helper, not the test that called it.
void ExpectProperties(CQ7BusNode& node, const std::vector<PropertyShape>& shapes) {
    ASSERT_GE(node.GetPropertyCount(), static_cast<int>(shapes.size()));
    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(shapes[i].key);
        const CQ7BusProperty* p = node.GetProperty(static_cast<int>(i));
        EXPECT_EQ(p->m_strKey, shapes[i].key);
        EXPECT_EQ(p->m_strLabel, shapes[i].label);
        EXPECT_EQ(p->CurrentValue(), shapes[i].value);
        EXPECT_EQ(p->m_nEditType, shapes[i].editType);
        EXPECT_EQ(p->m_nValueType, shapes[i].valueType);
        EXPECT_EQ(p->m_nValueSize, shapes[i].valueSize);
        EXPECT_EQ(p->m_bVisible, shapes[i].visible);
    }
}

// Lists the children as variables in child order. The pointers still belong to the module. A child
// of another class gives a null entry instead of being left out, so sizes and indexes match those
// of Children().
std::vector<CPIOM_Variable*> Variables(CQ7BusNode& module) {
    std::vector<CPIOM_Variable*> out;
    for (const auto& child : module.Children())
        out.push_back(dynamic_cast<CPIOM_Variable*>(child.get()));
    return out;
}

TEST(Module, NewModuleProperties) {
    CPIOM_Module module;
    ExpectProperties(module, {
                                 {"Address", "Slot", "1", 0, 1, 2, 1},
                                 {"Series", "Series", "", 0, 3, 16, 0},
                                 {"ModuleType", "Module Type", "", 0, 3, 16, 0},
                                 {"Name", "Name", "", 0, 3, 16, 1},
                                 {"Note", "Note", "", 0, 3, 0, 1},
                                 {"DriverVersion", "Driver Version", "1.0", 0, 3, 16, 0},
                                 {"Setting", "Setting", "{\"module_id\":0}", 0, 3, 0xFFFF, 0},
                             });
    EXPECT_EQ(module.GetProperty(4)->m_nMaxLength, 1024);
    std::string label;
    module.GetLabel(label);
    // The name is still empty, so the label ends with the blank after the slot.
    EXPECT_EQ(label, "Slot1 ");
    // Only Note, at index 4, can be edited. Index 7 is past the seven properties listed above and
    // answers read-only too.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(module.IsPropertyReadOnly(i), i == 4 ? 0 : 1) << i;
    EXPECT_EQ(module.CanUndef(), 1);
    // The plain module has no settings dialog and answers -1; the multi-channel class answers 1
    // further down.
    EXPECT_EQ(module.EditSettingsEx(0, ""), -1);
    EXPECT_EQ(module.GetTypeName(), "Unknown");
}

TEST(Module, SlotAndCatalogId) {
    CPIOM_Module module;
    // An empty address means no slot and gives -1; reading stops at the first character that is no
    // digit, so 3x is slot 3.
    const std::pair<const char*, int> slots[] = {{"", -1}, {"07", 7}, {"3x", 3}};
    for (const auto& [address, slot] : slots) {
        module.m_strAddress = address;
        EXPECT_EQ(module.GetSlot(), slot) << address;
    }
    // Above 2147483647, so the id must stay unsigned both as text and when read back.
    module.SetCatalogId(4000000000u);
    EXPECT_EQ(module.m_strCatalogId, "4000000000");
    EXPECT_EQ(module.GetCatalogId(), 4000000000u);
}

TEST(Module, FactoryChoosesTheClassByType) {
    struct Case {
        const char* model;
        const char* typeName;
        const char* name;
    };
    // A name that leads to no usable model gives an EMPTY module, not null, and the module then
    // carries that name instead of the requested one. Type names keep the spelling of the class or
    // profile, as the lower-case aio shows.
    const Case cases[] = {
        {"T-DI16A2", "DI", "T-DI16A2"},
        {"T-NONE", "aio", "T-NONE"},
        {"T-XYZ", "EMPTY", "EMPTY"},
        {"NOT-THERE", "EMPTY", "EMPTY"},
        {"T-CTRLCASE", "CONTROLLER", "T-CTRLCASE"},
        {"VX1010", "CONTROLLER", "VX1010"},
        {"T-SER", "Tz3", "T-SER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        std::unique_ptr<CPIOM_Module> module = CreateModuleByName(c.model);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->GetTypeName(), c.typeName);
        EXPECT_EQ(module->GetModelName(), c.name);
    }
    // The temporary pointer owns the module until the end of the full expression, so the cast
    // result may be compared here but not kept.
    EXPECT_NE(dynamic_cast<CPIOM_MIO*>(CreateModuleByName("t-none").get()), nullptr);
    EXPECT_NE(dynamic_cast<CPIOM_Empty*>(CreateModuleByName("T-XYZ").get()), nullptr);
}

TEST(Module, ControllerFactoryNeedsTheExactType) {
    // The general factory makes a controller of this model, but the controller factory compares
    // the type exactly and answers null. It has no EMPTY fallback either, so callers must check
    // the result.
    EXPECT_EQ(CreateControllerModule("T-CTRLCASE"), nullptr);
    EXPECT_EQ(CreateControllerModule("T-DI16A2"), nullptr);
    EXPECT_EQ(CreateControllerModule("unknown"), nullptr);
    std::unique_ptr<CPIOM_Module> controller = CreateControllerModule("VX1010");
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(controller->IsController());
}

TEST(Module, ControllerProperties) {
    std::unique_ptr<CPIOM_Module> controller = CreateControllerModule("VX1010");
    ASSERT_NE(controller, nullptr);
    // The seven common properties come first, with slot 0 instead of 1 and the profile's id 0x10
    // in the setting text as 16. The four communication properties follow, hidden from view.
    ExpectProperties(*controller, {
                                      {"Address", "Slot", "0", 0, 1, 2, 1},
                                      {"Series", "Series", "VX", 0, 3, 16, 0},
                                      {"ModuleType", "Module Type", "CONTROLLER", 0, 3, 16, 0},
                                      {"Name", "Name", "VX1010", 0, 3, 16, 1},
                                      {"Note", "Note", "", 0, 3, 0, 1},
                                      {"DriverVersion", "Driver Version", "1.0", 0, 3, 16, 0},
                                      {"Setting", "Setting", "{\"module_id\":16}", 0, 3, 0xFFFF, 0},
                                      {"BaudRate", "Baud Rate", "115200", 1, 3, 0, 0},
                                      {"Parity", "Parity", "N,8,1", 1, 3, 0, 0},
                                      {"Checksum", "Checksum", "0", 1, 1, 0, 0},
                                      {"WatchdogPeriod", "Watchdog Signal", "0", 1, 1, 0, 0},
                                  });
    EXPECT_EQ(controller->GetProperty(0)->m_strDefault, "0");
    EXPECT_EQ(controller->GetProperty(7)->m_strChoices, "115200|57600|38400|19200|9600|4800|2400|1200");
    EXPECT_EQ(controller->GetProperty(8)->m_strChoices, "N,8,1|N,8,2|E,8,1|O,8,1");
    EXPECT_EQ(controller->GetCatalogId(), 16u);
    EXPECT_EQ(controller->CanUndef(), 0);
    EXPECT_TRUE(controller->Children().empty());
    // Editable are Note and the four communication properties from index 7 on.
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(controller->IsPropertyReadOnly(i), (i == 4 || i >= 7) ? 0 : 1) << i;
}

TEST(Module, ControllerFollowsANewName) {
    std::unique_ptr<CPIOM_Module> controller = CreateControllerModule("VX1010");
    ASSERT_NE(controller, nullptr);
    // Index 3 is Name. The new name pulls in the data of its profile: the series VX is emptied,
    // the id goes from 16 to 2020, and module_id in the setting text follows.
    EXPECT_EQ(controller->OnPropertyChanging(3, "VX2020", nullptr), 1);
    EXPECT_EQ(controller->m_strName, "VX2020");
    EXPECT_EQ(controller->m_strSeries, "");
    EXPECT_EQ(controller->m_strCatalogId, "2020");
    EXPECT_EQ(controller->m_strSetting, "{\"module_id\":2020}");
    // Changing another property, here Note, must not apply a profile again.
    EXPECT_EQ(controller->OnPropertyChanging(4, "a note", nullptr), 1);
    EXPECT_EQ(controller->m_strName, "VX2020");
}

TEST(Module, EmptySlot) {
    std::unique_ptr<CPIOM_Module> empty = CreateModuleByName("T-XYZ");
    ASSERT_NE(empty, nullptr);
    int offset = 5;
    // An empty slot has no channels, yet building succeeds and leaves the running offset alone, so
    // the numbering of the next module is not shifted.
    EXPECT_TRUE(empty->BuildChannelVariables(1, offset, "X%", nullptr));
    EXPECT_EQ(offset, 5);
    CQ7RTLIni ini;
    ini.LoadText("[M]\nName=XYZ\nSetting={\"module_id\":77,\"x\":1}\nAddress=4\n");
    empty->LoadFromIni(ini, "M");
    // Name and module_id from the section are overruled, while the address and the unknown key x
    // are kept.
    EXPECT_EQ(empty->m_strName, "EMPTY");
    EXPECT_EQ(empty->m_strSetting, "{\"module_id\":0,\"x\":1}");
    EXPECT_EQ(empty->GetSlot(), 4);
    EXPECT_EQ(empty->CreateVariable(), nullptr);
}

TEST(Module, LoadFromIniReadsEveryPropertyAndKeepsExtraSettings) {
    std::unique_ptr<CPIOM_Module> module = CreateModuleByName("T-DI16A2");
    ASSERT_NE(module, nullptr);
    CQ7RTLIni ini;
    // The doubled backslash puts the two characters \n into the ini text; loading turns them into
    // a CR LF line break.
    ini.LoadText("[LVL3:1:2]\nID=12\nAddress=3\nName=T-DI16A2\nNote=line1\\nline2\n"
                 "Setting={\"zeta\":true,\"module_id\":1,\"alpha\":[1]}\n");
    module->LoadFromIni(ini, "LVL3:1:2");
    EXPECT_EQ(module->m_nId, 12);
    EXPECT_EQ(module->m_strNote, "line1\r\nline2");
    EXPECT_EQ(module->m_strDriverVersion, ""); // a missing key empties the value
    EXPECT_EQ(module->m_strSeries, "TS");      // the profile is applied afterwards
    // The id comes from the profile and replaces the 1 in the file. Keys the module does not know
    // survive, and the dump sorts them, so alpha moves to the front.
    EXPECT_EQ(module->m_strSetting, "{\"alpha\":[1],\"module_id\":4001,\"zeta\":true}");
}

TEST(Module, ControllerVariantNamesAreMappedWithRegardToCase) {
    CQ7RTLIni ini;
    ini.LoadText("[A]\nName=VX1010-RT\n[B]\nName=vx1010-rt\n");
    CPIOM_Module exact;
    exact.LoadFromIni(ini, "A");
    // The variant name is replaced before the profile is looked up, which is why the id is that of
    // VX1010. The lower-case spelling below is not mapped and stays as written.
    EXPECT_EQ(exact.m_strName, "VX1010");
    EXPECT_EQ(exact.m_strCatalogId, "16");
    CPIOM_Module other;
    other.LoadFromIni(ini, "B");
    EXPECT_EQ(other.m_strName, "vx1010-rt");
}

TEST(Module, MultiChannelModuleBuildsItsChannels) {
    std::unique_ptr<CPIOM_Module> module = CreateModuleByName("T-DI16A2");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->m_strSetting, "{\"module_id\":4001}");
    EXPECT_EQ(module->m_strModuleType, "DIGITAL");
    const std::vector<CPIOM_Variable*> vars = Variables(*module);
    // Two status values, 16 digital inputs and two analogue inputs, in this order.
    ASSERT_EQ(vars.size(), 2u + 16u + 2u);
    struct Expected {
        size_t index;
        int address;
        const char* pin;
        const char* type;
        const char* note;
        const char* setting;
    };
    // Each class of channels has its own block of 256 addresses: digital inputs from 0, digital
    // outputs from 256, analogue inputs from 512, analogue outputs from 768; the status values lie
    // above them. Index 19 is therefore the second analogue input, 19 - 2 - 16 = 1, at address 512
    // + 1.
    const Expected expected[] = {
        {0, 1025, "Module Name", "STRING", "Name of plug-in card", ""},
        {1, 1026, "Error Code", "WORD", "0: No error;  <>0: error (see manual)", ""},
        {2, 0, "DI0", "BOOL", "(IN) DI0", ""},
        {17, 15, "DI15", "BOOL", "(IN) DI15", ""},
        {18, 512, "Vin0", "REAL", "(IN) AI0", "{\"rt\":\"+/-10V\"}"},
        {19, 513, "Vin1", "REAL", "(IN) AI1", "{\"rt\":\"+/-10V\"}"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.index);
        CPIOM_Variable* v = vars[e.index];
        ASSERT_NE(dynamic_cast<CPIOM_MIO_Variable*>(v), nullptr);
        EXPECT_EQ(v->GetAddress(), e.address);
        EXPECT_EQ(v->GetPinName(), e.pin);
        EXPECT_EQ(v->GetDataType(), e.type);
        EXPECT_EQ(v->GetNote(), e.note);
        EXPECT_EQ(v->m_strSetting, e.setting);
        // Three question marks stand for a channel that has no symbol yet.
        EXPECT_EQ(v->GetSymbol(), "???");
        EXPECT_EQ(v->m_nLevel, 4);
        EXPECT_EQ(v->m_pParent, module.get());
        EXPECT_EQ(v->m_strFlags, "-13");
    }
    EXPECT_EQ(module->FindVariable(513), vars[19]);
    // 256 would be the first digital output, and this model has none.
    EXPECT_EQ(module->FindVariable(256), nullptr);
    auto* mio = static_cast<CPIOM_MIO*>(module.get());
    std::vector<SettingPageKind::Page> pages;
    for (const SettingPageKind& kind : mio->SettingPageKinds())
        pages.push_back(kind.page);
    // The diagnostic page leads, then one page for each kind of channel present; without outputs
    // there are no output pages.
    EXPECT_EQ(pages, (std::vector<SettingPageKind::Page>{SettingPageKind::Page::Diagnostic,
                                                         SettingPageKind::Page::AnalogInput,
                                                         SettingPageKind::Page::DigitalInput}));
}

TEST(Module, OutputChannelsAndTheirRanges) {
    std::unique_ptr<CPIOM_Module> module = CreateModuleByName("T-AO2");
    ASSERT_NE(module, nullptr);
    const std::vector<CPIOM_Variable*> vars = Variables(*module);
    // Two status values, three digital outputs and two analogue outputs, so the analogue ones
    // start at index 5.
    ASSERT_EQ(vars.size(), 2u + 3u + 2u);
    EXPECT_EQ(vars[2]->GetAddress(), 256);
    EXPECT_EQ(vars[2]->GetPinName(), "DO0");
    EXPECT_EQ(vars[4]->GetNote(), "(OUT) DO2");
    EXPECT_EQ(vars[5]->GetAddress(), 768);
    EXPECT_EQ(vars[5]->GetPinName(), "Vout0");
    EXPECT_EQ(vars[6]->GetNote(), "(OUT) AO1");
    EXPECT_EQ(vars[6]->GetRange(), "0~20mA");
    EXPECT_EQ(module->GetCatalogId(), 10u); // ID 012 is octal
}

TEST(Module, ModelWithoutChannelsHasOnlyStatusValues) {
    std::unique_ptr<CPIOM_Module> module = CreateModuleByName("T-NONE");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->Children().size(), 2u);
    int offset = 0;
    // False tells that the model has no channels; the two status values alone do not count.
    EXPECT_FALSE(module->BuildChannelVariables(0, offset, "???", nullptr));
    auto* mio = static_cast<CPIOM_MIO*>(module.get());
    EXPECT_EQ(mio->SettingPageKinds().size(), 1u);
    // Without a name there is no profile to build from, so not even the status values appear.
    CPIOM_MIO unnamed;
    EXPECT_FALSE(unnamed.BuildChannelVariables(0, offset, "???", nullptr));
    EXPECT_TRUE(unnamed.Children().empty());
}

TEST(Module, ClampedCountsKeepEveryChannelInItsClass) {
    std::unique_ptr<CPIOM_Module> module = CreateModuleByName("T-BIG");
    ASSERT_NE(module, nullptr);
    const std::vector<CPIOM_Variable*> vars = Variables(*module);
    ASSERT_EQ(vars.size(), 2u + 256u);
    // With 256 inputs the last one is at 255. One more would land on 256 and be taken for a
    // digital output.
    EXPECT_EQ(vars.back()->GetAddress(), 255);
    EXPECT_TRUE(vars.back()->IsDigitalInput());
    EXPECT_EQ(module->m_strSetting, "{\"module_id\":4294967295}");
    EXPECT_EQ(module->GetCatalogId(), 4294967295u);
}

TEST(Module, NameTemplates) {
    struct Case {
        const char* templ;
        int slot;
        int offset;
        const char* expected;
    };
    // The first run of % becomes the offset, padded with zeros to the length of the run: 7 in %%%
    // gives 007. The run is a minimum width, so 1234 is not cut, and a later run stays as it is.
    // $(SLOT) and $(OFFSET) are replaced wherever they occur, but a negative number leaves its
    // placeholder standing.
    const Case cases[] = {
        {"DI_%%%", 0, 7, "DI_007"},      {"S$(SLOT)_%", 3, 12, "S3_12"},
        {"A%B%%", 0, 5, "A5B%%"},        {"X$(OFFSET)$(OFFSET)", 1, 4, "X44"},
        {"X$(SLOT)", -1, 4, "X$(SLOT)"}, {"Y$(OFFSET)", 2, -1, "Y$(OFFSET)"},
        {"P%", 0, 1234, "P1234"},        {"", 0, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        EXPECT_EQ(MakeChannelSymbol(c.templ, c.slot, c.offset), c.expected);
    }
}

TEST(Module, BuildWithATemplateNumbersChannelsFromTheOffset) {
    std::unique_ptr<CPIOM_Module> module = CreateModuleByName("T-AO2");
    ASSERT_NE(module, nullptr);
    int offset = 10;
    EXPECT_TRUE(module->BuildChannelVariables(2, offset, "M$(SLOT)_%%", nullptr));
    // The offset is passed on to the next module: five channels starting at 10 leave 15. The
    // status values use up no number.
    EXPECT_EQ(offset, 15);
    const std::vector<CPIOM_Variable*> vars = Variables(*module);
    // Still seven, not fourteen: the children made by the factory were replaced.
    ASSERT_EQ(vars.size(), 7u);
    EXPECT_EQ(vars[0]->GetSymbol(), "???"); // status values keep no name
    EXPECT_EQ(vars[2]->GetSymbol(), "M2_10");
    EXPECT_EQ(vars[6]->GetSymbol(), "M2_14");
    EXPECT_EQ(static_cast<CPIOM_MIO*>(module.get())->m_channels.size(), 7u);
}

TEST(Module, StatusValuesAreNamedAfterLoading) {
    std::unique_ptr<CPIOM_Module> module = CreateModuleByName("T-NONE");
    ASSERT_NE(module, nullptr);
    for (const auto& child : module->Children())
        static_cast<CPIOM_Variable*>(child.get())->SetPinName("x");
    // Whatever pin names the status values had before, finishing the load puts the fixed ones
    // back.
    module->OnConfigLoaded();
    const std::vector<CPIOM_Variable*> vars = Variables(*module);
    EXPECT_EQ(vars[0]->GetPinName(), "Module Name");
    EXPECT_EQ(vars[1]->GetPinName(), "Error Code");
}

TEST(Module, LoadVariablesFindsChannelsByAddressAndStopsAtAGap) {
    std::unique_ptr<CPIOM_Module> module = CreateModuleByName("T-DI16A2");
    ASSERT_NE(module, nullptr);
    CQ7RTLIni ini;
    // Sections are read as V:1, V:2 and so on until one is missing. V:4 does not exist, so V:5 is
    // never reached and address 4 keeps its placeholder. Address 999 fits no channel; it is passed
    // over without ending the loop or adding a child.
    ini.LoadText("[V:1]\nADDRESS=3\nNAME=first\nNote=typed\n"
                 "[V:2]\nADDRESS=999\nNAME=nowhere\n"
                 "[V:3]\nADDRESS=513\nNAME=\nSetting={\"rt\":\"0~20mA\",\"vf\":\"ADC\"}\n"
                 "[V:5]\nADDRESS=4\nNAME=after-gap\n");
    module->LoadVariables(ini, "V");
    EXPECT_EQ(module->FindVariable(3)->GetSymbol(), "first");
    EXPECT_EQ(module->FindVariable(3)->GetNote(), "typed");
    EXPECT_EQ(module->FindVariable(513)->GetNote(), "(IN) AI1"); // no note in its section: the channel's own
    CPIOM_Variable* analog = module->FindVariable(513);
    EXPECT_EQ(analog->GetSymbol(), "???"); // an empty symbol never names a channel
    // The number format in vf decides the data type: ADC turns the channel from REAL into SINT.
    EXPECT_EQ(analog->GetDataType(), "SINT");
    EXPECT_EQ(analog->GetSettingText(), "0~20mA , 2's Complement");
    EXPECT_EQ(module->FindVariable(4)->GetSymbol(), "???");
    EXPECT_EQ(module->Children().size(), 20u);
}

TEST(Module, DeletingAnAttachedModuleUnlinksIt) {
    CQ7BusNode root;
    std::unique_ptr<CPIOM_Module> made = CreateModuleByName("T-AO2");
    // AddChild takes over ownership and returns the plain pointer, which stays usable while root
    // holds the module.
    CPIOM_Module* module = static_cast<CPIOM_Module*>(root.AddChild(std::move(made)));
    root.AddChild(CreateModuleByName("T-NONE"));
    ASSERT_EQ(root.Children().size(), 2u);
    // Deleting the module directly must also take it out of the parent's list without a second
    // delete, or root would later destroy it again.
    delete module;
    ASSERT_EQ(root.Children().size(), 1u);
    EXPECT_EQ(static_cast<CPIOM_Module*>(root.Children()[0].get())->m_strName, "T-NONE");
}

TEST(Module, GridColumnsAndCells) {
    std::unique_ptr<CPIOM_Module> module = CreateModuleByName("T-DI16A2");
    ASSERT_NE(module, nullptr);
    const char* names[] = {"Symbol", "Type", "Setting", "Note", "Description", ""};
    // Five columns have names; index 5 is past the end and gives an empty text.
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(module->GetColumnName(column), names[column]);
    CQ7BusNode* analog = module->Children().back().get();
    static_cast<CPIOM_Variable*>(analog)->SetDescription("desc");
    EXPECT_EQ(module->GetCellText(analog, 0), "???");
    EXPECT_EQ(module->GetCellText(analog, 1), "REAL");
    // The setting of this channel holds only the range, so the format part shows its default.
    EXPECT_EQ(module->GetCellText(analog, 2), "+/-10V , Engineering");
    EXPECT_EQ(module->GetCellText(analog, 3), "(IN) AI1");
    EXPECT_EQ(module->GetCellText(analog, 4), "desc");
    EXPECT_EQ(module->GetCellText(analog, 5), "");
    // A node that is no variable, and a null one, give an empty cell, so the grid needs no check
    // of its own.
    CQ7BusNode plain;
    EXPECT_EQ(module->GetCellText(&plain, 0), "");
    EXPECT_EQ(module->GetCellText(nullptr, 0), "");
}

TEST(Module, MultiChannelSettingsDialogAnswersAsCancelled) {
    std::unique_ptr<CPIOM_Module> module = CreateModuleByName("T-DI16A2");
    ASSERT_NE(module, nullptr);
    // Added to the parsed settings only; the call below brings the text in line with them, keys
    // sorted, although nothing was edited.
    module->m_jsonSettings["extra"] = "x";
    EXPECT_EQ(module->EditSettingsEx(0, "/project"), 1);
    EXPECT_EQ(module->m_strSetting, "{\"extra\":\"x\",\"module_id\":4001}");
}

TEST(Module, CheckMakesAModuleOfTheModel) {
    CPIOM_Module known;
    known.m_strName = "T-DI16A2";
    std::string messages;
    // Checking tries to make a module of the name. Success answers 1 and leaves messages
    // untouched.
    EXPECT_EQ(known.Check(messages), 1);
    EXPECT_EQ(messages, "");
    CPIOM_Module unknown;
    unknown.m_strName = "NOT-THERE"; // an empty slot can always be made
    EXPECT_EQ(unknown.Check(messages), 1);
    CPIOM_Module serial;
    serial.m_strName = "T-SERMISS";
    serial.m_strAddress = "5";
    // Unlike NOT-THERE, this name does not end as an empty slot, so the check fails and names slot
    // and model in one line.
    EXPECT_EQ(serial.Check(messages), 0);
    EXPECT_EQ(messages, "***ERROR*** Slot 5 'T-SERMISS' Unrecognized module.\r\n");
}

} // namespace
