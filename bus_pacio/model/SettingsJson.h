#pragma once
// Module and channel settings as JSON. The model's texts are single-byte (Latin-1) while the JSON
// library reads and writes UTF-8, so every text crossing over is converted; none of these functions
// throws.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

// Reads a Setting text into value. A text that is not valid JSON (also an empty one) leaves value as it
// was and answers false; so does one nested more than 64 levels deep. A text written by a single-byte
// writer (bytes above 127 that are not UTF-8) is read as Latin-1.
bool ParseSettingsJson(const std::string& text, nlohmann::json& value);

// Compact JSON: no blanks, object keys in sorted order.
std::string DumpSettingsJson(const nlohmann::json& value);

// Single-byte text to the UTF-8 that a JSON string holds, and back (characters past U+00FF become '?').
std::string SingleByteToUtf8(const std::string& text);
std::string Utf8ToSingleByte(const std::string& text);

// Sets key in value, turning value into an object first when it is none (null, array, number, text).
void SetSettingsKey(nlohmann::json& value, const char* key, nlohmann::json item);

// The text of key when value is an object holding a text there; null otherwise.
const std::string* FindSettingsText(const nlohmann::json& value, const char* key);
