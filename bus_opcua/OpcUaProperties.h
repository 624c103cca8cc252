#pragma once
// This plug-in's ways of creating node properties. Each registers the property with the framework's
// AddProperty (which applies the property override file) and answers it, owned by the node, so that the
// caller can set its type, size, visibility and choices afterwards.
#include <string>

#include "BusNode.h"

// Free text (edit type 0), bound to member.
CQ7BusProperty* CreateProperty(CQ7BusNode& node, const std::string& key, const std::string& label,
                               const std::string& defaultValue, std::string* member);
// A list of choices (edit type 1), bound to member; the choices are added by the caller.
CQ7BusProperty* CreateListProperty(CQ7BusNode& node, const std::string& key, const std::string& label,
                                   const std::string& defaultValue, std::string* member);
// "Title": key and label "Title", empty default, free text, bound to member.
CQ7BusProperty* AddTitleProperty(CQ7BusNode& node, std::string* member);
