#pragma once
// Controller variants: a controller model with an operating-system suffix stands for its base model. The
// list is product data of the controller maker, supplied with the catalogue.
#include <string>

// The base model of a variant name; null when the name is no variant. ignoreCase: compare without regard
// to case (the editor's loader) or with it (a module's own section).
const std::string* FindControllerBaseName(const std::string& name, bool ignoreCase);
