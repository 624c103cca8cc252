#pragma once
// Where the variables that PASTE and IMPORTVAR bring go in a module, so that the grid shows only what
// SAVE writes and LOAD reads back. The configuration file keeps a multi-channel module's variables by
// channel address (LOAD writes them onto the channels the model builds), so such a module takes a
// variable onto its channel of that address, and one for which it has no channel is refused. A serial
// module keeps the list of variables the file holds, so it takes them as new variables. Every other
// module (controller, empty slot) takes none.
#include <map>
#include <memory>
#include <string>

class CQ7BusNode;
class CPIOM_Module;
class CPIOM_Variable;

enum class VariableHome { Channels, OwnList, None };

VariableHome HomeOfVariables(CPIOM_Module& module);

// A module's channels by address, as FindVariable finds them, for finding many at once.
class ChannelIndex {
  public:
    explicit ChannelIndex(CPIOM_Module& module);
    // Null when the module has no channel of that address.
    CPIOM_Variable* Find(int address) const;

  private:
    std::map<int, CPIOM_Variable*> m_channels;
};

// The value of the node's property "NAME" made a clean symbol (CleanOutsideSymbol); settings read from
// "Setting" and the data type updated for a channel variable. Every variable that comes from outside
// goes through it once its values are in.
void SettleVariable(CQ7BusNode& node);
