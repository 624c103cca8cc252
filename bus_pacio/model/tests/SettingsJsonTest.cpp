/*
 * Checks how modules and variables turn their stored Setting text into a JSON value and back. A
 * test typically fills m_strSetting, calls LoadSettingsJson, uses getters, setters or
 * SaveSettingsJson, and compares the resulting text. The model holds strings as single bytes while
 * the written JSON is UTF-8, so both directions of that conversion are covered. Text that is
 * broken, too deep or of the wrong shape must neither throw nor spoil later writes.
 */
#include <gtest/gtest.h>

#include "ModuleFactory.h"
#include "PIOM_MIO_Variable.h"
#include "PIOM_Module.h"
#include "RTLIni.h"
#include "SettingsJson.h"

namespace {

TEST(SettingsJson, InvalidTextLeavesTheObject) {
    for (const char* text : {"", "{", "not json", "{\"a\":}"}) {
        SCOPED_TRACE(text);
        CPIOM_Module module;
        module.m_strSetting = text;
        module.LoadSettingsJson();
        module.SaveSettingsJson();
        // Refused text leaves the settings of a new module as they were, so saving replaces the
        // bad text with the default id 0.
        EXPECT_EQ(module.m_strSetting, "{\"module_id\":0}");
    }
}

TEST(SettingsJson, TextNestedTooDeeplyIsRefused) {
    // Writing a value back recurses once per nesting level: a stored Setting nested this deep would
    // exhaust the stack when the module writes its settings again.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    CPIOM_Module module;
    module.m_strSetting = deep;
    module.LoadSettingsJson();
    module.SaveSettingsJson();
    EXPECT_EQ(module.m_strSetting, "{\"module_id\":0}");

    // Forty nested arrays are still accepted. The innermost string is a lone "]", which must count
    // as text and not as the end of a level.
    const std::string nested = "{\"a\":" + std::string(40, '[') + "\"]\"" + std::string(40, ']') + "}";
    nlohmann::json value;
    ASSERT_TRUE(ParseSettingsJson(nested, value));
    EXPECT_EQ(DumpSettingsJson(value), nested);
}

TEST(SettingsJson, SingleByteTextsSurviveTheRoundTrip) {
    // The literal is split because a hex escape takes in every hex digit that follows, so "A"
    // would otherwise become part of it.
    const std::string range = "0-20\xB5"
                              "A"; // Latin-1 micro sign: not UTF-8 on its own
    CPIOM_Variable v;
    v.SetRange(range);
    EXPECT_EQ(v.GetRange(), range);
    EXPECT_EQ(v.m_strSetting, "{\"rt\":\"0-20\xC2\xB5"
                              "A\"}");
    // A fresh object proves that the range comes from the text and not from a value kept in v.
    CPIOM_Variable reread;
    reread.m_strSetting = v.m_strSetting;
    reread.LoadSettingsJson();
    EXPECT_EQ(reread.GetRange(), range);
}

TEST(SettingsJson, SettingWrittenBySingleByteWriterIsRead) {
    CPIOM_Variable v;
    // The byte E9 before "t" is not valid UTF-8, so the text is read as single bytes. The next
    // setter rewrites all of it as UTF-8, and the untouched "rt" then holds C3 A9 for each E9.
    v.m_strSetting = "{\"rt\":\"\xE9t\xE9\",\"vf\":\"ADC\"}";
    v.LoadSettingsJson();
    EXPECT_EQ(v.GetRange(), "\xE9t\xE9");
    EXPECT_EQ(v.GetValueFormat(), "ADC");
    v.SetValueFormat("V/mA");
    EXPECT_EQ(v.m_strSetting, "{\"rt\":\"\xC3\xA9t\xC3\xA9\",\"vf\":\"V/mA\"}");
}

TEST(SettingsJson, WrongShapesNeverThrow) {
    struct Case {
        const char* setting;
        const char* range;    // GetRange answers
        const char* afterGet; // Setting after the getters
        const char* afterSet; // Setting after SetRange("R")
    };
    // Getters answer defaults for a wrong shape and leave the text alone; only null is filled in.
    // SetRange replaces a root that is no object, but in an object it keeps the other members, so
    // "vf":[] survives.
    const Case cases[] = {
        {"[1,2]", "", "[1,2]", "{\"rt\":\"R\"}"},
        {"5", "", "5", "{\"rt\":\"R\"}"},
        {"\"text\"", "", "\"text\"", "{\"rt\":\"R\"}"},
        {"{\"rt\":7,\"vf\":[]}", "", "{\"rt\":7,\"vf\":[]}", "{\"rt\":\"R\",\"vf\":[]}"},
        {"null", "", "{\"rt\":\"\",\"vf\":\"V/mA\"}", "{\"rt\":\"R\",\"vf\":\"V/mA\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        CPIOM_MIO_Variable v;
        // 512 is an analog input address. A digital one would give an empty setting text whatever
        // the settings hold.
        v.SetAddress(512);
        v.m_strSetting = c.setting;
        v.LoadSettingsJson();
        EXPECT_NO_THROW({
            EXPECT_EQ(v.GetRange(), c.range);
            v.GetValueFormat();
            v.GetSettingText();
            v.UpdateDataType();
        });
        EXPECT_EQ(v.m_strSetting, c.afterGet);
        EXPECT_NO_THROW(v.SetRange("R"));
        EXPECT_EQ(v.m_strSetting, c.afterSet);
    }
}

TEST(SettingsJson, ModuleSettingsThatAreNoObjectAreRestarted) {
    const std::pair<const char*, const char*> cases[] = {{"T-DI16A2", "{\"module_id\":4001}"},
                                                         {"VX1010", "{\"module_id\":16}"},
                                                         {"T-XYZ", "{\"module_id\":0}"}};
    for (const auto& [model, expected] : cases) {
        SCOPED_TRACE(model);
        std::unique_ptr<CPIOM_Module> module = CreateModuleByName(model);
        ASSERT_NE(module, nullptr);
        CQ7RTLIni ini;
        // "[1,2]" is valid JSON but no object that could hold a module id, so each model starts
        // again from an object with its own id.
        ini.LoadText(std::string("[M]\nName=") + model + "\nSetting=[1,2]\n");
        EXPECT_NO_THROW(module->LoadFromIni(ini, "M"));
        EXPECT_EQ(module->m_strSetting, expected);
    }
}

TEST(SettingsJson, ConversionHelpers) {
    EXPECT_EQ(SingleByteToUtf8("a\xFF"), "a\xC3\xBF");
    EXPECT_EQ(Utf8ToSingleByte("a\xC3\xBF"), "a\xFF");
    EXPECT_EQ(Utf8ToSingleByte("\xE2\x82\xAC"), "?"); // past U+00FF
    EXPECT_EQ(Utf8ToSingleByte("\xFF"), "\xFF");      // not UTF-8: kept
    nlohmann::json invalid = "x";
    // The JSON library throws by default when it dumps a string that is not UTF-8;
    // DumpSettingsJson must not pass that on.
    invalid = std::string("\xFF\xFE");
    EXPECT_NO_THROW(DumpSettingsJson(invalid));
}

} // namespace
