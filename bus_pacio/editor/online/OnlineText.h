#pragma once
// The texts of the online view: which symbols it shows, how a value is coloured and what may become a
// runtime command.
#include <string>
#include <string_view>

// A symbol the online view shows and subscribes: neither empty nor "???" (in any case).
bool IsOnlineSymbol(std::string_view symbol);
// The Q7GDI colour index for a value as shown (upper case): 22 when it holds "TRUE", 23 when it holds
// "FALSE" (and not "TRUE"), 0 for any other.
int OnlineValueColourIndex(std::string_view upperValue);
// A letter or "_", then letters, digits and "_": the only symbols that go into a "Toggle:" command, so
// no text of a symbol can change what the command says.
bool IsPlainIdentifier(std::string_view symbol);
// ASCII upper case, as the value is shown.
std::string UpperValue(std::string_view value);
