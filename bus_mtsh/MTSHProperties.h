#pragma once
// This plug-in's own ways of creating properties, used in place of the framework's AddNameProperty.
#include <string>

#include "BusNode.h"

// String resource ids of the plug-in.
constexpr int kStringVariableSymbol = 1002;

// The plug-in's text of a string resource; "" when it has none.
std::string LoadPluginString(int id);

// The id to load for the current host language (the plug-in enters no translations).
int TranslateStringId(int id);
// NAME, bound to member, labelled with the translated string resource labelId; every variable with that
// label shares one shape.
const BusPropertyFields& AddNamePropertyById(CQ7BusNode& node, int labelId, std::string* member);
CQ7BusProperty* AddNameProperty(CQ7BusNode& node, const std::string& label, std::string* member);
// Edit type 2 when flag is non-zero, else 0.
CQ7BusProperty* CreateProperty(CQ7BusNode& node, const std::string& key, const std::string& label,
                               const std::string& defaultValue, std::string* member, int flag);
CQ7BusProperty* CreateListProperty(CQ7BusNode& node, const std::string& key, const std::string& label,
                                   const std::string& defaultValue, std::string* member);
// Choices "#TRUE#" and "#FALSE#" with their value spellings; runs after AddProperty, so the override file
// can hide the property but not change its default.
void MakeBooleanProperty(BusPropertyFields& property, int defaultValue);
// The OUTPUT property of every variable: a boolean choice, value type 1 and size 1.
const CQ7BusPropertyShape& OutputPropertyShape();
